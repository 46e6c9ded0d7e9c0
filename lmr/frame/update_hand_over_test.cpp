// The start-time check and the hand-over to a stand-in updater, against a loopback HTTPS server.
#include "lmr/frame/update_hand_over.h"

#include "lmr/frame/update_file_lists.h"
#include "lmr/frame/update_test_support.h"

#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using update_testing::CompanyDataServer;
using update_testing::SettingsFile;

constexpr char kRelease[] = "[FileConfig]\r\nfile1=lmr.exe,804,a\r\nfile2=Recv.dll,3,b\r\n";

class UpdateHandOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteIniString("VersionInfo", "VerURL", (server.primary.Url("/list/") + "#LocVersion#.ini").c_str(),
                       SettingsFile("FilterMenu.cfg"));
        std::ofstream(platform::testing::InProgramFolder("Setting/LocalTable.ini"), std::ios::binary)
            << "[FileConfig]\r\nfile1=lmr.exe,803\r\nfile2=Recv.dll,3\r\n";
    }
    void ServeRelease(const std::string& list) {
        server.primary.Serve("/list/8.00.03.20.ini", peers::HttpReply::Page(list));
    }
    size_t ListRequests() const {
        size_t count = 0;
        for (const peers::RecordedRequest& request : server.primary.Requests())
            count += request.target == "/list/8.00.03.20.ini";
        return count;
    }
    // A stand-in updater that writes its arguments and working folder beside itself.
    static void InstallStandInUpdater() {
        const std::string path = platform::testing::InProgramFolder("ConfigUpdate");
        std::ofstream(path)
            << "#!/bin/sh\n"
               "out=\"$(dirname \"$0\")/updater-args\"\n"
               "{ printf '%s\\n' \"$@\"; pwd; } > \"$out.part\" && mv \"$out.part\" \"$out\"\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }

    CompanyDataServer server;
    UpdateFileLists lists;
};

TEST_F(UpdateHandOverTest, VersionsThatAreNotNewerFetchNothing) {
    ServeRelease(kRelease);
    for (const char* remote : {"8.0.3.20", "8.00.03.20", "8.0.3.19", "", "beta"})
        RunConfigUpdateCheck(remote, "8.0.3.20", lists);
    EXPECT_EQ(0u, ListRequests());
    EXPECT_FALSE(std::filesystem::exists(platform::testing::InProgramFolder("Setting/UpdateConfig.ini")));
}

TEST_F(UpdateHandOverTest, ANewerVersionFetchesTheListOfItsReleaseLabel) {
    InstallStandInUpdater();
    // Every file of the release is installed: the list is fetched and nothing is started.
    ServeRelease("[FileConfig]\r\nfile1=lmr.exe,803,a\r\nfile2=recv.DLL,3,b\r\n");
    RunConfigUpdateCheck("8.0.3.21", "8.0.3.20", lists);
    EXPECT_EQ(1u, ListRequests());
    ASSERT_EQ(2u, lists.server.size());
    EXPECT_GBK_EQ("lmr.exe", lists.server[0].name);
    EXPECT_FALSE(std::filesystem::exists(platform::testing::InProgramFolder("updater-args")));
}

TEST_F(UpdateHandOverTest, WithoutAnUpdaterOrWithAListReachingOutNothingEnds) {
    ServeRelease(kRelease);
    RunConfigUpdateCheck("8.0.3.21", "8.0.3.20", lists);
    EXPECT_EQ(1u, ListRequests()) << "the updater is missing: the program goes on";
    InstallStandInUpdater();
    ServeRelease("[FileConfig]\r\nfile1=lmr.exe,804,a\r\nfile2=../../bin/sh,1,b\r\n");
    RunConfigUpdateCheck("8.0.3.21", "8.0.3.20", lists);
    EXPECT_EQ(2u, ListRequests());
    EXPECT_FALSE(std::filesystem::exists(platform::testing::InProgramFolder("updater-args")));
}

TEST_F(UpdateHandOverTest, TheListComesOnlyOverHttps) {
    peers::HttpPeer plain;
    plain.Serve("/list.ini", peers::HttpReply::Page(kRelease));
    WriteIniString("VersionInfo", "VerURL", plain.Url("/list.ini").c_str(), SettingsFile("FilterMenu.cfg"));
    EXPECT_GBK_EQ("", UpdateListAddress());
    RunConfigUpdateCheck("8.0.3.21", "8.0.3.20", lists);
    EXPECT_TRUE(plain.Requests().empty());
}

TEST_F(UpdateHandOverTest, AFailedDownloadKeepsTheOldList) {
    const std::string path = platform::testing::InProgramFolder("Setting/UpdateConfig.ini");
    std::ofstream(path, std::ios::binary) << "[FileConfig]\r\nfile1=old.dll,1,a\r\n";
    server.primary.Serve("/list/8.00.03.20.ini", peers::HttpReply::Status(404, "Not Found"));
    EXPECT_FALSE(DownloadUpdateConfig());
    EXPECT_EQ("[FileConfig]\r\nfile1=old.dll,1,a\r\n", platform::testing::ReadTestFile(path));
}

TEST_F(UpdateHandOverTest, AnAddressWithoutTheLabelMarkerIsUsedAsItStands) {
    const std::string address = server.primary.Url("/fixed/list.ini");
    WriteIniString("VersionInfo", "VerURL", address.c_str(), SettingsFile("FilterMenu.cfg"));
    EXPECT_GBK_EQ(address, UpdateListAddress());
    WriteIniString("VersionInfo", "VerURL", nullptr, SettingsFile("FilterMenu.cfg"));
    EXPECT_GBK_EQ("", UpdateListAddress()) << "no update source configured";
}

TEST_F(UpdateHandOverTest, AnEmptyFileListStartsNothing) {
    InstallStandInUpdater();
    std::ofstream(platform::testing::InProgramFolder("Setting/UpdateConfig.ini"), std::ios::binary)
        << "[FileConfig]\r\n[Other]\r\nfile1=lmr.exe,1,a\r\n";
    HandOverToUpdater();
    EXPECT_FALSE(std::filesystem::exists(platform::testing::InProgramFolder("updater-args")));
}

class UpdateHandOverOwnProcess : public UpdateHandOverTest {};

TEST_F(UpdateHandOverOwnProcess, AFileToReplaceStartsTheUpdaterAndEndsThisProcess) {
    GTEST_FLAG_SET(death_test_style, "fast");
    InstallStandInUpdater();
    ServeRelease(kRelease);
    EXPECT_EXIT(
        {
            RunConfigUpdateCheck("8.0.3.21", "8.0.3.20", lists);
            std::exit(3);
        },
        [](int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 3; }, "");
    // The updater runs on after the program it replaces has gone.
    const std::string args = platform::testing::InProgramFolder("updater-args");
    for (int i = 0; i < 1000 && !std::filesystem::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string folder = platform::testing::TestProgramFolder();
    EXPECT_EQ("/lmr_frame_test\n/1\n" + folder.substr(0, folder.size() - 1) + "\n",
              platform::testing::ReadTestFile(args));
}

} // namespace
