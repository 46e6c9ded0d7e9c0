/*
 * Drives the private-profile functions through real INI files in a test program folder and
 * compares returned text, return counts or the exact bytes left on disk. Most reads go through
 * readValue, whose default marks a key that was not found. The write cases start from files with
 * LF so that the change to CRLF shows in the result. The cache cases set file times by hand to
 * decide whether a second read may reuse the first parse, and the sharing cases fork a child so
 * that the change comes from a process with its own memory.
 */
#include "platform/base/profile.h"

#include "platform/base/last_error.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// Every stat failure counts as absent. A folder counts as present, which the missing-folder case
// relies on.
bool fileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Builds the text from the returned count instead of stopping at the first NUL, so a wrong return
// shows up as a wrong text. No test file holds "?" as a value, so that answer means not found, as
// distinct from a key found with an empty value.
std::string readValue(const std::string& file, const char* section, const char* key, const char* def = "?") {
    // Holds the 5000-character value of the round-trip case with its NUL, so truncation plays no
    // part in reads made here.
    std::vector<char> buffer(16384);
    DWORD n = GetPrivateProfileString(section, key, def, buffer.data(), static_cast<DWORD>(buffer.size()),
                                      file.c_str());
    return std::string(buffer.data(), n);
}

// Runs `body` in a forked child and waits for it; the child never returns into the test runner.
template <typename Body> void runInChild(Body body) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        // _exit skips the exit handlers and stdio buffers inherited from the parent, so pending
        // output of the test runner is not printed a second time.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Catches a child that crashed or was killed. What the body did is checked by the parent
    // afterwards, by reading the file.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Holds text ahead of any section, mixed line ends, blanks outside and inside quotes, mismatched
// quotes, a line without "=", a comment with "=" and a section repeated in other letter case. The
// value lookups and the section listing both use it, so a changed line must be carried into both.
const char kSample[] = "; leading comment\n"
                       "top=outside any section\n"
                       "[Main]\r\n"
                       "  Name  =  value with blanks  \r\n"
                       "Quoted=\"  spaced  \"\n"
                       "Single='x'\n"
                       "Mixed=\"x'\n"
                       "Empty=\n"
                       "Number= 42\n"
                       "not a key line\n"
                       "; a comment = not a key\n"
                       "[ Second ]\n"
                       "Key=second\n"
                       "[main]\n"
                       "Name=from the repeated section\n";

TEST(ProfileRead, FindsValuesByTheWindowsRules) {
    std::string file = WriteTestFile("sample.ini", kSample);
    struct Case {
        const char* section;
        const char* key;
        std::string expected;
    };
    // "name" in MAIN must come from the first [Main], not from the [main] at the end of the file.
    // "top" stands ahead of any section and belongs to none, and "Key" exists in Second only, so
    // Main finds neither.
    const Case cases[] = {
        {"MAIN", "name", "value with blanks"},
        {"main", "QUOTED", "  spaced  "},
        {"Main", "Single", "x"},
        {"Main", "Mixed", "\"x'"},
        {"Main", "Empty", ""},
        {"Main", "not a key line", "?"},
        {"Main", "; a comment", "?"},
        {"Main", "top", "?"},
        {"second", "KEY", "second"},
        {"Main", "Key", "?"},
        {"Absent", "Name", "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readValue(file, c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST(ProfileRead, MissingFileGivesTheDefaultAndIsNotCreated) {
    std::string file = InProgramFolder("absent.ini");
    char buffer[32];
    // "fallback" has 8 characters; the count leaves out the NUL.
    EXPECT_EQ(GetPrivateProfileString("S", "K", "fallback", buffer, sizeof(buffer), file.c_str()), 8u);
    EXPECT_STREQ(buffer, "fallback");
    EXPECT_EQ(GetPrivateProfileString("S", "K", nullptr, buffer, sizeof(buffer), file.c_str()), 0u);
    EXPECT_STREQ(buffer, "");
    // The return type is unsigned, so a negative default comes back converted: -3 arrives as
    // 4294967293, and a caller has to cast it back.
    EXPECT_EQ(GetPrivateProfileInt("S", "K", -3, file.c_str()), static_cast<UINT>(-3));
    EXPECT_FALSE(GetPrivateProfileStruct("S", "K", buffer, 4, file.c_str()));
    EXPECT_EQ(GetPrivateProfileSectionNames(buffer, sizeof(buffer), file.c_str()), 0u);
    // An empty list is still two NULs, so code that walks the list stops at once.
    EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
    EXPECT_FALSE(fileExists(file));
}

TEST(ProfileRead, BareAndRelativeNamesAreInTheProgramFolder) {
    WriteTestFile("bare.ini", "[S]\nK=bare\n");
    WriteTestFile("Setting\\Nested.ini", "[S]\nK=nested\n");
    EXPECT_EQ(readValue("bare.ini", "S", "K"), "bare");
    // The letters differ in case from the name the file was written under, and the separator is a
    // backslash, so a plain open on a case-sensitive file system would not find it.
    EXPECT_EQ(readValue("setting\\NESTED.INI", "S", "K"), "nested");
}

TEST(ProfileRead, ValueIsCutToTheBuffer) {
    std::string file = WriteTestFile("cut.ini", "[S]\nK=abcdef\n");
    struct Case {
        DWORD size;
        DWORD expectedReturn;
        std::string expectedText;
    };
    // The value needs 6 characters and a NUL. Size 7 holds it exactly and returns 6, which is also
    // nSize - 1, so that return alone does not prove a cut. Size 6 gives 5 characters, and size 1
    // has room for the NUL alone.
    const Case cases[] = {{8, 6, "abcdef"}, {7, 6, "abcdef"}, {6, 5, "abcde"}, {2, 1, "a"}, {1, 0, ""}};
    for (const Case& c : cases) {
        // The extra byte lies just past the size passed to the call and must keep its 'X'.
        std::vector<char> buffer(c.size + 1, 'X');
        EXPECT_EQ(GetPrivateProfileString("S", "K", "", buffer.data(), c.size, file.c_str()),
                  c.expectedReturn)
            << c.size;
        EXPECT_EQ(std::string(buffer.data()), c.expectedText) << c.size;
        EXPECT_EQ(buffer[c.size], 'X') << "wrote past the buffer of " << c.size;
    }
    // With a size of 0 not even the NUL may be written.
    char untouched = 'X';
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", &untouched, 0, file.c_str()), 0u);
    EXPECT_EQ(untouched, 'X');
}

TEST(ProfileRead, ListsAreDoubleNulTerminatedAndCutToTheBuffer) {
    std::string file =
        WriteTestFile("list.ini", "[One]\nalpha=1\nbeta=2\nloose line\ngamma=3\n[Two]\n[Three]\nx=1\n");
    struct Case {
        const char* section; // null lists the section names
        DWORD size;
        DWORD expectedReturn;
        std::string expected; // the bytes up to and including the final NUL
    };
    using namespace std::string_literals;
    // The key list takes 6 + 5 + 6 = 17 characters with the NUL of each name, and the last NUL
    // makes 18, so size 18 fits exactly. Size 17 is cut to 17 - 2 = 15 characters, ending in
    // "gamm", and two NULs fill the rest. "loose line" has no "=" and is not listed.
    const Case cases[] = {
        {nullptr, 100, 14, "One\0Two\0Three\0\0"s},
        {"one", 100, 17, "alpha\0beta\0gamma\0\0"s},
        {"one", 18, 17, "alpha\0beta\0gamma\0\0"s},
        {"one", 17, 15, "alpha\0beta\0gamm\0\0"s},
        {"one", 10, 8, "alpha\0be\0\0"s},
        // "alpha" and its NUL fill all but the last byte: nothing of "beta" fits.
        {"one", 7, 5, "alpha\0\0"s},
        {"one", 2, 0, "\0\0"s},
        {"Two", 100, 0, "\0\0"s},
        {"Absent", 100, 0, "\0\0"s},
    };
    for (const Case& c : cases) {
        std::vector<char> buffer(c.size + 1, 'X');
        // An absent section gives an empty list; the default text is not used for lists.
        DWORD n = GetPrivateProfileString(c.section, nullptr, "ignored", buffer.data(), c.size, file.c_str());
        EXPECT_EQ(n, c.expectedReturn) << (c.section ? c.section : "(names)") << " size " << c.size;
        // Compared by length, because a C string comparison would end at the first inner NUL.
        EXPECT_EQ(std::string(buffer.data(), c.expected.size()), c.expected)
            << (c.section ? c.section : "(names)") << " size " << c.size;
        EXPECT_EQ(buffer[c.size], 'X');
    }
    char names[100];
    EXPECT_EQ(GetPrivateProfileSectionNames(names, sizeof(names), file.c_str()), 14u);
    EXPECT_EQ(std::string(names, 15), "One\0Two\0Three\0\0"s);
}

TEST(ProfileRead, SectionListsKeyLinesAndLooseLinesButNotComments) {
    std::string file = WriteTestFile("section.ini", kSample);
    using namespace std::string_literals;
    // Quotes stay in this list although a single read strips them, while blanks around "=" are
    // gone: "Number= 42" becomes "Number=42". The lines of the repeated [main] are not added.
    std::string expected =
        "Name=value with blanks\0Quoted=\"  spaced  \"\0Single='x'\0Mixed=\"x'\0Empty=\0Number=42\0"
        "not a key line\0\0"s;
    std::vector<char> buffer(200, 'X');
    DWORD n =
        GetPrivateProfileSection("main", buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
    EXPECT_EQ(n, expected.size() - 1);
    EXPECT_EQ(std::string(buffer.data(), expected.size()), expected);
    // Size 12 leaves 12 - 2 = 10 characters, which ends the text inside the first line, after
    // "Name=value".
    EXPECT_EQ(GetPrivateProfileSection("main", buffer.data(), 12, file.c_str()), 10u);
    EXPECT_EQ(std::string(buffer.data(), 12), "Name=value\0\0"s);
}

TEST(ProfileRead, IntegersParseLikeAtoi) {
    std::string file = WriteTestFile(
        "int.ini",
        "[S]\nplain=42\nneg=-7\nplus=+5\ntrail=12abc\nword=abc\nempty=\nquoted=\"33\"\nhex=0x10\n");
    struct Case {
        const char* key;
        int expected;
    };
    // An empty value and an absent key give the default 99, but text without leading digits gives
    // 0. "0x10" stops at the x, and the quotes of "33" are removed before the digits are read.
    const Case cases[] = {{"plain", 42}, {"neg", -7},    {"plus", 5}, {"trail", 12}, {"word", 0},
                          {"empty", 99}, {"quoted", 33}, {"hex", 0},  {"absent", 99}};
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("s", c.key, 99, file.c_str())), c.expected) << c.key;
}

TEST(ProfileWrite, CreatesTheFileWithCrlfButNotItsFolder) {
    std::string file = InProgramFolder("new.ini");
    ASSERT_TRUE(WritePrivateProfileString("Sec", "Key", "Value", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("Sec", "Other", "2", file.c_str()));
    // The second call must find the section that the first one made and add to it, not open
    // another.
    EXPECT_EQ(ReadTestFile(file), "[Sec]\r\nKey=Value\r\nOther=2\r\n");

    std::string inMissingFolder = InProgramFolder("NoSuchFolder/new.ini");
    // Cleared first, so an error left by an earlier call cannot pass for the expected one.
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileString("Sec", "Key", "Value", inMissingFolder.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(fileExists(InProgramFolder("NoSuchFolder")));
}

TEST(ProfileWrite, EditsInPlaceAndKeepsEverythingElse) {
    std::string file = WriteTestFile("edit.ini", "; settings\n"
                                                 "[A]\n"
                                                 "; about x\n"
                                                 "X = old\n"
                                                 "loose\n"
                                                 "\n"
                                                 "[B]\n"
                                                 "Y=1\n");
    ASSERT_TRUE(WritePrivateProfileString("a", "x", "new", file.c_str()));   // replaced where it stands
    ASSERT_TRUE(WritePrivateProfileString("A", "Added", "1", file.c_str())); // after the section's last line
    ASSERT_TRUE(WritePrivateProfileString("C", "Z", "3", file.c_str()));     // new section at the end
    // Lines that came in with LF all leave with CRLF, and the replaced line loses the blanks of "X
    // = old". "Added" goes after "loose" but ahead of the blank line, which stays as the gap
    // before [B].
    EXPECT_EQ(ReadTestFile(file), "; settings\r\n"
                                  "[A]\r\n"
                                  "; about x\r\n"
                                  "X=new\r\n"
                                  "loose\r\n"
                                  "Added=1\r\n"
                                  "\r\n"
                                  "[B]\r\n"
                                  "Y=1\r\n"
                                  "[C]\r\n"
                                  "Z=3\r\n");
    EXPECT_EQ(readValue(file, "A", "X"), "new");
}

TEST(ProfileWrite, BlanksAroundTheKeyAskedForDoNotCount) {
    std::string file = WriteTestFile("blanks.ini", "[A]\nX=1\n");
    // Done twice because a name stored or compared with its blanks would miss the existing X and
    // append another line each time.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(WritePrivateProfileString("A", " X ", "2", file.c_str()));
    EXPECT_EQ(ReadTestFile(file), "[A]\r\nX=2\r\n");
    EXPECT_EQ(readValue(file, "A", "X "), "2");
    ASSERT_TRUE(WritePrivateProfileString("A", "X ", nullptr, file.c_str()));
    EXPECT_EQ(ReadTestFile(file), "[A]\r\n");
}

TEST(ProfileWrite, NullValueDeletesTheKeyAndNullKeyTheSection) {
    std::string file = WriteTestFile("delete.ini", "[A]\nX=1\nY=2\n[B]\nZ=3\n[C]\nW=4\n");
    ASSERT_TRUE(WritePrivateProfileString("a", "x", nullptr, file.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("b", nullptr, nullptr, file.c_str()));
    // Deleting from a section that does not exist succeeds and changes nothing.
    ASSERT_TRUE(WritePrivateProfileString("Absent", "K", nullptr, file.c_str()));
    EXPECT_EQ(ReadTestFile(file), "[A]\r\nY=2\r\n[C]\r\nW=4\r\n");
    EXPECT_EQ(readValue(file, "B", "Z"), "?");

    // Deleting from a file that does not exist also succeeds, and must not create the file.
    std::string never = InProgramFolder("never.ini");
    EXPECT_TRUE(WritePrivateProfileString("A", "K", nullptr, never.c_str()));
    EXPECT_FALSE(fileExists(never));
}

TEST(ProfileWrite, LongValuesAndUnusualNamesRoundTrip) {
    std::string file = InProgramFolder("names.ini");
    std::string longValue;
    // The letters run through a to z over and over, so a lost or shifted stretch changes the text.
    for (int i = 0; i < 5000; ++i)
        longValue += static_cast<char>('a' + i % 26);
    struct Case {
        std::string section;
        std::string key;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"Long", "Value", longValue},
        {"上海市场", "代码表", "深圳"},
        {"ctl\x02name", "key\x02", "v\x02"},
        {"quote\"d", "\"key\"", "plain"},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(
            WritePrivateProfileString(c.section.c_str(), c.key.c_str(), c.value.c_str(), file.c_str()));
    // Reading starts only after all writes, so a later write that damaged an earlier entry would
    // show here.
    for (const Case& c : cases)
        EXPECT_GBK_EQ(c.value, readValue(file, c.section.c_str(), c.key.c_str()));
    // Looks at the stored bytes as well, since a matching error in writing and reading would
    // cancel out above.
    EXPECT_NE(ReadTestFile(file).find("[上海市场]\r\n代码表=深圳\r\n"), std::string::npos);
}

TEST(ProfileRead, GbkNamesCompareExactlyWhileAsciiIgnoresCase) {
    // 0x81 0x41 and 0x81 0x61 are two different GBK characters whose second bytes look like 'A' and 'a'.
    std::string file = WriteTestFile("gbk.ini", "[\x81\x41x]\nKey=upper\n[\x81\x61x]\nKey=lower\n");
    EXPECT_EQ(readValue(file, "\x81\x41X", "key"), "upper");
    // If the second byte were folded like an ASCII letter, both sections would have one name, the
    // first would count and this read would give "upper".
    EXPECT_EQ(readValue(file, "\x81\x61X", "KEY"), "lower");
}

TEST(ProfileWrite, LineBreaksInNamesOrValuesAreRefused) {
    std::string file = WriteTestFile("inject.ini", "[A]\nX=1\n");
    // Taken as it stands, this value would end its own line and add a section B with a key Y.
    EXPECT_FALSE(WritePrivateProfileString("A", "X", "2\r\n[B]\r\nY=3", file.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(WritePrivateProfileString("A\nB", "X", "2", file.c_str()));
    // The line ends are still LF: a refused call does not rewrite the file at all.
    EXPECT_EQ(ReadTestFile(file), "[A]\nX=1\n");
}

TEST(ProfileWrite, SectionIsReplacedOrAdded) {
    std::string file = WriteTestFile("replace.ini", "[A]\nold=1\n; gone too\nold2=2\n\n[B]\nkeep=1\n");
    // The literal's own closing NUL supplies the second of the two NULs that end the list.
    ASSERT_TRUE(WritePrivateProfileSection("a", "new=1\0other=2\0", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileSection("C", "c=3\0", file.c_str()));
    // The comment inside the section goes with its old lines, but the blank line ahead of [B]
    // stays.
    EXPECT_EQ(ReadTestFile(file), "[A]\r\nnew=1\r\nother=2\r\n\r\n[B]\r\nkeep=1\r\n[C]\r\nc=3\r\n");
    ASSERT_TRUE(WritePrivateProfileSection("B", nullptr, file.c_str()));
    EXPECT_EQ(readValue(file, "B", "keep"), "?");
}

TEST(ProfileStruct, StoresHexWithChecksumAndRefusesDamage) {
    std::string file = InProgramFolder("struct.ini");
    const BYTE data[] = {0x01, 0xAB, 0xFF, 0x10};
    ASSERT_TRUE(WritePrivateProfileStruct("S", "Rec", data, sizeof(data), file.c_str()));
    // 0x01 + 0xAB + 0xFF + 0x10 = 0x1BB, so the checksum byte is BB.
    EXPECT_EQ(ReadTestFile(file), "[S]\r\nRec=01ABFF10BB\r\n");
    BYTE back[4] = {};
    ASSERT_TRUE(GetPrivateProfileStruct("s", "rec", back, sizeof(back), file.c_str()));
    EXPECT_EQ(0, memcmp(back, data, sizeof(data)));

    struct Case {
        const char* stored;
        UINT size;
    };
    // In order: a checksum one too high, a stored length of 4 bytes asked for as 3 and as 5, a
    // digit that is not hexadecimal, and an empty value. The last fails even for size 0, because
    // the checksum byte is still due and would be stored as "00".
    const Case damaged[] = {
        {"01ABFF10BC", 4}, {"01ABFF10BB", 3}, {"01ABFF10BB", 5}, {"01ABFG10BB", 4}, {"", 0}};
    for (const Case& c : damaged) {
        ASSERT_TRUE(WritePrivateProfileString("S", "Bad", c.stored, file.c_str()));
        BYTE out[8] = {0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A};
        EXPECT_FALSE(GetPrivateProfileStruct("S", "Bad", out, c.size, file.c_str()))
            << c.stored << " " << c.size;
        // A refused read must leave the caller's bytes as they were.
        EXPECT_EQ(out[0], 0x5A);
    }
    ASSERT_TRUE(WritePrivateProfileStruct("S", "Rec", nullptr, 0, file.c_str()));
    EXPECT_EQ(readValue(file, "S", "Rec"), "?");
}

// Sets a file's modification time `secondsAgo` into the past, as for a file saved earlier.
void ageFile(const std::string& path, int secondsAgo) {
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    // A negative count puts the time into the future, as the recent-file case does.
    times[0].tv_sec -= secondsAgo;
    // utimensat takes the access time first and the modification time second.
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Truncates the existing file instead of renaming a new one over it, so the inode stays the same
// and gives no hint of the change.
void rewriteInPlace(const std::string& path, const std::string& content) {
    // The temporary stream closes at the end of the statement, so the content is written before a
    // caller sets the file's times.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

TEST(ProfileCache, SeesAChangeMadeByAnotherProcess) {
    std::string file = WriteTestFile("shared.ini", "[S]\nK=first\n");
    // An hour-old file may be served from the cache. Left recent, it would be read again in any
    // case and the comparison of stamps would go untested.
    ageFile(file, 3600);
    ASSERT_EQ(readValue(file, "S", "K"), "first");
    // Rewritten in place with the same size: only the modification time tells the versions apart.
    runInChild([&] { rewriteInPlace(file, "[S]\nK=other\n"); });
    EXPECT_EQ(readValue(file, "S", "K"), "other");
    // The child's cache is a copy that ends with the child, so the parent can learn of this write
    // only from the file.
    runInChild([&] { WritePrivateProfileString("S", "K", "third", file.c_str()); });
    EXPECT_EQ(readValue(file, "S", "K"), "third");
}

// Rewrites a file in place with content of the same size and puts its old times back, as happens
// when the file clock has not ticked between two versions.
void rewriteKeepingTheStamp(const std::string& path, const std::string& content) {
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    rewriteInPlace(path, content);
    // These fields carry nanoseconds; whole seconds would leave a different stamp. The change time
    // cannot be put back this way, so the settled-file case holds only while the cache does not
    // compare it.
    timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(ProfileCache, RecentFileIsReadAgainEvenWhenItsStampLooksUnchanged) {
    std::string file = WriteTestFile("racy.ini", "[S]\nK=0\n");
    // A stamp a little ahead of the clock stays recent however slowly a loaded machine reaches
    // the read.
    ageFile(file, -30);
    ASSERT_EQ(readValue(file, "S", "K"), "0");
    rewriteKeepingTheStamp(file, "[S]\nK=1\n");
    // For a file this recent an equal stamp is no proof of equal content, so the first parse must
    // not be reused.
    EXPECT_EQ(readValue(file, "S", "K"), "1");
}

TEST(ProfileCache, SettledFileWithAnUnchangedStampIsNotParsedAgain) {
    std::string file = WriteTestFile("settled.ini", "[S]\nK=cached\n");
    ageFile(file, 3600);
    ASSERT_EQ(readValue(file, "S", "K"), "cached");
    // "cached" and "edited" have the same length, so size and modification time both match and the
    // old value must come back although the file now says otherwise.
    rewriteKeepingTheStamp(file, "[S]\nK=edited\n");
    EXPECT_EQ(readValue(file, "S", "K"), "cached");
}

TEST(ProfileWrite, TwoProcessesWritingTheSameFileLoseNothing) {
    std::string file = InProgramFolder("contended.ini");
    const int count = 150;
    // Forked directly, because runInChild would wait for the child and the two writers would never
    // overlap.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool ok = true;
        for (int i = 0; i < count; ++i)
            ok &=
                WritePrivateProfileString("Child", ("k" + std::to_string(i)).c_str(), "c", file.c_str()) != 0;
        // A failed expectation recorded in the child would stay in its memory, so the outcome
        // travels in the exit code.
        _exit(ok ? 0 : 1);
    }
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(
            WritePrivateProfileString("Parent", ("k" + std::to_string(i)).c_str(), "p", file.c_str()));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Each write replaces the whole file. If reading and replacing were not under one lock, a
    // process could put back a copy without the other's newest key, and one of these 300 keys
    // would be gone.
    for (int i = 0; i < count; ++i) {
        std::string key = "k" + std::to_string(i);
        EXPECT_EQ(readValue(file, "Child", key.c_str()), "c") << key;
        EXPECT_EQ(readValue(file, "Parent", key.c_str()), "p") << key;
    }
}

} // namespace
