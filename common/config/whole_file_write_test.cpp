#include "common/config/whole_file_write.h"

#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::testing::ReadTestFile;
using platform::testing::WriteTestFile;

TEST(WholeFileWriteTest, TheBytesReplaceTheOldFileAsTheyStand) {
    const std::string path = WriteTestFile("Data\\whole.dat", "an older and longer content");
    const std::string content("line\r\n\0\x1A tail", 13);
    ASSERT_TRUE(WriteFileWhole(path.c_str(), content.data(), content.size()));
    EXPECT_EQ(ReadTestFile(path), content) << "binary: CR LF, NUL and Ctrl-Z stay";
    ASSERT_TRUE(WriteFileWhole(path.c_str(), nullptr, 0));
    EXPECT_EQ(ReadTestFile(path), "") << "no bytes leave an empty file";
}

TEST(WholeFileWriteTest, AFileInAMissingFolderIsRefused) {
    const std::string beside = WriteTestFile("Data\\beside.dat", "");
    const std::string path = beside + ".none/whole.dat";
    EXPECT_FALSE(WriteFileWhole(path.c_str(), "x", 1));
    EXPECT_EQ(ReadTestFile(path), "");
}

} // namespace
