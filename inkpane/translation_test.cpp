/*
 * Tests the reading of the translation file and its effect on the form texts. The tests start from
 * a small table of sample texts, write an INI file where the program looks for it, load it and
 * compare the results. They separate three cases that are easily mixed up: no file, a file without
 * the key, and a key with an empty value.
 */
#include "inkpane/translation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/base/gbk.h"
#include "platform/testing/test_environment.h"

namespace inkpane {
namespace {

// A few texts as the forms define them, with the blanks some captions carry.
FormTexts UebersetzungTestTexte() {
    // The blanks around some captions are deliberate: they show whether a load has trimmed a text
    // or left it alone.
    return {
        {"ToolForm.StartText", "Start"},
        {"ToolForm.BlattBtn.Hint", "Leeres Blatt..."},
        {"ToolForm.LeeresBlatt1.Caption", "Leeres Blatt"},
        {"ToolForm.MarkCol1.Caption", "Rot"},
        {"ToolForm.MarkCol1Btn.Hint", "Marker rot"},
        {"EinstellungenForm.GroupBox7.Caption", " Ordner "},
        {"EinstellungenForm.GroupBox8.Caption", " Zusatzfarben "},
        {"EinstellungenForm.AutoOpenCheck.Caption", " Automatisch starten "},
        {"DruckForm.DruckBtn.Caption", "Drucken"},
    };
}

class InkpaneTranslationTest : public ::testing::Test {
protected:
    std::string file_ = platform::testing::InProgramFolder(kUebersetzungDatei);

    // Puts the section header in front, so callers pass bare key lines, each with its own line
    // break.
    void writeFile(const std::string& lines) {
        platform::testing::WriteTestFile(kUebersetzungDatei, "[inkpane_translation]\n" + lines);
    }
};

// Must run without writeFile: as soon as the file exists, even texts without a key lose their
// outer blanks.
TEST_F(InkpaneTranslationTest, NoFileKeepsEveryTextWithItsBlanks) {
    FormTexts texts = UebersetzungTestTexte();
    UebersetzungLaden(file_, texts);
    EXPECT_EQ(texts, UebersetzungTestTexte());
}

// GroupBox7 keeps one blank on each side and GroupBox8 has none after a load, although both start
// with blanks; the expected values pin that difference.
TEST_F(InkpaneTranslationTest, KeysSetTheirTargetsAndTheRestIsTrimmed) {
    const struct {
        const char* name;
        const char* lines;
        std::vector<std::pair<const char*, const char*>> expected;
    } cases[] = {
        {"only the start key changes start and trims the rest",
         "btn_start=Go\n",
         {{"ToolForm.StartText", "Go"},
          {"DruckForm.DruckBtn.Caption", "Drucken"},
          {"EinstellungenForm.AutoOpenCheck.Caption", "Automatisch starten"},
          {"EinstellungenForm.GroupBox7.Caption", " Ordner "},
          {"EinstellungenForm.GroupBox8.Caption", "Zusatzfarben"},
          // The sheet item falls back to the button's hint when the key is missing.
          {"ToolForm.LeeresBlatt1.Caption", "Leeres Blatt..."}}},
        {"keys set both targets and group boxes get blanks",
         "btn_transrot=Red\neinstellungen_ordner=Folders\neinstellungen_zusatzfarben=Colours\n"
         "btn_blatt=Blank sheet\n",
         {{"ToolForm.MarkCol1.Caption", "Red"},
          {"ToolForm.MarkCol1Btn.Hint", "Red"},
          {"EinstellungenForm.GroupBox7.Caption", " Folders "},
          {"EinstellungenForm.GroupBox8.Caption", "Colours"},
          {"ToolForm.LeeresBlatt1.Caption", "Blank sheet"},
          {"ToolForm.BlattBtn.Hint", "Blank sheet"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the same path, so the second depends on its lines replacing those of the
        // first.
        writeFile(c.lines);
        FormTexts texts = UebersetzungTestTexte();
        UebersetzungLaden(file_, texts);
        // operator[] on the map adds an empty text for an unknown name, so a misspelt target shows
        // up as a mismatch with "" and not as an exception.
        for (const auto& [key, value] : c.expected)
            EXPECT_EQ(texts[key], value) << key;
    }
}

TEST_F(InkpaneTranslationTest, ValuesAreReadAsUtf8AndBounded) {
    // The file receives UTF-8, while the expected value below is the literal's own bytes, so the
    // read has to convert back.
    writeFile("btn_start=" + platform::GbkToUtf8("开始") + "\nbtn_fertig=" + std::string(5000, 'x') + "\n");
    EXPECT_EQ(UebersetzungLesen(file_, "btn_start", "Start"), "开始");
    EXPECT_LT(UebersetzungLesen(file_, "btn_fertig", "Fertig").size(), 5000u);
    // btn_info is not in the file, so this is the fallback with its tab, blanks and line end
    // trimmed off.
    EXPECT_EQ(UebersetzungLesen(file_, "btn_info", "\t Info \r\n"), "Info");
}

TEST_F(InkpaneTranslationTest, EmptyValueIsTakenAsGiven) {
    // The key is there with nothing behind the equals sign; the fallback "Start" must not step in.
    writeFile("btn_start=\n");
    EXPECT_EQ(UebersetzungLesen(file_, "btn_start", "Start"), "");
}

} // namespace
} // namespace inkpane
