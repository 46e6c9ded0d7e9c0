/*
 * Checks the customise dialog by opening it through the tool bar's Customize and acting on its
 * controls while it is up. Each such test registers a callback with ModalAnswers first, because
 * Customize returns only after the dialog has ended. The callback stores what it sees in locals
 * captured by reference, and the expectations after Customize read them. The decoding of list
 * entries needs no window and is checked on DecodeEntry directly.
 */
#include "lmr/frame/customize_dialog.h"

#include <gtest/gtest.h>

#include "lmr/frame/tool_bar_test_support.h"

#include "lmr/frame/dock_bar_ex.h"
#include "lmr/frame/uo_cj_tool_bar.h"
#include "platform/base/resting_state.h"
#include "platform/controls/toolbar_customize.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

using namespace platform::testing;

namespace {

// This id is also part of the profile entry's name, "ToolBars-31531", that the first test looks
// for.
constexpr UINT kCustomButtons = 31531;
// The 0 between the two commands stands for a separator, which the etched line test needs to find
// in the list.
const platform::ToolBarResource kCustomButtonTable(kCustomButtons, {23, 22}, {16, 15}, {32931, 0, 32932});

using CustomizeDialogTest = tool_bar_testing::DockedToolBarTest<CUOCJToolBar, kCustomButtons, 600, 200>;

TEST_F(CustomizeDialogTest, TheDialogOffersTheTextOptionsWhichApplyAtOnceAndTheLayoutIsSavedAfter) {
    bar.SetWindowText("页面工具");
    CString caption;
    int offered = 0;
    ModalAnswers modals;
    modals.Act(
        platform::ModalKind::Dialog,
        [&](HWND dialog) {
            caption = WindowCaption(dialog);
            HWND choice = ::GetDlgItem(dialog, CCustomizeDialog::kTextOptionList);
            // A failed ASSERT here leaves only the callback, not the test; offered then stays 0
            // and the check after Customize fails as well.
            ASSERT_NE(choice, nullptr);
            offered = static_cast<int>(::SendMessage(choice, CB_GETCOUNT, 0, 0));
            // CB_SETCURSEL sends the parent no notification, so the test sends CBN_SELENDOK
            // itself, as a user's choice would.
            EXPECT_EQ(::SendMessage(choice, CB_GETCURSEL, 0, 0), 2);
            ::SendMessage(choice, CB_SETCURSEL, 0, 0);
            ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CCustomizeDialog::kTextOptionList, CBN_SELENDOK),
                          reinterpret_cast<LPARAM>(choice));
            // Read while the dialog is still open, which shows that the option does not wait for
            // it to close.
            EXPECT_EQ(CToolBarEx::GetTextOption(), 0);
        },
        IDCANCEL, platform::kToolbarCustomizeDialog);
    bar.Customize();
    EXPECT_EQ(offered, 3);
    // Above 0, not just found: some title must stand before the dash.
    EXPECT_TRUE(caption.Find(" - 页面工具") > 0) << static_cast<LPCSTR>(caption);
    EXPECT_EQ(CToolBarEx::GetTextOption(), 0);
    EXPECT_FALSE(app.GetProfileString("Toolbar Setting", "ToolBars-31531").IsEmpty());
    // The default of -1 keeps a value that was never written from passing as the expected 0.
    EXPECT_EQ(app.GetProfileInt("Toolbar Setting", "TextOptions", -1), 0u);
}

// Entries are decoded for a bar whose last button is 5. The high word 0x2000 marks a separator,
// 0x4003 a greyed button at position 3 and 0xA000 a greyed separator; 9 is past the end but has no
// flags, so it stays a plain position.
TEST(CustomizeListEntryTest, AnEntrysValueNamesAButtonASeparatorOrAKeptEntry) {
    const struct {
        LONG value;
        int position;
        int image;
        bool separator;
        bool greyed;
    } cases[] = {
        {MAKELONG(4, 2), 2, 4, false, false},           {MAKELONG(0xFFFF, 1), 1, -1, false, false},
        {MAKELONG(0xFFFF, 0x2000), 0, -1, true, false}, {MAKELONG(7, 0x4003), 3, 7, false, true},
        {MAKELONG(0xFFFF, 0xA000), 0, -1, true, true},  {MAKELONG(1, 9), 9, 1, false, false},
    };
    for (const auto& c : cases) {
        const CCustomizeDialog::ListEntry entry =
            CCustomizeDialog::DecodeEntry(static_cast<DWORD>(c.value), 5);
        EXPECT_EQ(c.position, entry.position) << std::hex << c.value;
        EXPECT_EQ(c.image, entry.image) << std::hex << c.value;
        EXPECT_EQ(c.separator, entry.separator) << std::hex << c.value;
        EXPECT_EQ(c.greyed, entry.greyed) << std::hex << c.value;
    }
}

TEST_F(CustomizeDialogTest, TheListsRowsAreAsTallAsThePicturesAndSixPixels) {
    int available = 0, current = 0;
    ModalAnswers modals;
    modals.Act(
        platform::ModalKind::Dialog,
        [&](HWND dialog) {
            available = static_cast<int>(
                ::SendDlgItemMessage(dialog, platform::kCustomizeAvailableList, LB_GETITEMHEIGHT, 0, 0));
            current = static_cast<int>(
                ::SendDlgItemMessage(dialog, platform::kCustomizeCurrentList, LB_GETITEMHEIGHT, 0, 0));
        },
        IDCANCEL, platform::kToolbarCustomizeDialog);
    bar.Customize();
    // The 6 is written out, so a change of the dialog's own padding makes this test fail.
    const int expected = CToolBarEx::ImageSizeOf(CToolBarEx::GetIconOption()).cy + 6;
    EXPECT_EQ(expected, available);
    EXPECT_EQ(expected, current);
}

TEST_F(CustomizeDialogTest, ASeparatorEntryShowsAnEtchedLineAcrossItsPictureBox) {
    COLORREF onLine = 0, belowLine = 0;
    int separatorRow = -1;
    ModalAnswers modals;
    modals.Act(
        platform::ModalKind::Dialog,
        [&](HWND dialog) {
            const HWND list = ::GetDlgItem(dialog, platform::kCustomizeCurrentList);
            // Stops at the first separator; the last button's index must be passed, as DecodeEntry
            // tells positions from flags by it.
            for (int row = 0; row < ::SendMessage(list, LB_GETCOUNT, 0, 0) && separatorRow < 0; ++row)
                if (CCustomizeDialog::DecodeEntry(
                        static_cast<DWORD>(::SendMessage(list, LB_GETITEMDATA, row, 0)),
                        bar.GetButtonInfoCount() - 1)
                        .separator)
                    separatorRow = row;
            ASSERT_GE(separatorRow, 0);
            ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            // The selection has been cleared and the list repainted before RedrawWindow returned,
            // so the pixels read below are those of a finished, unselected row.
            RECT item{};
            ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(separatorRow),
                          reinterpret_cast<LPARAM>(&item));
            const int middle = (item.top + item.bottom) / 2;
            CClientDC dc(CWnd::FromHandle(list));
            // The line starts 3 pixels into the box, so 6 is on it. Its shadow half is the row
            // just above the middle, and 3 below the middle is plain button face again.
            onLine = dc.GetPixel(item.left + 6, middle - 1);
            belowLine = dc.GetPixel(item.left + 6, middle + 3);
        },
        IDCANCEL, platform::kToolbarCustomizeDialog);
    bar.Customize();
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), onLine);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), belowLine);
}

} // namespace
