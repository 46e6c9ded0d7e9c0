#include "common/config/folder_registry.h"

#include "platform/base/file_functions.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using platform::testing::InProgramFolder;
using platform::testing::TestProgramFolder;

TEST(FolderRegistryTest, RegisteredFoldersAreCreatedAndFoundOnlyWhileSwitchedOn) {
    const CString base(platform::WindowsPathFromNative(TestProgramFolder()));
    UserFolderEntry entry;
    RegisterUserFolder(entry, 7, "资讯", "News", &GetFolderRegistry(), base);
    EXPECT_EQ(7u, entry.dwFolderId);
    EXPECT_EQ(base + "News\\", entry.strPath);
    EXPECT_TRUE(std::filesystem::is_directory(InProgramFolder("News")));

    UserFolderEntry again;
    RegisterUserFolder(again, 7, "other", "Other", &GetFolderRegistry(), base);
    EXPECT_EQ(CString("Other"), again.strPath) << "an id already held stops after filling the entry";
    EXPECT_FALSE(std::filesystem::exists(InProgramFolder("Other")));

    UserFolderEntry loose;
    RegisterUserFolder(loose, 8, "loose", base + "Loose", nullptr, nullptr);
    EXPECT_EQ(base + "Loose\\", loose.strPath);
    EXPECT_TRUE(std::filesystem::is_directory(InProgramFolder("Loose")));

    EXPECT_EQ(base + "News\\", FindRegisteredFolder(7));
    EXPECT_TRUE(FindRegisteredFolder(8).IsEmpty()) << "registered without the map";
    EXPECT_TRUE(GetRegisteredFolder(7).IsEmpty()) << "the switch starts off";
    EnableFolderRegistry(TRUE);
    EXPECT_EQ(base + "News\\", GetRegisteredFolder(7));
    EXPECT_TRUE(GetRegisteredFolder(9).IsEmpty());
    ReleaseFolderRegistry();
    EXPECT_EQ(base + "News\\", FindRegisteredFolder(7)) << "release leaves the registry";
    EnableFolderRegistry(FALSE);
    GetFolderRegistry().clear();
}

} // namespace
