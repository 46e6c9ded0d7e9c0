#include "lmr/chart/framework/bitmap_pictures.h"

#include "lmr/chart/framework/shipped_files_test_support.h"
#include "platform/base/file_functions.h"
#include "platform/base/program_folder.h"
#include "platform/gdi/gdi_classes.h"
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

// The status bar asks the skin folder of its scheme for the connection and alarm pictures.
TEST(BitmapPicturesTest, TheStatusBarsPicturesShipInBothSchemes) {
    shipped_files_testing::CopyShippedFolder("Face");
    for (const auto& [kind, shade] : {std::pair{3, "白.bmp"}, std::pair{5, "黑.bmp"}}) {
        for (const char* name : {"通讯状态", "通讯状态2", "断开连接", "预警"}) {
            const CString path = GetSkinImagePath(CString(name) + shade, kind);
            CBitmap picture;
            EXPECT_EQ(1, LoadBitmapFile(&picture, path, nullptr)) << path;
        }
    }
}

} // namespace
