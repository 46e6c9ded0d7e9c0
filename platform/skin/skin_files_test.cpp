/*
 * Checks name resolution, size-limited reading, picture loading and picture spec parsing against a
 * skin folder that belongs to the test. The fixture adds nothing to SkinTest, which catches the
 * log lines in logLines and restores the default folder in TearDown, so a test may move the folder
 * freely. Names in the literals are GBK, while resolved paths are expected in UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/base/gbk.h"
#include "platform/skin/skin_files.h"
#include "platform/skin/skin_image.h"
#include "platform/skin/skin_test_support.h"

namespace {

using namespace platform::testing;

class SkinFilesTest : public SkinTest {};

TEST_F(SkinFilesTest, NamesResolveInsideTheSkinFolderOnly) {
    // Written first because the lower-case drawline below must resolve to the spelling found on
    // disk.
    WriteSkinFile("DrawLine/趋势线.png", "x");
    const std::string folder = TestProgramFolder() + "skin/";
    struct Case {
        std::string name;
        std::string resolved; // empty: refused
    };
    // An absolute path built from the folder itself is accepted. portrait/a.jpg is not written
    // here, so resolving does not ask for an existing file.
    const std::string inside = DuiLib::SkinResourcePath().str() + "portrait\\a.jpg";
    const Case cases[] = {
        {"DrawLine\\趋势线.png", folder + platform::GbkToUtf8("DrawLine/趋势线.png")},
        {"drawline/./趋势线.png", folder + platform::GbkToUtf8("DrawLine/趋势线.png")},
        {inside, folder + "portrait/a.jpg"},
        {"../Setting/x.ini", ""},
        {"DrawLine\\..\\..\\x.png", ""},
        {"/etc/passwd", ""},
        {"C:\\Windows\\x.png", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DuiLib::ResolveSkinFile(c.name.c_str()), c.resolved) << Utf8(c.name);
    // Five cases expect an empty result, the empty name among them, and each must add a single
    // line.
    EXPECT_EQ(logLines.size(), 5u) << "one line per refused name";
}

TEST_F(SkinFilesTest, TheFolderCanBeMovedAndComesBack) {
    const std::string other = TestProgramFolder() + "other";
    DuiLib::SetSkinResourcePath(other.c_str());
    EXPECT_EQ(DuiLib::SkinResourcePath(), (other + "/").c_str());
    EXPECT_EQ(DuiLib::ResolveSkinFile("a.png"), other + "/a.png");
    // A path in the former folder is now absolute and outside the current one, so it is refused.
    EXPECT_EQ(DuiLib::ResolveSkinFile((TestProgramFolder() + "skin/a.png").c_str()), "");
    DuiLib::SetSkinResourcePath("");
    EXPECT_EQ(DuiLib::ResolveSkinFile("a.png"), TestProgramFolder() + "skin/a.png");
}

TEST_F(SkinFilesTest, FilesAreReadWholeUpToALimit) {
    WriteSkinFile("small.xml", "12345");
    std::string bytes;
    EXPECT_TRUE(DuiLib::ReadSkinFile("small.xml", 5, bytes));
    EXPECT_EQ(bytes, "12345");
    // The limit is inclusive: five bytes pass at 5 and fail at 4.
    EXPECT_FALSE(DuiLib::ReadSkinFile("small.xml", 4, bytes));
    EXPECT_FALSE(DuiLib::ReadSkinFile("missing.xml", 100, bytes));
    WriteSkinFile("folder/inner.txt", "x");
    // The name exists as a directory, which must not read as a file.
    EXPECT_FALSE(DuiLib::ReadSkinFile("folder", 100, bytes));
}

TEST_F(SkinFilesTest, APictureThatDoesNotDecodeIsNoPicture) {
    WriteSkinFile("broken.png", "\x89PNG\r\n\x1A\n but then nothing");
    WriteSkinPicture("good.png", 3, 2, 0xFF102030);
    DuiLib::SkinPicture picture;
    EXPECT_FALSE(DuiLib::LoadSkinPicture("broken.png", picture));
    EXPECT_FALSE(DuiLib::LoadSkinPicture("../good.png", picture));
    ASSERT_TRUE(DuiLib::LoadSkinPicture("good.png", picture));
    EXPECT_EQ(picture.frames.front().width, 3);
}

TEST_F(SkinFilesTest, PictureSpecsNameAFileAndHowToDrawIt) {
    DuiLib::ImageSpec spec;
    ASSERT_TRUE(DuiLib::ParseImageSpec("NewTable\\白色.bmp", spec));
    EXPECT_GBK_EQ("NewTable\\白色.bmp", spec.file);
    ASSERT_TRUE(DuiLib::ParseImageSpec(
        "file='a.png' source='0,20,20,40' corner='2,2,2,2' mask='#FF00FF' fade='128'", spec));
    EXPECT_EQ(spec.file, "a.png");
    EXPECT_TRUE(spec.hasSource);
    EXPECT_EQ(spec.source.top, 20);
    EXPECT_EQ(spec.corner.right, 2);
    EXPECT_EQ(spec.mask, 0xFFFF00FFu);
    EXPECT_EQ(spec.fade, 128);
    // Refused in turn for a fade above 255, an unknown attribute, a negative corner and an
    // unclosed quote.
    for (const char* bad : {"file='a.png' fade='300'", "file='a.png' size='1,1'",
                            "file='a.png' corner='-1,0,0,0'", "file='a.png"})
        EXPECT_FALSE(DuiLib::ParseImageSpec(bad, spec)) << bad;
}

} // namespace
