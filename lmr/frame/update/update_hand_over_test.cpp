// The start-time check and the hand-over to a stand-in updater, against a loopback HTTPS server.
#include "lmr/frame/update/update_hand_over.h"

#include "lmr/frame/update/update_file_lists.h"
#include "lmr/frame/update/update_staging.h"
#include "lmr/frame/update/update_test_support.h"

#include "common/config/file_digest.h"

#include "platform/testing/gbk_text.h"
#include "platform/testing/poll_until.h"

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
            << "[FileConfig]\r\nfile1=lmr.exe,803\r\nfile2=Recv.dll,3\r\nfile3=ConfigUpdate.exe,1\r\n";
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
    // A stand-in updater that writes its arguments and working folder into the program folder.
    static std::string StandInUpdater(const std::string& mark = "") {
        return "#!/bin/sh\n# " + mark +
               "\nout=\"$(pwd)/updater-args\"\n"
               "{ printf '%s\\n' \"$0\" \"$@\"; pwd; } > \"$out.part\" && mv \"$out.part\" \"$out\"\n";
    }
    static void InstallStandInUpdater() {
        const std::string path = platform::testing::InProgramFolder("ConfigUpdate");
        std::ofstream(path) << StandInUpdater();
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    // A release record of the file whose bytes are served beside the list.
    std::string ServedRecord(const std::string& name, int version, const std::string& bytes) {
        server.primary.Serve("/list/" + name, peers::HttpReply::Page(bytes));
        return name + "," + std::to_string(version) + ",t," + Sha256Of(bytes);
    }
    static std::string Sha256Of(const std::string& bytes) {
        platform::testing::WriteTestFile("digest.tmp", bytes);
        const std::string digest = static_cast<LPCSTR>(FileSha256(GetAppPath() + "digest.tmp"));
        std::filesystem::remove(platform::testing::InProgramFolder("digest.tmp"));
        return digest;
    }
    // The release of a new program with the updater installed here, as its list names it.
    std::string CheckedRelease() {
        return "[FileConfig]\r\nfile1=" + ServedRecord("lmr.exe", 804, "new program") +
               "\r\nfile2=ConfigUpdate.exe,1,u," + Sha256Of(StandInUpdater()) + "\r\n";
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

// Every file the release brings must be the one its list vouches for, the updater included; one that
// is not refuses the whole release.
TEST_F(UpdateHandOverTest, AReleaseIsStagedOnlyWhenEveryFileMatchesItsDigest) {
    const std::string updater = StandInUpdater();
    const std::string updaterRecord = "ConfigUpdate.exe,1,u," + Sha256Of(updater);
    const std::string newUpdater = StandInUpdater("new");
    const struct {
        const char* label;
        std::string list;
        std::string started; // empty: refused
    } cases[] = {
        {"every file matches",
         "[FileConfig]\r\nfile1=" + ServedRecord("lmr.exe", 804, "new") + "\r\nfile2=" + updaterRecord +
             "\r\n",
         "ConfigUpdate"},
        {"a file that is not the one listed",
         "[FileConfig]\r\nfile1=lmr.exe,804,t," + Sha256Of("other") + "\r\nfile2=" + updaterRecord + "\r\n",
         ""},
        {"a file without a digest", "[FileConfig]\r\nfile1=lmr.exe,804,t\r\nfile2=" + updaterRecord + "\r\n",
         ""},
        {"a file the server lacks",
         "[FileConfig]\r\nfile1=gone.dll,1,t," + Sha256Of("x") + "\r\nfile2=" + updaterRecord + "\r\n", ""},
        {"a list that does not name the updater",
         "[FileConfig]\r\nfile1=" + ServedRecord("lmr.exe", 804, "new") + "\r\n", ""},
        {"an updater here that is not the listed one",
         "[FileConfig]\r\nfile1=" + ServedRecord("lmr.exe", 804, "new") + "\r\nfile2=ConfigUpdate.exe,1,u," +
             Sha256Of("another updater") + "\r\n",
         ""},
        {"a new updater, checked where it was staged",
         "[FileConfig]\r\nfile1=" + ServedRecord("ConfigUpdate.exe", 2, newUpdater) + "\r\n",
         "Setting/UpdateFiles/ConfigUpdate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        InstallStandInUpdater();
        std::ofstream(platform::testing::InProgramFolder("Setting/UpdateConfig.ini"), std::ios::binary)
            << c.list;
        UpdateFileLists release;
        LoadUpdateFileLists(SettingsFile("LocalTable.ini"), SettingsFile("UpdateConfig.ini"), release);
        const CString started = StageVerifiedRelease(
            release, (server.primary.Url("/list/") + "8.00.03.20.ini").c_str(), "ConfigUpdate.exe");
        if (c.started.empty()) {
            EXPECT_GBK_EQ("", started);
            EXPECT_FALSE(std::filesystem::exists(platform::testing::InProgramFolder("Setting/UpdateFiles")))
                << "nothing of a refused release stays";
            continue;
        }
        EXPECT_GBK_EQ(platform::testing::InProgramFolder(c.started), started);
    }
    // Nothing but verified https brings a release.
    UpdateFileLists release;
    LoadUpdateFileLists(SettingsFile("LocalTable.ini"), SettingsFile("UpdateConfig.ini"), release);
    EXPECT_GBK_EQ("", StageVerifiedRelease(release, "http://127.0.0.1/list/x.ini", "ConfigUpdate.exe"));
}

class UpdateHandOverOwnProcess : public UpdateHandOverTest {};

TEST_F(UpdateHandOverOwnProcess, AFileToReplaceStartsTheUpdaterAndEndsThisProcess) {
    GTEST_FLAG_SET(death_test_style, "fast");
    InstallStandInUpdater();
    ServeRelease(CheckedRelease());
    EXPECT_EXIT(
        {
            RunConfigUpdateCheck("8.0.3.21", "8.0.3.20", lists);
            std::exit(3);
        },
        [](int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 3; }, "");
    // The updater runs on after the program it replaces has gone.
    const std::string args = platform::testing::InProgramFolder("updater-args");
    platform::testing::PollUntil([&] { return std::filesystem::exists(args); });
    const std::string folder = platform::testing::TestProgramFolder();
    EXPECT_EQ(folder + "ConfigUpdate\n/lmr_frame_test\n/1\n" + folder.substr(0, folder.size() - 1) + "\n",
              platform::testing::ReadTestFile(args));
    EXPECT_EQ("new program", platform::testing::ReadTestFile(folder + "Setting/UpdateFiles/lmr"))
        << "the checked file waits for the updater";
}

} // namespace
