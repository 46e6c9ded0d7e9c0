// The program on a real desktop: clicks and keys meant for its dialogs and pop-ups reach them, not
// the chart behind, whichever window the program last raised in its own order.
#include "tools/desktop/desktop_fixture.h"

#include <gtest/gtest.h>

namespace {

using desktop_testing::ChooseMenuCommand;
using desktop_testing::Market;
using platform::testing::DesktopPicture;
using platform::testing::DesktopWindow;

class WindowInputOwnProcess : public desktop_testing::DesktopTest {
protected:
    // Offline, from the local store (no notice or advert of the market takes the activation
    // meanwhile), 公式 > 公式管理 over the chart, up to its formula tree drawn.
    void OpenFormulaManager() {
        ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kNone));
        ASSERT_NO_FATAL_FAILURE(OpenFromMenu(POINT{248, 15}, POINT{273, 38}, "公式管理", manager));
        const RECT& d = manager.rect;
        tree = RECT{d.left + 20, d.top + 62, d.left + 290, d.top + 100};
        ASSERT_TRUE(desktop.WaitUntil([&] {
            return desktop.Picture(tree).Count(tree, RGB(255, 255, 255)) > 0;
        })) << "the tree is drawn";
    }

    DesktopWindow manager;
    // The formula manager's tree, on the screen.
    RECT tree{};
};

// The start's message box is modal over the chart: its cross closes it.
TEST_F(WindowInputOwnProcess, TheStartsMessageBoxClosesWithItsCross) {
    ASSERT_NO_FATAL_FAILURE(Start({.quietStart = false}));
    const auto box = desktop.WaitForWindow("信息提示");
    ASSERT_TRUE(box) << lmr->Output();
    desktop.Click(desktop_testing::CaptionCrossOf(box->rect));
    EXPECT_TRUE(desktop.WaitForWindowGone("信息提示"));
}

// The formula manager the menu opens over the chart takes the clicks on its tabs and Escape.
TEST_F(WindowInputOwnProcess, ClicksAndEscapeReachTheModalDialogOverTheChart) {
    ASSERT_NO_FATAL_FAILURE(OpenFormulaManager());
    const RECT& d = manager.rect;
    const auto before = desktop.Picture(tree);
    desktop.Click(POINT{d.left + 106, d.top + 45}); // the second tab
    EXPECT_TRUE(desktop.WaitUntil([&] { return desktop.Picture(tree).Differences(before, tree) > 0; }))
        << "the tree shows the second tab's formulas";
    desktop.Keys("Escape");
    EXPECT_TRUE(desktop.WaitForWindowGone("公式管理"));
}

// The formula manager's 查找 button opens the formula search, which closes with its own cross and
// leaves the manager up.
TEST_F(WindowInputOwnProcess, TheFormulaManagersFindButtonOpensTheFormulaSearch) {
    ASSERT_NO_FATAL_FAILURE(OpenFormulaManager());
    const RECT& d = manager.rect;
    desktop.Click(POINT{d.right - 57, d.top + 202}); // 查找, the first button beside the tree
    const auto search = desktop.WaitForWindow("公式查找");
    ASSERT_TRUE(search) << lmr->Output();
    desktop.Click(desktop_testing::CaptionCrossOf(search->rect));
    EXPECT_TRUE(desktop.WaitForWindowGone("公式查找"));
    EXPECT_TRUE(desktop.WaitForWindow("公式管理"));
}

// 系统 > 系统设置 over the chart: the check boxes, edits and drop-down lists of a page take the
// clicks and keys meant for them, though each lies inside a group box drawn over it; 确定 keeps
// what was set.
TEST_F(WindowInputOwnProcess, ThePagesControlsInsideGroupBoxesTakeClicksAndKeys) {
    ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kNone));
    DesktopWindow sheet;
    ASSERT_NO_FATAL_FAILURE(OpenFromMenu(POINT{55, 15}, POINT{92, 184}, "系统设置", sheet));
    const RECT& d = sheet.rect;
    const RECT page{d.left + 15, d.top + 60, d.right - 15, d.bottom - 60};
    const DesktopPicture colours = desktop.Picture(page);
    desktop.Click(POINT{d.left + 178, d.top + 45}); // the tab 基本参数设置
    ASSERT_TRUE(desktop.WaitUntil([&] { return desktop.Picture(page).Differences(colours, page) > 1000; }));

    // 行情定时播报, by its text; the box beside it gets its tick.
    const RECT box{d.left + 257, d.top + 155, d.left + 271, d.top + 169};
    const DesktopPicture unticked = desktop.Picture(box);
    desktop.Click(POINT{d.left + 300, d.top + 162});
    EXPECT_TRUE(desktop.WaitUntil([&] { return desktop.Picture(box).Differences(unticked, box) > 4; }))
        << "行情定时播报 is ticked";

    // 文本显示最大行数 takes the keys once clicked: its "10" becomes "7", shown before the list is
    // clicked, so that on a loaded machine the click does not come while the keys are still handled.
    const RECT edit{d.left + 385, d.top + 86, d.left + 445, d.top + 98}; // round the point clicked
    const DesktopPicture ten = desktop.Picture(edit);
    desktop.Click(POINT{d.left + 415, d.top + 92});
    for (const char* key : {"End", "BackSpace", "BackSpace"})
        desktop.Keys(key);
    desktop.Type("7");
    EXPECT_TRUE(desktop.WaitUntil([&] { return desktop.Picture(edit).Differences(ten, edit) > 4; }))
        << "the edit shows the 7";

    // The list of 声音提醒 drops down under it.
    const POINT list{d.left + 430, d.top + 245};
    desktop.Click(list);
    EXPECT_TRUE(desktop.WaitUntil([&] {
        const auto under = desktop.WindowAt(POINT{list.x, list.y + 30});
        return under && !under->managed;
    })) << "the list of 声音提醒 is open";
    desktop.Keys("Escape");

    desktop.Click(POINT{d.left + 358, d.top + 410}); // 确定
    ASSERT_TRUE(desktop.WaitForWindowGone("系统设置"));
    const std::string settings = lmr->ReadProgramFile("Setting/BasicParamSet.cfg");
    EXPECT_NE(settings.find("行情定时播报-4059=8;4059;2;1"), std::string::npos) << settings;
    EXPECT_NE(settings.find("TIP提示文本显示最大行数-4052=8;4052;2;7"), std::string::npos) << settings;
}

// 预警 > 价格预警 over the chart: the dialog follows its caption where the user drags it and
// leaves nothing of itself behind; its fields take clicks and keys, 确定 checks them and 取消 closes.
TEST_F(WindowInputOwnProcess, ThePriceAlarmDialogMovesWithItsCaptionAndTakesItsFields) {
    ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kStored));
    const DesktopPicture behind = desktop.Picture();
    ASSERT_TRUE(ChooseMenuCommand(desktop, main, POINT{311, 15}, POINT{340, 151}));
    ASSERT_TRUE(desktop.WaitForWindow("设置预警")) << lmr->Output();
    // A loaded machine frames, places and paints the dialog a while after it shows: its place is read
    // once it has the keyboard, its caption's colour once the caption covers what was behind it.
    ASSERT_TRUE(desktop.WaitForKeyboard("设置预警"));
    auto dialog = desktop.WaitForWindow("设置预警");
    ASSERT_TRUE(dialog);
    const RECT before = dialog->rect;
    const POINT grip{before.left + 100, before.top + 10};
    ASSERT_TRUE(desktop.WaitUntil([&] { return desktop.Pixel(grip) != behind.Pixel(grip); }))
        << "the dialog's caption is painted";
    const COLORREF caption = desktop.Pixel(grip);

    constexpr POINT kMove{500, 300};
    desktop.Drag(grip, POINT{grip.x + kMove.x, grip.y + kMove.y}, 20);
    EXPECT_TRUE(desktop.WaitUntil([&] {
        dialog = desktop.FindWindow("设置预警");
        return dialog && dialog->rect.left == before.left + kMove.x &&
               dialog->rect.top == before.top + kMove.y;
    })) << "the dialog is where it was dragged";
    ASSERT_TRUE(dialog);
    const RECT& d = dialog->rect;
    const RECT oldCaption{before.left, before.top, before.right, before.top + 18};
    EXPECT_TRUE(desktop.WaitUntil([&] {
        return desktop.Picture(oldCaption).Count(oldCaption, caption) == 0;
    })) << "nothing of the dialog is left where it was";

    // A letter in 下破价 is refused when 确定 checks the fields.
    desktop.Click(POINT{d.left + 157, d.top + 105});
    desktop.Keys("End");
    desktop.Type("x");
    desktop.Click(POINT{d.left + 190, d.top + 191}); // 确定
    ASSERT_TRUE(desktop.WaitForWindow("提示")) << "下破价输入不合法!";
    ASSERT_TRUE(desktop.WaitForKeyboard("提示"));
    desktop.Keys("Return");
    ASSERT_TRUE(desktop.WaitForWindowGone("提示"));
    desktop.Click(POINT{d.left + 254, d.top + 191}); // 取消
    EXPECT_TRUE(desktop.WaitForWindowGone("设置预警"));
}

// The refusal of a bad price, raised by a click on 确定 or by Return in the field, closes with
// Return, and the keyboard is the dialog's again: the next Return checks the fields once more.
TEST_F(WindowInputOwnProcess, AfterTheRefusalOfABadPriceReturnReachesThePriceAlarmDialogAgain) {
    ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kStored));
    ASSERT_TRUE(ChooseMenuCommand(desktop, main, POINT{311, 15}, POINT{340, 151}));
    ASSERT_TRUE(desktop.WaitForWindow("设置预警")) << lmr->Output();
    // Input sent before the manager gives the new dialog the keyboard goes elsewhere. The dialog's
    // place is read once it has the keyboard: a loaded manager may frame and place it after it shows.
    ASSERT_TRUE(desktop.WaitForKeyboard("设置预警"));
    const auto dialog = desktop.WaitForWindow("设置预警");
    ASSERT_TRUE(dialog);
    const RECT& d = dialog->rect;
    desktop.Click(POINT{d.left + 157, d.top + 105}); // 下破价
    desktop.Keys("End");
    desktop.Type("x");
    for (const bool byClick : {true, false}) {
        if (byClick)
            desktop.Click(POINT{d.left + 190, d.top + 191}); // 确定
        else
            desktop.Keys("Return");
        ASSERT_TRUE(desktop.WaitForWindow("提示")) << (byClick ? "确定" : "Return") << " refuses the price";
        ASSERT_TRUE(desktop.WaitForKeyboard("提示"));
        desktop.Keys("Return");
        ASSERT_TRUE(desktop.WaitForWindowGone("提示")) << "Return closes the refusal";
        ASSERT_TRUE(desktop.WaitForKeyboard("设置预警")) << "the keyboard is the dialog's again";
        desktop.Keys("Return");
        ASSERT_TRUE(desktop.WaitForKeyboard("提示")) << "Return reaches the dialog again";
        desktop.Keys("Return");
        ASSERT_TRUE(desktop.WaitForWindowGone("提示"));
        ASSERT_TRUE(desktop.WaitForKeyboard("设置预警"));
    }
    desktop.Keys("Escape");
    EXPECT_TRUE(desktop.WaitForWindowGone("设置预警"));
}

} // namespace
