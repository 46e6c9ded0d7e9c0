// The program's windows on a real desktop stacked as a user expects: a floating tool window lies
// above the window it belongs to, and under the dialogs shown over that window later.
#include "tools/desktop/desktop_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using desktop_testing::ChooseMenuCommand;
using desktop_testing::Market;
using platform::testing::DesktopSession;
using platform::testing::DesktopWindow;

// Where the window of the title lies in the X server's stacking, lowest first (-1: not shown).
int StackingPlace(const DesktopSession& desktop, const std::string& gbkTitle) {
    const std::vector<DesktopWindow> windows = desktop.Windows();
    for (size_t i = windows.size(); i-- > 0;)
        if (windows[i].title.rfind(gbkTitle, 0) == 0)
            return static_cast<int>(i);
    return -1;
}

class WindowStackingOwnProcess : public desktop_testing::DesktopTest {};

TEST_F(WindowStackingOwnProcess, TheDrawingToolBarLiesAboveTheMainWindowAndUnderADialogShownLater) {
    ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kStored));

    desktop.Keys("ctrl+x");
    ASSERT_TRUE(desktop.WaitForWindow("画线工具")) << lmr->Output();
    const auto above = [&](const char* upper, const std::string& lower) {
        const int u = StackingPlace(desktop, upper), l = StackingPlace(desktop, lower);
        return u >= 0 && l >= 0 && u > l;
    };
    EXPECT_TRUE(desktop.WaitUntil([&] { return above("画线工具", main.title); }));

    ASSERT_TRUE(ChooseMenuCommand(desktop, main, POINT{311, 15}, POINT{340, 151})); // 预警 > 价格预警
    const auto dialog = desktop.WaitForWindow("设置预警");
    ASSERT_TRUE(dialog) << lmr->Output();
    EXPECT_TRUE(desktop.WaitUntil([&] { return above("设置预警", "画线工具"); }))
        << "the dialog lies over the tool bar";
    desktop.Click(POINT{dialog->rect.left + 254, dialog->rect.top + 191}); // 取消
    ASSERT_TRUE(desktop.WaitForWindowGone("设置预警"));
    EXPECT_TRUE(desktop.WaitUntil([&] { return above("画线工具", main.title); }))
        << "the tool bar still lies over the main window";
}

} // namespace
