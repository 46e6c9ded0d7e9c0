#include "common/config/file_crc32.h"

#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::testing::InProgramFolder;
using platform::testing::WriteTestFile;

DWORD RegisterOver(const std::string& bytes) {
    DWORD checksum = 0;
    Crc32Update(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), &checksum);
    return checksum;
}

TEST(Crc32UpdateTest, RegisterIsNeitherPresetNorInverted) {
    const std::string text = "123456789";
    // The standard CRC-32 presets and inverts the register; running ours from all ones and inverting
    // the result must give the standard value.
    DWORD preset = 0xFFFFFFFF;
    Crc32Update(reinterpret_cast<const BYTE*>(text.data()), text.size(), &preset);
    EXPECT_EQ(0xCBF43926u, ~preset);
    EXPECT_NE(0xCBF43926u, RegisterOver(text));
    EXPECT_EQ(0u, RegisterOver(std::string(5, '\0'))) << "zero bytes leave a zero register";
}

TEST(FileCrc32Test, ReadsTheFileInTextMode) {
    const std::string path = WriteTestFile("Data\\info.dat", "line one\r\nline two\r\n\x1A tail");
    const DWORD whole = RegisterOver("line one\nline two\n");
    EXPECT_EQ(whole, FileCrc32(path.c_str(), -1, -1));
    EXPECT_EQ(whole, FileCrc32(path.c_str(), 1000, 1000)) << "out-of-range ends take the whole file";
    EXPECT_EQ(RegisterOver("line"), FileCrc32(path.c_str(), 0, 4));
    EXPECT_EQ(RegisterOver("one\nline "), FileCrc32(path.c_str(), 5, 14)) << "CR LF reads as one byte";
    EXPECT_EQ(0u, FileCrc32(path.c_str(), 6, 6));
}

TEST(FileCrc32Test, EmptyOrMissingFileGivesZero) {
    const std::string empty = WriteTestFile("Data\\empty.dat", "");
    EXPECT_EQ(0u, FileCrc32(empty.c_str(), -1, -1));
    EXPECT_EQ(0u, FileCrc32(InProgramFolder("Data/none.dat").c_str(), -1, -1));
}

} // namespace
