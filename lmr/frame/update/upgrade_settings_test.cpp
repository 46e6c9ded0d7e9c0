// The settings upgrade run over settings files written into the test's program folder and read back.
#include "lmr/frame/update/upgrade_settings.h"

#include "lmr/frame/auto_start.h"
#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"
#include "platform/base/registry.h"
#include "platform/base/resting_state.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

CString Settings(const char* name) {
    return GetUserPath(kUserPathSettings, 0) + name;
}
CString UserSettings(const char* name) {
    return GetUserPath(kUserPathUserSettings, 0) + name;
}
std::string UpgradeNative(const CString& path) {
    return platform::NativePath(static_cast<LPCSTR>(path));
}
std::string Value(const CString& file, const char* section, const char* key) {
    return static_cast<LPCSTR>(ReadIniText(section, key, "\x01", file));
}
// The section's keys in file order.
std::vector<std::string> Keys(const CString& file, const char* section) {
    char buffer[4096] = {};
    const DWORD length = GetPrivateProfileString(section, nullptr, "", buffer, sizeof buffer, file);
    std::vector<std::string> keys;
    for (DWORD at = 0; at < length; at += static_cast<DWORD>(keys.back().size()) + 1)
        keys.emplace_back(buffer + at);
    return keys;
}

constexpr const char* kAllFiles[] = {"ReportTab.ini",  "TopTitleButton.cfg", "BasicParamSet.cfg",
                                     "ColorTempl.cfg", "FontTempl.cfg",      "Quillmere.ini"};

class UpgradeSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        CreateDirectoriesForFile(UserSettings("UserSeting.ini"), TRUE);
        CreateDirectoriesForFile(Settings("Indicators\\x"), TRUE);
    }
    void TearDown() override { platform::BringStatesToRest(); }
    static void Touch(const CString& file) { std::ofstream(UpgradeNative(file), std::ios::binary) << "\r\n"; }
    static void TouchAll() {
        for (const char* name : kAllFiles)
            Touch(Settings(name));
        Touch(UserSettings("MultiSeting.ini"));
        Touch(UserSettings("UserSeting.ini"));
    }
    static void SetCounter(const char* text) {
        WriteIniString("修改配置", "次数", text, UserSettings("UserSeting.ini"));
    }
    static std::string Counter() { return Value(UserSettings("UserSeting.ini"), "修改配置", "次数"); }
};

TEST_F(UpgradeSettingsTest, AFreshInstallationReceivesEveryStepInOrder) {
    TouchAll();
    WriteIniString("Hosts", "api", "api.example", Settings("Deployment.ini"));
    WriteIniString("Hosts", "web", "www.example", Settings("Deployment.ini"));
    WriteIniString("Hosts", "newsflash", "flash.example", Settings("Deployment.ini"));
    WriteIniString("自选", "自选二", "kept", UserSettings("UserSeting.ini"));
    ASSERT_EQ(ERROR_SUCCESS, SetAutoStart(true));
    UpgradeSettings();
    EXPECT_EQ("19", Counter());

    const struct {
        const char* file;
        const char* section;
        const char* key;
        const char* value; // "\x01": no such key
    } expected[] = {
        {"ReportTab.ini", "黄金", "天通银", "\x01"},
        {"ReportTab.ini", "链表", "黄金", "5900,5c00,5650,5660,640"},
        {"ReportTab.ini", "外盘", "芝加哥CBOE", "\x01"},
        {"ReportTab.ini", "外盘", "全球EFT", "\x01"},
        {"ReportTab.ini", "外盘", "国际债券", "82;8100;5310;外盘"},
        {"ReportTab.ini", "链表", "外盘", "5210,5300,5500,5810,5d80,5dd0,5e10,620,5310,5360,53a0,5700"},
        {"ReportTab.ini", "股指", "道琼斯", "\x01"},
        {"ReportTab.ini", "股指", "经济意外指数", "82;200;650;自选"},
        {"ReportTab.ini", "自选", "自选一", "82;300;6000;自选"},
        {"ReportTab.ini", "自选", "自选二", "\x01"},
        {"ReportTab.ini", "银行", "中国银行", "82;8100;5640;黄金"},
        {"TopTitleButton.cfg", "通用", "4", "刷新,0,30117,,,刷新"},
        {"TopTitleButton.cfg", "更多链接", "5", "课程,0,30109,,,课程"},
        {"BasicParamSet.cfg", "系统通用设置", "K线右边边界宽度-4029", "8;4029;2;24"},
        {"BasicParamSet.cfg", "系统通用设置", "开机自动启动-4067", "8;4067;2;0"},
        {"ColorTempl.cfg", "白色经典", "均线-32", "1;32;0;1;4232423"},
        {"FontTempl.cfg", "标准字体", "右小图秒数字体-2041",
         "2;2041;-12;0;0;0;400;0;0;0;134;3;2;1;34;微软雅黑"},
        // Step 17's feedback page replaces step 8's in the same run.
        {"Quillmere.ini", "标题按钮", "4",
         "feedback.bmp;0;100;https://www.example/feedBack?platform=lmr;意见反馈"},
        {"Quillmere.ini", "用户反馈", "用户反馈", "https://www.example/feedBack?platform=lmr"},
        {"Quillmere.ini", "快讯设置", "ip", "flash.example"},
    };
    for (const auto& e : expected)
        EXPECT_GBK_EQ(e.value, Value(Settings(e.file), e.section, e.key))
            << e.file << " " << e.section << " " << e.key;
    EXPECT_GBK_EQ("美元指数", Value(UserSettings("MultiSeting.ini"), "综合选中", "2"));

    const std::vector<std::string> tools = Keys(Settings("TopTitleButton.cfg"), "工具");
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}), tools);
    EXPECT_GBK_EQ("模拟交易,128,1,WM_KEYDOWN,VK_F12,模拟交易",
                  Value(Settings("TopTitleButton.cfg"), "工具", "6"));
    EXPECT_GBK_EQ("央行专题,0,30115,,,央行专题", Value(Settings("TopTitleButton.cfg"), "工具", "11"));

    EXPECT_EQ(1, GetPublicData()->BlockExists("自选一"));
    EXPECT_EQ(1, GetPublicData()->BlockExists("自选三"));
    EXPECT_EQ(0, GetPublicData()->BlockExists("自选二")) << "a name the user has keeps what it is";

    HKEY run = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, kAutoStartKey, 0, KEY_ALL_ACCESS, &run));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueEx(run, kAutoStartValue, nullptr, nullptr, nullptr, nullptr))
        << "step 0 switches the start at logon off";
    RegCloseKey(run);
}

TEST_F(UpgradeSettingsTest, TheCounterPicksTheStepsThatAreNew) {
    const struct {
        const char* counter;
        const char* after;
        bool applied12;
        bool applied0;
    } cases[] = {
        {"12", "19", true, false},  {"-1", "-1", false, false}, {"19", "19", false, false},
        {"25", "25", false, false}, {"abc", "19", true, true},  {"", "19", true, true},
    };
    for (const auto& c : cases) {
        TouchAll();
        WriteIniString("外盘", "芝加哥CBOE", "old", Settings("ReportTab.ini"));
        WriteIniString("外盘", "自家", "mine", Settings("ReportTab.ini"));
        SetCounter(c.counter);
        UpgradeSettings();
        EXPECT_EQ(c.after, Counter()) << c.counter;
        EXPECT_EQ(c.applied12, Value(Settings("ReportTab.ini"), "黄金", "金店报价") != "\x01") << c.counter;
        // Step 0 rebuilds [外盘]; from 12 on only step 13 takes its keys out.
        EXPECT_EQ(c.applied0, Value(Settings("ReportTab.ini"), "外盘", "自家") == "\x01") << c.counter;
        EXPECT_EQ(c.applied12, Value(Settings("ReportTab.ini"), "外盘", "芝加哥CBOE") == "\x01") << c.counter;
    }
}

TEST_F(UpgradeSettingsTest, MissingFilesAreSkippedExceptWhatTheStepsMustMake) {
    UpgradeSettings();
    EXPECT_FALSE(fs::exists(UpgradeNative(UserSettings("UserSeting.ini")))) << "the counter cannot be stored";
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}),
              Keys(Settings("TopTitleButton.cfg"), "工具"));
    EXPECT_TRUE(Keys(Settings("TopTitleButton.cfg"), "通用").empty());
    EXPECT_EQ((std::vector<std::string>{"自选一", "自选二", "自选三"}),
              Keys(Settings("ReportTab.ini"), "自选"));
    // The file step 1 makes takes the later steps' rows, not step 0's.
    EXPECT_EQ("\x01", Value(Settings("ReportTab.ini"), "外盘", "外盘主力合约"));
    EXPECT_EQ("5900,5c00,5650,5660,640", Value(Settings("ReportTab.ini"), "链表", "黄金"));
    for (const char* name : {"BasicParamSet.cfg", "ColorTempl.cfg", "FontTempl.cfg", "Quillmere.ini"})
        EXPECT_FALSE(fs::exists(UpgradeNative(Settings(name)))) << name;
    EXPECT_FALSE(fs::exists(UpgradeNative(UserSettings("MultiSeting.ini"))));
}

TEST_F(UpgradeSettingsTest, FormulaFilesExistAfterwardsAndKeepTheirFormulas) {
    const auto formulaFile = [](const char* name) { return UpgradeNative(Settings("Indicators\\") + name); };
    std::ofstream(formulaFile("技术指标.exp"), std::ios::binary) << "MA5:MA(C,5);";
    std::ofstream(formulaFile("交易系统.exp"), std::ios::binary);
    UpgradeSettings();
    const std::string tag = kFormulaFileTag;
    EXPECT_EQ("MA5:MA(C,5);", platform::testing::ReadTestFile(formulaFile("技术指标.exp")));
    EXPECT_EQ(tag, platform::testing::ReadTestFile(formulaFile("交易系统.exp")));
    EXPECT_EQ(tag, platform::testing::ReadTestFile(formulaFile("五彩Ｋ线_自定义.exp")));
    EXPECT_EQ(tag, platform::testing::ReadTestFile(formulaFile("条件选股.exp")));
}

TEST_F(UpgradeSettingsTest, WithoutAnIndicatorsFolderNoFormulaFileIsMade) {
    TouchAll();
    fs::remove_all(UpgradeNative(Settings("Indicators\\")));
    UpgradeSettings();
    EXPECT_FALSE(fs::exists(UpgradeNative(Settings("Indicators\\"))));
    EXPECT_EQ("19", Counter());
}

TEST_F(UpgradeSettingsTest, TheProgramFolderGetsItsHtmlFolderUnlessTheNameIsTaken) {
    const std::string html = platform::testing::InProgramFolder("html");
    UpgradeSettings();
    EXPECT_TRUE(fs::is_directory(html));
    fs::remove(html);
    std::ofstream(html) << "x";
    UpgradeSettings();
    EXPECT_TRUE(fs::is_regular_file(html)) << "a file of that name counts";
}

TEST(AutoStartTest, OnTwiceKeepsOneValueAndOffWithoutOneSucceeds) {
    EXPECT_EQ(ERROR_SUCCESS, SetAutoStart(false));
    EXPECT_EQ(ERROR_SUCCESS, SetAutoStart(true));
    EXPECT_EQ(ERROR_SUCCESS, SetAutoStart(true));
    HKEY run = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, kAutoStartKey, 0, KEY_ALL_ACCESS, &run));
    char name[64] = {};
    DWORD nameLength = sizeof name;
    char data[2048] = {};
    DWORD dataLength = sizeof data;
    DWORD type = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegEnumValue(run, 0, name, &nameLength, nullptr, &type,
                                          reinterpret_cast<BYTE*>(data), &dataLength));
    EXPECT_STREQ(kAutoStartValue, name);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    char program[2048] = {};
    GetModuleFileName(nullptr, program, sizeof program);
    EXPECT_STREQ(program, data);
    nameLength = sizeof name;
    EXPECT_EQ(ERROR_NO_MORE_ITEMS,
              RegEnumValue(run, 1, name, &nameLength, nullptr, nullptr, nullptr, nullptr));
    RegCloseKey(run);
}

} // namespace
