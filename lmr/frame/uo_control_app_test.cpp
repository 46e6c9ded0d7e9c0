// The application base: the ex-rights choice across starts, what every start resets and hands the
// resource library, and the key its message loop keeps from the windows.
#include "lmr/frame/uo_control_app.h"

#include "lmr/chart/framework/current_keyboard.h"
#include "lmr/chart/framework/key_manager.h"
#include "lmr/chart/framework/uo_base_dc.h"

#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tables/command_ids.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/testing/test_environment.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

class ExRightsModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        profile = GetUserPath(kUserPathSettings, 0) + CUOControlApp::kProfileFileName;
    }
    void TearDown() override {
        GetPublicData()->ClearOptionBits(kAutoExRightsOption | kBackwardExRightsOption, 0);
        platform::BringStatesToRest();
    }
    CString profile;
};

TEST_F(ExRightsModeTest, TheChoiceWrittenAtExitIsTheOneTheNextStartRestores) {
    const struct {
        int stored;
        bool automatic, backward;
        int written;
    } cases[] = {{-1, true, false, -1}, {1, true, true, 1}, {0, false, false, 0}, {5, false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteIniInt("system", "除权设置", c.stored, profile);
        {
            CUOControlApp app;
            ASSERT_TRUE(app.InitInstance());
            EXPECT_EQ(GetPublicData()->TestOptionBits(kAutoExRightsOption, 0) != 0, c.automatic);
            EXPECT_EQ(GetPublicData()->TestOptionBits(kBackwardExRightsOption, 0) != 0, c.backward);
            app.ExitInstance();
        }
        EXPECT_EQ(ReadIniIntDefault("system", "除权设置", 99, profile), c.written);
    }
}

TEST_F(ExRightsModeTest, TheExitFreesTheMarketTablesAndThePrintInk) {
    CUOControlApp app;
    ASSERT_TRUE(app.InitInstance());
    RegisterDemoMarkets();
    CreatePrintObjects();
    ASSERT_NE(GetBourseInfo(0x1100), nullptr);
    app.ExitInstance();
    EXPECT_TRUE(GetBourseRegistry().empty());
    EXPECT_EQ(GetPrintPen(), nullptr);
    EXPECT_EQ(GetPrintBrush(), nullptr);
}

// Whether a library of the file name is mapped into this process.
bool IsMapped(const std::string& fileName) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/" + fileName) != std::string::npos)
            return true;
    return false;
}

TEST_F(ExRightsModeTest, TheStartHandsTheResourceLibraryTheProgramFolderOnceAndLetsItGo) {
    std::filesystem::copy_file(FAKE_RESOURCE_DLL_PATH, platform::testing::InProgramFolder("ResourceDll.so"));
    const std::string log = platform::testing::InProgramFolder("resource-calls.txt");
    ::setenv("FAKE_RESOURCE_DLL_LOG", log.c_str(), 1);
    {
        CUOControlApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_FALSE(IsMapped("ResourceDll.so")) << "the library is freed within the start";
        app.ExitInstance();
    }
    ::unsetenv("FAKE_RESOURCE_DLL_LOG");
    std::ifstream calls(log);
    const std::string written((std::istreambuf_iterator<char>(calls)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, std::string(GetAppPath()) + "|0\n");
}

TEST_F(ExRightsModeTest, EveryStartBeginsWithTheDayChartsPriceAxisOnTheLeft) {
    GetPublicData()->SetOptionBits(kRightPriceAxisOption, 0);
    CUOControlApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(GetPublicData()->TestOptionBits(kRightPriceAxisOption, 0), 0);
    app.ExitInstance();
}

// A window that writes down the keys that reach it.
class KeyNotingWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN || message == WM_KEYUP)
            keys.push_back({message, wParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<UINT, WPARAM>> keys;
};

TEST_F(ExRightsModeTest, TheProgramsLoopGivesTheReleaseOfF12ToNoWindowAndEveryOtherKeyToItsWindow) {
    CUOControlApp app;
    KeyNotingWindow window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                nullptr));
    platform::testing::RunUntilIdle();
    const struct {
        UINT message;
        WPARAM key;
        bool delivered;
    } cases[] = {
        {WM_KEYUP, VK_F12, false},
        {WM_KEYDOWN, VK_F12, true},
        {WM_KEYUP, VK_F11, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.message) + " " + std::to_string(c.key));
        window.keys.clear();
        window.PostMessage(c.message, c.key, 0);
        ASSERT_TRUE(AfxPumpMessage());
        EXPECT_EQ(!window.keys.empty(), c.delivered);
    }
    window.DestroyWindow();
}

TEST_F(ExRightsModeTest, ANewPageForgetsThePageFileOpenedLast) {
    CUOControlApp app;
    ASSERT_TRUE(app.InitInstance());
    app.WriteProfileString("System", "LastOpenDoc", "自选股.pag");
    EXPECT_TRUE(app.OnCmdMsg(kNewPageCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_STREQ(ReadIniStringDefault("System", "LastOpenDoc", "none", profile), "none");
    app.ExitInstance();
}

} // namespace

namespace {

TEST(KeyboardAtStartTest, TheStartBindsTheKeysOfTheCurrentKeyboardTemplate) {
    UseTestProgramFolder();
    const CString styles = GetUserPath(kUserPathSettings, 0) + "windowstyle.ini";
    WriteIniString("页面风格", "当前风格", "经典", styles);
    WriteIniString("经典", "风格ID", "1", styles);
    WriteIniString("经典", "快键模板", "我的", styles);
    AddDefaultKeyRows();
    GetKeyFunctionTable()[8]->hotKey = {0x08, 0x74};
    ApplyKeyEntry(GetKeyFunctionTable()[8]);
    ASSERT_EQ(1, LoadSaveKeySettings(KeyboardTemplatePath("我的"), 0));
    ClearKeySettings();
    {
        CUOControlApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(FindHotKeyFunction(MakeKeyCodeOf(0x08, 0x74)), 8);
        app.ExitInstance();
    }
    ClearKeySettings();
    GetPublicData()->ClearOptionBits(kAutoExRightsOption | kBackwardExRightsOption, 0);
    platform::BringStatesToRest();
}

} // namespace

namespace {

// The look the user chose stays across starts: the start puts the current colour and font templates
// in force again, and a zoom left in force scales the fonts again, those of the first template while
// none is chosen, as the zoom commands do.
class TemplatesAtStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        styles = GetUserPath(kUserPathSettings, 0) + "windowstyle.ini";
        WriteIniString("页面风格", "当前风格", "经典", styles);
        WriteIniString("经典", "风格ID", "1", styles);
        WriteSettingsFile("ColorTempl.cfg", "[白色]\r\n背景-4=1;4;0;1;16777215\r\n");
        WriteSettingsFile("FontTempl.cfg",
                          "[标准]\r\n固定文本-2003=2;2003;-20;0;0;0;700;0;0;0;134;0;0;0;0;宋体\r\n"
                          "[大字]\r\n固定文本-2003=2;2003;-30;0;0;0;700;0;0;0;134;0;0;0;0;宋体\r\n");
    }
    void TearDown() override {
        GetPublicData()->ZoomFonts(0);
        // The built-in look again for the tests that follow.
        GetPublicData()->InitDefaults();
        GetPublicData()->ClearOptionBits(kAutoExRightsOption | kBackwardExRightsOption, 0);
        platform::BringStatesToRest();
    }
    static void WriteSettingsFile(const char* name, const std::string& text) {
        std::ofstream(platform::NativePath(static_cast<LPCSTR>(GetUserPath(kUserPathSettings, 0) + name)),
                      std::ios::binary)
            << text;
    }
    // The look after a start of the program and its exit.
    static void StartAndExit(COLORREF* background, LONG* fixedTextHeight) {
        CUOControlApp app;
        ASSERT_TRUE(app.InitInstance());
        *background = GetPublicData()->GetColorProperty(4)->colour;
        LOGFONT logFont{};
        CFont* font = GetEntryOwnFont(*GetPublicData()->FindFontProperty(2003));
        ASSERT_NE(nullptr, font);
        font->GetLogFont(&logFont);
        *fixedTextHeight = logFont.lfHeight;
        app.ExitInstance();
    }
    CString styles;
};

TEST_F(TemplatesAtStartTest, TheColourAndFontTemplatesChosenLastTimeAreInForceAfterTheStart) {
    WriteIniString("页面风格", "配色模板", "白色", styles);
    WriteIniString("页面风格", "字体模板", "大字", styles);
    COLORREF background = 0;
    LONG height = 0;
    StartAndExit(&background, &height);
    EXPECT_EQ(0xFFFFFFu, background);
    EXPECT_EQ(-30, height);
}

TEST_F(TemplatesAtStartTest, AZoomLeftInForceScalesTheFontsOfTheStart) {
    WriteIniString("页面风格", "配色模板", "白色", styles);
    const struct {
        const char* fontTemplate;
        int steps;
        LONG height;
    } cases[] = {
        {"大字", 2, -36}, // -30 x 1.2
        {"", 2, -24},     // none chosen: the first template, -20 x 1.2
        {"", -1, -17},    // -20 x 0.9: the float factor lies a little under 0.9, truncated toward zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fontTemplate);
        SCOPED_TRACE(c.steps);
        WriteIniString("页面风格", "字体模板", c.fontTemplate, styles);
        GetPublicData()->ZoomFonts(0);
        ASSERT_EQ(1, GetPublicData()->ZoomFonts(c.steps));
        COLORREF background = 0;
        LONG height = 0;
        StartAndExit(&background, &height);
        EXPECT_EQ(c.height, height);
    }
}

} // namespace
