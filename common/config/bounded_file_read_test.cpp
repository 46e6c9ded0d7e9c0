/*
 * Writes real files and reads them back through ReadFileWhole, into a string and into a byte
 * vector, to check the size ceiling and that the bytes arrive unchanged.
 */
#include "common/config/bounded_file_read.h"

#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::testing::WriteTestFile;

TEST(BoundedFileReadTest, ReadsTheBytesAsTheyStandUpToTheCeiling) {
    // The length is given because the text holds a NUL: without it the string would end after the
    // 6 bytes of "line\r\n".
    const std::string content("line\r\n\0\x1A tail", 13);
    const CString path = WriteTestFile("Data\\whole.dat", content).c_str();
    const struct {
        ULONGLONG most;
        // The ceiling is inclusive: 13 bytes pass with a ceiling of 13 or 14 and are refused with
        // 12.
        bool read;
    } cases[] = {{content.size(), true}, {content.size() + 1, true}, {content.size() - 1, false}};
    for (const auto& c : cases) {
        std::string text;
        EXPECT_EQ(c.read, ReadFileWhole(path, text, c.most)) << c.most;
        if (c.read) {
            EXPECT_EQ(content, text) << "binary: CR LF, NUL and Ctrl-Z stay";
        }
    }
    std::vector<BYTE> bytes;
    ASSERT_TRUE(ReadFileWhole(path, bytes, kLargestWholeRead));
    EXPECT_EQ(content, std::string(bytes.begin(), bytes.end()));
}

TEST(BoundedFileReadTest, EmptyFileReadsEmptyAndAMissingOneFails) {
    // Starts filled, so that reading an empty file must also clear what the caller held before.
    std::string text = "left over";
    EXPECT_TRUE(ReadFileWhole(WriteTestFile("Data\\empty.dat", "").c_str(), text, 16));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(ReadFileWhole(WriteTestFile("Data\\gone.dat", "x").c_str() + CString(".none"), text, 16));
}

} // namespace
