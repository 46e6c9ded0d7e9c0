#include "common/config/file_digest.h"

#include "common/config/config_test_support.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileDigestTest, AFilesDigestIsItsSha256AndAnUnreadableFileHasNone) {
    const CString folder = UseTestProgramFolder();
    platform::testing::WriteTestFile("abc.txt", "abc");
    EXPECT_STREQ(FileSha256(folder + "abc.txt"),
                 "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    platform::testing::WriteTestFile("big.bin", std::string(200000, 'a'));
    EXPECT_STREQ(FileSha256(folder + "big.bin"),
                 "2287d207f24a941ff3b56c04c8a25ad56b63e3023207b3bb5b4ac0c9869d74be");
    EXPECT_STREQ(FileSha256(folder + "missing.bin"), "");
    EXPECT_STREQ(FileSha256(nullptr), "");
}

TEST(FileDigestTest, ADigestTextIsSixtyFourHexadecimalDigits) {
    EXPECT_TRUE(IsSha256Text("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
    EXPECT_FALSE(IsSha256Text("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015a"));
    EXPECT_FALSE(IsSha256Text("ga7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_FALSE(IsSha256Text(""));
}

} // namespace
