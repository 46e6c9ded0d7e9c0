// The background update thread, started as its users start it.
#include "lmr/frame/update/update_program_thread.h"

#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

std::set<std::string> ProgramFolderFiles() {
    std::set<std::string> files;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(platform::testing::TestProgramFolder()))
        files.insert(entry.path().string());
    return files;
}

// The test's own check afterwards finds no thread of it left.
TEST(UpdateProgramThreadTest, EveryStartEndsAtOnceAndChangesNoFile) {
    const std::set<std::string> before = ProgramFolderFiles();
    for (int i = 0; i < 3; ++i)
        StartUpdateProgramThread();
    EXPECT_EQ(before, ProgramFolderFiles());
}

} // namespace
