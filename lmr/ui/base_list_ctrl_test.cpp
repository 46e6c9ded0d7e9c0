// The program's report list: its styles, images and background as made, and a header of the
// program's kind taking over the column header until the list goes.
#include "lmr/ui/base_list_ctrl.h"

#include "lmr/ui/header_ctrl_ex.h"

#include "common/controls/control_colors.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a visible popup as the parent, which the lists need as WS_CHILD windows.
class BaseListCtrlTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "列表", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr));
    }
    void TearDown() override {
        owner.DestroyWindow();
        WindowTest::TearDown();
    }
    CWnd owner;
};

TEST_F(BaseListCtrlTest, AMadeListSelectsWholeRowsLetsColumnsMoveAndTakesTheListsBackground) {
    ControlColorEntry& entry = GetControlColorTable().entries[CBaseListCtrl::kListColourEntry];
    const COLORREF kept = entry.crBack;
    // Set before Create, because the list reads the entry in OnCreate.
    entry.crBack = RGB(12, 34, 56);
    CBaseListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 200), &owner, 7));
    // Put back at once for the other tests; the list still shows RGB(12, 34, 56) below, as it took
    // the colour when it was made.
    entry.crBack = kept;
    EXPECT_EQ(list.GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP),
              static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP));
    CImageList* images = list.GetImageList(LVSIL_SMALL);
    ASSERT_NE(images, nullptr);
    // The image list is there but holds no picture; its 16-pixel size alone is what the rows get.
    EXPECT_EQ(images->GetImageCount(), 0);
    EXPECT_EQ(list.GetBkColor(), RGB(12, 34, 56));
    EXPECT_EQ(list.GetAttachedHeader(), nullptr);
    list.DestroyWindow();
}

TEST_F(BaseListCtrlTest, AnAttachedHeaderTakesOverTheColumnHeaderUntilTheListGoes) {
    // Without Create its m_hWnd is null, so AttachHeader stops at its first check.
    CBaseListCtrl unmade;
    EXPECT_FALSE(unmade.AttachHeader(3)) << "no list window yet";

    CBaseListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 200), &owner, 7));
    list.InsertColumn(0, "代码", LVCFMT_LEFT, 100);
    // Kept in a local, as it is compared after attaching and tested again once the list window is
    // gone.
    HWND header = ::GetDlgItem(list.m_hWnd, 0);
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(list.AttachHeader(42));
    CHeaderCtrlEx* attached = list.GetAttachedHeader();
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->GetTag(), 42u);
    EXPECT_EQ(attached->m_hWnd, header);
    // The permanent map finds the object because SubclassWindow bound it to the existing handle
    // instead of making a new header window.
    EXPECT_EQ(CWnd::FromHandlePermanent(header), attached);
    EXPECT_FALSE(list.AttachHeader(43)) << "one header at a time";
    EXPECT_EQ(list.GetAttachedHeader()->GetTag(), 42u);

    list.DestroyWindow();
    // The list object still lives here, but its OnDestroy has reset the pointer; the header window
    // went as a child of the list.
    EXPECT_EQ(list.GetAttachedHeader(), nullptr);
    EXPECT_FALSE(::IsWindow(header));
}

} // namespace
