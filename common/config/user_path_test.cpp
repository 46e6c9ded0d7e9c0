#include "common/config/user_path.h"

#include "common/config/config_test_support.h"
#include "common/config/marvane_app.h"
#include "common/stock/code_info.h"
#include "platform/base/app_profile.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

bool isFolder(const CString& path) {
    return std::filesystem::is_directory(platform::NativePath(path.str()));
}

// Each test has its own program folder, also when one process runs several tests.
using UserPathTest = ProgramFolderTest;

TEST_F(UserPathTest, AppPathIsTheProgramFolderInWindowsForm) {
    // Worked out from the module path, which is read once and kept: the fixture forgot what an
    // earlier test in this process kept, so that is this test's program folder.
    SetAppPath("");
    EXPECT_EQ(app, GetAppPath());
    EXPECT_EQ('\\', app.GetAt(app.GetLength() - 1));
    EXPECT_TRUE(HasAppPath());
    EXPECT_EQ(app, GetModuleFilePath().Left(app.GetLength()));
    EXPECT_EQ(-1, GetModuleFilePath().Mid(app.GetLength()).Find('\\'));

    EXPECT_EQ(1, SetAppPath("D:\\elsewhere\\"));
    EXPECT_EQ(CString("D:\\elsewhere\\"), GetAppPath());
}

TEST_F(UserPathTest, EveryKindGivesItsFolderAndCreatesIt) {
    struct Case {
        int kind;
        const char* path;
    };
    const Case cases[] = {
        {1, "SaveDrawInfo\\"},
        {2, "SaveGridInfo\\"},
        {3, "SavePageInfo\\"},
        {4, "Setting\\"},
        {5, "SelfDir\\"},
        {6, "SelfMenu\\"},
        {7, "SelfTemp\\"},
        {8, "DownloadDataTemp\\"},
        {9, "Default\\"},
        {10, "InfoData\\"},
        {12, "QQBasePath\\"},
        {13, "Memo\\"},
        {14, "FinancialData\\"},
        {15, "html\\"},
        {16, "Keyboard\\"},
        {18, "FenshiDat\\"},
        {19, "InitDat\\"},
        {20, "XiaDan\\"},
        {21, "修改数据\\"},
        {22, "板块指数\\"},
        {23, "ExternDll\\"},
        {24, "SplitDir\\"},
        {25, "SplitRestoreDir\\"},
        {26, "SplitSetting\\"},
        {28, "Face\\"},
        {29, "SplitTempletDir\\"},
        {30, "SplitStockPoolDir\\"},
        {31, "ObjectButtomDir\\"},
        {32, "IndicateConditionDir\\"},
        {33, "RSSItemData\\"},
        {34, "TempData\\"},
        {36, "Sound\\"},
        {37, "IntelligentPath\\"},
        {39, "Rorovozi\\"},
        {40, "DrawLineRorovozi\\"},
        {41, "HqLog\\"},
        {42, "RemoteTeach\\"},
        {43, "IntelligentDir\\"},
        {44, "GCCDir\\"},
        {45, "SelfFunData\\"},
        {46, "SelfFunSouces\\"},
        {47, "SelfFunTemp\\"},
        {48, "SelfIpAddr\\"},
        {49, "ExternExeProgram\\"},
        {51, "Default\\"},
        {-1, "Default\\"},
        {1000, "Default\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CString path = GetUserPath(c.kind, 0);
        EXPECT_GBK_EQ(app + c.path, path);
        EXPECT_TRUE(isFolder(path));
    }
}

TEST_F(UserPathTest, SettingsSubfolderIsCreatedBelowAnExistingSettingsFolderOnly) {
    // One level only: kind 50 lies below "Setting\", which the call does not make.
    EXPECT_GBK_EQ(app + "Setting\\UserSeting\\", GetUserPath(50, 0));
    EXPECT_FALSE(HasProgramFile(app + "Setting\\UserSeting\\"));
    GetUserPath(4, 0);
    EXPECT_TRUE(isFolder(GetUserPath(50, 0)));
}

TEST_F(UserPathTest, FileKindsCreateTheFolderButNotTheFile) {
    struct Case {
        int kind;
        const char* folder;
        const char* file;
    };
    const Case cases[] = {
        {17, "UserDefineIndex\\", "UserDefineIndex.dat"},
        {35, "Rorovozi\\", "Rorovozi.exe"},
        {38, "IntelligentPath\\", "Intelligent.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(app + c.folder + c.file, GetUserPath(c.kind, 0));
        EXPECT_TRUE(isFolder(app + c.folder));
        EXPECT_FALSE(HasProgramFile(app + c.folder + c.file));
    }
}

TEST_F(UserPathTest, BlockFoldersDependOnTheMarketClass) {
    struct Case {
        WORD market;
        const char* name;
    };
    const Case cases[] = {{0x0000, ""}, {0x1101, "HQ"}, {0x1200, "HQ"}, {0x2000, "GG"}, {0x4000, "QH"},
                          {0x5000, ""}, {0x8000, "WH"}, {0x8F12, "WH"}, {0xF000, ""},   {0x1400, "HQ"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.market);
        EXPECT_EQ(CString(c.name), GetMarketFolderName(c.market));
        for (int kind : {0, 27}) {
            CString path = GetUserPath(kind, c.market);
            EXPECT_EQ(app + c.name + "Block\\", path);
            EXPECT_TRUE(isFolder(path));
        }
    }
}

TEST_F(UserPathTest, PathOfCodeUsesTheRecordsMarketWord) {
    CodeInfo code{0x1101, {'6', '0', '0', '0', '0', '0'}};
    EXPECT_EQ(app + "HQBlock\\", GetUserPathOfCode(0, &code));
    EXPECT_EQ(app + "Setting\\", GetUserPathOfCode(4, &code));
    EXPECT_EQ(app + "Default\\", GetUserPathOfCode(static_cast<char>(-1), &code)) << "sign-extended";
    EXPECT_TRUE(GetUserPathOfCode(7, nullptr).IsEmpty());
    EXPECT_FALSE(HasProgramFile(app + "SelfTemp\\")) << "a null record creates nothing";
}

struct InfoFolderCase {
    bool withApp;
    const char* profileValue; // null: no entry
    const char* expected;     // below the program folder; null: empty text
};

// 0 when the case holds, else the step that failed.
int checkInfoFolder(const InfoFolderCase& c, const CString& app) {
    std::optional<StandInApp> stand;
    if (c.withApp)
        stand.emplace();
    if (c.profileValue)
        stand->WriteProfileString("数据读取路径", "当前缺省资讯数据路径", c.profileValue);
    CString expected = c.expected ? app + c.expected : CString();
    CString first = GetUserPath(11, 0);
    if (first != expected) {
        fprintf(stderr, "got \"%s\"\n", platform::testing::Utf8(first.str()).c_str());
        return 1;
    }
    if (!c.withApp) {
        // Nothing was kept, so the application's arrival is seen.
        stand.emplace();
        return GetUserPath(11, 0) == app + "InfoData\\wsat\\" ? 0 : 2;
    }
    if (HasProgramFile(first))
        return 3; // nothing is created
    stand->WriteProfileString("数据读取路径", "当前缺省资讯数据路径", "changed");
    return GetUserPath(11, 0) == first ? 0 : 4; // the first answer is kept
}

TEST_F(UserPathTest, InformationFolderComesFromTheApplicationProfile) {
    // The folder is worked out once per program folder: every case starts from nothing kept and no
    // profile.
    const InfoFolderCase cases[] = {
        {false, nullptr, nullptr},
        {true, nullptr, "InfoData\\wsat\\"},
        {true, "zxdata", "InfoData\\zxdata\\"},
        {true, "zx\\", "InfoData\\zx\\"},
        {true, "资讯", "InfoData\\资讯\\"},
        {true, "zx\\day", "InfoData\\zx\\day\\"},
        // A value that would leave the program's folders gives the default.
        {true, "..\\..\\x", "InfoData\\wsat\\"},
        {true, "zx\\..\\..", "InfoData\\wsat\\"},
        {true, "zx/../../x", "InfoData\\wsat\\"},
        {true, "\\abs", "InfoData\\wsat\\"},
        {true, "/etc", "InfoData\\wsat\\"},
        {true, "C:\\Windows", "InfoData\\wsat\\"},
    };
    for (const InfoFolderCase& c : cases) {
        SCOPED_TRACE(c.profileValue ? c.profileValue : "(none)");
        ResetUserPathCaches();
        SetAppPath(app);
        std::filesystem::remove(platform::NativePath(app.str() + "Setting\\Quillmere.ini"));
        EXPECT_EQ(0, checkInfoFolder(c, app));
    }
}

TEST_F(UserPathTest, CreateDirectoriesAgainstCreateDirectoriesForFile) {
    const CString file = app + "one\\two\\file.txt";
    EXPECT_EQ(1, CreateDirectoriesForFile(file, TRUE));
    EXPECT_TRUE(isFolder(app + "one\\two\\"));
    EXPECT_FALSE(HasProgramFile(file));

    EXPECT_EQ(1, CreateDirectories(file, TRUE));
    EXPECT_TRUE(isFolder(file)) << "the whole text is taken as folders";

    const CString withDrive = "C:" + app + "three\\four";
    EXPECT_EQ(1, CreateDirectories(withDrive, TRUE));
    EXPECT_TRUE(isFolder(app + "three\\four"));
    EXPECT_EQ(1, CreateDirectories(withDrive, TRUE)) << "an existing path succeeds";
}

TEST_F(UserPathTest, CreateDirectoriesWithoutTheFlagTriesOneLevel) {
    EXPECT_EQ(1, CreateDirectories(app + "a\\b\\c", FALSE));
    EXPECT_FALSE(HasProgramFile(app + "a")) << "the result is 1 whether or not the folder came";
    EXPECT_EQ(1, CreateDirectories(app + "a", FALSE));
    EXPECT_TRUE(isFolder(app + "a"));
    EXPECT_EQ(1, CreateDirectoriesForFile(app + "y.txt", FALSE));
    EXPECT_TRUE(isFolder(app + "y.txt")) << "without the flag the file name is not cut off";
}

TEST_F(UserPathTest, CreateDirectoriesStopsAtALevelThatCannotBeMade) {
    // A file stands where a level should go.
    platform::testing::WriteTestFile("blocker", "x");
    EXPECT_EQ(0, CreateDirectories(app + "blocker\\sub\\deeper", TRUE));
    EXPECT_EQ(0, CreateDirectoriesForFile(app + "blocker\\sub\\f.txt", TRUE));
}

TEST(BackupArchiveNameTest, KindsWithArchivesInTheSettingsBackupOrder) {
    struct Case {
        int kind;
        const char* name;
    };
    const Case cases[] = {
        {27, "selfBlock.zip"},
        {4, "_selfSetting.zip"},
        {5, "_selfSelfDir.zip"},
        {28, "_selfFace.zip"},
        {24, "_selfSplitDir.zip"},
        {25, "_selfSplitRestoreDir.zip"},
        {26, "_selfSplitSetting.zip"},
        {29, "_selfSplitTempletDir.zip"},
        {30, "_selfSplitStockPoolDir.zip"},
        {23, "_selfExternDll.zip"},
        {48, "_selfIpAddr.zip"},
        {0, ""},
        {1, ""},
        {11, ""},
        {50, ""},
        {51, ""},
        {-1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.name), GetBackupArchiveName(c.kind)) << c.kind;
}

} // namespace

TEST(WithTrailingBackslashTest, OneBackslashEndsAFolderButAnEmptyTextStaysEmpty) {
    struct Case {
        const char* folder;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"C:\\数据", "C:\\数据\\"},
        {"C:\\数据\\", "C:\\数据\\"},
        // The second byte of this GBK character is a backslash; the character is no separator.
        {"C:\\\xB1\x5C", "C:\\\xB1\x5C\\"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(WithTrailingBackslash(c.folder), c.expected) << c.folder;
}
