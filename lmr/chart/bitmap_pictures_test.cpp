#include "lmr/chart/bitmap_pictures.h"

#include "platform/base/file_functions.h"
#include "platform/base/program_folder.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

namespace {

CString WindowsFolder(const std::string& native) {
    return platform::WindowsPathFromNative(native).c_str();
}

// The skins lie in the program's folder, wherever the program has been moved to since it last looked.
TEST(BitmapPicturesTest, TheFaceFoldersFollowTheProgramFolder) {
    const std::string moved = platform::testing::InProgramFolder("moved/");
    EXPECT_EQ(WindowsFolder(platform::testing::TestProgramFolder()) + "Face\\2\\", GetFaceFolder(2, 0));
    platform::SetProgramFolderOverride(moved);
    EXPECT_EQ(WindowsFolder(moved) + "Face\\2\\1\\", GetFaceFolder(2, 1));
    EXPECT_EQ(WindowsFolder(moved) + "Face\\3\\images\\a.bmp", GetSkinImagePath("a.bmp", 3));
    platform::SetProgramFolderOverride(platform::testing::TestProgramFolder());
}

} // namespace
