/*
 * Checks button rows from spec to click: layout, hit testing, the shared picture cache and refused
 * specs. The fixture switches to a test program folder before each test, and the tests write their
 * small pictures there. DrawRow matters beyond the width it returns, because drawing is what gives
 * the buttons the rectangles that clicks are tested against.
 */
#include "lmr/chart/tables/draw_bit_but.h"

#include "lmr/chart/framework/cut_pane_test_support.h"

#include "common/config/user_path.h"
#include "platform/base/program_folder.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_test_canvas.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Keeps the ids of clicked buttons, so a test can tell which button took a click and whether a
// click got through at all.
class CommandRecordingView : public RecordingUOView {
public:
    int OnViewCommand(int code, void* record) override {
        if (code == kNoticeBitmapButton && record != nullptr)
            commands.push_back(static_cast<ObjectBitButtom*>(record)->id);
        return 1;
    }
    std::vector<int> commands;
};

std::string PictureBytes(int width, int height) {
    platform::ArgbImage image(width, height, 0xFF102030);
    std::string bytes;
    platform::EncodeBmp(image, bytes);
    return bytes;
}

} // namespace

class ButtonRowTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestProgramFolder(); }
    int DrawRow(CDrawBitBut& row, const RECT& rect) {
        platform::testing::Canvas canvas(400, 60, RGB(0, 0, 0));
        CDC dc;
        dc.Attach(canvas.dc);
        const int width = row.Draw(&dc, rect);
        // The canvas supplied this context, so the wrapper gives it back before going out of
        // scope.
        dc.Detach();
        return width;
    }
};

TEST_F(ButtonRowTest, ButtonsLineUpFromTheRightAndHiddenOnesLeaveNoGap) {
    pane_testing::WriteButtonPicture("W16.bmp", 16, 10);
    pane_testing::WriteButtonPicture("W20.bmp", 20, 10);
    pane_testing::WriteButtonPicture("W18.bmp", 18, 10);
    CDrawBitBut row;
    ASSERT_NE(nullptr, row.AddButton("W16.bmp,0,50,,,first", 0));
    ASSERT_NE(nullptr, row.AddButton("W20.bmp,0,51,,,", 0));
    ASSERT_NE(nullptr, row.AddButton("W18.bmp,0,52,,,", 0));
    // The pictures take 18 + 20 + 16 = 54 pixels and the margin adds 2. From the right edge at
    // 300, the left edges fall at 282, 262 and 246.
    EXPECT_EQ(56, DrawRow(row, RECT{0, 5, 300, 40}));
    const int lefts[] = {246, 262, 282};
    const int rights[] = {262, 282, 300};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lefts[i], row.GetButton(i)->rect.left) << i;
        EXPECT_EQ(rights[i], row.GetButton(i)->rect.right) << i;
    }
    // With the middle button hidden the width is 16 + 18 + 2 = 36, and the first button moves to
    // 266 up to 282. The click at 270 also lies in the hidden button's old rectangle, yet must
    // reach id 50.
    row.SetButtonFlags(51, TRUE, ObjectBitButtom::kHidden);
    EXPECT_EQ(36, DrawRow(row, RECT{0, 5, 300, 40}));
    EXPECT_EQ(266, row.GetButton(0)->rect.left);
    CommandRecordingView view;
    EXPECT_EQ(1, row.OnLButtonDown(270, 8, &view));
    EXPECT_EQ(std::vector<int>{50}, view.commands);
}

// A new button's rectangle is all zero and holds no point, not even (0, 0).
TEST_F(ButtonRowTest, AButtonNeverDrawnCannotBeHit) {
    pane_testing::WriteButtonPicture("Never.bmp", 16, 16);
    CDrawBitBut row;
    ASSERT_NE(nullptr, row.AddButton("Never.bmp,0,60,,,", 0));
    CommandRecordingView view;
    for (const POINT point : {POINT{0, 0}, POINT{8, 8}})
        EXPECT_EQ(0, row.OnLButtonDown(point.x, point.y, &view));
    EXPECT_TRUE(view.commands.empty());
}

TEST_F(ButtonRowTest, OnePictureReadOnceAndAFailedOneTriedAgain) {
    pane_testing::WriteButtonPicture("Shared.bmp", 16, 16);
    CDrawBitBut row;
    ObjectBitButtom* first = row.AddButton("Shared.bmp,0,1,,,", 0);
    ASSERT_NE(nullptr, first);
    // With the file gone, the second button can get its picture only from the cache.
    std::filesystem::remove(platform::testing::InProgramFolder("ObjectButtomDir/Shared.bmp"));
    ObjectBitButtom* second = row.AddButton("Shared.bmp,0,2,,,", 0);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(first->image, second->image);

    // The failed attempt leaves an empty bitmap under this name; once the file exists, the same
    // spec has to succeed.
    EXPECT_EQ(nullptr, row.AddButton("Late.bmp,0,3,,,", 0));
    pane_testing::WriteButtonPicture("Late.bmp", 16, 16);
    EXPECT_NE(nullptr, row.AddButton("Late.bmp,0,3,,,", 0));
}

TEST_F(ButtonRowTest, APictureIsReadAgainFromTheFolderTheProgramMovedTo) {
    pane_testing::WriteButtonPicture("Moving.bmp", 16, 10);
    // Same name but another width, so the drawn width tells which folder the picture came from.
    platform::testing::WriteTestFile("moved\\ObjectButtomDir\\Moving.bmp", PictureBytes(20, 10));
    CDrawBitBut before;
    ASSERT_NE(nullptr, before.AddButton("Moving.bmp,0,1,,,", 0));
    DrawRow(before, RECT{0, 5, 300, 40});
    EXPECT_EQ(16, before.GetButton(0)->rect.right - before.GetButton(0)->rect.left);
    const CString app = GetAppPath();
    // The folder override, the cached user paths and the application path are all switched before
    // the second row is built, as the picture folder is looked up while the spec is parsed.
    platform::SetProgramFolderOverride(platform::testing::InProgramFolder("moved/"));
    ResetUserPathCaches();
    SetAppPath(app + "moved\\");
    CDrawBitBut after;
    ASSERT_NE(nullptr, after.AddButton("Moving.bmp,0,1,,,", 0));
    DrawRow(after, RECT{0, 5, 300, 40});
    EXPECT_EQ(20, after.GetButton(0)->rect.right - after.GetButton(0)->rect.left);
    // Puts the usual test folder back for the tests that follow.
    platform::SetProgramFolderOverride(platform::testing::TestProgramFolder());
    UseTestProgramFolder();
}

TEST_F(ButtonRowTest, BadPicturesAndNamesGiveNoButton) {
    std::string notBitmap = PictureBytes(8, 8);
    // Spoils the "BM" signature that a bitmap file starts with.
    notBitmap[0] = 'X';
    std::string lyingSize = PictureBytes(8, 8);
    const int32_t huge = 100000;
    // Byte 18 of a bitmap file holds the width, so this header claims far more pixels than the
    // file has.
    std::memcpy(&lyingSize[18], &huge, 4);
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"Short.bmp", std::string("BM\x10\x00", 4)}, {"Foreign.bmp", notBitmap}, {"Lying.bmp", lyingSize}};
    for (const auto& file : files)
        platform::testing::WriteTestFile(std::string("ObjectButtomDir\\") + file.name, file.bytes);
    // This picture is valid, so the specs naming it are refused for their form: one has just two
    // fields, the others step out of the picture folder.
    platform::testing::WriteTestFile("Outside.bmp", PictureBytes(8, 8));
    CDrawBitBut row;
    for (const char* spec : {"Short.bmp,0,1,,,", "Foreign.bmp,0,1,,,", "Lying.bmp,0,1,,,", "Outside.bmp,0",
                             "..\\Outside.bmp,0,1,,,", "../Outside.bmp,0,1,,,", "C:\\Outside.bmp,0,1,,,",
                             "\\Outside.bmp,0,1,,,"})
        EXPECT_EQ(nullptr, row.AddButton(spec, 0)) << spec;
    // A refused spec must not leave a half-built button in the row.
    EXPECT_EQ(0, row.GetCount());
}
