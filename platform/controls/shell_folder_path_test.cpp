/*
 * Checks how SHGetFolderPath picks the documents folder: XDG_DOCUMENTS_DIR first, then "Documents"
 * under HOME, then failure with an empty text. The steps share one buffer and the process
 * environment, so each depends on the variables the step before it left behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/native_path.h"
#include "platform/controls/shell_namespace.h"
#include "platform/testing/test_environment.h"

namespace {

TEST(ShellFolderPath, DocumentsComeFromTheDesktopElseTheHomeFolder) {
    const std::string documents = platform::testing::InProgramFolder("Dokumente");
    char path[MAX_PATH];
    setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    ASSERT_EQ(SHGetFolderPath(nullptr, CSIDL_PERSONAL, nullptr, 0, path), S_OK);
    EXPECT_EQ(platform::NativePath(path), documents);
    EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_DESKTOP, nullptr, 0, path), E_FAIL);
    unsetenv("XDG_DOCUMENTS_DIR");
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    std::string testHome = platform::testing::TestProgramFolder();
    // SHGetFolderPath adds "/Documents" itself, so the folder goes into HOME without its last
    // character.
    testHome.pop_back();
    setenv("HOME", testHome.c_str(), 1);
    ASSERT_EQ(SHGetFolderPath(nullptr, CSIDL_PERSONAL, nullptr, 0, path), S_OK);
    EXPECT_EQ(platform::NativePath(path), platform::testing::InProgramFolder("Documents"));
    unsetenv("HOME");
    EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_PERSONAL, nullptr, 0, path), E_FAIL);
    EXPECT_STREQ(path, "");
    setenv("HOME", savedHome.c_str(), 1);
}

} // namespace
