#include "lmr/tools/dialogs/dlg_go_to_schedule_time.h"

#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/input_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::ModalKind;
using platform::testing::PressKey;

class GoToScheduleTimeTest : public platform::testing::WindowTest {
protected:
    // Opens the dialog at the fake clock's moment, presses the keys into the date picker and then
    // into the time picker, and leaves with "确定"; the moment the dialog gives.
    DWORD Pick(const std::vector<UINT>& dateKeys, const std::vector<UINT>& timeKeys,
               INT_PTR* result = nullptr) {
        platform::testing::ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                for (const auto& [picker, keys] : {std::pair{CDlgGoToScheduleTime::kDatePicker, &dateKeys},
                                                   std::pair{CDlgGoToScheduleTime::kTimePicker, &timeKeys}}) {
                    ::SetFocus(::GetDlgItem(dialog, static_cast<int>(picker)));
                    for (UINT key : *keys)
                        PressKey(key);
                }
                RECT size{};
                HWND ok = ::GetDlgItem(dialog, IDOK);
                ::GetClientRect(ok, &size);
                platform::testing::Click(ok, {size.right / 2, size.bottom / 2});
            },
            IDCANCEL, CDlgGoToScheduleTime::kTemplateId);
        CDlgGoToScheduleTime dialog(nullptr);
        const INT_PTR answer = dialog.DoModal();
        if (result != nullptr)
            *result = answer;
        EXPECT_TRUE(answers.Unanswered().empty());
        return dialog.m_dwTime;
    }

    // Monday 2 March 2026, 09:30.
    platform::testing::FakeClock clock;
};

// Past the packed form's last year the latest moment is its last minute, 2032-12-31 23:59.
TEST_F(GoToScheduleTimeTest, TheMomentPickedIsPackedAndNeverLiesInTheFuture) {
    const struct {
        const char* what;
        int year; // of the clock, on its day and time
        std::vector<UINT> dateKeys;
        std::vector<UINT> timeKeys;
        DWORD packed;
    } cases[] = {
        {"unchanged: now", 2026, {}, {}, 3603020930u},
        {"a year back", 2026, {VK_DOWN}, {}, 3503020930u},
        {"a month back", 2026, {VK_RIGHT, VK_DOWN}, {}, 3602020930u},
        {"an hour back", 2026, {}, {VK_DOWN}, 3603020830u},
        {"today an hour on is now", 2026, {}, {VK_UP}, 3603020930u},
        {"a year back an hour on", 2026, {VK_DOWN}, {VK_UP}, 3503021030u},
        {"after 2032 unchanged", 2033, {}, {}, 4212312359u},
        {"after 2032 a year back", 2033, {VK_DOWN}, {}, 4112312359u},
    };
    for (const auto& c : cases) {
        clock.SetLocal(c.year, 3, 2, 9, 30, 0);
        INT_PTR result = 0;
        EXPECT_EQ(Pick(c.dateKeys, c.timeKeys, &result), c.packed) << c.what;
        EXPECT_EQ(result, IDOK) << c.what;
    }
}

TEST(GoToScheduleTimePackingTest, TheFormCountsYearsFrom1990) {
    EXPECT_EQ(PackScheduleTime(CTime(1991, 1, 1, 0, 0, 0)), 101010000u);
    EXPECT_EQ(PackScheduleTime(CTime(2024, 3, 5, 10, 30, 45)), 3403051030u);
    EXPECT_EQ(PackScheduleTime(CTime(2032, 12, 31, 23, 59, 0)), 4212312359u);
}

} // namespace
