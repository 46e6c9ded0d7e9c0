// The program on a real desktop: clicks and keys meant for its dialogs and pop-ups reach them, not
// the chart behind, whichever window the program last raised in its own order.
#include "tools/desktop/desktop_program.h"

#include <gtest/gtest.h>

namespace {

using desktop_testing::DesktopProgram;
using platform::testing::DesktopSession;

class DesktopProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!desktop.Ready())
            GTEST_SKIP() << desktop.Failure();
    }
    DesktopSession desktop;
};

class WindowInputOwnProcess : public DesktopProgramTest {};

// The start's message box is modal over the chart: its cross closes it.
TEST_F(WindowInputOwnProcess, TheStartsMessageBoxClosesWithItsCross) {
    DesktopProgram lmr(desktop, {.quietStart = false});
    ASSERT_TRUE(lmr.Started()) << lmr.Failure();
    ASSERT_TRUE(lmr.MainWindow()) << lmr.Output();
    const auto box = desktop.WaitForWindow("信息提示");
    ASSERT_TRUE(box) << lmr.Output();
    desktop.Click(desktop_testing::CaptionCrossOf(box->rect));
    EXPECT_TRUE(desktop.WaitForWindowGone("信息提示"));
}

// The formula manager the menu opens over the chart takes the clicks on its tabs and Escape.
TEST_F(WindowInputOwnProcess, ClicksAndEscapeReachTheModalDialogOverTheChart) {
    // Offline, from the local store: no notice or advert of the market takes the activation meanwhile.
    DesktopProgram lmr(desktop, {.arguments = {}, .demoMarket = false});
    ASSERT_TRUE(lmr.Started()) << lmr.Failure();
    ASSERT_TRUE(lmr.SettleStart());
    const auto main = lmr.MainWindow();

    // 公式 > 公式管理, with the mouse.
    desktop.Click(POINT{main->rect.left + 248, main->rect.top + 15});
    desktop.WaitUntil([&] {
        return desktop.WindowAt(POINT{main->rect.left + 273, main->rect.top + 38})->id != main->id;
    });
    desktop.Click(POINT{main->rect.left + 273, main->rect.top + 38});
    const auto dialog = desktop.WaitForWindow("公式管理");
    ASSERT_TRUE(dialog) << lmr.Output();
    const RECT& d = dialog->rect;
    const RECT tree{d.left + 20, d.top + 62, d.left + 290, d.top + 100};
    ASSERT_TRUE(desktop.WaitUntil([&] { return desktop.Picture(tree).Count(tree, RGB(255, 255, 255)) > 0; }))
        << "the tree is drawn";
    const auto before = desktop.Picture(tree);
    desktop.Click(POINT{d.left + 106, d.top + 45}); // the second tab
    EXPECT_TRUE(desktop.WaitUntil([&] { return desktop.Picture(tree).Differences(before, tree) > 0; }))
        << "the tree shows the second tab's formulas";
    desktop.Keys("Escape");
    EXPECT_TRUE(desktop.WaitForWindowGone("公式管理"));
}

} // namespace
