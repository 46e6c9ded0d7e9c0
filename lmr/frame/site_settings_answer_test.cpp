// A site's settings file from a server, merged into or replacing the local one.
#include "lmr/frame/site_settings_answer.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string Answer(const std::string& path, const std::string& text, int statedLength = -1) {
    std::string answer(280, '\0');
    const WORD type = kSiteSettingsAnswer;
    std::memcpy(answer.data(), &type, sizeof type);
    std::memcpy(answer.data() + 20, path.data(), path.size());
    const LONG length = statedLength >= 0 ? statedLength : static_cast<LONG>(text.size());
    std::memcpy(answer.data() + 276, &length, sizeof length);
    return answer + text;
}

int Apply(const std::string& answer) {
    return ApplySiteSettingsAnswer(reinterpret_cast<const BYTE*>(answer.data()),
                                   static_cast<int>(answer.size()));
}

class SiteSettingsAnswerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        local = GetUserPath(kUserPathSettings, 0) + "Site.ini";
    }
    std::string Native(const CString& path) const { return platform::NativePath(std::string(path)); }
    void WriteLocal(const std::string& text) { std::ofstream(Native(local), std::ios::binary) << text; }
    CString local;
};

TEST_F(SiteSettingsAnswerTest, ATextWithoutTheForcedFlagIsMergedKeyByKey) {
    for (const char* forced : {"", "强制使用服务器配置=0\r\n"}) {
        SCOPED_TRACE(forced);
        WriteLocal("[站点公共信息]\r\n当前版本号=1\r\n[A]\r\nx=1\r\ny=2\r\n");
        const std::string text =
            std::string("[B]\r\nq=9\r\n[A]\r\nx=5\r\n[站点公共信息]\r\n当前版本号=2\r\n") + forced;
        EXPECT_EQ(Apply(Answer("Site.ini", text)), 0);
        EXPECT_EQ(ReadIniText("A", "x", "", local), "5");
        EXPECT_EQ(ReadIniText("A", "y", "", local), "2") << "a key only the local file has stays";
        EXPECT_EQ(ReadIniText("B", "q", "", local), "9");
        EXPECT_EQ(ReadIniText("站点公共信息", "当前版本号", "", local), "2");
        CStringArray sections;
        ReadIniKeyNames(nullptr, sections, local);
        ASSERT_EQ(sections.GetSize(), 3);
        EXPECT_EQ(sections[2], "B") << "a new section comes after the merged ones";
        EXPECT_FALSE(std::filesystem::exists(Native(local + "Bak")));
    }
}

TEST_F(SiteSettingsAnswerTest, AForcedTextReplacesTheFileAndKeepsTheOldOneBesideIt) {
    const std::string first = "[站点公共信息]\r\n强制使用服务器配置=1\r\n[A]\r\nx=7\r\n";
    WriteLocal("[A]\r\nold=1\r\n");
    EXPECT_EQ(Apply(Answer("Site.ini", first)), 1);
    EXPECT_EQ(platform::testing::ReadTestFile(Native(local)), first);
    EXPECT_EQ(platform::testing::ReadTestFile(Native(local + "Bak")), "[A]\r\nold=1\r\n");
    // A second replacement finds the backup there and keeps the newer old file.
    const std::string second = "[站点公共信息]\r\n强制使用服务器配置=2\r\n";
    EXPECT_EQ(Apply(Answer("Site.ini", second)), 1);
    EXPECT_EQ(platform::testing::ReadTestFile(Native(local)), second);
    EXPECT_EQ(platform::testing::ReadTestFile(Native(local + "Bak")), first);
}

TEST_F(SiteSettingsAnswerTest, TheServerNamesAFileOfTheSettingsFolderOnly) {
    EXPECT_EQ(Apply(Answer("C:\\..\\..\\Site.ini", "[站点公共信息]\r\n强制使用服务器配置=1\r\n")), 1);
    EXPECT_TRUE(std::filesystem::exists(Native(local)));
    EXPECT_FALSE(std::filesystem::exists(Native(GetAppPath() + "Site.ini")));
    EXPECT_EQ(Apply(Answer("..", "[A]\r\nx=1\r\n")), -1);
    EXPECT_EQ(Apply(Answer("Other.ini", "[A]\r\nx=1\r\n", 500)), -1) << "a text beyond the answer";
    EXPECT_FALSE(std::filesystem::exists(Native(GetUserPath(kUserPathSettings, 0) + "Other.ini")));
}

TEST_F(SiteSettingsAnswerTest, TheProgramsOwnSettingsFilesAreNeitherReplacedNorMerged) {
    for (const char* name : {"Communication.ini", "quillmere.INI", "FilterMenu.cfg", "UpdateConfig.ini"}) {
        SCOPED_TRACE(name);
        const CString path = GetUserPath(kUserPathSettings, 0) + name;
        const std::string before = "[kept]\r\nx=1\r\n";
        platform::testing::WriteTestFile(std::string("Setting\\") + name, before);
        for (const char* text : {"[站点公共信息]\r\n强制使用服务器配置=1\r\n", "[kept]\r\nx=2\r\n"})
            EXPECT_EQ(Apply(Answer(name, text)), -1);
        EXPECT_EQ(platform::testing::ReadTestFile(Native(path)), before);
    }
}

} // namespace
