#include "recv/session_trace.h"

#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "platform/base/profile.h"
#include "platform/testing/test_environment.h"
#include "recv/library_profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;
using platform::testing::TestProgramFolder;
namespace fs = std::filesystem;

const BYTE kPacket[] = {'q', 'u', 'o', 't', 'e'};

class SessionTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program folder is this test's own: forget the one an earlier test worked out.
        ResetUserPathCaches();
        SetProfileFileName(CUOConfigBase().GetFileName());
        fs::create_directories(InProgramFolder("Setting"));
    }
    void TearDown() override { fs::remove_all(outside); }

    // Traces one packet at level 2 with the file name the settings give.
    void traceWithName(const std::string& name) {
        const CString settings = LibraryProfileFile();
        WritePrivateProfileString("行情站点信息", "写通信", "2", settings);
        WritePrivateProfileString("行情站点信息", "写通信文件", name.c_str(), settings);
        SessionTrace trace;
        trace.Write('R', kPacket, sizeof kPacket);
    }

    // A folder beside the program folder, where "..\" names lead.
    const fs::path outside = fs::path(TestProgramFolder()).parent_path().parent_path() / "outside";
};

TEST_F(SessionTraceTest, APlainNameIsKeptInTheLogFolder) {
    traceWithName("mine.dat");
    EXPECT_NE(ReadTestFile(InProgramFolder("HqLog/mine.dat")).find(" : 5 :quote"), std::string::npos);
}

TEST_F(SessionTraceTest, ANameThatLeavesTheLogFolderTracesIntoTheDefaultFile) {
    fs::create_directories(outside);
    const std::string absolute = (outside / "x").string();
    for (const std::string& name : {std::string("../../outside/x"), std::string("..\\..\\outside\\x"),
                                    absolute, std::string("..\\Setting\\Communication.ini"),
                                    std::string("sub/x"), std::string("C:x"), std::string("a\x81/x")}) {
        SCOPED_TRACE(name);
        fs::remove(InProgramFolder("HqLog/CommData.dat"));
        traceWithName(name);
        EXPECT_TRUE(fs::is_empty(outside));
        EXPECT_NE(ReadTestFile(InProgramFolder("HqLog/CommData.dat")).find(" : 5 :quote"), std::string::npos);
        EXPECT_EQ(ReadTestFile(InProgramFolder("Setting/Communication.ini")).find("quote"),
                  std::string::npos);
    }
}

TEST_F(SessionTraceTest, ALinkPlantedInTheLogFolderIsNotFollowed) {
    fs::create_directories(outside);
    const fs::path victim = outside / "victim.txt";
    { std::ofstream(victim) << "keep"; }
    fs::create_directories(InProgramFolder("HqLog"));
    fs::create_symlink(victim, InProgramFolder("HqLog/CommData.dat"));
    traceWithName("CommData.dat");
    EXPECT_EQ(ReadTestFile(victim.string()), "keep");
}

} // namespace
