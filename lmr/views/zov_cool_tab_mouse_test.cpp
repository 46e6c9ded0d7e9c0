/*
 * Drives a tab bar with simulated clicks and keys and checks where the user's choice ends up. One
 * test follows the custom market item to its chooser, the other follows the layout button's menu
 * to the active frame. The fixture owns a plain parent window and one bar, which each test fills
 * through MakeBar.
 */
#include "lmr/views/zov_cool_tab.h"

#include "lmr/settings/public_data.h"
#include "lmr/views/command_noting_test_support.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/config_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::RunUntilIdle;
using platform::testing::TapKey;

class CoolTabChoicesTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        GetPublicData()->InitDefaults();
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 60, nullptr, nullptr));
    }
    void TearDown() override {
        // The bar goes first because it is a child of the owner window and would otherwise lose
        // its window before its object.
        bar.reset();
        owner.DestroyWindow();
        RunUntilIdle();
        WindowTest::TearDown();
    }
    CZovCoolTab* MakeBar(DWORD style, std::initializer_list<const char*> tabs) {
        bar.reset(CZovCoolTab::CreateCoolTab(&owner, style, ""));
        EXPECT_NE(bar, nullptr);
        bar->MoveWindow(0, 0, 600, 24, TRUE);
        for (const char* text : tabs) {
            TabInsertRecord record;
            // The current count as position appends each tab, so indexes follow the order of the
            // list.
            record.position = bar->GetItemCount();
            record.text = text;
            bar->InsertItem(record);
        }
        return bar.get();
    }
    // Paints the bar so that its items have their places, then clicks the leading item of the id; a
    // press right after another at the same place would be a double click, so each goes a little
    // further right.
    void ClickLeading(int id) {
        bar->Invalidate();
        bar->UpdateWindow();
        // The loop relies on GetLeadingItem giving null past the last item.
        for (int i = 0; ZovTCItem* item = bar->GetLeadingItem(i); ++i)
            if (item->id == id) {
                // The counter rises after use: the first click lands 4 from the item's left edge,
                // the second 12.
                Click(bar->m_hWnd, CPoint(item->rect.left + 4 + 8 * clicks++, item->rect.CenterPoint().y));
                return;
            }
        ADD_FAILURE() << "no leading item " << id;
    }

    CWnd owner;
    std::unique_ptr<CZovCoolTab> bar;
    int clicks = 0;
};

TEST_F(CoolTabChoicesTest, TheCustomMarketItemHandsTheChoiceOnWithTheTabThatWasCurrent) {
    MakeBar(CZovCoolTab::kStyleBottom, {"上海A股", "深圳A股", "中小板"});
    bar->AddMarketTabs(ZovTCItem::kIdCustomMarket, nullptr);
    // Tab 2 is the index the chooser must be given later.
    bar->SetCurSel(2);
    // Without a chooser the bar keeps its tab.
    ClickLeading(ZovTCItem::kIdCustomMarket);
    EXPECT_EQ(bar->GetCurSel(), 2);

    std::vector<std::string> asked;
    // The lambda holds the vector by reference, so the service is emptied again while the vector
    // still exists.
    ServiceHandle customMarketChooser = CustomMarketChooser.Fill([&asked](CZovCoolTab* from, int remembered) {
        asked.push_back(std::to_string(remembered) + " now " + std::to_string(from->GetCurSel()));
    });
    ClickLeading(ZovTCItem::kIdCustomMarket);
    customMarketChooser.Reset();
    // While the user chooses, no tab is current.
    EXPECT_EQ(asked, std::vector<std::string>{"2 now -1"});
}

TEST_F(CoolTabChoicesTest, TheLayoutButtonOffersTheDesignCommandsOfTheCurrentLayoutToTheFrame) {
    const ActiveCommandNotingFrame pages;
    ASSERT_TRUE(pages.Shown());
    CommandNotingFrame* frame = pages.frame();
    MakeBar(CZovCoolTab::kStyleTop | CZovCoolTab::kStyleLayoutButton, {"我的版面", "明细表"});
    ASSERT_NE(bar->GetSideButton(CZovCoolTab::kButtonLayout), nullptr);
    struct Case {
        int current;
        // The first down key marks the top entry, so the number of down keys picks the entry and
        // return confirms it.
        std::vector<UINT> keys;
        std::vector<UINT> commands;
    } cases[] = {
        {0, {VK_DOWN, VK_RETURN}, {40501}},
        {0, {VK_DOWN, VK_DOWN, VK_RETURN}, {40504}},
        {0, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, {40505}},
        // The separator is stepped over.
        {0, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, {40515}},
        {0, {VK_ESCAPE}, {}},
        // A system page is no layout of the user's: no menu opens.
        {1, {VK_DOWN, VK_RETURN}, {}},
        {-1, {VK_DOWN, VK_RETURN}, {}},
    };
    for (const Case& c : cases) {
        // The frame gathers commands across cases, so each case starts from an empty list.
        frame->commands.clear();
        bar->SetCurSel(c.current, TRUE);
        bar->SetFocus();
        // The keys are queued before the menu opens, because the SendMessage below does not return
        // until the menu is closed.
        for (UINT key : c.keys)
            TapKey(key);
        bar->SendMessage(WM_COMMAND, CZovCoolTab::kButtonLayout, 0);
        // Where no menu opens the keys are still waiting, and they must be used up before the next
        // case.
        RunUntilIdle();
        EXPECT_EQ(frame->commands, c.commands) << c.current << " " << c.keys.size();
    }
}

} // namespace
