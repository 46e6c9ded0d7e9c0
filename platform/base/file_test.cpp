/*
 * Exercises CFile and CFileException on real files: opening, reading, seeking, resizing, naming,
 * status, renaming and removal. Failures are checked by cause, either in the exception object
 * handed to Open or through ThrownCause, which turns a thrown exception into a number. Contents
 * are read back with ReadTestFile, in several tests only after the CFile has been closed or has
 * left its block.
 */
#include "platform/base/file.h"

#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform::testing;

namespace {

// The cause of the file exception that action raises, or -1 when none is raised.
int ThrownCause(const std::function<void()>& action) {
    try {
        action();
    } catch (CFileException* e) {
        // The exception arrives as a pointer and Delete may free it, so the cause is copied out
        // first.
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    // Tests also use this value to assert that an action succeeded.
    return -1;
}

} // namespace

TEST(File, OpenReportsTheCauseOfEachFailure) {
    WriteTestFile("Data/existing.dat", "12345");
    WriteTestFile("Data/locked.dat", "x");
    ASSERT_TRUE(SetFileAttributes(InProgramFolder("Data/locked.dat").c_str(), FILE_ATTRIBUTE_READONLY));
    // The rows separate an absent file in an existing folder from an absent folder, which
    // modeCreate does not make. A read-only file refuses writing even when it is to be recreated,
    // and a folder cannot be opened as a file.
    struct Case {
        const char* name;
        UINT flags;
        int cause;
    } cases[] = {
        {"Data\\missing.dat", CFile::modeRead, CFileException::fileNotFound},
        {"NoFolder\\new.dat", CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
        {"Data\\locked.dat", CFile::modeWrite, CFileException::accessDenied},
        {"Data\\locked.dat", CFile::modeCreate | CFile::modeReadWrite, CFileException::accessDenied},
        {"Data", CFile::modeRead, CFileException::accessDenied},
    };
    for (const Case& c : cases) {
        std::string path = TestProgramFolder() + c.name;
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(path.c_str(), c.flags, &error)) << c.name;
        EXPECT_EQ(c.cause, error.m_cause) << c.name;
        // After a failure the exception holds the path as the caller spelled it, and the file
        // object still has no handle.
        EXPECT_EQ(path, std::string(error.m_strFileName));
        EXPECT_EQ(CFile::hFileNull, file.m_hFile);
        // The throwing constructor raises the same cause.
        EXPECT_EQ(c.cause, ThrownCause([&] { CFile thrown(path.c_str(), c.flags); })) << c.name;
    }
    // Reading a read-only file is fine, with any share mode.
    CFile file;
    EXPECT_TRUE(
        file.Open(InProgramFolder("Data/locked.dat").c_str(), CFile::modeRead | CFile::shareDenyWrite));
}

TEST(File, CreateTruncatesUnlessNoTruncate) {
    std::string path = WriteTestFile("a.dat", "old contents");
    {
        // With modeNoTruncate the 12 existing bytes stay, where modeCreate alone empties the file,
        // as the second block shows.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(12u, file.GetLength());
        // Writing starts at the current position, which is the start after opening; without this
        // seek the "+" would replace the "o" of "old".
        file.SeekToEnd();
        file.Write("+", 1);
    }
    EXPECT_EQ("old contents+", ReadTestFile(path));
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
        EXPECT_EQ(0u, file.GetLength());
        file.Write("new", 3);
    }
    EXPECT_EQ("new", ReadTestFile(path));
}

TEST(File, ReadsShortAtTheEndAndSeeksAnywhereAfterTheStart) {
    std::string path = WriteTestFile("r.dat", "0123456789");
    CFile file(path.c_str(), CFile::modeRead);
    char buffer[8];
    // Ten bytes read in pieces of eight give 8, then 2, then 0. A short count is not an error, so
    // callers must look at the returned number.
    EXPECT_EQ(8u, file.Read(buffer, 8));
    EXPECT_EQ(2u, file.Read(buffer, 8));
    EXPECT_EQ(0u, file.Read(buffer, 8));
    // Seek returns the new absolute position: 10 - 7 = 3, and then 3 + 2 = 5.
    EXPECT_EQ(3u, file.Seek(-7, CFile::end));
    EXPECT_EQ(5u, file.Seek(2, CFile::current));
    EXPECT_EQ(5u, file.GetPosition());
    // A position beyond the end is allowed and reads nothing; only one before the start raises an
    // exception.
    EXPECT_EQ(20u, file.Seek(20, CFile::begin));
    EXPECT_EQ(0u, file.Read(buffer, 8));
    EXPECT_EQ(CFileException::badSeek, ThrownCause([&] { file.Seek(-1, CFile::begin); }));
    // A file opened for reading refuses writes.
    EXPECT_EQ(CFileException::accessDenied, ThrownCause([&] { file.Write("x", 1); }));
    file.Close();
    EXPECT_EQ(CFileException::invalidFile, ThrownCause([&] { file.Read(buffer, 1); }));
}

TEST(File, SetLengthCutsOrExtendsWithZeros) {
    std::string path = WriteTestFile("len.dat", "abcdef");
    CFile file(path.c_str(), CFile::modeReadWrite);
    file.SetLength(3);
    EXPECT_EQ(3u, file.GetLength());
    file.SetLength(5);
    // SetLength also moves the position to the new end.
    EXPECT_EQ(5u, file.GetPosition());
    file.Close();
    // The length is given because a string built from the literal alone would stop at the first
    // zero byte.
    EXPECT_EQ(std::string("abc\0\0", 5), ReadTestFile(path));
}

TEST(File, NamesComeFromTheGivenPathAndExistingNamesMatchWithoutCase) {
    WriteTestFile("Setting/HqAlarm.Dat", "alarm");
    CFile file;
    std::string given = TestProgramFolder() + "SETTING\\hqalarm.dat";
    ASSERT_TRUE(file.Open(given.c_str(), CFile::modeRead));
    // The name and title keep the spelling used to open the file, not the "HqAlarm.Dat" on disk.
    EXPECT_EQ("hqalarm.dat", std::string(file.GetFileName()));
    EXPECT_EQ("hqalarm", std::string(file.GetFileTitle()));
    EXPECT_EQ(platform::FullWindowsPath(given), std::string(file.GetFilePath()));
    char buffer[5];
    EXPECT_EQ(5u, file.Read(buffer, 5));

    // A new GBK name is created as given and found again.
    std::string gbk = TestProgramFolder() + "Setting\\预警.dat";
    { CFile created(gbk.c_str(), CFile::modeCreate | CFile::modeWrite); }
    EXPECT_EQ(0, _access(gbk.c_str(), 0));
    // The system's own access call bypasses the path handling under test and shows that the name
    // on disk is UTF-8.
    EXPECT_EQ(0,
              ::access((TestProgramFolder() + "Setting/" + platform::testing::Utf8("预警") + ".dat").c_str(),
                       F_OK));
}

TEST(File, StatusReportsSizeTimesAndAttributes) {
    std::string path = WriteTestFile("s.dat", "12345");
    struct stat st;
    // The system's own stat supplies the expected time independently of CFileStatus.
    ASSERT_EQ(0, ::stat(path.c_str(), &st));
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
    EXPECT_EQ(5u, status.m_size);
    EXPECT_EQ(st.st_mtim.tv_sec, status.m_mtime.GetTime());
    EXPECT_EQ(CFile::archive, status.m_attribute);
    EXPECT_EQ(platform::FullWindowsPath(path), status.m_szFullName);
    EXPECT_FALSE(CFile::GetStatus((path + "x").c_str(), status));

    SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_READONLY);
    CFile file(path.c_str(), CFile::modeRead);
    // This overload asks the open file itself, and must report the read-only bit set just before.
    ASSERT_TRUE(file.GetStatus(status));
    EXPECT_EQ(CFile::archive | CFile::readOnly, status.m_attribute);
}

TEST(File, RenameRefusesAnExistingTargetAndRemoveReportsMissingFiles) {
    std::string a = WriteTestFile("a.txt", "A");
    std::string b = WriteTestFile("b.txt", "B");
    EXPECT_EQ(CFileException::accessDenied, ThrownCause([&] { CFile::Rename(a.c_str(), b.c_str()); }));
    EXPECT_EQ("B", ReadTestFile(b));
    std::string c = InProgramFolder("c.txt");
    // This succeeds only if the refused rename above left a.txt in place.
    EXPECT_EQ(-1, ThrownCause([&] { CFile::Rename(a.c_str(), c.c_str()); }));
    EXPECT_EQ("A", ReadTestFile(c));
    EXPECT_EQ(-1, ThrownCause([&] { CFile::Remove(c.c_str()); }));
    // The first Remove deleted the file, so the second has nothing to find.
    EXPECT_EQ(CFileException::fileNotFound, ThrownCause([&] { CFile::Remove(c.c_str()); }));
}

TEST(File, ExceptionsDescribeThemselves) {
    CFileException e(CFileException::fileNotFound, 2, "a.dat");
    char text[64];
    EXPECT_TRUE(e.GetErrorMessage(text, sizeof(text)));
    EXPECT_GBK_EQ("找不到文件 a.dat", text);
    // A short buffer never splits a two-byte character.
    char shortText[4];
    // Four bytes leave three for text: the first character takes two, and the third stays unused
    // rather than holding half of the next. The call still reports success.
    EXPECT_TRUE(e.GetErrorMessage(shortText, sizeof(shortText)));
    EXPECT_GBK_EQ("找", shortText);
}
