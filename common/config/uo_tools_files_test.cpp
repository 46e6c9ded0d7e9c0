#include "common/config/config_test_support.h"
#include "common/config/uo_tools.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/controls/folder_dialog.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/poll_until.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;
using platform::testing::WriteTestFile;

namespace {

bool existsOnDisk(const std::string& relative) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(InProgramFolder(relative), error));
}

} // namespace

class UoToolsFilesTest : public ProgramFolderTest {
protected:
    // A small tree: two files at the top, one below.
    void makeTree(const std::string& root) {
        WriteTestFile(root + "\\a.txt", "a");
        WriteTestFile(root + "\\b.dat", "bb");
        WriteTestFile(root + "\\sub\\c.dat", "ccc");
    }
};

TEST_F(UoToolsFilesTest, DeleteDirectoryTreeTakesEitherSeparator) {
    makeTree("One");
    makeTree("Two");
    EXPECT_NE(0, CUOTools::DeleteDirectoryTree(app + "One\\"));
    EXPECT_FALSE(existsOnDisk("One"));
    CString slashed = app + "Two/";
    slashed.Replace('\\', '/');
    EXPECT_NE(0, CUOTools::DeleteDirectoryTree(slashed));
    EXPECT_FALSE(existsOnDisk("Two"));

    EXPECT_EQ(0, CUOTools::DeleteDirectoryTree(""));
    EXPECT_EQ(1, CUOTools::DeleteDirectoryTree(app + "Missing\\"));
}

TEST_F(UoToolsFilesTest, DeleteDirectoryTreeRemovesLinksWithoutFollowingThem) {
    makeTree("Tree");
    WriteTestFile("Outside\\keep.txt", "keep");
    ASSERT_EQ(0, symlink(InProgramFolder("Outside").c_str(), InProgramFolder("Tree/link").c_str()));
    ASSERT_EQ(0, symlink(InProgramFolder("Tree").c_str(), InProgramFolder("Tree/sub/loop").c_str()));
    EXPECT_NE(0, CUOTools::DeleteDirectoryTree(app + "Tree"));
    EXPECT_FALSE(existsOnDisk("Tree"));
    EXPECT_EQ("keep", ReadTestFile(InProgramFolder("Outside/keep.txt")));
}

TEST_F(UoToolsFilesTest, DeleteFilesMatchingDeletesFilesByEnding) {
    makeTree("Data");
    WriteTestFile("Data\\x.dat\\inner.txt", "folder named like a match");
    EXPECT_EQ(1, CUOTools::DeleteFilesMatching(app + "Data", ".dat"));
    EXPECT_TRUE(existsOnDisk("Data/a.txt"));
    EXPECT_FALSE(existsOnDisk("Data/b.dat"));
    EXPECT_TRUE(existsOnDisk("Data/sub/c.dat"));
    EXPECT_TRUE(existsOnDisk("Data/x.dat/inner.txt"));

    EXPECT_EQ(1, CUOTools::DeleteFilesMatching(app + "Missing", ".dat"));
    EXPECT_EQ(0, CUOTools::DeleteFilesMatching("", ".dat"));
}

TEST_F(UoToolsFilesTest, DeleteOldDayFoldersDeletesOnlyDatedFoldersOlderThanTheDays) {
    auto dated = [](const char* prefix, int daysAgo) {
        const CTime day = CTime::GetCurrentTime() - CTimeSpan(daysAgo, 0, 0, 0);
        return std::string(prefix) + std::string(day.Format("%Y%m%d"));
    };
    const std::string old = dated("Day/hq", 10), recent = dated("Day/hq", 2), oldFile = dated("Day/f", 30);
    WriteTestFile(old + "/x.dat", "x");
    WriteTestFile(recent + "/x.dat", "x");
    WriteTestFile(oldFile, "a file, not a folder");
    WriteTestFile("Day/notes/x.dat", "x");
    WriteTestFile("Day/hq99999999/x.dat", "no such date");

    CUOTools::DeleteOldDayFolders(app + "Day\\*", 5);
    EXPECT_FALSE(existsOnDisk(old));
    for (const std::string& kept : {recent, oldFile, std::string("Day/notes"), std::string("Day/hq99999999")})
        EXPECT_TRUE(existsOnDisk(kept)) << kept;
    CUOTools::DeleteOldDayFolders("", 0);
}

TEST_F(UoToolsFilesTest, CopyFolderTreeCopiesBelowTheTargetRootAndSkipsUnchangedFiles) {
    makeTree("Src");
    const CString target = app + "Copy";
    EXPECT_EQ(1, CUOTools::CopyFolderTree(app + "Src", target, nullptr));
    // The target is the root + the source's own folder path without its drive.
    const std::string copied = InProgramFolder("Copy") + platform::NativePath((app + "Src\\").str());
    EXPECT_EQ("a", ReadTestFile(copied + "a.txt"));
    EXPECT_EQ("ccc", ReadTestFile(copied + "sub/c.dat"));

    // Same modification time: left alone; a changed source is copied again.
    std::filesystem::path native(copied + "a.txt");
    ASSERT_EQ(0, truncate(native.c_str(), 0));
    CUOTools::SetFileModifyTime(app + "Src\\a.txt", 1700000000);
    CUOTools::SetFileModifyTime((platform::WindowsPathFromNative(native.string())).c_str(), 1700000000);
    EXPECT_EQ(1, CUOTools::CopyFolderTree(app + "Src", target, nullptr));
    EXPECT_EQ("", ReadTestFile(copied + "a.txt"));
    CUOTools::SetFileModifyTime(app + "Src\\a.txt", 1700000100);
    EXPECT_EQ(1, CUOTools::CopyFolderTree(app + "Src", target, nullptr));
    EXPECT_EQ("a", ReadTestFile(copied + "a.txt"));
}

TEST_F(UoToolsFilesTest, CopyFolderTreeStopsWhenCancelledAndSkipsLinks) {
    makeTree("Src");
    volatile int cancel = 3;
    EXPECT_EQ(0, CUOTools::CopyFolderTree(app + "Src", app + "Copy", &cancel));
    EXPECT_FALSE(existsOnDisk("Copy"));
    EXPECT_EQ(0, CUOTools::CopyFolderTree(app + "Missing", app + "Copy", nullptr));
    EXPECT_EQ(0, CUOTools::CopyFolderTree("", app + "Copy", nullptr));

    WriteTestFile("Secret\\key.txt", "secret");
    ASSERT_EQ(0, symlink(InProgramFolder("Secret").c_str(), InProgramFolder("Src/link").c_str()));
    ASSERT_EQ(0, symlink(InProgramFolder("Src").c_str(), InProgramFolder("Src/sub/loop").c_str()));
    cancel = 0;
    EXPECT_EQ(1, CUOTools::CopyFolderTree(app + "Src", app + "Copy", &cancel));
    const std::string copied = InProgramFolder("Copy") + platform::NativePath((app + "Src\\").str());
    EXPECT_EQ("ccc", ReadTestFile(copied + "sub/c.dat"));
    EXPECT_FALSE(std::filesystem::exists(copied + "link"));
    EXPECT_FALSE(std::filesystem::exists(copied + "sub/loop"));
}

TEST_F(UoToolsFilesTest, FileSizesAsText) {
    const struct {
        size_t size;
        const char* text;
    } cases[] = {{2048, "2.00KB"}, {3 << 20, "3.00MB"},     {512, "0.00"}, {1024, "0.00"},
                 {1025, "1.00KB"}, {1536 * 1024, "1.50MB"}, {0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        WriteTestFile("size.bin", std::string(c.size, 'x'));
        EXPECT_EQ(CString(c.text), CUOTools::FormatFileSize(app + "size.bin"));
    }
    EXPECT_EQ(CString(), CUOTools::FormatFileSize(app + "missing.bin"));
}

TEST_F(UoToolsFilesTest, FileTimesAreSetAndRead) {
    WriteTestFile("times.dat", std::string(70000, 'x'));
    const CString path = app + "times.dat";
    EXPECT_EQ(1600000000, CUOTools::SetFileModifyTime(path, 1600000000));
    EXPECT_EQ(1600000000, CUOTools::GetFileModifyTime(path));
    EXPECT_EQ(1600000000, CUOTools::GetFileModifyTimeByStat(path));
    FileTimeAndSize record{0, 5, 0};
    EXPECT_EQ(1, CUOTools::GetFileTimeAndSize(&record, path));
    EXPECT_EQ(1600000000, record.tModified);
    EXPECT_EQ(0, record.lReserved);
    EXPECT_EQ(70000u, record.dwSize);

    const CString missing = app + "none.dat";
    EXPECT_EQ(0, CUOTools::GetFileModifyTime(missing));
    EXPECT_EQ(0, CUOTools::GetFileModifyTimeByStat(missing));
    EXPECT_EQ(0, CUOTools::SetFileModifyTime(missing, 5));
    EXPECT_EQ(0, CUOTools::GetFileTimeAndSize(&record, missing));
    EXPECT_EQ(0, CUOTools::GetFileTimeAndSize(nullptr, path));
}

TEST_F(UoToolsFilesTest, PickFolderPathWritesTheChoiceWithATrailingSeparator) {
    WriteTestFile("Chosen\\x.txt", "x");
    platform::testing::ModalAnswers answers;
    answers.Choose(platform::ModalKind::Folder, {(app + "Chosen").str()});
    char buffer[MAX_PATH] = "unchanged";
    EXPECT_EQ(buffer, CUOTools::PickFolderPath(buffer, BIF_RETURNONLYFSDIRS));
    EXPECT_EQ(app + "Chosen\\", CString(buffer));
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ(std::string("请选择目录"), answers.Requests()[0].caption);

    answers.Choose(platform::ModalKind::Folder, {});
    strcpy(buffer, "unchanged");
    CUOTools::PickFolderPath(buffer, 0);
    EXPECT_STREQ("unchanged", buffer);
}

TEST_F(UoToolsFilesTest, LaunchQuillmereStartsTheProgramOfTheProgramFolder) {
    const std::string started = InProgramFolder("started.txt");
    WriteTestFile("Quillmere", "#!/bin/sh\necho started > '" + started + ".part'\nmv '" + started +
                                   ".part' '" + started + "'\n");
    ASSERT_EQ(0, chmod(InProgramFolder("Quillmere").c_str(), 0755));
    CUOTools::LaunchQuillmere("ignored", FALSE);
    CUOTools::LaunchQuillmere("ignored", TRUE);
    platform::testing::PollUntil([&] { return std::filesystem::exists(started); });
    EXPECT_EQ("started\n", ReadTestFile(started));
}
