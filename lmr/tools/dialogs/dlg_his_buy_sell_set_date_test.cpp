/*
 * Drives the date picking dialog through PickHisBuySellDay as a user would, with keys pressed into
 * the picker and a click on OK or Cancel. The fixture folds both ways out into one number, the
 * picked day or 0, and keeps the caption seen while the dialog was open.
 */
#include "lmr/tools/dialogs/dlg_his_buy_sell_set_date.h"

#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::ModalKind;
using platform::testing::PressKey;

class HisBuySellSetDateTest : public platform::testing::WindowTest {
protected:
    // Picks from the preset day with the keys pressed into the picker; the day given, or 0 when
    // the dialog was left without OK.
    DWORD Pick(DWORD day, const std::vector<UINT>& keys, bool ok) {
        platform::testing::ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                char caption[32] = {};
                ::GetWindowText(dialog, caption, sizeof caption);
                this->caption = caption;
                ::SetFocus(::GetDlgItem(dialog, CDlgHisBuySellSetDate::kDatePicker));
                for (UINT key : keys)
                    PressKey(key);
                HWND button = ::GetDlgItem(dialog, ok ? IDOK : IDCANCEL);
                RECT size{};
                ::GetClientRect(button, &size);
                // The client rectangle starts at 0,0, so half its right and bottom edges is the
                // button's centre.
                platform::testing::Click(button, {size.right / 2, size.bottom / 2});
            },
            IDCANCEL, CDlgHisBuySellSetDate::kTemplateId);
        // day is this function's own copy, so the pick lands there and the caller's value stays.
        return PickHisBuySellDay(nullptr, &day) ? day : 0;
    }
    std::string caption;
};

TEST_F(HisBuySellSetDateTest, OkGivesThePickedDayAndCancelNone) {
    EXPECT_EQ(20240315u, Pick(20240315, {}, true));
    EXPECT_EQ("选择日期", caption);
    // Two steps right lead from the year to the day field, and one up turns 15 into 16.
    EXPECT_EQ(20240316u, Pick(20240315, {VK_RIGHT, VK_RIGHT, VK_UP}, true));
    EXPECT_EQ(0u, Pick(20240315, {VK_RIGHT, VK_RIGHT, VK_UP}, false));
}

} // namespace
