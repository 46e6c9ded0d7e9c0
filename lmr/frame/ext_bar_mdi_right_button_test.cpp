// The main window's caption buttons: sized by the skin's close picture, laid out in their order,
// painted from the skin's pictures with the plain buttons where one is missing, and acting on the
// main window.
#include "lmr/frame/ext_bar_mdi_right_button.h"
#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/non_client.h"
#include "platform/window/paint_dc.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace main_frame_testing;

namespace {

using Buttons = CExtBarMdiRightButton;

class CaptionButtonsTest : public MainFrameTest {};

TEST_F(CaptionButtonsTest, TheSizeFollowsTheClosePictureOrTheMetricsLessTwo) {
    const struct {
        int pictureWidth; // 0: no picture
        int pictureHeight;
        bool small;
        CSize expected;
    } cases[] = {
        {0, 0, false, CSize(16, 16)}, // the caption metrics 18 x 18
        {0, 0, true, CSize(16, 16)},  // small: max(15 + 1, 18)
        {26, 24, false, CSize(24, 22)},
        {10, 30, false, CSize(16, 28)}, // each way on its own
    };
    for (const auto& c : cases) {
        const auto picture = platform::NativePath(std::string(GetAppPath()) + "Face\\2\\images\\关闭2.bmp");
        std::filesystem::remove(picture);
        if (c.pictureWidth > 0)
            WriteSolidBitmap(picture, c.pictureWidth, c.pictureHeight, RGB(1, 1, 1));
        const Buttons::ButtonsInfo info = Buttons::MakeInfo(nullptr, Buttons::kCloseShown, c.small);
        EXPECT_EQ(CSize(info.cx, info.cy), c.expected) << c.pictureWidth;
        EXPECT_TRUE(info.close.IsRectEmpty());
        EXPECT_TRUE(info.flags & Buttons::kFilled);
    }
}

TEST_F(CaptionButtonsTest, TheShownButtonsLieInTheirOrder) {
    Buttons::ButtonsInfo info = Buttons::MakeInfo(
        nullptr, Buttons::kHelpShown | Buttons::kMinimizeRestoreShown | Buttons::kCloseShown, false);
    Buttons::Layout(info, CRect(100, 0, 200, 30), true);
    EXPECT_EQ(info.help, CRect(102, 7, 118, 23));
    EXPECT_EQ(info.minimize.left, 120);
    EXPECT_EQ(info.restore.left, 138);
    EXPECT_EQ(info.close.left, 156);
    EXPECT_TRUE(info.maximize.IsRectEmpty()) << "maximise only without minimise and restore";
    EXPECT_EQ(Buttons::Extent(info, true), 2 + 4 * 18);
    Buttons::Layout(info, CRect(0, 100, 30, 300), false);
    EXPECT_EQ(info.help, CRect(7, 102, 23, 118));
    EXPECT_EQ(info.minimize.top, 120);
    Buttons::Layout(info, CRect(), true);
    EXPECT_TRUE(info.close.IsRectEmpty()) << "an empty area leaves them empty";
}

TEST_F(CaptionButtonsTest, AMissingPictureFallsBackToThePlainButtonOnly) {
    WriteProgramBitmap("Face\\2\\images\\关闭白.bmp", 16, 16, RGB(200, 30, 30));
    WriteProgramBitmap("Face\\2\\images\\缩小白.bmp", 16, 16, RGB(30, 30, 200));
    WriteProgramBitmap("Face\\2\\images\\最大化白.bmp", 16, 16, RGB(30, 200, 30));
    Buttons::ButtonsInfo info =
        Buttons::MakeInfo(nullptr, Buttons::kMinimizeRestoreShown | Buttons::kCloseShown, false);
    Buttons::Layout(info, CRect(0, 0, 80, 20), true);
    CWindowDC dc(main);
    dc.FillSolidRect(0, 0, 80, 20, RGB(255, 255, 255));
    main->ShowWindow(SW_RESTORE);
    Buttons::Paint(&dc, info, CPoint(-1, -1), false, false);
    EXPECT_EQ(dc.GetPixel(info.close.left + 8, info.close.top + 8), RGB(200, 30, 30));
    EXPECT_EQ(dc.GetPixel(info.restore.left + 1, info.restore.top + 1), RGB(30, 200, 30))
        << "a restored main window's restore button shows the maximise picture";
    int inked = 0;
    for (int x = info.minimize.left; x < info.minimize.right; ++x)
        for (int y = info.minimize.top; y < info.minimize.bottom; ++y)
            inked += dc.GetPixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
    EXPECT_GT(inked, 20) << "without its picture the minimise button is the plain one";
    main->ShowWindow(SW_SHOWMAXIMIZED);
    Buttons::Paint(&dc, info, CPoint(-1, -1), false, false);
    EXPECT_EQ(dc.GetPixel(info.restore.left + 1, info.restore.top + 1), RGB(30, 30, 200));
}

TEST_F(CaptionButtonsTest, TheRestoreButtonTogglesAndTheOthersAreSystemCommands) {
    Buttons::ButtonsInfo info =
        Buttons::MakeInfo(nullptr, Buttons::kMinimizeRestoreShown | Buttons::kCloseShown, false);
    Buttons::Layout(info, CRect(0, 0, 80, 20), true);
    EXPECT_EQ(Buttons::HitButton(info, info.minimize.CenterPoint()), static_cast<UINT>(SC_MINIMIZE));
    EXPECT_EQ(Buttons::HitButton(info, info.close.CenterPoint()), static_cast<UINT>(SC_CLOSE));
    EXPECT_EQ(Buttons::HitButton(info, CPoint(79, 19)), 0u);
    main->ShowWindow(SW_SHOWMAXIMIZED);
    EXPECT_TRUE(Buttons::Click(info, info.restore.CenterPoint()));
    EXPECT_FALSE(main->IsZoomed());
    EXPECT_TRUE(Buttons::Click(info, info.restore.CenterPoint()));
    EXPECT_TRUE(main->IsZoomed());
    EXPECT_TRUE(Buttons::Click(info, info.minimize.CenterPoint()));
    EXPECT_TRUE(main->IsIconic());
    EXPECT_FALSE(Buttons::Click(info, CPoint(79, 19)));
}

TEST_F(CaptionButtonsTest, TheBarsButtonsActOnARealClick) {
    CExtMenuControlBar* bar = main->GetMenuControlBar();
    ASSERT_NE(bar, nullptr);
    main->ShowWindow(SW_SHOWMAXIMIZED);
    RunUntilIdle();
    const CRect restore = bar->GetCaptionButtons().restore;
    ASSERT_FALSE(restore.IsRectEmpty());
    Click(bar->m_hWnd, restore.CenterPoint());
    EXPECT_FALSE(main->IsZoomed());
}

} // namespace
