/*
 * Runs CTableParamSetting::Edit with scripted answers to the modal windows it opens. The scripted
 * action fills in edits and sends commands to the dialog, and the tests then check the return
 * value, the caller's counts and the recorded modal requests. Request 0 is the dialog itself, so a
 * warning appears as request 1.
 */
#include "lmr/tools/settings/table_param_setting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;

CArray<int, int> Counts(std::initializer_list<int> values) {
    CArray<int, int> counts;
    for (int value : values)
        counts.Add(value);
    return counts;
}

std::vector<int> Values(const CArray<int, int>& counts) {
    return std::vector<int>(counts.GetData(), counts.GetData() + counts.GetSize());
}

// The interval is counted from 0 here, while the warnings count from 1.
std::string EditText(HWND dialog, int interval) {
    return platform::testing::DialogItemText(dialog, CTableParamSetting::kEdits[interval]);
}

class TableParamSettingTest : public platform::testing::WindowTest {};

TEST_F(TableParamSettingTest, AShortListShowsZerosAndTheFirstEmptyIntervalIsRefused) {
    // Two intervals are missing, so the dialog fills them with 0. The first three pass their
    // checks, and the fourth is the first to fail, with its limit of 180.
    CArray<int, int> counts = Counts({3, 5, 10});
    ModalAnswers modals;
    std::vector<std::string> shown;
    modals.Act(ModalKind::Dialog, [&](HWND dialog) {
        for (int i = 0; i < CTableParamSetting::kIntervals; ++i)
            shown.push_back(EditText(dialog, i));
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    modals.Return(ModalKind::MessageBox, IDOK);
    EXPECT_FALSE(CTableParamSetting::Edit(counts));
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "5", "10", "0", "0"}));
    ASSERT_EQ(modals.Requests().size(), 2u);
    EXPECT_EQ(modals.Requests()[1].text, "区间4设置错误，只能设置1~180之间的值!");
    EXPECT_EQ(modals.Requests()[1].caption, "提示");
    // The refused list keeps its three entries; the padding to five happened only in the dialog's
    // own copy.
    EXPECT_EQ(Values(counts), (std::vector<int>{3, 5, 10}));
}

TEST_F(TableParamSettingTest, EachIntervalKeepsToItsRangeAndAChangeIsStored) {
    const struct {
        int interval;
        const char* text;
        const char* warning; // null: accepted
    } cases[] = {
        {0, "0", "区间1设置错误，只能设置1~20之间的值!"},
        {0, "21", "区间1设置错误，只能设置1~20之间的值!"},
        {0, "天数", "区间1设置错误，只能设置1~20之间的值!"},
        {1, "61", "区间2设置错误，只能设置1~60之间的值!"},
        {2, "121", "区间3设置错误，只能设置1~120之间的值!"},
        {4, "361", "区间5设置错误，只能设置1~360之间的值!"},
        {1, "60", nullptr},
        {2, "120", nullptr},
        {3, "180", nullptr},
    };
    // Each case changes one interval of a valid list, so a warning can come only from that
    // interval. The text "天数" has no leading digits, reads as 0 and is refused like "0".
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.interval + 1) + " " + c.text);
        CArray<int, int> counts = Counts({3, 5, 10, 20, 60});
        ModalAnswers modals;
        modals.Act(ModalKind::Dialog, [&](HWND dialog) {
            ::SetDlgItemText(dialog, CTableParamSetting::kEdits[c.interval], c.text);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        });
        // The message box gets an answer only where a warning is expected.
        if (c.warning != nullptr)
            modals.Return(ModalKind::MessageBox, IDOK);
        const bool changed = CTableParamSetting::Edit(counts);
        EXPECT_EQ(changed, c.warning == nullptr);
        if (c.warning != nullptr) {
            ASSERT_EQ(modals.Requests().size(), 2u);
            EXPECT_EQ(modals.Requests()[1].text, c.warning);
            EXPECT_EQ(Values(counts), (std::vector<int>{3, 5, 10, 20, 60}));
        } else {
            // The accepted values 60, 120 and 180 are the upper limits themselves, so the range
            // includes its end.
            EXPECT_EQ(counts[c.interval], std::atoi(c.text));
        }
    }
}

TEST_F(TableParamSettingTest, DefaultsOnAListThatHoldsThemEndAsCancel) {
    CArray<int, int> counts = Counts({3, 5, 10, 20, 60});
    ModalAnswers modals;
    std::vector<std::string> shown;
    modals.Act(
        ModalKind::Dialog,
        [&](HWND dialog) {
            ::SetDlgItemText(dialog, CTableParamSetting::kEdits[0], "7");
            ::SendMessage(dialog, WM_COMMAND, CTableParamSetting::kDefaultButton, 0);
            // The 7 typed before must be gone: the default command rewrites the edits, and the
            // first default is 3.
            shown.push_back(EditText(dialog, 0));
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDOK);
    // The defaults equal the caller's list, so even OK reports no change.
    EXPECT_FALSE(CTableParamSetting::Edit(counts));
    EXPECT_EQ(shown, std::vector<std::string>{"3"});
    EXPECT_EQ(modals.Requests().size(), 1u) << "no warning";
}

} // namespace
