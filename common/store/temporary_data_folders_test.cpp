#include "common/store/temporary_data_folders.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/store/local_data_path.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class TemporaryDataFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        ResetDataFolders();
    }
    void TearDown() override { ResetDataFolders(); }

    static std::string Native(const CString& path) { return platform::NativePath(static_cast<LPCSTR>(path)); }
    static void Put(const CString& folder, const char* name) {
        fs::create_directories(Native(folder));
        std::ofstream(Native(folder) + "/" + name) << name;
    }
};

TEST_F(TemporaryDataFoldersTest, ReconnectingClearsOnlyTheTemporaryFolders) {
    Put(GetUserPath(18, 0), "4352.fen");
    Put(GetUserPath(34, 0) + "sub\\", "t.dat");
    Put(AfterCloseDataRoot() + "国内股票-上证证券\\day\\", "600000.day");
    Put(GetUserPath(4, 0), "Communication.ini");
    ClearTemporaryDataFolders();
    EXPECT_FALSE(fs::exists(Native(GetUserPath(18, 0) + "4352.fen")));
    EXPECT_FALSE(fs::exists(Native(GetUserPath(34, 0) + "sub")));
    EXPECT_TRUE(fs::exists(Native(AfterCloseDataRoot() + "国内股票-上证证券\\day\\600000.day")));
    EXPECT_TRUE(fs::exists(Native(GetUserPath(4, 0) + "Communication.ini")));
}

// A temporary folder that is a link (the user's own, or one an outside hand put there) goes as the
// link: the folder it points to keeps what it holds.
TEST_F(TemporaryDataFoldersTest, ATemporaryFolderThatIsALinkGoesWithoutWhatItPointsTo) {
    const std::string outside = Native(GetAppPath()) + "outside";
    Put(GetAppPath() + "outside\\", "mine.txt");
    std::string link = Native(GetUserPath(34, 0));
    link.pop_back();
    fs::remove_all(link);
    fs::create_directory_symlink(outside, link);
    ClearTemporaryDataFolders();
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_TRUE(fs::exists(outside + "/mine.txt"));
    fs::remove_all(outside);
}

TEST_F(TemporaryDataFoldersTest, TheGuardKeepsTheStoreTheProgramAndTheUsersFolders) {
    struct Case {
        CString folder;
        bool kept;
    };
    const CString app = GetAppPath();
    const Case cases[] = {
        {AfterCloseDataRoot(), true},
        {AfterCloseDataRoot() + "国内股票-上证证券\\", true},
        {IntradayDataRoot(), true},
        {app + "LOND\\", true},
        {app, true},
        {app + "..\\", true},
        {app + "FenshiDat\\..\\data\\", true},
        {GetUserPath(4, 0), true},
        {GetUserPath(0, 0), true},
        {GetUserPath(3, 0) + "sub\\", true},
        {CString(), true},
        {GetUserPath(18, 0), false},
        {GetUserPath(34, 0), false},
        {app + "SelfTemp\\", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kept, IsKeptDataFolder(c.folder)) << static_cast<LPCSTR>(c.folder);
}

TEST_F(TemporaryDataFoldersTest, AStoreConfiguredInsideATemporaryFolderSurvives) {
    WriteIniString("数据读取路径", "盘后数据", GetAppPath() + "FenshiDat\\history",
                   GetUserPath(4, 0) + "Formix.INI");
    Put(AfterCloseDataRoot() + "day\\", "600000.day");
    ClearTemporaryDataFolders();
    EXPECT_TRUE(fs::exists(Native(AfterCloseDataRoot() + "day\\600000.day")));
    EXPECT_FALSE(DeleteTemporaryDataFolder(GetUserPath(18, 0)));
}

} // namespace
