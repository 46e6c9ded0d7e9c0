/*
 * Drives the quote tree through real windows: small group and block files are written, a display
 * is built around the tree from them, mouse and keyboard input is injected, and the outcome is
 * read back from item states, saved files and window pixels. The fixture holds the current
 * display, and its helpers find groups, rows and records through it, so WriteGroups comes before
 * MakeDisplay and both before the helpers. Injected input takes effect while the message loop
 * runs, which is why RunUntilIdle follows it before anything is checked.
 */
#include "lmr/ui/vivid_tree.h"

#include "common/config/block_file.h"
#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "lmr/chart/framework/chart_colour_test_support.h"
#include "lmr/grid/block_file_test_support.h"
#include "lmr/grid/grid_table_tree_display.h"
#include "lmr/grid/grid_table_tree_display_ex.h"
#include "lmr/grid/tree_display_files.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/views_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_api.h"
#include "platform/window/scroll_bars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::testing::RunUntilIdle;

class VividTreeTest : public views_testing::PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        views_testing::UseDemoMarketsOnBuiltInSettings();
        // Must stand before the first MakeDisplay, so that the display gets its tree from
        // MakeVividTree.
        services.Fill(TreeQuoteControlFactory, MakeVividTree);
        // Two message boxes are answered in advance; a modal box without an answer would hold up
        // the test.
        answers.Return(platform::ModalKind::MessageBox, IDOK).Return(platform::ModalKind::MessageBox, IDOK);
    }
    void TearDown() override {
        PageFrameTest::TearDown();
        FreeAllBourseInfo();
    }
    // The groups of ReportTab.ini, each a block of Shanghai codes.
    void WriteGroups(const std::vector<std::pair<const char*, std::vector<const char*>>>& groups) {
        // One line per group, in the order given, and the tests rely on that order for the groups
        // in the tree. An assertion that fails in here returns from this helper, not from the test
        // that called it.
        std::string section = "[自选]\r\n";
        for (const auto& [name, codes] : groups) {
            section += std::string(name) + "=" + kSelfSelectEntry + "\r\n";
            ASSERT_TRUE(WriteShanghaiBlock(name, codes));
        }
        platform::testing::WriteTestFile("Setting\\ReportTab.ini", section);
    }
    // Builds the tree from the section that WriteGroups wrote, in a view 300 by 500 pixels.
    // display points to the newest one; a test that makes a second display must destroy or hide
    // the first itself.
    template <typename Display> Display* MakeDisplay() {
        auto* made = MakeView<Display>(CRect(0, 0, 300, 500));
        made->BuildTree("自选");
        made->LayoutView(RECT{0, 0, 0, 0});
        RunUntilIdle();
        display = made;
        return made;
    }
    VividTree* Tree() { return static_cast<VividTree*>(display->GetTree()); }
    HTREEITEM Group(const char* name) {
        for (HTREEITEM root = Tree()->GetRootItem(); root != nullptr; root = Tree()->GetNextSiblingItem(root))
            if (Tree()->GetItemText(root) == name)
                return root;
        return nullptr;
    }
    HTREEITEM Row(const char* group, int index) {
        HTREEITEM row = Tree()->GetChildItem(Group(group));
        while (row != nullptr && index-- > 0)
            row = Tree()->GetNextSiblingItem(row);
        return row;
    }
    // The item data is the record that the tree paints from, so a field changed through this
    // pointer shows at the next repaint.
    stTreeQuotedata* RecordOf(HTREEITEM row) {
        return reinterpret_cast<stTreeQuotedata*>(Tree()->GetItemData(row));
    }
    std::vector<std::string> RowCodes(const char* group) {
        std::vector<std::string> codes;
        for (HTREEITEM row = Tree()->GetChildItem(Group(group)); row != nullptr;
             row = Tree()->GetNextSiblingItem(row))
            codes.emplace_back(RecordOf(row)->stock.code.code, 6);
        return codes;
    }
    // A point 60 pixels in and 4 below the top, which hits the upper line of a two-line row as
    // well as a one-line header.
    CPoint Middle(HTREEITEM item) {
        CRect rect;
        EXPECT_TRUE(Tree()->GetItemRect(item, &rect, FALSE));
        return CPoint(rect.left + 60, rect.top + 4);
    }
    POINT Screen(CPoint client) {
        Tree()->ClientToScreen(&client);
        return client;
    }
    // A press, a move of more than the drag threshold, a move onto the target where it is then (a
    // dragged group closes every group) and the release there.
    void Drag(HTREEITEM from, HTREEITEM onto) {
        const CPoint start = Middle(from);
        platform::InjectMouse(WM_MOUSEMOVE, Screen(start));
        platform::InjectMouse(WM_LBUTTONDOWN, Screen(start));
        RunUntilIdle();
        // The first move passes the threshold by 5 pixels; the second differs from it by one, so
        // that it counts as a further move with the drag under way.
        platform::InjectMouse(WM_MOUSEMOVE, Screen(CPoint(start.x, start.y + VividTree::kDragThreshold + 5)));
        RunUntilIdle();
        platform::InjectMouse(WM_MOUSEMOVE, Screen(CPoint(start.x, start.y + VividTree::kDragThreshold + 6)));
        RunUntilIdle();
        const CPoint end = Middle(onto);
        platform::InjectMouse(WM_MOUSEMOVE, Screen(end));
        RunUntilIdle();
        platform::InjectMouse(WM_LBUTTONUP, Screen(end));
        RunUntilIdle();
    }
    // Ctrl is released again at the end, or the next plain click would act as a Ctrl+click.
    void CtrlClick(HTREEITEM item) {
        platform::testing::KeyDown(VK_CONTROL);
        platform::testing::Click(Tree()->GetSafeHwnd(), Middle(item));
        platform::testing::KeyUp(VK_CONTROL);
    }
    // What a right click brought up: how many menus, the first one's commands and its place.
    struct ContextMenu {
        size_t shown = 0;
        std::vector<UINT> commands;
        CRect place;
        bool Offers(UINT command) const {
            return std::find(commands.begin(), commands.end(), command) != commands.end();
        }
    };
    ContextMenu RightClick(POINT at) {
        ContextMenu seen;
        platform::testing::ModalAnswers menus;
        // The menu runs its own modal loop, so its items and place are read by this callback while
        // it is open; the final 0 answers it with no command. It must be registered before the
        // button goes down.
        menus.Act(
            platform::ModalKind::Menu,
            [&](HWND popup) {
                // The popup window is asked for its menu handle. GetMenuItemID gives 0 for a
                // separator and -1 for a submenu, and entries inside submenus are not listed.
                const auto menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
                for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
                    seen.commands.push_back(::GetMenuItemID(menu, i));
                ::GetWindowRect(popup, &seen.place);
            },
            0);
        platform::InjectMouse(WM_MOUSEMOVE, at);
        platform::InjectMouse(WM_RBUTTONDOWN, at);
        platform::InjectMouse(WM_RBUTTONUP, at);
        RunUntilIdle();
        seen.shown = menus.Requests().size();
        return seen;
    }
    COLORREF Pixel(int x, int y) { return platform::WindowPixel(Tree()->GetSafeHwnd(), POINT{x, y}); }
    void Repaint() {
        Tree()->Invalidate(FALSE);
        Tree()->UpdateWindow();
        RunUntilIdle();
    }

    platform::testing::ModalAnswers answers;
    CGridTableTreeDisplay* display = nullptr;
    ServiceSet services;
};

TEST_F(VividTreeTest, TheFactoryPairsTheTreeWithItsDisplay) {
    WriteGroups({{"A", {"600000"}}});
    MakeDisplay<CGridTableTreeDisplayEx>();
    ASSERT_NE(nullptr, Tree());
    // The pairing is crosswise: CGridTableTreeDisplayEx holds the plain VividTree, while the
    // factory called with false makes the VividTreeEx that CGridTableTreeDisplay uses. IsKindOf
    // also accepts derived classes, so the two checks together exclude VividTreeEx.
    EXPECT_TRUE(Tree()->IsKindOf(RUNTIME_CLASS(VividTree)));
    EXPECT_FALSE(Tree()->IsKindOf(RUNTIME_CLASS(VividTreeEx)));
    EXPECT_TRUE(MakeVividTree(false)->IsKindOf(RUNTIME_CLASS(VividTreeEx)));
    // An instrument row is two item heights tall under its one-high group header.
    CRect header, row;
    ASSERT_TRUE(Tree()->GetItemRect(Group("A"), &header, FALSE));
    ASSERT_TRUE(Tree()->GetItemRect(Row("A", 0), &row, FALSE));
    EXPECT_EQ(2 * header.Height(), row.Height());
}

TEST_F(VividTreeTest, CtrlClicksSelectRowsOfOneGroupOnly) {
    WriteGroups({{"A", {"600000", "600004", "600036"}}, {"B", {"500002"}}});
    MakeDisplay<CGridTableTreeDisplayEx>();
    platform::testing::Click(Tree()->GetSafeHwnd(), Middle(Row("A", 0)));
    CtrlClick(Row("A", 2));
    EXPECT_EQ(2, Tree()->GetSelectedCount());
    // Rows of another group and headers are refused.
    CtrlClick(Row("B", 0));
    CtrlClick(Group("B"));
    ASSERT_EQ(2, Tree()->GetSelectedCount());
    // Indices follow the tree order of the selected rows, not the order of the clicks.
    EXPECT_EQ(Row("A", 0), Tree()->GetSelectedAt(0));
    EXPECT_EQ(Row("A", 2), Tree()->GetSelectedAt(1));
    // The caret is on the row of the last accepted click; the refused ones did not move it.
    EXPECT_EQ(static_cast<UINT>(TVIS_FOCUSED), Tree()->GetItemStateEx(Row("A", 2), TVIS_FOCUSED));
    // A second Ctrl+click takes a row out again.
    CtrlClick(Row("A", 0));
    EXPECT_EQ(1, Tree()->GetSelectedCount());
}

TEST_F(VividTreeTest, ARefusedSelectionChangeLeavesTheRowAsItWas) {
    WriteGroups({{"A", {"600000", "600004"}}});
    MakeDisplay<CGridTableTreeDisplayEx>();
    // Answers TVN_SELCHANGING with 1, which SelectItemEx takes as a refusal, and passes on other
    // messages unchanged.
    struct Veto : CWnd {
        BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
            if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TVN_SELCHANGING) {
                *result = 1;
                return TRUE;
            }
            return CWnd::OnWndMsg(message, wParam, lParam, result);
        }
    };
    const HTREEITEM row = Row("A", 1);
    Veto veto;
    ASSERT_TRUE(veto.CreateEx(0, "Static", "", WS_CHILD, CRect(0, 0, 10, 10), display, 77));
    // NotifySelection writes to GetParent(), so a change of parent is enough to route its question
    // to the veto window.
    Tree()->SetParent(&veto);
    EXPECT_FALSE(Tree()->SelectItemEx(row, TVIS_SELECTED, TVIS_SELECTED));
    EXPECT_EQ(0u, Tree()->GetItemState(row, TVIS_SELECTED));
    // The tree must leave the veto window before that is destroyed, or it would be destroyed with
    // it as its child. The same call now succeeds, which shows that the refusal came from the
    // parent.
    Tree()->SetParent(display);
    EXPECT_TRUE(Tree()->SelectItemEx(row, TVIS_SELECTED, TVIS_SELECTED));
    EXPECT_EQ(static_cast<UINT>(TVIS_SELECTED), Tree()->GetItemState(row, TVIS_SELECTED));
    veto.DestroyWindow();
}

TEST_F(VividTreeTest, ThreeRowsDraggedOntoARowOfAnotherGroupMoveInOrderAndBothBlocksAreRewritten) {
    WriteGroups({{"A", {"600000", "600004", "600036", "500002"}}, {"B", {"500001", "500003"}}});
    MakeDisplay<CGridTableTreeDisplayEx>();
    platform::testing::Click(Tree()->GetSafeHwnd(), Middle(Row("A", 0)));
    CtrlClick(Row("A", 1));
    CtrlClick(Row("A", 3));
    ASSERT_EQ(3, Tree()->GetSelectedCount());
    // The press is on a row that is already selected and the whole selection goes along. 600036
    // was left out and stays behind; the other three land after 500001, the row under the release.
    Drag(Row("A", 1), Row("B", 0));
    EXPECT_FALSE(Tree()->IsDragging());
    EXPECT_EQ((std::vector<std::string>{"600036"}), RowCodes("A"));
    EXPECT_EQ((std::vector<std::string>{"500001", "600000", "600004", "500002", "500003"}), RowCodes("B"));
    EXPECT_EQ(RowCodes("A"), BlockFileCodes("A"));
    EXPECT_EQ(RowCodes("B"), BlockFileCodes("B"));
    ASSERT_EQ(3, Tree()->GetSelectedCount());
    // The moved rows stay selected at their new places, indices 1 to 3, with the caret on the
    // last.
    EXPECT_EQ(Row("B", 1), Tree()->GetSelectedAt(0));
    EXPECT_EQ(Row("B", 3), Tree()->GetSelectedItem());
}

TEST_F(VividTreeTest, DropsThatWouldDuplicateOrBreakASortedOrderAreRefused) {
    WriteGroups({{"A", {"600000", "600004"}}, {"B", {"600004", "500003"}}});
    const struct {
        const char* name;
        int sortMode;
        const char* message;
    } cases[] = {
        {"already in the group", 0, VividTree::kAlreadyInGroup},
        {"sorted by price", 2, VividTree::kSortRefused},
    };
    for (const auto& c : cases) {
        answers.Return(platform::ModalKind::MessageBox, IDOK);
        MakeDisplay<CGridTableTreeDisplayEx>();
        Tree()->SetSortModeMirror(c.sortMode);
        const size_t asked = answers.Requests().size();
        // The dragged 600004 is in B in both rounds, so the second round also shows that the sort
        // order is the reason given when both apply.
        Drag(Row("A", 1), Row("B", 1));
        EXPECT_EQ((std::vector<std::string>{"600000", "600004"}), RowCodes("A")) << c.name;
        EXPECT_EQ((std::vector<std::string>{"600004", "500003"}), BlockFileCodes("B")) << c.name;
        const std::vector<std::string> texts = answers.MessageBoxTexts();
        ASSERT_GT(texts.size(), asked) << c.name;
        EXPECT_EQ(c.message, texts.back()) << c.name;
        display->DestroyWindow();
        RunUntilIdle();
    }
}

TEST_F(VividTreeTest, AGroupDraggedOntoAnotherGroupMovesBehindItAndTakesItsRememberedExpansion) {
    WriteGroups({{"A", {"600000"}}, {"B", {"500003"}}, {"C", {"600036"}}});
    MakeDisplay<CGridTableTreeDisplayEx>();
    // The press on the header remembers every group's state in MultiSeting.ini; the drag closes
    // them all, the drop opens them again as remembered.
    Tree()->Expand(Group("A"), TVE_COLLAPSE);
    Drag(Group("A"), Group("C"));
    // A was closed before the press, so its remembered state is 0. With B and C open, the mixed
    // result below cannot come from one common default.
    EXPECT_EQ(CString("0"), ReadIniText("综合", "A", "", MultiSettingsFile()));
    std::vector<CString> order;
    for (HTREEITEM root = Tree()->GetRootItem(); root != nullptr; root = Tree()->GetNextSiblingItem(root))
        order.push_back(Tree()->GetItemText(root));
    EXPECT_EQ((std::vector<CString>{"B", "C", "A"}), order);
    EXPECT_EQ((std::vector<std::string>{"600000"}), RowCodes("A"));
    EXPECT_EQ(0u, Tree()->GetItemState(Group("A"), TVIS_EXPANDED));
    EXPECT_NE(0u, Tree()->GetItemState(Group("B"), TVIS_EXPANDED));
    EXPECT_NE(0u, Tree()->GetItemState(Group("C"), TVIS_EXPANDED));
    CStringArray saved;
    ReadIniKeyNames("自选", saved, ReportTabFile());
    ASSERT_EQ(3, saved.GetSize());
    EXPECT_EQ(CString("B"), saved[0]);
    EXPECT_EQ(CString("A"), saved[2]);
}

TEST_F(VividTreeTest, AReleaseOnAHeaderOpensAndClosesItsGroup) {
    WriteGroups({{"A", {"600000"}}});
    MakeDisplay<CGridTableTreeDisplayEx>();
    const HTREEITEM group = Group("A");
    const UINT before = Tree()->GetItemState(group, TVIS_EXPANDED);
    platform::testing::Click(Tree()->GetSafeHwnd(), Middle(group));
    // Compared with the state found at the start, so the test holds whether groups start open or
    // closed.
    EXPECT_NE(before, Tree()->GetItemState(group, TVIS_EXPANDED));
    platform::testing::Click(Tree()->GetSafeHwnd(), Middle(group));
    EXPECT_EQ(before, Tree()->GetItemState(group, TVIS_EXPANDED));
}

TEST_F(VividTreeTest, RowsShowStripesHoverAndFlashes) {
    WriteGroups({{"A", {"600000", "600004", "600036"}}});
    MakeDisplay<CGridTableTreeDisplay>();
    ASSERT_TRUE(Tree()->IsKindOf(RUNTIME_CLASS(VividTreeEx)));
    Tree()->Expand(Group("A"), TVE_EXPAND);
    // A selected row takes no stripe and has a band colour of its own, so caret and selection are
    // cleared before the colours are compared.
    Tree()->SelectItem(nullptr);
    Tree()->SetAllSelected(FALSE, nullptr);
    Repaint();
    CRect rows[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Tree()->GetItemRect(Row("A", i), &rows[i], FALSE));
    // Rows alternate by their keys: the second row's key is odd.
    ASSERT_EQ(1, RecordOf(Row("A", 1))->timerId & 1);
    // Two pixels from the right edge is inside the band but outside the row's content, which ends
    // 5 pixels short, so neither text, flash nor separator is hit.
    const int x = rows[0].right - 2;
    EXPECT_EQ(ChartColor("背景"), Pixel(x, rows[0].top + 3));
    EXPECT_EQ(ChartColor("背景间隔"), Pixel(x, rows[1].top + 3));
    // The pointer over the third row bands it.
    platform::testing::MoveMouse(Tree()->GetSafeHwnd(), CPoint(x - 100, rows[2].top + 3));
    EXPECT_EQ(RecordOf(Row("A", 2))->timerId, Tree()->GetHoverKey());
    EXPECT_EQ(ChartColor("报价光标经过背景"), Pixel(x, rows[2].top + 3));
    // A fall paints the right half toward "下跌", pale inside the row; the left half stays.
    RecordOf(Row("A", 0))->flash = 1;
    Repaint();
    // Both points lie inside the content: the left one before the middle, where the gradient
    // starts, and the right one, 8 pixels from the edge, close to its end.
    const COLORREF left = Pixel(rows[0].left + 10, rows[0].top + 3);
    const COLORREF right = Pixel(rows[0].right - 8, rows[0].top + 3);
    EXPECT_EQ(ChartColor("背景"), left);
    EXPECT_GT(GetGValue(right), GetGValue(left));
    // The blend is stretched to 2.3 times its width, so the row ends at 1 / 2.3, about 43 per cent
    // of the way to the full colour, and stays below half.
    EXPECT_LT(GetGValue(right), GetGValue(ChartColor("下跌")) / 2);
    // A record with a bad field is drawn as a blank band.
    RecordOf(Row("A", 0))->decimals = -1;
    Repaint();
    // ValidRecord turns the record down before the flash is drawn, so the pixel that was tinted a
    // moment ago is plain background, although flash is still 1.
    EXPECT_EQ(ChartColor("背景"), Pixel(rows[0].right - 8, rows[0].top + 3));
}

TEST_F(VividTreeTest, LeftAndRightAreSwallowedAndUpAndDownReachTheDisplay) {
    WriteGroups({{"A", {"600000", "600004"}}});
    MakeDisplay<CGridTableTreeDisplay>();
    platform::testing::Click(Tree()->GetSafeHwnd(), Middle(Row("A", 0)));
    Tree()->SetFocus();
    platform::testing::PressKey(VK_RIGHT);
    EXPECT_EQ(Row("A", 0), Tree()->GetSelectedItem());
    platform::testing::PressKey(VK_DOWN);
    EXPECT_EQ(Row("A", 1), Tree()->GetSelectedItem());
    platform::testing::PressKey(VK_UP);
    EXPECT_EQ(Row("A", 0), Tree()->GetSelectedItem());
}

TEST_F(VividTreeTest, TheSkinnedScrollBarCoversTheRealOneAndShowsItsThumbFrom46Pixels) {
    WriteGroups({{"A", {"600000", "600004", "500001", "500002", "500003", "600036", "500005"}}});
    MakeDisplay<CGridTableTreeDisplay>();
    display->OnInitialUpdate();
    const ChartColourOverride track("滚动条轨道色", RGB(10, 20, 30));
    ChartColourOverride thumb("滚动条按钮色", RGB(200, 100, 50));
    ASSERT_TRUE(track.Found());
    ASSERT_TRUE(thumb.Found());
    CScrollBarEx& overlay = Tree()->GetScrollBar(SB_VERT);
    ASSERT_NE(nullptr, overlay.GetSafeHwnd());
    const auto bar = [&] {
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        EXPECT_TRUE(::GetScrollBarInfo(Tree()->GetSafeHwnd(), OBJID_VSCROLL, &info));
        return info;
    };
    // Probes the middle of the bar one pixel below where the real thumb begins.
    const auto thumbShown = [&](const SCROLLBARINFO& info) {
        const int x = info.dxyLineButton / 2;
        return platform::WindowPixel(overlay.GetSafeHwnd(), POINT{x, info.xyThumbTop + 1}) ==
               RGB(200, 100, 50);
    };
    // 45 and 46 are the two sides of kShortestWithThumb. The real bar has a thumb at both heights,
    // which the check of xyThumbTop makes sure of, so a missing thumb at 45 is the overlay's own
    // doing.
    for (const int height : {45, 46}) {
        Tree()->MoveWindow(0, 0, 200, height, TRUE);
        Repaint();
        const SCROLLBARINFO info = bar();
        CRect covered;
        overlay.GetWindowRect(&covered);
        EXPECT_EQ(CRect(info.rcScrollBar), covered) << height;
        ASSERT_LT(info.xyThumbTop, info.xyThumbBottom) << height;
        EXPECT_EQ(height >= CScrollBarEx::kShortestWithThumb, thumbShown(info)) << height;
        // The arrow buttons lie on the track's colour.
        EXPECT_EQ(RGB(10, 20, 30), platform::WindowPixel(overlay.GetSafeHwnd(), POINT{1, 1})) << height;
    }
    // Scrolled, the thumb follows the real one; a new colour shows at the next paint.
    Tree()->MoveWindow(0, 0, 200, 120, TRUE);
    Repaint();
    const int topBefore = bar().xyThumbTop;
    Tree()->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    // The colour changes while the overlay exists, so the repaint has to look it up again.
    thumb.Set(RGB(60, 200, 90));
    Repaint();
    const SCROLLBARINFO scrolled = bar();
    EXPECT_GT(scrolled.xyThumbTop, topBefore);
    EXPECT_EQ(RGB(60, 200, 90), platform::WindowPixel(overlay.GetSafeHwnd(), POINT{scrolled.dxyLineButton / 2,
                                                                                   scrolled.xyThumbTop + 1}));
}

} // namespace

TEST_F(VividTreeTest, ARightClickOnARowOpensItsDisplaysInstrumentMenuAtThePointer) {
    WriteGroups({{"A", {"600000", "600004"}}, {"B", {"500002"}}});
    // The display of every group opens the instrument menu as for empty space, without the price
    // alarm and the self-select entry; the display of one group offers them for its rows.
    const struct {
        bool everyGroup;
        bool alarmOffered;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.everyGroup ? "display of every group" : "display of one group");
        if (c.everyGroup)
            MakeDisplay<CGridTableTreeDisplayEx>();
        else
            MakeDisplay<CGridTableTreeDisplay>();
        const POINT at = Screen(Middle(Row("A", 1)));
        const ContextMenu menu = RightClick(at);
        ASSERT_EQ(1u, menu.shown);
        EXPECT_TRUE(menu.Offers(kTreeDeleteContractCommand));
        EXPECT_EQ(c.alarmOffered, menu.Offers(kPriceAlarmCommand));
        // The menu opens with its top left corner at the pointer, which needs enough room on the
        // screen to the right and below.
        EXPECT_EQ(CPoint(at), menu.place.TopLeft());
        // The next display takes the same place on the screen.
        display->ShowWindow(SW_HIDE);
    }
}

TEST_F(VividTreeTest, ARightClickOnAGroupHeaderOfTheOneGroupDisplayOpensNoMenu) {
    WriteGroups({{"A", {"600000"}}});
    MakeDisplay<CGridTableTreeDisplay>();
    EXPECT_EQ(0u, RightClick(Screen(Middle(Group("A")))).shown);
}
