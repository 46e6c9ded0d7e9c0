#include "inkpane/translation.h"

#include <gtest/gtest.h>

#include "platform/base/gbk.h"
#include "platform/testing/test_environment.h"

namespace inkpane {
namespace {

// A few texts as the forms define them, with the blanks some captions carry.
FormTexts UebersetzungTestTexte() {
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

    void writeFile(const std::string& lines) {
        platform::testing::WriteTestFile(kUebersetzungDatei, "[inkpane_translation]\n" + lines);
    }
};

TEST_F(InkpaneTranslationTest, NoFileKeepsEveryTextWithItsBlanks) {
    FormTexts texts = UebersetzungTestTexte();
    UebersetzungLaden(file_, texts);
    EXPECT_EQ(texts, UebersetzungTestTexte());
}

TEST_F(InkpaneTranslationTest, OnlyStartKeyChangesStartAndTrimsTheRest) {
    writeFile("btn_start=Go\n");
    FormTexts texts = UebersetzungTestTexte();
    UebersetzungLaden(file_, texts);
    EXPECT_EQ(texts["ToolForm.StartText"], "Go");
    EXPECT_EQ(texts["DruckForm.DruckBtn.Caption"], "Drucken");
    EXPECT_EQ(texts["EinstellungenForm.AutoOpenCheck.Caption"], "Automatisch starten");
    EXPECT_EQ(texts["EinstellungenForm.GroupBox7.Caption"], " Ordner ");
    EXPECT_EQ(texts["EinstellungenForm.GroupBox8.Caption"], "Zusatzfarben");
    // The sheet item falls back to the button's hint when the key is missing.
    EXPECT_EQ(texts["ToolForm.LeeresBlatt1.Caption"], "Leeres Blatt...");
}

TEST_F(InkpaneTranslationTest, KeysSetBothTargetsAndGroupBoxesGetBlanks) {
    writeFile("btn_transrot=Red\neinstellungen_ordner=Folders\neinstellungen_zusatzfarben=Colours\n"
              "btn_blatt=Blank sheet\n");
    FormTexts texts = UebersetzungTestTexte();
    UebersetzungLaden(file_, texts);
    EXPECT_EQ(texts["ToolForm.MarkCol1.Caption"], "Red");
    EXPECT_EQ(texts["ToolForm.MarkCol1Btn.Hint"], "Red");
    EXPECT_EQ(texts["EinstellungenForm.GroupBox7.Caption"], " Folders ");
    EXPECT_EQ(texts["EinstellungenForm.GroupBox8.Caption"], "Colours");
    EXPECT_EQ(texts["ToolForm.LeeresBlatt1.Caption"], "Blank sheet");
    EXPECT_EQ(texts["ToolForm.BlattBtn.Hint"], "Blank sheet");
}

TEST_F(InkpaneTranslationTest, ValuesAreReadAsUtf8AndBounded) {
    writeFile("btn_start=" + platform::GbkToUtf8("开始") + "\nbtn_fertig=" + std::string(5000, 'x') + "\n");
    EXPECT_EQ(UebersetzungLesen(file_, "btn_start", "Start"), "开始");
    EXPECT_LT(UebersetzungLesen(file_, "btn_fertig", "Fertig").size(), 5000u);
    EXPECT_EQ(UebersetzungLesen(file_, "btn_info", "\t Info \r\n"), "Info");
}

TEST_F(InkpaneTranslationTest, EmptyValueIsTakenAsGiven) {
    writeFile("btn_start=\n");
    EXPECT_EQ(UebersetzungLesen(file_, "btn_start", "Start"), "");
}

} // namespace
} // namespace inkpane
