/*
 * Drives the real dialog modally through window messages and checks both its rows and the line it
 * stores in the settings file. Run opens the dialog for an owner and hands its window to a
 * callback, in which Mark picks a row and Press sends a button's command. What the callback
 * gathers is mostly compared after the dialog has closed.
 */
#include "lmr/tools/settings/dlg_right_tab_setting.h"
#include "lmr/tools/settings/settings_dialog_test_support.h"

#include "lmr/settings/public_data.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform::testing;
using platform::ModalKind;
using TabDlg = CDlgRightTabSetting;

namespace {

class RightTabSettingTest : public SettingsDialogTest {
protected:
    void TearDown() override {
        SettingsDialogTest::TearDown();
        platform::BringStatesToRest();
        ResetPublicData();
    }
    static CString File() { return GetUserPath(kUserPathSettings, 0) + "RightTabFile.cfg"; }
    static std::string Stored(const char* key) {
        char value[512] = {};
        // The default "(none)" tells a missing key from one stored with an empty value.
        GetPrivateProfileString("个股", key, "(none)", value, sizeof value, File());
        return value;
    }
    // Runs the dialog over the owner; act sees it open, then it is closed.
    void Run(int flag, int marketClass, const std::function<void(HWND dialog)>& act) {
        ModalAnswers answers;
        // Registered before DoModal, which does not return until the dialog ends.
        answers.Act(ModalKind::Dialog, act, IDCANCEL, TabDlg::kTemplateId);
        TabDlg dialog;
        // Must precede DoModal, because OnInitDialog picks the combo entry from these values.
        dialog.SetCurrentOwner(flag, marketClass);
        dialog.DoModal();
    }
    static std::vector<std::string> Rows(HWND dialog) {
        // The cast relies on OnInitDialog having subclassed the control, which makes the permanent
        // window object the dialog's own CListCtrl.
        CListCtrl* list =
            static_cast<CListCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, TabDlg::kLabelList)));
        return platform::testing::ColumnTexts(*list, 0);
    }
    static void Mark(HWND dialog, int row) {
        CListCtrl* list =
            static_cast<CListCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, TabDlg::kLabelList)));
        // Both are set because the button handlers go by the selection mark, while SwapRows
        // carries the item states along.
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list->SetSelectionMark(row);
    }
    static void Press(HWND dialog, int id) { ::SendMessage(dialog, WM_COMMAND, id, 0); }
};

TEST_F(RightTabSettingTest, TheOwnerOfThePageIsChosenAndItsLabelsAreStoredUnderItsKey) {
    EXPECT_EQ(std::string(TabDlg::OwnerKey({1, 0x2000, "港股分时"})), "1-2000");
    EXPECT_EQ(std::string(TabDlg::OwnerKey({0, 0x8000, "外汇K线"})), "0-8000");
    WritePrivateProfileString("个股", "1-2000", "3-成交量;;7-MACD;", File());
    std::string owner;
    std::vector<std::string> shown, afterUp, afterTopUp, afterDown;
    // Takes the place of the label dialog; the id and the fifth text are the fields OnAdd uses.
    ServiceHandle addLabel = GetRightTabSettingHooks().addLabel.Fill([](CWnd*, RightTabLabel& label) {
        label.id = 12;
        label.texts[4] = "KDJ";
        return true;
    });
    Run(1, 0x2000, [&](HWND dialog) {
        owner = platform::testing::DialogItemText(dialog, TabDlg::kOwnerCombo);
        shown = Rows(dialog);
        Press(dialog, TabDlg::kAddButton);
        // Row 2 is the label just added, which moves above "7-MACD".
        Mark(dialog, 2);
        Press(dialog, TabDlg::kUpButton);
        afterUp = Rows(dialog);
        // The first row cannot go up, nor the last one down further on, so both presses must leave
        // the order alone.
        Mark(dialog, 0);
        Press(dialog, TabDlg::kUpButton);
        afterTopUp = Rows(dialog);
        Mark(dialog, 2);
        Press(dialog, TabDlg::kDownButton);
        afterDown = Rows(dialog);
    });
    EXPECT_EQ(owner, "港股分时");
    EXPECT_EQ(shown, (std::vector<std::string>{"3-成交量", "7-MACD"})) << "empty pieces make no rows";
    EXPECT_EQ(afterUp, (std::vector<std::string>{"3-成交量", "12-KDJ", "7-MACD"}));
    EXPECT_EQ(afterTopUp, afterUp);
    EXPECT_EQ(afterDown, afterUp);
    EXPECT_EQ(Stored("1-2000"), "3-成交量;12-KDJ;7-MACD;");
}

TEST_F(RightTabSettingTest, DeletingEveryLabelStoresAnEmptyValueAndWithoutTheAddDialogNothingIsAdded) {
    WritePrivateProfileString("个股", "0-1000", "3-成交量;7-MACD;", File());
    bool addEnabled = true;
    Run(0, 0x1000, [&](HWND dialog) {
        addEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, TabDlg::kAddButton)) != FALSE;
        Mark(dialog, 1);
        Press(dialog, TabDlg::kDeleteButton);
        // Read while the dialog is still open: a deletion is stored at once, not on closing.
        EXPECT_EQ(Stored("0-1000"), "3-成交量;");
        Press(dialog, TabDlg::kDeleteAllButton);
    });
    EXPECT_FALSE(addEnabled);
    // Empty rather than "(none)", so the key itself is still there.
    EXPECT_EQ(Stored("0-1000"), "");
}

} // namespace
