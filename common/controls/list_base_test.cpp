#include "common/controls/list_base.h"

#include <algorithm>
#include <memory>

#include "common/controls/controls_test_support.h"
#include "common/controls/list_base_test_support.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"

namespace {

using platform::testing::Click;
using platform::testing::RunUntilIdle;

TEST_F(ListBaseTest, ReadsOfTheItemParameterSortingAndSearchingSeeTheCallersData) {
    MakeList(0);
    for (int i = 0; i < 9; ++i)
        AddRow(i, ("标题" + std::to_string(i)).c_str(), 100 + (i * 5) % 9);
    // The control itself holds the record, not the caller's data.
    LVITEMA direct{};
    direct.mask = LVIF_PARAM;
    direct.iItem = 0;
    ASSERT_TRUE(list.DefWindowProc(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&direct)));
    EXPECT_NE(DataOf(0), direct.lParam);
    EXPECT_EQ(100, DataOf(0));

    static LPARAM seenSortData;
    seenSortData = 0;
    const auto descending = [](LPARAM a, LPARAM b, LPARAM data) -> int {
        seenSortData = data;
        return a > b ? -1 : a < b ? 1 : 0;
    };
    ASSERT_TRUE(list.SortItems(descending, 77));
    EXPECT_EQ(77, seenSortData);
    std::vector<LPARAM> order;
    for (int i = 0; i < list.GetItemCount(); ++i)
        order.push_back(DataOf(i));
    EXPECT_TRUE(std::is_sorted(order.rbegin(), order.rend()));
    EXPECT_EQ(108, order.front());
    EXPECT_EQ("标题7", std::string(list.GetItemText(0, 0))) << "the texts travel with their rows";

    // From 5 the search runs 6 ... 8, then wraps to 0 ... 5; without the wrap it stops at the end.
    struct Case {
        int start;
        UINT flags;
        LPARAM wanted;
        int found;
    };
    const Case cases[] = {
        {5, LVFI_PARAM | LVFI_WRAP, 107, 1},  {5, LVFI_PARAM, 107, -1},
        {5, LVFI_PARAM | LVFI_WRAP, 103, 5},  {5, LVFI_PARAM, 102, 6},
        {-1, LVFI_PARAM | LVFI_WRAP, 100, 8}, {2, LVFI_PARAM | LVFI_WRAP, 999, -1},
    };
    for (const Case& c : cases) {
        LVFINDINFOA find{};
        find.flags = c.flags;
        find.lParam = c.wanted;
        EXPECT_EQ(c.found, list.FindItem(&find, c.start)) << c.start << " " << c.wanted;
    }
}

TEST_F(ListBaseTest, AnUnsortedControlAsksForTheRecordedTextsASortedOneHoldsThem) {
    for (const DWORD style : {DWORD{0}, DWORD{LVS_SORTASCENDING}}) {
        SCOPED_TRACE(style);
        MakeList(style);
        AddRow(0, "沪指收涨", 1);
        LVITEMA set{};
        set.mask = LVIF_TEXT;
        set.iItem = 0;
        set.iSubItem = 1;
        set.pszText = const_cast<LPSTR>("09:30");
        ASSERT_TRUE(list.SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&set)));
        owner.m_codes.clear();
        EXPECT_EQ("沪指收涨", std::string(list.GetItemText(0, 0)));
        EXPECT_EQ("09:30", std::string(list.GetItemText(0, 1)));
        const auto asked = std::count(owner.m_codes.begin(), owner.m_codes.end(), UINT(LVN_GETDISPINFOA));
        EXPECT_EQ(style == 0 ? 2 : 0, asked);
        // A text the caller leaves to itself is still asked of the parent.
        list.SetItemText(0, 2, LPSTR_TEXTCALLBACK);
        LVITEMA callback{};
        callback.mask = LVIF_TEXT;
        callback.iItem = 0;
        callback.iSubItem = 2;
        callback.pszText = LPSTR_TEXTCALLBACK;
        list.SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&callback));
        owner.m_codes.clear();
        EXPECT_EQ("", std::string(list.GetItemText(0, 2)));
        EXPECT_GE(std::count(owner.m_codes.begin(), owner.m_codes.end(), UINT(LVN_GETDISPINFOA)), 2)
            << "once reflected, once passed on";
        TearDown();
    }
}

TEST_F(ListBaseTest, TheSortStateFollowsColumnClicksInsertionsAndDeletions) {
    MakeList(0, 5);
    // Clicks a second apart, so that none is taken for a double click.
    platform::testing::FakeClock clock;
    const auto clickHeader = [&](int column) {
        clock.Advance(1000);
        CRect rect;
        list.GetHeaderCtrl()->GetItemRect(column, &rect);
        Click(list.GetHeaderCtrl()->GetSafeHwnd(), rect.CenterPoint());
    };
    clickHeader(1);
    EXPECT_EQ(2, list.SortState());
    clickHeader(1);
    EXPECT_EQ(-2, list.SortState());
    clickHeader(0);
    EXPECT_EQ(1, list.SortState());
    EXPECT_EQ(3, std::count(owner.m_codes.begin(), owner.m_codes.end(), UINT(LVN_COLUMNCLICK)))
        << "the parent hears every click as well";

    // Column 2 sorted (state +-3): where a column comes or goes decides the new state.
    struct Case {
        int state;
        bool insert;
        int column;
        int after;
    };
    const Case cases[] = {
        {3, true, 1, 4},  {-3, true, 1, -4}, {3, true, 2, 4},    {3, true, 3, 3},
        {3, false, 2, 0}, {3, false, 1, 2},  {-3, false, 0, -2}, {3, false, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.insert ? "insert " : "delete ") << c.column << " from " << c.state);
        clickHeader(2);
        if (list.SortState() != c.state)
            clickHeader(2);
        ASSERT_EQ(c.state, list.SortState());
        if (c.insert) {
            list.InsertColumn(c.column, "新", LVCFMT_LEFT, 40);
            EXPECT_EQ(c.after, list.SortState()) << "insert at " << c.column;
            list.DeleteColumn(c.column);
        } else {
            list.DeleteColumn(c.column);
            EXPECT_EQ(c.after, list.SortState()) << "delete " << c.column;
            list.InsertColumn(c.column, "新", LVCFMT_LEFT, 40);
        }
    }
}

TEST_F(ListBaseTest, ColumnOrdersFollowTheOrderArrayAndRefuseABadOne) {
    MakeList(0, 4);
    AddRow(0, "一", 1);
    for (const auto& [column, text] : {std::pair{1, "二"}, std::pair{2, "三"}}) {
        LVITEMA set{};
        set.mask = LVIF_TEXT;
        set.iSubItem = column;
        set.pszText = const_cast<LPSTR>(text);
        ASSERT_TRUE(list.SetItem(&set));
    }
    int set[] = {2, 0, 3, 1};
    ASSERT_TRUE(list.SetColumnOrderArray(4, set));
    int got[4] = {};
    EXPECT_EQ(4, list.SendMessage(LVM_GETCOLUMNORDERARRAY, 4, reinterpret_cast<LPARAM>(got)));
    EXPECT_TRUE(std::equal(std::begin(set), std::end(set), got));
    LVCOLUMNA column{};
    column.mask = LVCF_ORDER | LVCF_SUBITEM;
    ASSERT_TRUE(list.GetColumn(3, &column));
    EXPECT_EQ(2, column.iOrder);
    EXPECT_EQ(3, column.iSubItem);

    int bad[] = {0, 1, 4, 2};
    EXPECT_EQ(0, list.SendMessage(LVM_SETCOLUMNORDERARRAY, 4, reinterpret_cast<LPARAM>(bad)));
    EXPECT_EQ(0, list.SendMessage(LVM_SETCOLUMNORDERARRAY, 0, reinterpret_cast<LPARAM>(set)));
    EXPECT_EQ(4, list.SendMessage(LVM_GETCOLUMNORDERARRAY, 9, reinterpret_cast<LPARAM>(got)));
    EXPECT_TRUE(std::equal(std::begin(set), std::end(set), got)) << "nothing changed";

    // A column inserted at an order pushes the later ones on; its texts start empty.
    LVCOLUMNA inserted{};
    inserted.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_ORDER;
    inserted.pszText = const_cast<LPSTR>("新");
    inserted.cx = 30;
    inserted.iOrder = 1;
    ASSERT_EQ(1, list.InsertColumn(1, &inserted));
    int five[5] = {};
    ASSERT_EQ(5, list.SendMessage(LVM_GETCOLUMNORDERARRAY, 5, reinterpret_cast<LPARAM>(five)));
    EXPECT_EQ((std::vector<int>{3, 1, 0, 4, 2}), std::vector<int>(std::begin(five), std::end(five)));
    EXPECT_EQ("", std::string(list.GetItemText(0, 1)));
    EXPECT_EQ("二", std::string(list.GetItemText(0, 2)));

    EXPECT_EQ(-1, list.InsertColumn(9, &inserted));
    EXPECT_FALSE(list.DeleteColumn(9));
    EXPECT_EQ(0, list.GetColumnWidth(9));
}

TEST_F(ListBaseTest, ASmallImageListGivesTheHeaderTheSixSortArrows) {
    platform::testing::WriteTestFile("res/10319.bmp", SolidBitmapFile(72, 12, RGB(192, 192, 192)));
    MakeList(0);
    EXPECT_EQ(nullptr, list.GetHeaderCtrl()->GetImageList());
    list.SetImageList(nullptr, LVSIL_SMALL);
    EXPECT_EQ(nullptr, list.GetHeaderCtrl()->GetImageList()) << "no list, no arrows";
    CImageList small;
    small.Create(16, 16, ILC_COLOR24, 1, 0);
    list.SetImageList(&small, LVSIL_SMALL);
    CImageList* arrows = list.GetHeaderCtrl()->GetImageList();
    ASSERT_NE(nullptr, arrows);
    EXPECT_EQ(6, arrows->GetImageCount());
    IMAGEINFO info{};
    ASSERT_TRUE(arrows->GetImageInfo(5, &info));
    EXPECT_EQ(CSize(12, 12), CRect(info.rcImage).Size());
    ::DeleteObject(info.hbmImage);
    ::DeleteObject(info.hbmMask);
    // A change of the system colours makes them again and keeps them on the header.
    list.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(6, list.GetHeaderCtrl()->GetImageList()->GetImageCount());
}

TEST_F(ListBaseTest, DeletingRowsFreesTheirRecordsAndARightClickOffersNoMenu) {
    MakeList(0);
    for (int i = 0; i < 4; ++i)
        AddRow(i, "行", 10 + i, "时", "者");
    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_EQ(12, DataOf(1));
    EXPECT_FALSE(list.DeleteItem(-1));
    EXPECT_FALSE(list.DeleteItem(7));
    CRect row;
    list.GetItemRect(0, &row, LVIR_BOUNDS);
    Click(list.GetSafeHwnd(), row.CenterPoint(), WM_RBUTTONDOWN);
    EXPECT_EQ(0, owner.m_contextMenus);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(0, list.GetItemCount());
    // Rows left at the end go with the window, and with the object when the window is still open.
    AddRow(0, "留下", 1);
    auto other = std::make_unique<CListCtrlEx>();
    ASSERT_TRUE(
        other->Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 100, 100), &owner, kListId + 1));
    other->InsertColumn(0, "标题", LVCFMT_LEFT, 80);
    other->InsertItem(0, "留下");
    other.reset();
    RunUntilIdle();
}

} // namespace
