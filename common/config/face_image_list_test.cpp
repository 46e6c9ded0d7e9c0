#include "common/config/config_test_support.h"
#include "common/config/face_image_list.h"
#include "common/config/uo_tools.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/image_codecs.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <string>

using platform::testing::WriteTestFile;

namespace {

std::string facePicture(uint32_t colour) {
    std::string data;
    EXPECT_TRUE(platform::EncodeBmp(platform::ArgbImage(32, 32, 0xFF000000u | colour), data));
    return data;
}

} // namespace

class FaceImageListTest : public ProgramFolderTest {};

TEST_F(FaceImageListTest, MissingListFileLoadsNothing) {
    FaceImageList faces;
    EXPECT_EQ(0, faces.LoadFaces());
    EXPECT_EQ(nullptr, faces.GetFaceList(0)->GetSafeHandle());
}

TEST_F(FaceImageListTest, ZeroCountMakesFourEmptyLists) {
    WriteTestFile("newface\\face.ini", "0\r\n");
    FaceImageList faces;
    for (int kind = 0; kind < 4; ++kind) {
        ASSERT_NE(nullptr, faces.GetFaceList(kind)->GetSafeHandle()) << kind;
        EXPECT_EQ(0, faces.GetFaceList(kind)->GetImageCount()) << kind;
    }
    EXPECT_EQ(faces.GetFaceList(3), faces.GetFaceList(9));
}

TEST_F(FaceImageListTest, PicturesGoIntoTheListsAndEveryThirdIntoItsOwn) {
    for (int i = 0; i < 5; ++i)
        WriteTestFile("newface\\f" + std::to_string(i) + ".bmp", facePicture(0x101010u * (i + 1)));
    WriteTestFile("newface\\broken.bmp", "BM not a picture");
    WriteTestFile("newface\\face.ini", "6\r\nf0.bmp f1.bmp\r\nbroken.bmp f2.bmp\nf3.bmp\tf4.bmp\r\n");
    FaceImageList faces;
    EXPECT_EQ(6, faces.GetFaceCount());
    EXPECT_EQ(2, faces.GetRowCount());
    EXPECT_EQ(5, faces.GetFaceList(0)->GetImageCount());
    EXPECT_EQ(5, faces.GetFaceList(1)->GetImageCount());
    // Names 0 and 3 (f0 and f2) are every third; name 2 is the broken one.
    EXPECT_EQ(2, faces.GetFaceList(2)->GetImageCount());
    EXPECT_EQ(2, faces.GetFaceList(3)->GetImageCount());
}

TEST_F(FaceImageListTest, CountsThatLieLoadNothing) {
    WriteTestFile("newface\\f0.bmp", facePicture(0x808080));
    for (const char* list : {"-1 f0.bmp", "3 f0.bmp", "99999999999 f0.bmp", "x f0.bmp", ""}) {
        SCOPED_TRACE(list);
        WriteTestFile("newface\\face.ini", list);
        FaceImageList faces;
        EXPECT_EQ(0, faces.LoadFaces());
        EXPECT_EQ(0, faces.GetFaceCount());
    }
}
