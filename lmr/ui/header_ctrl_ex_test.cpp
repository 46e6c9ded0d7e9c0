/*
 * Checks that a list's header, once subclassed by CHeaderCtrlEx, still turns mouse clicks into
 * column-click notifications that reach the list's parent.
 */
#include "lmr/ui/header_ctrl_ex.h"

#include "platform/backend/headless_testing.h"
#include "platform/controls/list_view.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform::testing;

namespace {

// The list's parent: it writes down the column clicks the list reports.
class ListOwner : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NOTIFY) {
            // Other notifications arrive here too; just the leading hdr is read until the code
            // shows that the record is a list view's.
            const auto* note = reinterpret_cast<const NMLISTVIEW*>(lParam);
            if (note->hdr.code == LVN_COLUMNCLICK)
                columns.push_back(note->iSubItem);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<int> columns;
};

class HeaderCtrlExTest : public platform::testing::WindowTest {};

TEST_F(HeaderCtrlExTest, ASubclassedHeaderStillReportsColumnClicksThroughItsList) {
    ListOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "列表", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 200), &owner, 7));
    list.InsertColumn(0, "代码", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "名称", LVCFMT_LEFT, 100);
    HWND header = ::GetDlgItem(list.m_hWnd, 0);
    ASSERT_NE(header, nullptr);
    CHeaderCtrlEx subclass(42);
    ASSERT_TRUE(subclass.SubclassWindow(header));
    EXPECT_EQ(subclass.GetTag(), 42u);
    RunUntilIdle();
    // Both columns are 100 wide, so x = 150 falls into column 1 and x = 30 into column 0, recorded
    // in click order.
    Click(header, {150, 5});
    Click(header, {30, 5});
    EXPECT_EQ(owner.columns, (std::vector<int>{1, 0}));
    // Detached while the header still exists, so that destroying the owner does not involve the
    // local subclass object.
    subclass.UnsubclassWindow();
    owner.DestroyWindow();
}

} // namespace
