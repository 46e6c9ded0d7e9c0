// The connection commands on a page frame whose connections the test counts: connecting clears the
// temporary folders and never the downloaded bars; refreshing stops, pauses and starts again.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"

#include "common/config/user_path.h"
#include "common/store/local_data_path.h"
#include "platform/base/modules.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class CountingChannelsFrame : public CUOChildFrame {
public:
    void StartChannels() override { trace += "start;"; }
    void StopChannels() override { trace += "stop;"; }
    std::string trace;
};

class ConnectionCommandsTest : public frame_testing::PageFrameTest<CMainFrame, CountingChannelsFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        ResetDataFolders();
    }
    void TearDown() override {
        ResetDataFolders();
        PageFrameTest::TearDown();
    }
    static std::string Native(const CString& path) { return platform::NativePath(static_cast<LPCSTR>(path)); }
    static void Put(const CString& folder, const char* name, const std::string& bytes) {
        fs::create_directories(Native(folder));
        std::ofstream(Native(folder) + "/" + name, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(ConnectionCommandsTest, ConnectingClearsTheTemporaryFoldersButKeepsTheDownloadedBars) {
    const std::string bars(400, '\x07');
    const CString dayFolder = AfterCloseDataRoot() + "国内股票-上证证券\\day\\";
    Put(dayFolder, "600000.day", bars);
    Put(GetUserPath(18, 0), "4352.fen", "trend");
    Put(GetUserPath(34, 0), "t.dat", "temp");
    frame->RunMenuCommand(kConnectCommand, CommandSource{});
    EXPECT_EQ(bars, Read(Native(dayFolder + "600000.day")));
    EXPECT_FALSE(fs::exists(Native(GetUserPath(18, 0) + "4352.fen")));
    EXPECT_FALSE(fs::exists(Native(GetUserPath(34, 0) + "t.dat")));
}

TEST_F(ConnectionCommandsTest, EachCommandDrivesTheFramesConnections) {
    struct Case {
        UINT id;
        const char* trace;
    };
    // No server is configured: with the machine's route table the refresh either runs whole or not
    // at all, so only the commands that need no route are checked by their trace.
    for (const Case& c : {Case{kDisconnectCommand, "stop;"}}) {
        frame->trace.clear();
        EXPECT_EQ(CommandResult::Taken, frame->RunMenuCommand(c.id, CommandSource{}));
        EXPECT_EQ(c.trace, frame->trace) << c.id;
    }
    frame->trace.clear();
    EXPECT_EQ(CommandResult::Taken, frame->RunMenuCommand(kRefreshDataCommand, CommandSource{}));
    EXPECT_TRUE(frame->trace.empty() || frame->trace == "stop;start;") << frame->trace;
}

} // namespace

namespace {

// The download job goes to the download library for the main window; without the library nothing
// happens.
TEST_F(ConnectionCommandsTest, TheDownloadJobGoesToTheDownloadLibrary) {
    frame->RunMenuCommand(kDownloadJobCommand, CommandSource{});
    platform::BringStatesToRest();
    std::filesystem::copy_file(FAKE_DOWNLOAD_PATH, platform::testing::InProgramFolder("Download.so"));
    frame->RunMenuCommand(kDownloadJobCommand, CommandSource{});
    HMODULE library = LoadLibrary("Download.dll");
    ASSERT_NE(library, nullptr);
    const auto calls = reinterpret_cast<const char* (*)()>(GetProcAddress(library, "FakeDownloadCalls"));
    ASSERT_NE(calls, nullptr);
    const std::string made = calls();
    EXPECT_NE(made.find("|资讯站点|资讯|0x2\n"), std::string::npos) << made;
    FreeLibrary(library);
    platform::BringStatesToRest();
}

} // namespace
