/*
 * Exercises the tab manager on a main window's MDI client: attaching, the bar's style and strip,
 * the border, the tab groups and the refresh that matches tabs to frames. Options, groups and the
 * stored group name are written before Attach, which acts on them when it makes the bar and its
 * first tabs. The tests call Refresh themselves where they need its result at once, since a change
 * otherwise waits for the timer. Tab lists are compared as "text:key", with a star on a tab that
 * has a frame.
 */
#include "lmr/info/web/tab_manager_wnd.h"

#include "lmr/info/web/tab_manager_test_support.h"

#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/zov_cool_tab.h"
#include "lmr/views/zov_tc_item.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/paint_dc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace main_frame_testing;

using TabManagerTest = tab_manager_testing::TabManagerTestBase;

TEST_F(TabManagerTest, AttachingNeedsAnMdiFrameAndHappensOnce) {
    EXPECT_FALSE(manager.Attach(nullptr, nullptr, TRUE));
    ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));
    EXPECT_FALSE(manager.Attach(main, nullptr, TRUE));
    // The manager makes no second window for the pages: it takes the client's own handle, so both
    // members hold the same HWND.
    EXPECT_EQ(manager.m_hWnd, main->m_hWndMDIClient);
    ASSERT_NE(manager.GetCoolTab(), nullptr);
    EXPECT_TRUE(manager.IsRefreshPending());
    EXPECT_TRUE(manager.Detach());
    // Only the first Detach finds something to undo. The next one returns FALSE, and the bar is
    // gone by then.
    EXPECT_FALSE(manager.Detach());
    EXPECT_EQ(manager.GetCoolTab(), nullptr);
    // Without a tab control and without a new layout, the frame is only laid out again.
    EXPECT_TRUE(manager.Attach(main, nullptr, FALSE));
    // The same manager can be attached again after a Detach. With relayout FALSE, Attach succeeds
    // but makes no bar.
    EXPECT_EQ(manager.GetCoolTab(), nullptr);
}

TEST_F(TabManagerTest, TheTabOptionsGiveTheBarsStyleAndItsStrip) {
    struct Case {
        const char* flags;
        const char* placement;
        DWORD style;
    };
    // The placement picks the side: 0 top, 1 bottom, 2 left, 3 right. With flags "0" the style
    // gains the close button; with "256" it carries that value, 0x100, and no close button.
    const Case cases[] = {
        {"0", "0", CZovCoolTab::kStyleTop | CZovCoolTab::kStyleCloseButton},
        {"0", "1", CZovCoolTab::kStyleBottom | CZovCoolTab::kStyleCloseButton},
        {"0", "2", CZovCoolTab::kStyleLeft | CZovCoolTab::kStyleCloseButton},
        {"256", "3", CZovCoolTab::kStyleRight | 0x100},
    };
    for (const Case& c : cases) {
        WriteIniString("Tab设置", "页面页签管理项", c.flags, Settings("AdvanceFile.cfg"));
        WriteIniString("Tab设置", "页面页签管理排列", c.placement, Settings("AdvanceFile.cfg"));
        EXPECT_EQ(CTabManagerWnd::ReadBarStyle(), c.style) << c.placement;
    }
    CRect before;
    ::GetWindowRect(main->m_hWndMDIClient, &before);
    // The loop leaves its last case in the file, so this bar stands on the right. The pages give
    // up 24 pixels of width and the bar begins exactly where they now end; that is why the client
    // was measured before attaching.
    ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));
    CRect pages;
    ::GetWindowRect(main->m_hWndMDIClient, &pages);
    CRect bar;
    manager.GetCoolTab()->GetWindowRect(&bar);
    EXPECT_EQ(pages.Width(), before.Width() - CTabManagerWnd::kSideStripWidth);
    EXPECT_EQ(bar.left, pages.right);
    EXPECT_EQ(bar.Width(), CTabManagerWnd::kSideStripWidth);
    EXPECT_EQ(bar.Height(), pages.Height());
}

TEST_F(TabManagerTest, TheFormulaTreeItemLeadsABarAlongTheTopOrTheLeftWhenTheOptionAsksForIt) {
    struct Case {
        const char* shown;
        const char* placement;
        bool leads;
    };
    const Case cases[] = {
        {"1", "0", true}, {"1", "2", true}, {"1", "1", false}, {"1", "3", false}, {"0", "0", false},
    };
    for (const Case& c : cases) {
        WriteIniString("Tab设置", "是否显示公式树项", c.shown, Settings("AdvanceFile.cfg"));
        WriteIniString("Tab设置", "页面页签管理排列", c.placement, Settings("AdvanceFile.cfg"));
        // Each case needs a bar of its own, made after the options are written. The Detach at the
        // end of the loop matters because a second Attach on an attached manager returns FALSE.
        ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));
        const ZovTCItem* lead = manager.GetCoolTab()->GetLeadingItem(0);
        // A bar may have no leading item, so the pointer is tested before its id and text are
        // read.
        EXPECT_EQ(lead != nullptr && lead->id == ZovTCItem::kIdLeftToggle && lead->text == "左", c.leads)
            << c.shown << " at " << c.placement;
        manager.Detach();
    }
}

TEST_F(TabManagerTest, ThePagesGetATwoLineBorder) {
    // The settings' colours as a fresh program folder has them.
    GetPublicData()->InitDefaults();
    ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));
    // RDW_FRAME includes the non-client area in the redraw and RDW_UPDATENOW paints before the
    // call returns, so the pixels can be read back below.
    manager.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    RunUntilIdle();
    const ColorProperty* inner = GetPublicData()->GetColorProperty(CTabManagerWnd::kInnerBorderColourId);
    ASSERT_NE(inner, nullptr);
    // A window DC counts from the window's corner, not the client area's. The outer line is
    // therefore at 0 and at width - 1, the inner one at 1 and at height - 2.
    CWindowDC dc(&manager);
    CRect window;
    manager.GetWindowRect(&window);
    EXPECT_EQ(dc.GetPixel(0, 0), CTabManagerWnd::kOuterBorder);
    EXPECT_EQ(dc.GetPixel(window.Width() - 1, window.Height() / 2), CTabManagerWnd::kOuterBorder);
    EXPECT_EQ(dc.GetPixel(1, 1), inner->colour);
    EXPECT_EQ(dc.GetPixel(window.Width() / 2, window.Height() - 2), inner->colour);
}

TEST_F(TabManagerTest, ALayoutOpenedTwiceHasOneTabAndTheCurrentGroupRemembersIt) {
    ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));
    OpenFrame("甲");
    OpenFrame("甲");
    // Flags of 0 leave out kNoDuplicateFlag, so the second call adds another tab with the same
    // key, unlike the layout opened twice above.
    manager.AddTab("乙", "乙", nullptr, 0, 1);
    manager.AddTab("乙", "乙", nullptr, 0, 1);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"甲:甲*", "乙:乙", "乙:乙"}));
    // The layout is stored under its own name, as key and value alike, in the section
    // kDefaultGroup names.
    EXPECT_EQ(std::string(ReadIniText("当前打开分组", "甲", "", Settings("WindowTab.ini"))), "甲");
}

TEST_F(TabManagerTest, AGroupsTabsOutliveTheirFramesAndOtherTabsGoWithThem) {
    DefineLayout("甲");
    UseTabGroups("[组一]\r\n甲=甲\r\n", "组一");
    ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));
    ASSERT_EQ(Tabs(), std::vector<std::string>{"甲:甲"});
    // This frame's definition has the name the group uses as key, so the waiting tab takes the
    // frame: the list still holds one 甲, now with a star.
    auto* kept = new LoggingPageFrame;
    kept->GetPageDefinition().name = "甲";
    ASSERT_TRUE(kept->Create(nullptr, "甲", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                             CRect(0, 0, 300, 200), main));
    LoggingPageFrame* other = OpenFrame("丁");
    manager.Refresh();
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"甲:甲*", "丁:丁*"}));
    CloseFrame(kept);
    CloseFrame(other);
    EXPECT_EQ(Tabs(), std::vector<std::string>{"甲:甲"});
}

TEST_F(TabManagerTest, AGroupLosesItsMissingLayoutsAndTheDefaultGroupIsTheFirstWhenEmpty) {
    DefineLayout("甲");
    DefineLayout("丙");
    // Of the first group's keys, 甲 has a layout, 乙 has none and 空 has no value.
    WriteTestFile("Setting\\WindowTab.ini", "[组一]\r\n甲=甲\r\n乙=乙\r\n空=\r\n[组二]\r\n丙=丙\r\n");
    struct Case {
        const char* stored;
        std::vector<std::string> tabs;
    };
    // A null string deletes the profile entry, and then no group opens. An entry that is present
    // but empty opens the file's first group.
    const Case cases[] = {
        {nullptr, {}},
        {"", {"甲:甲"}},
        {"组二", {"丙:丙"}},
    };
    for (const Case& c : cases) {
        AfxGetApp()->WriteProfileString("TAB页面分组", "TAB页面分组", c.stored);
        ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));
        EXPECT_EQ(Tabs(), c.tabs) << (c.stored != nullptr ? c.stored : "none");
        manager.Detach();
    }
    const CString file = Settings("WindowTab.ini");
    // "gone" is the reader's default, so getting it back shows that the key 乙 was taken out of the
    // file; 甲 and 空 are the two left.
    EXPECT_EQ(std::string(ReadIniText("组一", "乙", "gone", file)), "gone");
    CStringArray keys;
    ListIniKeys(file, "组一", keys, nullptr);
    EXPECT_EQ(keys.GetSize(), 2) << "the key without a value stays";
    EXPECT_EQ(std::string(CTabManagerWnd::CurrentGroup()), "组二");
}

TEST_F(TabManagerTest, TheRefreshSelectsTheActiveFramesTabButNotWhileAFrameOpens) {
    ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));
    LoggingPageFrame* first = OpenFrame("甲");
    LoggingPageFrame* second = OpenFrame("乙");
    main->MDIActivate(first);
    EXPECT_TRUE(manager.IsRefreshPending());
    manager.Refresh();
    EXPECT_EQ(manager.GetSelectedTab(), 0);
    manager.SetBusy(true);
    main->MDIActivate(second);
    // The selection is put on tab 0 while the second frame is active, so a refresh that ignored
    // the busy state would show by moving it to 1.
    manager.GetCoolTab()->SetCurSel(0);
    manager.Refresh();
    EXPECT_EQ(manager.GetSelectedTab(), 0);
    manager.SetBusy(false);
    manager.Refresh();
    EXPECT_EQ(manager.GetSelectedTab(), 1);
    // Choosing a tab brings its frame to the front; the main window hands the bar's notice on.
    ServiceHandle pageTabs = PageTabs.Fill(manager);
    // The bar still has tab 1 selected here. The WPARAM of 0 names the chosen tab, which is why
    // the first frame comes to the front.
    TabNotifyInfo info{kTabNotifySelect, manager.GetCoolTab()};
    EXPECT_EQ(main->SendMessage(messages::ActiveTabChangedMessage(), 0, reinterpret_cast<LPARAM>(&info)), 1);
    pageTabs.Reset();
    EXPECT_EQ(main->MDIGetActive(), first);
}

} // namespace
