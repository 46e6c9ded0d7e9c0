/*
 * Runs the start-up of the settings object against a temporary settings folder and checks what it
 * leaves behind. The fixture's startUp writes the window style file, hooks the data tip and then
 * calls InitDefaults and LoadWindowStyle, so input files and profile values have to be in place
 * before it. Tests that need the plain start-up or an object they can destroy call InitDefaults
 * themselves. The expected counts follow from the built-in tables and change with them.
 */
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"

#include "common/config/user_path.h"
#include "platform/gdi/cx_image.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/image_codecs.h"
#include "platform/window/input_api.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

// What the data tip was handed at start-up.
struct DefaultsTipStyleSeen {
    CFont* text = nullptr;
    CFont* title = nullptr;
    // In the order the hook passes them: the entries 123, 124, 121 and 122.
    const COLORREF* colours[4] = {};
};

namespace {

void putFaceFile(const std::string& relative) {
    const std::string path = platform::NativePath(static_cast<LPCSTR>(GetModuleDir() + relative.c_str()));
    // Writing does not create folders, so the parents have to exist first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The content is no image on purpose: the tests look at names and kinds, and one checks that
    // the entry survives a failed load.
    std::ofstream(path) << "not a picture";
}

// A cursor picture among the program's resources.
void putCursorPicture(int id) {
    std::string png;
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(platform::EncodePng(platform::ArgbImage(8, 8, 0xFF000000u), png));
    platform::testing::WriteTestFile("res\\" + std::to_string(id) + ".png", png);
}

} // namespace

class DefaultsBuilderTest : public SettingsFolderTest {
protected:
    void startUp(const char* scheme) {
        // A null scheme leaves the key unwritten, which start-up reads as an empty text and so as
        // the light scheme.
        if (scheme != nullptr)
            WriteIniString("页面风格", "配色模板", scheme, GetWindowStyleFile());
        WriteIniString("页面风格", "当前风格", "经典", GetWindowStyleFile());
        WriteIniString("经典", "风格ID", "3", GetWindowStyleFile());
        // Has to be set before InitDefaults, which calls the hook once while it runs.
        services.Fill(GetSettingsHooks().setDataTipStyle,
                      [this](CFont* text, CFont* title, const COLORREF* a, const COLORREF* b,
                             const COLORREF* c, const COLORREF* d) {
                          m_tip = DefaultsTipStyleSeen{text, title, {a, b, c, d}};
                      });
        ASSERT_EQ(1, data().InitDefaults());
        ASSERT_EQ(1, data().LoadWindowStyle());
    }
    DefaultsTipStyleSeen m_tip;
    ServiceSet services;
};

// A fresh install starts in the scheme of its built-in dark palette, and both shipped colour
// templates light the row under the mouse in their own scheme's colour: light text on a light row
// cannot be read.
TEST_F(DefaultsBuilderTest, AFreshInstallLightsTheRowUnderTheMouseInItsOwnSchemesColour) {
    // Copies the shipped files into the test folder instead of writing them through startUp, so
    // that the test sees exactly what a new user gets.
    for (const char* name : {"windowstyle.ini", "ColorTempl.cfg"}) {
        std::ifstream shipped(std::string(LMR_RUNTIME_DIR "/Setting/") + name, std::ios::binary);
        WriteSettingsTestFile(std::string("Setting\\") + name,
                              std::string(std::istreambuf_iterator<char>(shipped), {}));
    }
    ASSERT_EQ(1, data().InitDefaults());
    EXPECT_EQ(kDarkStyleCommand, g_colorScheme);
    EXPECT_EQ(0x1E1E1Eu, data().GetColorProperty(184)->colour);
    EXPECT_EQ(0x000000u, data().GetColorProperty(4)->colour) << "the built-in palette is the dark one";

    const CString templates = SettingsTestFile("Setting\\ColorTempl.cfg");
    const auto hover = [&](const char* scheme) {
        const CString line = ReadIniText(scheme, "报价光标经过背景-184", "", templates);
        // The colour is the last field of the line, in decimal: 1973790 is 0x1E1E1E. A missing
        // line gives 0, which matches neither expected colour.
        return static_cast<COLORREF>(std::atol(line.Mid(line.ReverseFind(';') + 1)));
    };
    EXPECT_EQ(0x1E1E1Eu, hover("黑色经典"));
    EXPECT_EQ(0xFEF2EFu, hover("白色经典"));
}

TEST_F(DefaultsBuilderTest, ColoursFontsAndOptionsAfterStartUp) {
    StandInApp app;
    startUp("黑色经典");
    EXPECT_EQ(kDarkStyleCommand, g_colorScheme);
    EXPECT_EQ(CString("经典"), data().GetWindowStyleName());

    EXPECT_EQ(107, data().m_colorList.GetSize());
    EXPECT_EQ(107, data().m_editableColorList.GetSize());
    EXPECT_EQ(107, data().m_defaultColors.GetSize());
    EXPECT_EQ(nullptr, data().GetColorProperty(45));
    EXPECT_EQ(nullptr, data().GetColorProperty(8));
    ASSERT_EQ(23, data().m_indicatorLineColors.GetSize());
    // Positions count from 0 through the 23 indicator line colours, so 12 is the thirteenth;
    // position 0 is the entry with id 97.
    EXPECT_EQ(CString("指标线13"), data().GetColorPropertyAt(12)->name);
    // A COLORREF holds blue in its highest byte, so this is pure blue.
    EXPECT_EQ(0xFF0000u, data().GetColorPropertyAt(12)->colour);
    EXPECT_EQ(nullptr, data().GetColorProperty(109));
    EXPECT_EQ(data().GetColorPropertyAt(0), data().GetColorProperty(97));
    EXPECT_EQ(0x1E1E1Eu, data().GetColorProperty(184)->colour);
    EXPECT_EQ(0x58C6FEu, data().GetColorProperty(185)->colour);
    EXPECT_EQ(CString("上涨"), data().GetColorProperty(9)->name);
    EXPECT_EQ(-1, data().GetColorProperty(9)->penStyle);

    // The font table has 48 rows, 9 of them unlisted, which leaves 39.
    ASSERT_EQ(39, data().m_fontList.GetSize());
    EXPECT_EQ(39, data().m_defaultFonts.GetSize());
    // The list begins with 2001 because the two rows before it, 2000 and 2002, are unlisted;
    // m_fonts keeps them in table order.
    EXPECT_EQ(2001, data().m_fontList[0]->id);
    EXPECT_EQ(2000, data().m_fonts[0].id);
    EXPECT_EQ(2002, data().m_fonts[1].id);
    EXPECT_EQ(2001, data().m_fonts[2].id);
    for (short unlisted : {2012, 2015, 2024})
        EXPECT_EQ(nullptr, data().FindFontProperty(unlisted)) << unlisted;
    // The default list has fonts of its own, so it does not share them with the editable list.
    EXPECT_NE(GetEntryFont(*data().m_fontList[0]), GetEntryFont(*data().m_defaultFonts[0]));

    EXPECT_EQ(69, data().m_optionList.GetSize());
    EXPECT_EQ(nullptr, data().FindOptionById(4020));
    EXPECT_EQ(CString("分时/日线最新价线"), data().FindSettingProperty(0)->m_name);
    EXPECT_EQ(4018, data().FindSettingProperty(0)->m_id);
    EXPECT_EQ(CString("131194"), data().FindSettingProperty(26228)->m_value);
    EXPECT_EQ(CString("500"), data().FindSettingProperty(26177)->m_value);
    EXPECT_EQ(2, data().GetOptionInt(26187));
    EXPECT_EQ(0xE15310FAu, data().m_optionBits[0]);
    EXPECT_EQ(0x2u, data().m_optionBits[1]);
    EXPECT_EQ(CString("0"), data().FindOptionById(4001)->m_value);
    // Agrees with the first option word above, whose lowest byte 0xFA has the bit 0x10 set.
    EXPECT_EQ(1, data().TestOptionBits(0x10, 0));

    EXPECT_EQ(GetEntryFont(*data().GetBuiltInFont(2022)), m_tip.text);
    EXPECT_EQ(GetEntryFont(*data().GetBuiltInFont(2021)), m_tip.title);
    EXPECT_EQ(&data().GetColorProperty(123)->colour, m_tip.colours[0]);
    EXPECT_EQ(&data().GetColorProperty(124)->colour, m_tip.colours[1]);
    EXPECT_EQ(&data().GetColorProperty(121)->colour, m_tip.colours[2]);
    EXPECT_EQ(&data().GetColorProperty(122)->colour, m_tip.colours[3]);
    EXPECT_EQ(CString("1A0001"), data().m_defaultIndexCode);
    EXPECT_EQ(CString("DragEnd.wav"), data().m_soundFiles[6]);
    EXPECT_EQ(4, data().m_klineValueLimit);
    // No FLASHING.ini exists in this test, so the flag stays 0.
    EXPECT_EQ(0, data().m_iconFlashingOff);
    EXPECT_EQ(data().GetBuiltInFont(2018), data().m_reportTipStyle.font);
}

// The default large index is the user's choice, kept in the program's profile.
TEST_F(DefaultsBuilderTest, TheDefaultIndexCodeComesFromTheProfile) {
    StandInApp app;
    // Written before startUp, because InitDefaults reads the profile only once.
    app.WriteProfileString("system", "DefBigCode", "2A01");
    startUp(nullptr);
    EXPECT_EQ(CString("2A01"), data().m_defaultIndexCode);
}

TEST_F(DefaultsBuilderTest, TheLightSchemeForEveryOtherText) {
    // One character longer than the dark scheme's name, which shows that the whole text is
    // compared and not just its beginning.
    startUp("黑色经典版");
    EXPECT_EQ(kLightStyleCommand, g_colorScheme);
    EXPECT_EQ(0xFEF2EFu, data().GetColorProperty(184)->colour);
}

TEST_F(DefaultsBuilderTest, FaceImagesAndIconFlashing) {
    putFaceFile("face\\6\\images\\coin_BTC_1.png");
    putFaceFile("face\\6\\images\\coin_USDT_1.png");
    // Splits into two parts only, so its name is empty. The file "plain" has no dot and gets the
    // empty name too; both end up under one key.
    putFaceFile("face\\6\\images\\two_parts.png");
    // The name ends at the first dot, not the last: "abc".
    putFaceFile("face\\7\\images\\abc.def.png");
    putFaceFile("face\\7\\images\\plain");
    // A value other than 1 shows that the flag is set to 1 for anything but 0.
    WriteSettingsTestFile("Setting\\UserSeting\\FLASHING.ini", "[FLASHING]\r\nFLASHING=2\r\n");
    startUp(nullptr);
    auto& faces = data().m_faceImages;
    // Asserted before the lookup, since the index operator would insert a null entry for a missing
    // key and the next line would dereference it.
    ASSERT_EQ(1u, faces.count("BTC"));
    EXPECT_EQ(1, faces["BTC"]->kind);
    EXPECT_FALSE(faces["BTC"]->image->IsValid());
    EXPECT_EQ(1u, faces.count("USD"));
    ASSERT_EQ(1u, faces.count("abc"));
    EXPECT_EQ(2, faces["abc"]->kind);
    EXPECT_EQ(1u, faces.count(""));
    EXPECT_EQ(1, data().m_iconFlashingOff);
    EXPECT_EQ(kLightStyleCommand, g_colorScheme);
}

TEST_F(DefaultsBuilderTest, CursorsAreTheObjectsOwn) {
    putCursorPicture(28541);
    putCursorPicture(28546);
    // An object of its own, so that the test can end its life and look at the handles afterwards.
    auto local = std::make_unique<CPublicData>();
    ASSERT_EQ(1, local->InitDefaults());
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), local->m_cursors[0]);
    EXPECT_EQ(nullptr, local->m_cursors[1]) << "a picture that is missing leaves its place null";
    // 28541 is the third resource and the arrow takes place 0, so it lands at 3; 28546 is the
    // eighth and ninth and lands at 8 and 9.
    const HCURSOR hand = local->m_cursors[3];
    ASSERT_NE(nullptr, hand);
    ASSERT_NE(nullptr, local->m_cursors[8]);
    EXPECT_NE(local->m_cursors[8], local->m_cursors[9]) << "one picture, two handles of the object's own";
    EXPECT_EQ(nullptr, local->m_cursors[12]);
    local.reset();
    // The handle value was copied before the reset, because the object's array is gone by now.
    EXPECT_EQ(nullptr, platform::FindIcon(hand)) << "released with the object";
}

TEST_F(DefaultsBuilderTest, EveryCursorHasAShippedPicture) {
    for (const auto& item : std::filesystem::directory_iterator(LMR_RUNTIME_DIR "/res")) {
        // Only the shipped .cur files are copied, so a picture of another type cannot fill in for
        // a missing cursor.
        if (item.path().extension() != ".cur")
            continue;
        std::ifstream picture(item.path(), std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(picture)), std::istreambuf_iterator<char>());
        platform::testing::WriteTestFile("res/" + item.path().filename().string(), bytes);
    }
    auto local = std::make_unique<CPublicData>();
    ASSERT_EQ(1, local->InitDefaults());
    for (int i = 0; i < CPublicData::kCursorCount; ++i)
        EXPECT_NE(nullptr, local->m_cursors[i]) << "cursor " << i;
}
