// The check of the installed files against a version list written into the test's settings folder.
#include "lmr/frame/file_version_check.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/module_version.h"
#include "platform/base/resting_state.h"
#include "platform/base/profile.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::ModalKind;

CString VersionList() {
    return GetUserPath(kUserPathSettings, 0) + "clientversion.ini";
}

// Each test starts with one installed library and writes the server's list itself; the message
// boxes are answered and recorded by the answers member.
class FileVersionCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        CreateDirectoriesForFile(VersionList(), TRUE);
        // An installed library with its version record.
        static constexpr module_version::Block kRecord = module_version::MakeBlock("测试库", "D001.02.03.04");
        // The record follows 40 filler bytes, so the scan has to find it inside the file rather
        // than at its start.
        std::ofstream(platform::testing::InProgramFolder("Quotes.so"), std::ios::binary)
            << std::string(40, 'x') << std::string(kRecord.bytes, sizeof kRecord.bytes);
    }
    // The lists are global to the program and would otherwise carry over into the next test.
    void TearDown() override { platform::BringStatesToRest(); }
    static void List(const std::string& section, const std::string& name, const std::string& version) {
        WriteIniString(section.c_str(), name.c_str(), version.c_str(), VersionList());
    }
    static std::vector<std::string> ToUpdate() {
        std::vector<std::string> names;
        for (const CString& name : GetFileUpgradeLists().toUpdate)
            names.emplace_back(name);
        return names;
    }
    platform::testing::ModalAnswers answers;
};

// Nothing is listed here, so the server's section reads as empty and the check ends before it
// scans any file. The quiet run comes first, so the single request counted afterwards belongs to
// the interactive one.
TEST_F(FileVersionCheckTest, OnlyTheInteractiveRunTellsOfAMissingList) {
    BuildFileVersionList(nullptr, kUpgradeCheckBit);
    EXPECT_TRUE(answers.Requests().empty());
    BuildFileVersionList(nullptr, kUpgradeCheckBit | kInteractiveUpgradeBit);
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_GBK_EQ("所连接的服务器目前不支持自动升级或网络传输失败！", answers.Requests()[0].text);
    EXPECT_GBK_EQ("自动升级失败", answers.Requests()[0].caption);
}

TEST_F(FileVersionCheckTest, TheConnectionSettingsNeverUpdate) {
    // The spelling differs in case from the name in the check, and the high version would ask for
    // an update if the name were not passed over first. That leaves nothing to update, which the
    // interactive run reports.
    List("version", "communication.INI", "99.0.0.0");
    BuildFileVersionList(nullptr, kUpgradeCheckBit | kInteractiveUpgradeBit);
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_GBK_EQ("您的程序已经是最新版本，无需升级！", answers.Requests()[0].text);
    EXPECT_GBK_EQ("自动升级提示", answers.Requests()[0].caption);
    EXPECT_TRUE(ToUpdate().empty());
}

TEST_F(FileVersionCheckTest, EachListedFileAgainstItsInstalledVersion) {
    // This data file carries its own version, so 2.1 is compared instead of the default: above
    // 2.0.9, below 2.1.0.1.
    WriteIniString("站点公共信息", "当前版本号", "2.1", GetUserPath(kUserPathSettings, 0) + "carried.dat");
    const struct {
        const char* name;
        const char* version;
        bool update;
    } cases[] = {
        {"unknown.dat", "4.00.00.01", true}, // a data file without a version counts as 4.00.00.00
        {"plain.dat", "4.00.00.00", false},
        {"carried.dat", "2.0.9", false},
        {"carried.dat", "2.1.0.1", true},
        {"Quotes.dll", "1.2.3.4", false}, // the library's own record
        {"  quotes.DLL ", "1.2.3.5", true},
        {"Quotes.dll", "1.02.03.04", false}, // number by number, not joined digits
        {"Quotes.dll", "D001.02.03.04", false}, // as the version record writes it
        {"Missing.dll", "1.0", true},
        {"plain.dat", "4.0.0.0.0.0.0.009", false}, // cut to 15 characters: 4.0.0.0.0.0.0.0
        {"../outside.dat", "9.0", false},
    };
    for (const auto& c : cases) {
        // A null key removes the whole section, so each case is checked with exactly one listed
        // file.
        WritePrivateProfileString("version", nullptr, nullptr, VersionList());
        List("version", c.name, c.version);
        BuildFileVersionList(nullptr, kUpgradeCheckBit);
        // The section reader trims names but keeps their case, so "  quotes.DLL " is expected as
        // "quotes.DLL".
        CString trimmed = c.name;
        trimmed.Trim();
        EXPECT_EQ(c.update ? std::vector<std::string>{static_cast<LPCSTR>(trimmed)}
                           : std::vector<std::string>{},
                  ToUpdate())
            << c.name << " " << c.version;
        // A check that finds nothing leaves the earlier lists standing, so without this reset a
        // case that expects no update would see the names of the case before it.
        platform::BringStatesToRest();
    }
    EXPECT_TRUE(answers.Requests().empty()) << "a quiet run says nothing";
}

TEST_F(FileVersionCheckTest, TheListsAreLeftForTheUpdateThread) {
    List("version", "Quotes.dll", "1.2.3.5");
    List("version", "other.dat", "4.00.00.00");
    List("最低版本", "Quotes.dll", "1.0.0.0");
    BuildFileVersionList(nullptr, kUpgradeCheckBit | kInteractiveUpgradeBit);
    EXPECT_TRUE(answers.Requests().empty());
    const FileUpgradeLists& lists = GetFileUpgradeLists();
    EXPECT_EQ(std::vector<std::string>{"Quotes.dll"}, ToUpdate());
    ASSERT_EQ(2u, lists.server.size());
    ASSERT_EQ(1u, lists.lowest.size());
    EXPECT_GBK_EQ("1.0.0.0", lists.lowest[0].version);
    // The one installed file is Quotes.so under its listed name. Its version keeps the leading
    // letter, because letters are dropped only for the comparison.
    ASSERT_EQ(1u, lists.installed.size());
    EXPECT_GBK_EQ("Quotes.dll", lists.installed[0].name);
    EXPECT_GBK_EQ("D001.02.03.04", lists.installed[0].version);
}

} // namespace
