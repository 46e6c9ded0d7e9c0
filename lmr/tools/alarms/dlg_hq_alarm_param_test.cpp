/*
 * Runs the threshold dialog modally with scripted input and checks what it stores and which
 * message a bad field brings. Confirm types the four texts and presses OK from inside the modal
 * loop, and a table of cases feeds it accepted, malformed and signed texts. IsNumberText is also
 * tested on its own.
 */
#include "lmr/tools/alarms/dlg_hq_alarm_param.h"

#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::ModalKind;

class AlarmParamDialogTest : public platform::testing::WindowTest {
protected:
    // Types the four fields and presses OK; the message shown, if any, and the dialog's result.
    std::string Confirm(HqAlarmStockPriData& record, const char* up, const char* down, const char* rise,
                        const char* fall, INT_PTR* result) {
        platform::testing::ModalAnswers answers;
        answers.Return(ModalKind::MessageBox, IDOK);
        // An accepted input has already ended the dialog with IDOK. A refused one leaves it open,
        // and the IDCANCEL given here then closes it, so the result tells the two apart.
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                ::SetDlgItemText(dialog, CDlgHQAlarmParam::kUpBreakEdit, up);
                ::SetDlgItemText(dialog, CDlgHQAlarmParam::kDownBreakEdit, down);
                ::SetDlgItemText(dialog, CDlgHQAlarmParam::kRiseEdit, rise);
                ::SetDlgItemText(dialog, CDlgHQAlarmParam::kFallEdit, fall);
                ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CDlgHQAlarmParam::kTemplateId);
        CDlgHQAlarmParam dialog(nullptr, &record);
        *result = dialog.DoModal();
        // OnOK stops at the first bad field, so one press brings one box at most and the front
        // text is the whole answer.
        const std::vector<std::string> boxes = answers.MessageBoxTexts();
        return boxes.empty() ? std::string() : boxes.front();
    }
};

// The case with a fall of "-1" fails only in the last field, after three good ones, and so shows
// that nothing is stored early.
TEST_F(AlarmParamDialogTest, TheFieldsAreCheckedInOrderAndABadOneStoresNothing) {
    const struct {
        const char *up, *down, *rise, *fall;
        const char* message;
        // Read only when the message is empty; after a refusal the record has to keep its starting
        // values instead.
        double stored[4];
    } cases[] = {
        {" 10.5", "9.5", "3", "2", "", {10.5, 9.5, 3, 2}},
        {"10.5", " 9.5", "", "", "下破价输入不合法!", {}},
        {"10.5.1", "", "", "", "上破价输入不合法!", {}},
        {"-1", "", "", "", "上破价不能小于0,请重新输入!", {}},
        {"10", "-2", "", "", "下破价不能小于0,请重新输入!", {}},
        {"", "", "+3", "", "涨幅输入不合法!", {}},
        {"", "", "-3", "", "涨幅不需要正负号,请重新输入!", {}},
        {"10.5", "9.5", "3", "-1", "跌幅不需要正负号,请重新输入!", {}},
        {"", "", "", "", "", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.up) + "|" + c.down + "|" + c.rise + "|" + c.fall);
        HqAlarmStockPriData record{};
        // The starting values are neither zero nor any value stored in the same field by a case,
        // so a wrong write or a missing one shows.
        record.firstLimit = 7;
        record.secondLimit = 6;
        record.riseRate = 5;
        record.fallRate = 4;
        INT_PTR result = 0;
        EXPECT_EQ(Confirm(record, c.up, c.down, c.rise, c.fall, &result), c.message);
        const bool stored = std::string(c.message).empty();
        EXPECT_EQ(result, stored ? IDOK : IDCANCEL);
        const double expected[4] = {stored ? c.stored[0] : 7, stored ? c.stored[1] : 6,
                                    stored ? c.stored[2] : 5, stored ? c.stored[3] : 4};
        // The unary plus hands the macro a temporary double instead of a reference to the record's
        // field.
        EXPECT_DOUBLE_EQ(+record.firstLimit, expected[0]);
        EXPECT_DOUBLE_EQ(+record.secondLimit, expected[1]);
        EXPECT_DOUBLE_EQ(+record.riseRate, expected[2]);
        EXPECT_DOUBLE_EQ(+record.fallRate, expected[3]);
    }
}

// "-1" passes here because a leading minus is still a number; the dialog refuses it later through
// the signs in its rules.
TEST(AlarmNumberTextTest, DigitsOnePointAndALeadingMinusPass) {
    const struct {
        const char* text;
        bool number;
    } cases[] = {{"", true},    {"12.50", true}, {"-1", true},  {"1.2.3", false},
                 {"+3", false}, {" 9", false},   {"1-", false}, {"abc", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsNumberText(c.text), c.number) << c.text;
}

} // namespace
