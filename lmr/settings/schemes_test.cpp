/*
 * Drives the colour, font, column and option schemes through real configuration files in a folder
 * of the test's own. The fixture puts one colour, one font, one switch and one value option into
 * the settings object's lists; the tests then write scheme files, apply or save a scheme, and
 * check the entries, the option words, the files and the profile. The profile's "system" section
 * holds the current scheme under each file's name, and several results depend on it. Applying a
 * scheme also brings in the lines of BasicParamSet.cfg, so tests about fonts or columns write that
 * file too.
 */
#include "lmr/settings/schemes.h"

#include "lmr/settings/config_files.h"
#include "lmr/settings/settings_test_support.h"
#include "platform/base/profile.h"
#include "platform/gdi/gdi_classes.h"

#include <fstream>
#include <sstream>

namespace {

// Walks from the end so that RemoveAt shifts just the elements already visited; an entry listed
// twice is removed twice.
template <typename T> void RemoveSchemeTestEntry(CArray<T*, T*>& list, T* entry) {
    for (INT_PTR i = list.GetSize() - 1; i >= 0; --i)
        if (list[i] == entry)
            list.RemoveAt(i);
}

class SchemesTest : public SettingsFolderTest {
protected:
    void SetUp() override {
        SettingsFolderTest::SetUp();
        // The null list keeps the entry out of the built-in colours, so it is put into the id
        // lookup list by hand. Pen style 2 and width 3 differ on purpose: a swap of the two shows
        // up in the saved line.
        SetColorEntry(colour, 3200, 0x123456, "均线", nullptr, 2, 3);
        data().m_colorList.Add(&colour);
        switchOption.m_name = "日线图, 自动除权";
        switchOption.m_id = 4777;
        switchOption.m_kind = ZovSettingProperty::kSwitch;
        // The switch has a mask in both option words, so tests can clear one half and see the
        // state change.
        switchOption.m_key = 0x10000000;
        switchOption.m_key2 = 0x2;
        valueOption.m_name = "K线右边边界宽度";
        valueOption.m_id = 4929;
        valueOption.m_kind = ZovSettingProperty::kValue;
        valueOption.m_value = "8";
        data().m_optionList.Add(&switchOption);
        data().m_optionList.Add(&valueOption);
        font.id = 2900;
        font.name = "标题";
        data().m_fontList.Add(&font);
    }
    void TearDown() override {
        // The settings object deletes the options it lists when it ends; these two are the fixture's.
        RemoveSchemeTestEntry(data().m_optionList, &switchOption);
        // Both removals must come before the base TearDown, which resets the settings object while
        // these options are still members of the fixture.
        RemoveSchemeTestEntry(data().m_optionList, &valueOption);
        SettingsFolderTest::TearDown();
    }
    static CString path(int kind) { return GetConfigFilePath(kind); }
    static CString read(const char* section, const char* key, int kind) {
        return ReadIniText(section, key, "(none)", path(kind));
    }
    // Copies the lines into plain strings so that a whole result compares by value with a nested
    // literal.
    static std::vector<std::vector<std::string>> fieldsOf(const SchemeLines& lines) {
        std::vector<std::vector<std::string>> out;
        for (const auto& line : lines) {
            out.emplace_back();
            for (INT_PTR i = 0; i < line->GetSize(); ++i)
                out.back().push_back(static_cast<LPCSTR>((*line)[i]));
        }
        return out;
    }
    StandInApp app;
    ColorProperty colour;
    FontProperty font;
    ZovSettingProperty switchOption;
    ZovSettingProperty valueOption;
};

TEST_F(SchemesTest, OptionWordsAreReplacedAndTestedAsMasks) {
    const DWORD words[2] = {0x10000001, 0};
    data().SetOptionWords(words);
    // Empty masks test as 0, and a set mask as 1, not as the mask's own value.
    EXPECT_EQ(0, data().TestOptionBits(0, 0));
    EXPECT_EQ(1, data().TestOptionBits(0x10000000, 0));
    // Bits are added to the word, not stored over it: 0x10000001 with 0x6 gives 0x10000007, and
    // clearing 0x4 leaves 0x10000003. The second word gets 0x80 and loses it again.
    data().SetOptionBits(0x6, 0x80);
    data().ClearOptionBits(0x4, 0x80);
    EXPECT_EQ(0x10000003u, data().m_optionBits[0]);
    EXPECT_EQ(0u, data().m_optionBits[1]);
}

TEST_F(SchemesTest, KindsNameTheirFilesAndReadingCreatesThem) {
    struct Case {
        int kind;
        const char* name;
    } cases[] = {{4, "TableColGroup.cfg"}, {0, "TableColGroup.cfg"}, {16, "TableColGroup.cfg"},
                 {9, "ColorTempl.cfg"},    {2, "FontTempl.cfg"},     {8, "BasicParamSet.cfg"},
                 {0x80, "外部程序"}};
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.name), GetConfigFileName(c.kind)) << c.kind;
    // The test has written no font file, yet its size is 0 and not an error.
    EXPECT_EQ(0, GetConfigFileSize(path(kConfigFonts)));
    // The low byte is dropped: 0x4123 gives 0x4100.
    EXPECT_EQ(static_cast<short>(0x4100), GetMarketClassAndBourse(0x4123));
}

TEST_F(SchemesTest, NoLineIsWrittenWithoutACurrentColourScheme) {
    EXPECT_EQ(0, WriteConfigFileKey("均线-32", "1;32;0;1;65535", kConfigColours));
    // The write is turned down with 0, but the entry has already taken "24" as its value; the
    // result of Save speaks for the file alone.
    EXPECT_EQ(0, valueOption.Save(kConfigOptions, "24"));
    EXPECT_EQ(CString("24"), valueOption.m_value);
    EXPECT_EQ(CString("(none)"), read(kOptionLinesSection, "K线右边边界宽度-4929", kConfigOptions));

    // Naming a current colour scheme in the profile is what lets the same calls write, the option
    // lines included.
    app.WriteProfileString("system", "ColorTempl.cfg", "黑色经典");
    EXPECT_NE(0, valueOption.Save(kConfigOptions, "24"));
    EXPECT_EQ(CString("8;4929;2;24"), read(kOptionLinesSection, "K线右边边界宽度-4929", kConfigOptions));
    data().SetOptionBits(0x10000000, 0x2);
    // A switch ignores the text and stores its state from the option words.
    switchOption.Save(kConfigOptions, "ignored");
    EXPECT_EQ(CString("8;4777;1;1"), read(kOptionLinesSection, "日线图, 自动除权-4777", kConfigOptions));
    // Clearing the mask in the second word alone turns the stored state to 0, though the first
    // word still has its bit.
    data().ClearOptionBits(0, 0x2);
    switchOption.Save(kConfigOptions, "ignored");
    EXPECT_EQ(CString("8;4777;1;0"), read(kOptionLinesSection, "日线图, 自动除权-4777", kConfigOptions));

    EXPECT_NE(0, WriteConfigFileKey("均线-32", "1;32;0;1;65535", kConfigColours));
    EXPECT_EQ(CString("1;32;0;1;65535"), read("黑色经典", "均线-32", kConfigColours));
    // A line that starts with 2, as the font lines do, gives 0 for the colour file, and so does a
    // line of separators alone.
    EXPECT_EQ(0, WriteConfigFileKey("字-1", "2;1;-12", kConfigColours));
    EXPECT_EQ(0, WriteConfigFileKey("空", ";;", kConfigColours));
}

TEST_F(SchemesTest, SectionNamesAppendInFileOrderAndInitialsCompareOneByte) {
    WriteSettingsTestFile("Setting\\ColorTempl.cfg",
                          "[暗夜]\r\na=1\r\n[星空]\r\nb=1\r\n[黑色经典]\r\nc=1\r\n");
    CStringArray names;
    names.Add("已有");
    // The result is the size of the array after appending: one name already there plus three
    // sections make 4.
    EXPECT_EQ(4, ReadConfigSectionNames(&names, kConfigColours));
    EXPECT_EQ(CString("星空"), names[2]);
    EXPECT_EQ(CString("黑色经典"), names[3]);
    CStringArray none;
    EXPECT_EQ(0, ReadConfigSectionNames(&none, kConfigFonts));

    valueOption.m_value = "24";
    EXPECT_TRUE(valueOption.HasSameInitial("2x"));
    EXPECT_FALSE(valueOption.HasSameInitial(""));
    valueOption.m_value = "";
    EXPECT_FALSE(valueOption.HasSameInitial("2"));
}

TEST_F(SchemesTest, ApplyingAColourSchemeAppliesItsColoursAndEveryOptionLine) {
    // The four-field line comes second for the same id, so if it were applied the pen style would
    // end as 9. Id 7777 has no entry and is passed over.
    WriteSettingsTestFile(
        "Setting\\ColorTempl.cfg",
        "[黑色经典]\r\n均线-3200=1;3200;0;1;65535\r\n短-3200=1;3200;9;9\r\n无-7777=1;7777;0;1;1\r\n");
    // The key names differ from the names of the fixture's options, so a match can come just from
    // the id inside the line.
    WriteSettingsTestFile("Setting\\BasicParamSet.cfg",
                          "[系统通用设置]\r\n退出程序-4929=8;4929;2;1\r\n除权-4777=8;4777;1;0\r\n");
    data().SetOptionBits(0x10100000, 0x2);
    EXPECT_EQ(0, ApplyScheme("黑色经典", kConfigColours, nullptr));
    EXPECT_EQ(0, colour.penStyle);
    EXPECT_EQ(1, colour.width);
    // 65535 is 0x00FFFF.
    EXPECT_EQ(0x00FFFFu, colour.colour);
    EXPECT_EQ(CString("1"), valueOption.m_value);
    EXPECT_EQ(0, data().TestOptionBits(0x10000000, 0));
    // This bit is outside the switch's mask, yet it is expected to be clear after the scheme is
    // applied.
    EXPECT_EQ(0, data().TestOptionBits(0x00100000, 0));

    // A scheme that does not exist still applies the option lines.
    WriteSettingsTestFile("Setting\\BasicParamSet.cfg", "[系统通用设置]\r\n除权-4777=8;4777;1;7\r\n");
    EXPECT_EQ(0, ApplyScheme("别的", kConfigColours, nullptr));
    EXPECT_EQ(1, data().TestOptionBits(0x10000000, 0x2));
}

TEST_F(SchemesTest, TheStartTakesTheStoredOptionsWithoutAnySchemeFile) {
    WriteSettingsTestFile("Setting\\BasicParamSet.cfg",
                          "[系统通用设置]\r\n退出程序-4929=8;4929;2;1500\r\n除权-4777=8;4777;1;1\r\n");
    // The result counts the option lines, here two; the line with an empty value below is still
    // counted.
    EXPECT_EQ(2, ApplyStoredOptions());
    EXPECT_EQ(CString("1500"), valueOption.m_value);
    EXPECT_EQ(1, data().TestOptionBits(0x10000000, 0x2));
    // A value stored empty leaves the entry as it was.
    WriteSettingsTestFile("Setting\\BasicParamSet.cfg", "[系统通用设置]\r\n退出程序-4929=8;4929;2;\r\n");
    EXPECT_EQ(1, ApplyStoredOptions());
    EXPECT_EQ(CString("1500"), valueOption.m_value);
}

TEST_F(SchemesTest, WithoutANameOrACurrentSchemeNothingIsApplied) {
    EXPECT_EQ(-1, ApplySchemes("", "", kConfigColours, nullptr));
    EXPECT_EQ(-1, ApplyScheme("大字", kConfigFonts, nullptr));
    app.WriteProfileString("system", "FontTempl.cfg", "大字");
    // Between the -1 above and the 0 below, both the profile's font scheme and an option file
    // appear. Id 1 belongs to none of the fixture's options.
    WriteSettingsTestFile("Setting\\BasicParamSet.cfg", "[系统通用设置]\r\nx-1=8;1;2;1\r\n");
    EXPECT_EQ(0, ApplyScheme("大字", kConfigFonts, nullptr));
}

TEST_F(SchemesTest, FontsAreStoredDividedByTheZoomAndAppliedMultiplied) {
    // Heights are kept without the zoom: the stored -12 becomes -12 * 1.25 = -15 on the font, and
    // saving divides -15 by 1.25 back to -12.
    data().m_fontZoom = 1.25f;
    // A LOGFONT face holds 31 bytes and a terminator. In GBK a cut at 31 would split the sixteenth
    // character, so 15 whole characters stay.
    const std::string longFace = "仿宋仿宋仿宋仿宋仿宋仿宋仿宋仿宋"; // 32 bytes: cut to 30, not 31
    // After the 2 and the id, the fields follow LOGFONT's order, from height to face name. The
    // second line has the same id but no face, and must not displace the first.
    WriteSettingsTestFile("Setting\\FontTempl.cfg",
                          "[大字]\r\n标题-2900=2;2900;-12;0;0;0;700;1;0;0;134;0;0;0;0;" + longFace +
                              "\r\n空-2900=2;2900;-12;0;0;0;700;1;0;0;134;0;0;0;0;\r\n");
    WriteSettingsTestFile("Setting\\BasicParamSet.cfg", "[系统通用设置]\r\nx-1=8;1;2;1\r\n");
    // The font scheme is the second name; "x" matches no section.
    EXPECT_EQ(0, ApplySchemes("x", "大字", kConfigFonts, nullptr));
    CFont* applied = GetEntryOwnFont(font);
    ASSERT_NE(nullptr, applied);
    LOGFONT logFont{};
    applied->GetLogFont(&logFont);
    EXPECT_EQ(-15, logFont.lfHeight);
    EXPECT_EQ(700, logFont.lfWeight);
    EXPECT_EQ(134, logFont.lfCharSet);
    EXPECT_EQ(longFace.substr(0, 30), logFont.lfFaceName);

    SaveSchemeFromList("新字", {{kConfigFonts, 2900}}, kConfigFonts);
    const CString saved = read("新字", "标题-2900", kConfigFonts);
    EXPECT_EQ(0, saved.Find("2;2900;-12;0;0;0;700;1;0;0;134;")) << static_cast<LPCSTR>(saved);
}

TEST_F(SchemesTest, ColumnGroupsComeBackWithTheOptionLinesAfterThem) {
    app.WriteProfileString("system", "TableColGroup.cfg", "行情");
    // The filter drops 99999, and the other columns keep the order of the list, not a sorted one.
    SaveSchemeFromList("行情", {{0, 10001}, {0, 99999}, {0, 10004}, {0, 10002}}, kConfigColumnGroups,
                       [](int column) { return column != 99999; });
    WriteSettingsTestFile("Setting\\BasicParamSet.cfg", "[系统通用设置]\r\nx-1=8;1;2;1\r\n");
    SchemeLines lines;
    // An empty name falls back on the profile's current scheme. The 4 is three columns and one
    // option line.
    EXPECT_EQ(4, ApplyScheme("", kConfigColumnGroups, &lines));
    EXPECT_EQ(fieldsOf(lines),
              (std::vector<std::vector<std::string>>{{"10001"}, {"10004"}, {"10002"}, {"8", "1", "2", "1"}}));
    // Keys are positions in the given list: 99999 stood at 1, so key 1 stays absent and 10004 does
    // not move up.
    EXPECT_EQ(CString("(none)"), read("行情", "1", kConfigColumnGroups));
    // An empty column list still deletes the group.
    SaveSchemeFromList("行情", {}, kConfigColumnGroups);
    EXPECT_EQ(CString("(none)"), read("行情", "0", kConfigColumnGroups));
}

TEST_F(SchemesTest, SavingFontsReplacesTheSectionAndColoursKeepOldKeys) {
    WriteSettingsTestFile("Setting\\FontTempl.cfg", "[大字]\r\n旧-1=2;1;-9\r\n");
    WriteSettingsTestFile("Setting\\ColorTempl.cfg", "[深色]\r\n旧-1=1;1;0;1;5\r\n");
    // Saving fonts drops the section's old lines first, and makes the saved scheme the current
    // one.
    SaveSchemeFromList("大字", {{kConfigFonts, 2900}, {kConfigFonts, 5555}}, kConfigFonts);
    EXPECT_EQ(CString("(none)"), read("大字", "旧-1", kConfigFonts));
    EXPECT_EQ(CString("大字"), app.GetProfileString("system", "FontTempl.cfg", ""));

    // A colour save may carry option ids as well; they go to the option file, while the colour
    // section keeps lines the list does not mention.
    SaveSchemeFromList("深色", {{kConfigColours, 3200}, {kConfigOptions, 4929}}, kConfigColours);
    // 1193046 is 0x123456 in decimal.
    EXPECT_EQ(CString("1;3200;2;3;1193046"), read("深色", "均线-3200", kConfigColours));
    EXPECT_EQ(CString("1;1;0;1;5"), read("深色", "旧-1", kConfigColours));
    EXPECT_EQ(CString("8;4929;2;8"), read(kOptionLinesSection, "K线右边边界宽度-4929", kConfigOptions));
    EXPECT_EQ(CString("深色"), app.GetProfileString("system", "ColorTempl.cfg", ""));

    // An empty list clears the profile's current scheme just when it names that scheme; another
    // name leaves it alone.
    SaveSchemeFromList("别的", {}, kConfigColours);
    EXPECT_EQ(CString("深色"), app.GetProfileString("system", "ColorTempl.cfg", ""));
    SaveSchemeFromList("深色", {}, kConfigColours);
    EXPECT_EQ(CString(""), app.GetProfileString("system", "ColorTempl.cfg", ""));
}

TEST(ShippedProfileTest, AFreshInstallHasACurrentColourScheme) {
    // Opened as binary so that the line ends compare as \r\n. The key has to stand directly below
    // its section header, and a file that cannot be opened fails the check as well.
    std::ifstream shipped(LMR_RUNTIME_DIR "/Setting/Quillmere.ini", std::ios::binary);
    std::stringstream text;
    text << shipped.rdbuf();
    EXPECT_NE(std::string::npos, text.str().find("[system]\r\nColorTempl.cfg=黑色经典\r\n"));
}

} // namespace
