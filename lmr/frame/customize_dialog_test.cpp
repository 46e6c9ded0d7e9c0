#include "lmr/frame/customize_dialog.h"

#include <gtest/gtest.h>

#include "lmr/frame/tool_bar_test_support.h"

#include "lmr/frame/dock_bar_ex.h"
#include "lmr/frame/uo_cj_tool_bar.h"
#include "platform/base/resting_state.h"
#include "platform/controls/toolbar_customize.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

using namespace platform::testing;

namespace {

constexpr UINT kCustomButtons = 31531;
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
            char text[128] = {};
            ::GetWindowText(dialog, text, sizeof text);
            caption = text;
            HWND choice = ::GetDlgItem(dialog, CCustomizeDialog::kTextOptionList);
            ASSERT_NE(choice, nullptr);
            offered = static_cast<int>(::SendMessage(choice, CB_GETCOUNT, 0, 0));
            EXPECT_EQ(::SendMessage(choice, CB_GETCURSEL, 0, 0), 2);
            ::SendMessage(choice, CB_SETCURSEL, 0, 0);
            ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CCustomizeDialog::kTextOptionList, CBN_SELENDOK),
                          reinterpret_cast<LPARAM>(choice));
            EXPECT_EQ(CToolBarEx::GetTextOption(), 0);
        },
        IDCANCEL, platform::kToolbarCustomizeDialog);
    bar.Customize();
    EXPECT_EQ(offered, 3);
    EXPECT_TRUE(caption.Find(" - 页面工具") > 0) << static_cast<LPCSTR>(caption);
    EXPECT_EQ(CToolBarEx::GetTextOption(), 0);
    EXPECT_FALSE(app.GetProfileString("Toolbar Setting", "ToolBars-31531").IsEmpty());
    EXPECT_EQ(app.GetProfileInt("Toolbar Setting", "TextOptions", -1), 0u);
}

} // namespace
