/*
 * Builds small folder trees below the test program folder and checks what searches report about
 * them, both through CFileFind and through the FindFirstFile handle functions. MakeTree gives
 * three of the tests the same tree, and Found turns a whole search into one string so that names,
 * order and folder marks are compared together. The two interfaces end differently: CFileFind
 * answers FALSE while the last entry is still to be read, the handle functions answer FALSE when
 * no further entry was delivered.
 */
#include "platform/base/file_find.h"

#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/base/last_error.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using platform::testing::TestProgramFolder;
using platform::testing::WriteTestFile;

namespace {

// In GBK 昞 is 0x95 0x5C, so its second byte equals a backslash and a byte-by-byte path split would
// cut this name in two.
void MakeTree() {
    WriteTestFile("Data/Alpha.TXT", "a");
    WriteTestFile("Data/beta.txt", "bb");
    WriteTestFile("Data/昞表.Dat", "ccc");
    WriteTestFile("Data/readme", "r");
    WriteTestFile("Data/Sub/inner.txt", "i");
}

// The names a search finds, in order, with "/" after folders.
std::string Found(const std::string& pattern) {
    CFileFind finder;
    std::string names;
    BOOL more = finder.FindFile((TestProgramFolder() + pattern).c_str());
    while (more) {
        // The advance comes before the read because FindFile leaves no current entry. Its FALSE on
        // the last entry ends the loop only after that name has been added.
        more = finder.FindNextFile();
        names += std::string(finder.GetFileName()) + (finder.IsDirectory() ? "/" : "") + " ";
    }
    return names;
}

} // namespace

TEST(FileFind, WildcardsMatchWithoutRegardToCase) {
    MakeTree();
    struct Case {
        const char* pattern;
        const char* names;
    } cases[] = {
        {"data\\*.txt", "Alpha.TXT beta.txt "},
        {"DATA\\?ETA.*", "beta.txt "},
        {"Data\\*.*", "./ ../ Alpha.TXT beta.txt readme Sub/ 昞表.Dat "},
        {"Data\\*", "./ ../ Alpha.TXT beta.txt readme Sub/ 昞表.Dat "},
        {"Data\\readme.*", "readme "},
        {"Data\\昞*", "昞表.Dat "},
        {"Data\\??.dat", "昞表.Dat "},
        {"Data\\sub", "Sub/ "},
        {"Data\\*.none", ""},
        {"Nowhere\\*.*", ""},
    };
    for (const Case& c : cases)
        EXPECT_GBK_EQ(c.names, Found(c.pattern)) << c.pattern;
}

TEST(FileFind, EntriesCarryPathTitleSizeAndDots) {
    MakeTree();
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile((TestProgramFolder() + "Data\\*.*").c_str()));
    // Sub counts too: with the dot entries skipped, four files and one folder make five.
    int files = 0;
    BOOL more = TRUE;
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots()) {
            EXPECT_TRUE(finder.IsDirectory());
            continue;
        }
        if (finder.GetFileName() == "beta.txt") {
            EXPECT_EQ(2u, finder.GetLength());
            EXPECT_EQ("beta", std::string(finder.GetFileTitle()));
            EXPECT_EQ(platform::FullWindowsPath(TestProgramFolder()) + "Data\\beta.txt",
                      std::string(finder.GetFilePath()));
            CTime written;
            ASSERT_TRUE(finder.GetLastWriteTime(written));
            CFileStatus status;
            ASSERT_TRUE(CFile::GetStatus(finder.GetFilePath(), status));
            EXPECT_EQ(status.m_mtime.GetTime(), written.GetTime());
        }
        ++files;
    }
    EXPECT_EQ(5, files);
    finder.Close();
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ("", std::string(finder.GetFileName()));
}

TEST(FileFind, FindFirstFileWalksAndReportsErrors) {
    MakeTree();
    WIN32_FIND_DATA data;
    HANDLE search = FindFirstFile((TestProgramFolder() + "data\\*.TXT").c_str(), &data);
    ASSERT_NE(INVALID_HANDLE_VALUE, search);
    EXPECT_STREQ("Alpha.TXT", data.cFileName);
    ASSERT_TRUE(FindNextFile(search, &data));
    EXPECT_STREQ("beta.txt", data.cFileName);
    EXPECT_EQ(2u, data.nFileSizeLow);
    // Equality, not a bit test: a writable, visible file must carry no other attribute bit.
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE), data.dwFileAttributes);
    EXPECT_FALSE(FindNextFile(search, &data));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NO_MORE_FILES), GetLastError());
    EXPECT_TRUE(FindClose(search));
    // The first close ends the handle's life, so closing it again must fail.
    EXPECT_FALSE(FindClose(search));

    EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstFile((TestProgramFolder() + "Data\\*.xyz").c_str(), &data));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
    EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstFile((TestProgramFolder() + "None\\*.*").c_str(), &data));
    EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
}

TEST(FileFind, WildcardMatching) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*", "", true},       {"*", "abc", true},    {"a*c", "ABBC", true},    {"a*c", "abcd", false},
        {"?", "表", true},     {"??", "表", false},   {"*.txt", "a.TXT", true}, {"*.txt", "a.txt.bak", false},
        {"a?c", "a表c", true}, {"表*", "表格", true}, {"表", "昞", false},      {"**b", "ab", true},
    };
    // A match must cover the whole name: "a*c" fails on "abcd" because the "d" is left over.
    for (const Case& c : cases)
        EXPECT_EQ(c.match, platform::MatchWildcard(c.pattern, c.name)) << c.pattern << " " << c.name;
}

TEST(FileFind, NamesThatBeginWithADotAreHidden) {
    WriteTestFile("Dots/.secret", "s");
    WriteTestFile("Dots/.folder/x", "x");
    WriteTestFile("Dots/plain", "p");
    std::map<std::string, DWORD> attributes;
    WIN32_FIND_DATA data;
    HANDLE search = FindFirstFile((TestProgramFolder() + "Dots\\*.*").c_str(), &data);
    ASSERT_NE(INVALID_HANDLE_VALUE, search);
    // FindFirstFile has already filled in the first entry, so the body runs before the first
    // FindNextFile. The mask drops the archive bit, which is why "plain" ends up as 0.
    do
        attributes[data.cFileName] =
            data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
    while (FindNextFile(search, &data));
    FindClose(search);
    EXPECT_EQ(attributes, (std::map<std::string, DWORD>{
                              {".", FILE_ATTRIBUTE_DIRECTORY},
                              {"..", FILE_ATTRIBUTE_DIRECTORY},
                              {".folder", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN},
                              {".secret", FILE_ATTRIBUTE_HIDDEN},
                              {"plain", 0},
                          }));
}
