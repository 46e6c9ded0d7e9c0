/*
 * Compares what CStdioFile writes and reads with the raw bytes of real files, in text and in
 * binary mode. Whole contents go through ReadTestFile and WriteTestFile, outside the class, so its
 * translation of line ends becomes visible. The last test covers a failed open.
 */
#include "platform/base/stdio_file.h"

#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

using namespace platform::testing;

TEST(StdioFile, TextModeWritesCrLf) {
    std::string path = InProgramFolder("t.txt");
    {
        // The inner block destroys the file, which flushes its stream, before the contents are
        // compared.
        CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString("一\n");
        file.WriteString("two\nthree");
    }
    EXPECT_EQ("一\r\ntwo\r\nthree", ReadTestFile(path));
    {
        CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.WriteString("a\nb\n");
    }
    EXPECT_EQ("a\nb\n", ReadTestFile(path));
}

TEST(StdioFile, TextModeReadsCrLfAndLfAndStopsAtCtrlZ) {
    // Holds a CR LF, a bare LF, a lone CR inside a line, an empty line, and text behind a Ctrl-Z
    // that must stay unseen.
    std::string path = WriteTestFile("r.txt", "one\r\ntwo\nthr\ree\r\n\r\nlast\x1Ahidden\n");
    CStdioFile file(path.c_str(), CFile::modeRead);
    const char* expected[] = {"one", "two", "thr\ree", "", "last"};
    CString line;
    for (const char* e : expected) {
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(e, std::string(line));
    }
    // Asked twice, then once more through Read, because the end at a Ctrl-Z has to last.
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_FALSE(file.ReadString(line));
    char buffer[8];
    EXPECT_EQ(0u, file.Read(buffer, sizeof(buffer)));
}

TEST(StdioFile, BufferReadKeepsTheLineEndAndCutsLongLines) {
    std::string path = WriteTestFile("b.txt", "ab\r\nlonger line\n");
    CStdioFile file(path.c_str(), CFile::modeRead);
    char buffer[8];
    // Eight bytes hold seven characters and the terminator, so the long line comes in two parts
    // and only the second ends in '\n'.
    EXPECT_STREQ("ab\n", file.ReadString(buffer, sizeof(buffer)));
    EXPECT_STREQ("longer ", file.ReadString(buffer, sizeof(buffer)));
    EXPECT_STREQ("line\n", file.ReadString(buffer, sizeof(buffer)));
    EXPECT_EQ(nullptr, file.ReadString(buffer, sizeof(buffer)));
}

TEST(StdioFile, BinaryModeKeepsEveryByte) {
    // The literal is split because \x1A would otherwise take the 'c' as a further hex digit. The
    // six bytes are a, CR, LF, b, Ctrl-Z and c.
    std::string content("a\r\nb\x1A"
                        "c",
                        6);
    std::string path = WriteTestFile("bin.dat", content);
    CStdioFile file(path.c_str(), CFile::modeRead | CFile::typeBinary);
    char buffer[16];
    ASSERT_EQ(6u, file.Read(buffer, sizeof(buffer)));
    EXPECT_EQ(content, std::string(buffer, 6));
    EXPECT_EQ(6u, file.GetLength());
}

TEST(StdioFile, TextReadJoinsCrLf) {
    std::string path = WriteTestFile("j.txt", "a\r\nb");
    CStdioFile file(path.c_str(), CFile::modeRead);
    char buffer[16];
    ASSERT_EQ(3u, file.Read(buffer, sizeof(buffer)));
    EXPECT_EQ("a\nb", std::string(buffer, 3));
}

TEST(StdioFile, OpenFailureIsReported) {
    CStdioFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(InProgramFolder("none.txt").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
    // A failed open leaves no stream behind.
    EXPECT_EQ(nullptr, file.m_pStream);
}
