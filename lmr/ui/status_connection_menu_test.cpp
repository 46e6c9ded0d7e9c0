// The status bar's connection menu, chosen from with the keyboard, carried out for the active page
// frame.
#include "lmr/ui/uo_status_wnd.h"

#include "lmr/views/views_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/window/menu.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Each item becomes caption#id in menu order, so one comparison checks wording, order and command
// id together. Captions longer than 63 bytes are cut to fit the buffer.
std::vector<std::string> MenuItems(HMENU menu) {
    std::vector<std::string> items;
    for (int pos = 0; pos < ::GetMenuItemCount(menu); ++pos) {
        char caption[64] = {};
        ::GetMenuString(menu, static_cast<UINT>(pos), caption, sizeof caption, MF_BYPOSITION);
        items.push_back(std::string(caption) + "#" + std::to_string(::GetMenuItemID(menu, pos)));
    }
    return items;
}

using MenuFrame = views_testing::ScriptedMenuFrame<MenuItems>;

class StatusConnectionMenuTest : public views_testing::FramedPageTest<MenuFrame> {
protected:
    void TearDown() override {
        FramedPageTest::TearDown();
        platform::BringStatesToRest();
    }
};

TEST_F(StatusConnectionMenuTest, TheSettingsAndReconnectItemsRunTheirFrameCommandsAndNoFrameShowsNothing) {
    // ShowConnectionMenu returns before it builds the menu when no page frame is active, even
    // though an owner is passed here. The script is set all the same, so a menu that did open
    // would have keys to answer it.
    SetLastActiveChildFrame(nullptr);
    frame->script = {VK_DOWN, VK_RETURN};
    CUOStatusWnd::ShowConnectionMenu(CPoint(40, 40), frame);
    EXPECT_TRUE(frame->shown.empty()) << "without an active page frame nothing is shown";

    SetLastActiveChildFrame(frame);
    // One Down reaches item 110, two reach item 200, and Escape chooses nothing. The expected
    // numbers are the frame commands ShowConnectionMenu sends itself, not the menu ids, because it
    // tracks the menu with TPM_RETURNCMD.
    const struct {
        std::deque<UINT> keys;
        std::vector<UINT> commands;
    } cases[] = {
        {{VK_DOWN, VK_RETURN}, {30022}}, {{VK_DOWN, VK_DOWN, VK_RETURN}, {30046}}, {{VK_ESCAPE}, {}}};
    for (const auto& c : cases) {
        // The frame's records are cleared so that each case is judged on its own menu.
        frame->shown.clear();
        frame->chosen.clear();
        frame->script = c.keys;
        CUOStatusWnd::ShowConnectionMenu(CPoint(40, 40), frame);
        platform::testing::RunUntilIdle();
        // No channel is set up here: only the commands over all channels are offered.
        EXPECT_EQ(frame->shown,
                  (std::vector<std::vector<std::string>>{{"通讯设置...#110", "全部重新连接...#200"}}));
        EXPECT_EQ(frame->chosen, c.commands) << c.keys.size();
    }
}

} // namespace
