/*
 * Runs write steps on a writable and on a read-only file and checks the answer, the closed handle
 * and the bytes left on disk.
 */
#include "common/config/run_and_close_file.h"

#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;

TEST(RunAndCloseFileTest, TheStepsAreWrittenAndTheFileClosed) {
    const std::string path = InProgramFolder("steps.dat");
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    EXPECT_TRUE(RunAndCloseFile(file, [&] { file.Write("abc", 3); }));
    EXPECT_EQ(file.m_hFile, CFile::hFileNull) << "closed";
    EXPECT_EQ(ReadTestFile(path), "abc");
}

TEST(RunAndCloseFileTest, AFileExceptionAbandonsTheFileAndIsAnsweredFalse) {
    const std::string path = InProgramFolder("read_only.dat");
    CFile made;
    ASSERT_TRUE(made.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    // The file now exists and is empty, which the read-only open below needs and the last check
    // compares with.
    made.Close();
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    bool afterTheFailure = false;
    EXPECT_FALSE(RunAndCloseFile(file, [&] {
        // Throws, as the file was opened for reading only, so the next step is not reached.
        file.Write("abc", 3);
        afterTheFailure = true;
    }));
    EXPECT_FALSE(afterTheFailure) << "the steps stop at the exception";
    EXPECT_EQ(file.m_hFile, CFile::hFileNull) << "abandoned";
    EXPECT_EQ(ReadTestFile(path), "");
}

} // namespace
