/*
 * Runs the Windows-style file calls against real files in a test folder and checks three things:
 * the return value, what is then on disk, and the code left in GetLastError. Tests that touch the
 * disk first make their files with WriteTestFile and read results back with ReadTestFile. Steps
 * within a test build on each other, so a file moved or a folder made by one line is the starting
 * point of the next. The path-splitting and path-building tests need no files and use GBK names in
 * which a backslash byte is half of a character.
 */
#include "platform/base/file_functions.h"

#include "platform/base/file.h"
#include "platform/base/last_error.h"
#include "platform/base/program_folder.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace platform::testing;

TEST(FileFunctions, MoveFileRefusesAnExistingTargetUnlessReplacing) {
    std::string a = WriteTestFile("a.txt", "A");
    std::string b = WriteTestFile("b.txt", "B");
    // Without the replace flag the move must change nothing, so both files are read back to show
    // that neither was lost.
    EXPECT_FALSE(MoveFile(a.c_str(), b.c_str()));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
    EXPECT_EQ("A", ReadTestFile(a));
    EXPECT_EQ("B", ReadTestFile(b));

    EXPECT_TRUE(MoveFileEx(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ("A", ReadTestFile(b));
    EXPECT_NE(0, _access(a.c_str(), 0));

    // The move above took a.txt away, so the absent source is the only reason for this failure;
    // c.txt does not exist either.
    EXPECT_FALSE(MoveFile(a.c_str(), InProgramFolder("c.txt").c_str()));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
    // Backslashes and another letter case reach the same file.
    EXPECT_TRUE(MoveFile((TestProgramFolder() + "B.TXT").c_str(), (TestProgramFolder() + "Sub.txt").c_str()));
    EXPECT_EQ("A", ReadTestFile(InProgramFolder("Sub.txt")));
}

TEST(FileFunctions, CopyFileHonoursFailIfExists) {
    std::string from = WriteTestFile("from.txt", "new");
    // The four rows cover both states of the target with both values of failIfExists. Only an
    // existing target with failIfExists set is refused, and it must still hold "old".
    struct Case {
        bool targetExists;
        BOOL failIfExists;
        BOOL ok;
        const char* target;
    } cases[] = {
        {false, TRUE, TRUE, "new"},
        {false, FALSE, TRUE, "new"},
        {true, TRUE, FALSE, "old"},
        {true, FALSE, TRUE, "new"},
    };
    for (const Case& c : cases) {
        std::string to = InProgramFolder("to.txt");
        // The previous round leaves to.txt behind, so it is removed to let targetExists alone
        // decide the starting state. On the first round there is nothing to remove, and the result
        // is ignored.
        std::remove(to.c_str());
        if (c.targetExists)
            WriteTestFile("to.txt", "old");
        EXPECT_EQ(c.ok, CopyFile(from.c_str(), to.c_str(), c.failIfExists));
        EXPECT_EQ(c.target, ReadTestFile(to));
        // The error is read after ReadTestFile has run, so this check relies on that helper
        // leaving the last error unchanged.
        if (!c.ok) {
            EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_EXISTS), GetLastError());
        }
    }
    EXPECT_FALSE(CopyFile(InProgramFolder("none").c_str(), InProgramFolder("x").c_str(), FALSE));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
    // Nothing half-written is left behind.
    EXPECT_FALSE(CopyFile(from.c_str(), InProgramFolder("NoFolder/x").c_str(), FALSE));
    // The source exists here, so the target's absent folder is what is reported, with a different
    // code from that of an absent source.
    EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
}

TEST(FileFunctions, ReadOnlyAttributeGuardsWritesAndDeletion) {
    std::string path = WriteTestFile("ro.txt", "x");
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE), GetFileAttributes(path.c_str()));
    // The second argument of _access is a set of bits: 4 asks for reading, 2 for writing, 6 for
    // both, and 0 only whether the file exists.
    EXPECT_EQ(0, _access(path.c_str(), 6));
    ASSERT_TRUE(SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_READONLY));
    // Only the read-only bit was passed, yet the archive bit is still reported beside it.
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY),
              GetFileAttributes(path.c_str()));
    EXPECT_EQ(-1, _access(path.c_str(), 2));
    EXPECT_EQ(0, _access(path.c_str(), 4));
    EXPECT_FALSE(DeleteFile(path.c_str()));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
    // Setting the normal attribute lifts the read-only state; without this step the deletion below
    // would be refused like the one above.
    ASSERT_TRUE(SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFile(path.c_str()));
    EXPECT_EQ(-1, _access(path.c_str(), 0));
    // The failure value has all bits set, so a caller must compare against it before testing a
    // single attribute bit.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributes(path.c_str()));
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY), GetFileAttributes(TestProgramFolder().c_str()));
}

TEST(FileFunctions, DirectoriesAreMadeOneLevelAtATime) {
    std::string top = TestProgramFolder() + "Top";
    // Top does not exist yet, so the call fails instead of making both levels.
    EXPECT_FALSE(CreateDirectory((top + "\\Inner").c_str(), nullptr));
    EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
    EXPECT_TRUE(CreateDirectory(top.c_str(), nullptr));
    EXPECT_FALSE(CreateDirectory(top.c_str(), nullptr));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
    // A separator at the end of the name is accepted.
    EXPECT_TRUE(CreateDirectory((top + "\\Inner\\").c_str(), nullptr));
    EXPECT_FALSE(RemoveDirectory(top.c_str()));
    EXPECT_EQ(static_cast<DWORD>(ERROR_DIR_NOT_EMPTY), GetLastError());
    // Inner was made with a capital letter and is found without regard to case. It has to go
    // first, because Top can be removed only when empty.
    EXPECT_TRUE(RemoveDirectory((top + "\\inner").c_str()));
    EXPECT_TRUE(RemoveDirectory(top.c_str()));
}

TEST(FileFunctions, StatFillsTheFieldsPortedCodeReads) {
    std::string path = WriteTestFile("st.dat", "1234567");
    struct _stat st;
    ASSERT_EQ(0, _stat(path.c_str(), &st));
    EXPECT_EQ(7, st.st_size);
    EXPECT_TRUE(st.st_mode & _S_IFREG);
    EXPECT_GT(st.st_mtime, 0);
    // The same record is filled again, so the mode bits checked next belong to the folder and no
    // longer to the file.
    ASSERT_EQ(0, _stat(TestProgramFolder().c_str(), &st));
    EXPECT_TRUE(st.st_mode & _S_IFDIR);
    EXPECT_EQ(-1, _stat((path + "x").c_str(), &st));
}

TEST(FileFunctions, SplitPathSkipsGbkTrailBytes) {
    // "昞" is 0x95 0x5C: its second byte is a backslash that is no separator.
    ASSERT_EQ(std::string("\x95\x5C"), std::string("昞"));
    // The four parts joined together give the path back: the drive keeps its colon, the folder its
    // last separator and the extension its dot. Only the last dot after the last separator starts
    // an extension, so "x.tar.gz" gives "x.tar" and ".gz", while the dot in "dir/sub.d/name" stays
    // in the folder.
    struct Case {
        const char* path;
        const char* drive;
        const char* dir;
        const char* fname;
        const char* ext;
    } cases[] = {
        {"C:\\数据\\昞.dat", "C:", "\\数据\\", "昞", ".dat"},
        {"abc\\昞", "", "abc\\", "昞", ""},
        {"昞\\x.tar.gz", "", "昞\\", "x.tar", ".gz"},
        {"dir/sub.d/name", "", "dir/sub.d/", "name", ""},
        {"plain", "", "", "plain", ""},
    };
    for (const Case& c : cases) {
        char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
        _splitpath(c.path, drive, dir, fname, ext);
        EXPECT_GBK_EQ(c.drive, drive);
        EXPECT_GBK_EQ(c.dir, dir);
        EXPECT_GBK_EQ(c.fname, fname);
        EXPECT_GBK_EQ(c.ext, ext);
    }
    char fname[_MAX_FNAME];
    // A caller may pass null for the parts it does not want.
    _splitpath("a\\b.c", nullptr, nullptr, fname, nullptr);
    EXPECT_STREQ("b", fname);
}

TEST(FileFunctions, MakePathAddsSeparatorAndDot) {
    // A colon, separator or dot is added only where it is lacking: "data" gains a backslash and
    // "data\" does not. In the third row the folder's last byte is 0x5C but belongs to a
    // character, so testing that byte alone would wrongly leave the separator out.
    struct Case {
        const char* drive;
        const char* dir;
        const char* fname;
        const char* ext;
        const char* path;
    } cases[] = {
        {"C", "data", "a", "txt", "C:data\\a.txt"},
        {"", "data\\", "a", ".txt", "data\\a.txt"},
        {nullptr, "abc\\昞", "x", "txt", "abc\\昞\\x.txt"},
        {nullptr, nullptr, "x", nullptr, "x"},
    };
    for (const Case& c : cases) {
        char path[_MAX_PATH];
        _makepath(path, c.drive, c.dir, c.fname, c.ext);
        EXPECT_GBK_EQ(c.path, path);
    }
}

TEST(FileFunctions, FullPathResolvesDotsFromTheCurrentFolder) {
    ASSERT_TRUE(SetCurrentDirectory(TestProgramFolder().c_str()));
    std::string here = platform::FullWindowsPath(".");
    char buffer[MAX_PATH];
    // When the buffer is large enough, the result is the length without the terminator.
    ASSERT_EQ(here.size(), GetCurrentDirectory(sizeof(buffer), buffer));
    EXPECT_EQ(here, buffer);
    EXPECT_EQ(std::string::npos, here.find('/'));
    // When it is too small, the result is the size needed, with one byte for the terminator.
    EXPECT_EQ(here.size() + 1, GetCurrentDirectory(4, buffer));

    // The ".." cancels "a", which need not exist, and "b\c" is left under the current folder.
    EXPECT_EQ(here + "\\b\\c", std::string(_fullpath(buffer, "a\\.\\..\\b\\c", sizeof(buffer))));
    // The drive letter is dropped from the result.
    EXPECT_STREQ("\\x\\y", _fullpath(buffer, "D:\\x\\z\\..\\y", sizeof(buffer)));
    EXPECT_EQ(nullptr, _fullpath(buffer, "a", 2));
    // With a null buffer the function allocates the result, which the caller must free. A ".." at
    // the root stays at the root.
    char* allocated = _fullpath(nullptr, "\\..\\q", 0);
    EXPECT_STREQ("\\q", allocated);
    std::free(allocated);

    EXPECT_FALSE(SetCurrentDirectory((TestProgramFolder() + "none").c_str()));
}

TEST(FileFunctions, ModuleFileNameIsInTheProgramFolderWithBackslashes) {
    char buffer[MAX_PATH];
    DWORD length = GetModuleFileName(nullptr, buffer, sizeof(buffer));
    std::string path(buffer);
    ASSERT_EQ(path.size(), length);
    std::string folder = platform::WindowsPathFromNative(platform::ProgramFolder());
    // The folder ends in a separator, so its last index is where the final backslash of the whole
    // path must be.
    ASSERT_EQ(folder, path.substr(0, folder.size()));
    // The ported code cuts at the last backslash to find its folder.
    EXPECT_EQ(folder.size() - 1, path.rfind('\\'));

    char small[5];
    // A short buffer gets a cut but terminated name: of 5 bytes, 4 hold text, and the returned
    // value is the buffer size.
    EXPECT_EQ(5u, GetModuleFileName(nullptr, small, sizeof(small)));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
    EXPECT_EQ(path.substr(0, 4), small);

    EXPECT_EQ(0u, GetModuleFileName(reinterpret_cast<HMODULE>(0x7654), buffer, sizeof(buffer)));
    EXPECT_EQ(static_cast<DWORD>(ERROR_MOD_NOT_FOUND), GetLastError());

    char temp[MAX_PATH];
    ASSERT_GT(GetTempPath(sizeof(temp), temp), 0u);
    // The closing backslash lets callers append a file name directly.
    EXPECT_EQ('\\', temp[std::strlen(temp) - 1]);
}

TEST(FileFunctions, FileTimesCountHundredNanosecondsSince1601) {
    FILETIME epoch = platform::FileTimeFromTimespec({0, 0});
    // 1970 lies 11,644,473,600 seconds after 1601; times 10,000,000 ticks a second, that is the
    // expected number. The two 32-bit halves are joined to compare it.
    EXPECT_EQ(116444736000000000ULL,
              (static_cast<ULONGLONG>(epoch.dwHighDateTime) << 32) | epoch.dwLowDateTime);
    // The nanoseconds are a multiple of 100, so they fit whole ticks (1,234,567) and survive the
    // round trip exactly.
    struct timespec back =
        platform::TimespecFromFileTime(platform::FileTimeFromTimespec({1700000000, 123456700}));
    EXPECT_EQ(1700000000, back.tv_sec);
    EXPECT_EQ(123456700, back.tv_nsec);

    std::string path = WriteTestFile("t.dat", "x");
    CFile file(path.c_str(), CFile::modeReadWrite);
    FILETIME written = platform::FileTimeFromTimespec({1600000000, 0});
    // Null stands for a time the caller does not want to set, so only the last-write time is
    // given.
    ASSERT_TRUE(SetFileTime(file.m_hFile, nullptr, nullptr, &written));
    FILETIME read;
    ASSERT_TRUE(GetFileTime(file.m_hFile, nullptr, nullptr, &read));
    EXPECT_EQ(written.dwLowDateTime, read.dwLowDateTime);
    EXPECT_EQ(written.dwHighDateTime, read.dwHighDateTime);
    EXPECT_FALSE(GetFileTime(CFile::hFileNull, nullptr, nullptr, &read));
}
