// A layout opened from its page tab, as a user meets it in the running program offline over the demo
// market's store: the shipped split layout opens in a page frame of its own, on the instrument the
// chart showed before it.
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/grid/tree_quote_control.h"
#include "lmr/info/web/tab_manager_wnd.h"
#include "lmr/runners/demo_start_page_test_support.h"
#include "lmr/ui/vivid_tree.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/zov_cool_tab.h"
#include "lmr/views/zov_tc_item.h"

#include "common/config/ini_file.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

namespace {

using frame_testing::RunProgramUntil;

// Used as a tab's key and caption in the first test, and as both key and value of the group's
// entry in the second.
constexpr char kSplitLayout[] = "拆分演示";

// Each test gets a freshly started program whose page tabs are the fixture's own object, so a test
// can drive the bar directly and read back what the program did with it.
class TabLayoutRoadTest : public frame_testing::ProgramRoadTest {
protected:
    void SetUp() override {
        ProgramRoadTest::SetUp();
        frame_testing::PrepareDemoStart("技术分析");
        // Filled before Start, so the program already finds these tabs and the tree factory while
        // it builds its start page.
        services.Fill(PageTabs, tabs);
        // As the program installs it: the split layout's comprehensive page has a quote tree.
        services.Fill(TreeQuoteControlFactory, MakeVividTree);
        ASSERT_NO_FATAL_FAILURE(Start());
        // The tests dereference ShownStock() without a check; this wait is what makes that valid.
        ASSERT_TRUE(RunProgramUntil([] { return runners_testing::ShownStock() != nullptr; }))
            << "the start page's chart";
    }
    void TearDown() override {
        Stop();
        ProgramRoadTest::TearDown();
    }
    static CUOChildFrame* Frame() { return dynamic_cast<CUOChildFrame*>(GetActiveChildFrame()); }
    // The pages of the frame that show the instrument.
    static int PagesOn(CUOChildFrame* frame, const CodeInfo& code) {
        // The enumeration callback is a plain function pointer and cannot capture, so the code
        // sought and the count travel through its LPARAM.
        struct Search {
            const CodeInfo* code;
            int found;
        } search{&code, 0};
        ::EnumChildWindows(
            frame->m_hWnd,
            [](HWND window, LPARAM context) -> BOOL {
                auto* search = reinterpret_cast<Search*>(context);
                // Child windows at every depth come through here; one that is no cut page, or has
                // no permanent window object, gives null and counts as nothing.
                auto* page = dynamic_cast<CViewCutPage*>(CWnd::FromHandlePermanent(window));
                const StockUserInfo* stock = page != nullptr ? page->GetCurrentStock(0) : nullptr;
                // The comparison adds 0 or 1, and the null test comes first so that an empty page
                // is not dereferenced.
                search->found += stock != nullptr && IsSameCode(&stock->code, search->code);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    // The user picks the tab: the bar's notice of a plain activation.
    int ChooseTab(int index) {
        TabNotifyInfo notice{kTabNotifySelect, tabs.GetCoolTab()};
        return tabs.OnChangeActiveTab(static_cast<WPARAM>(index), notice);
    }

    // Declared before the service set and so destroyed after it: the tabs outlive the set that was
    // filled with them.
    CTabManagerWnd tabs;
    ServiceSet services;
};

TEST_F(TabLayoutRoadTest, ALayoutOpenedFromItsTabStartsOnTheInstrumentShownBeforeIt) {
    CUOChildFrame* chart = Frame();
    // A copy of the code, not the pointer, so it still holds the starting instrument once the
    // chart moves on.
    const CodeInfo first = runners_testing::ShownStock()->code;
    // The key press names no window, so the page must have the focus first.
    chart->GetCurrentPage()->SetFocus();
    platform::testing::PressKey(VK_NEXT);
    ASSERT_TRUE(RunProgramUntil([&] { return !IsSameCode(&runners_testing::ShownStock()->code, &first); }))
        << "Page Down moves the chart on";
    // This differs from the instrument the program started on, so a layout that merely opened on
    // the starting one would fail the last check.
    const CodeInfo shown = runners_testing::ShownStock()->code;
    ASSERT_NE(tabs.GetCoolTab(), nullptr) << "the main window has its page tabs";
    tabs.AddTab(kSplitLayout, kSplitLayout, nullptr, CTabManagerWnd::kKeepTabFlag, 0);
    // The added tab is taken to be the last: with three tabs its index is 2, and with none the -1
    // stops at the next assertion.
    const int tab = tabs.TabCount() - 1;
    ASSERT_GE(tab, 0);
    EXPECT_EQ(ChooseTab(tab), 0) << "a layout without its frame yet is opened, not activated";
    CUOChildFrame* opened = Frame();
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, chart) << "the layout has a page frame of its own";
    CString text, key;
    HWND tabFrame = nullptr;
    ASSERT_TRUE(tabs.GetTab(tab, &text, &key, &tabFrame));
    EXPECT_EQ(tabFrame, opened->m_hWnd) << "the tab keeps the frame";
    EXPECT_TRUE(RunProgramUntil([&] { return PagesOn(opened, shown) > 0; }))
        << "the layout's linked pages follow the chart's instrument";
}

TEST_F(TabLayoutRoadTest, AGroupChosenFromTheGroupMenuOpensItsFirstLayoutOnTheInstrumentShownBeforeIt) {
    CUOChildFrame* chart = Frame();
    const CodeInfo first = runners_testing::ShownStock()->code;
    chart->GetCurrentPage()->SetFocus();
    platform::testing::PressKey(VK_NEXT);
    ASSERT_TRUE(RunProgramUntil([&] { return !IsSameCode(&runners_testing::ShownStock()->code, &first); }));
    const CodeInfo shown = runners_testing::ShownStock()->code;
    ASSERT_NE(tabs.GetCoolTab(), nullptr);
    // The group has to be in the file before the menu is asked for, with the layout as its single
    // entry here.
    WriteIniString("演示组", kSplitLayout, kSplitLayout, CTabManagerWnd::GroupFile());
    platform::testing::ModalAnswers answers;
    // Queued ahead of the notice because the menu is modal; the answer 1 stands for the user's
    // choice of the group.
    answers.Return(platform::ModalKind::Menu, 1);
    tabs.GetCoolTab()->NotifyOwner(kTabNotifyRightClickOutside,
                                   static_cast<WPARAM>(kTabNotifyRightClickOutside));
    // The old chart frame is only compared by address here, never dereferenced, since choosing a
    // group closes it.
    ASSERT_TRUE(RunProgramUntil([&] { return Frame() != nullptr && Frame() != chart; }))
        << "the group's layout opens in a frame of its own";
    EXPECT_EQ(CTabManagerWnd::CurrentGroup(), CString("演示组"));
    EXPECT_TRUE(RunProgramUntil([&] { return PagesOn(Frame(), shown) > 0; }))
        << "the group's first layout starts on the instrument the closed chart showed";
}

} // namespace
