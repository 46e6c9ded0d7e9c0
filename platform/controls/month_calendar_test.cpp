/*
 * Runs the month calendar as a child of a recording parent window, with the clock fixed. The
 * fixture creates the calendar, gives it the size it asks for and the focus, then empties the log.
 * Tests act through clicks, keys and messages, and compare the notifications, written as short
 * strings, with an exact list, so an extra or missing one fails too. Clicks find their day through
 * MonthCalendarDayRect instead of fixed coordinates. The last test checks the date arithmetic
 * without a window.
 */
#include "platform/controls/month_calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/commctrl_test_support.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_api.h"

namespace {

using namespace platform::testing;

const int kCalendarId = 4101;

// Nothing is validated and the weekday stays 0, so tests can build impossible dates, and any
// weekday in a reply was filled in by the calendar.
SYSTEMTIME Date(int y, int m, int d) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    return st;
}

std::string CalendarDateText(const SYSTEMTIME& st) {
    return std::to_string(st.wYear) + "-" + std::to_string(st.wMonth) + "-" + std::to_string(st.wDay) + " w" +
           std::to_string(st.wDayOfWeek);
}

POINT Middle(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class MonthCalendarTest : public platform::testing::CommonControlTest {
protected:
    void SetUp() override {
        CommonControlTest::SetUp();
        // Notes() reads every record back as an NMSELCHANGE, so that much of each one has to be
        // kept.
        parent.recordSize = [](UINT) { return sizeof(NMSELCHANGE); };
        parent.Create();
        // The 10 by 10 size is provisional: only an existing window can answer MCM_GETMINREQRECT,
        // and it is resized from that reply.
        calendar =
            CreateWindowEx(0, MONTHCAL_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent.hwnd,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCalendarId)), nullptr, nullptr);
        ASSERT_NE(calendar, nullptr);
        RECT size{};
        ASSERT_TRUE(SendMessage(calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&size)));
        SetWindowPos(calendar, nullptr, 10, 10, size.right, size.bottom, SWP_NOZORDER);
        // PressKey names no window, so the calendar needs the focus to receive the keys.
        SetFocus(calendar);
        parent.log.clear();
    }
    // The notifications as "select 2024-3-20 w3" / "change ...", checking each record's header.
    std::vector<std::string> Notes() const {
        std::vector<std::string> out;
        for (auto& n : parent.log) {
            auto nm = n.As<NMSELCHANGE>();
            // A failed expectation here does not stop the loop, so the list is still complete for
            // the caller's comparison.
            EXPECT_EQ(n.idFrom, static_cast<UINT_PTR>(kCalendarId));
            EXPECT_EQ(n.hwndFrom, calendar);
            EXPECT_EQ(CalendarDateText(nm.stSelStart), CalendarDateText(nm.stSelEnd));
            out.push_back((n.code == MCN_SELECT      ? "select "
                           : n.code == MCN_SELCHANGE ? "change "
                                                     : "other ") +
                          CalendarDateText(nm.stSelStart));
        }
        return out;
    }
    std::string Selection() const {
        SYSTEMTIME st{};
        EXPECT_TRUE(SendMessage(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st)));
        return CalendarDateText(st);
    }
    bool OnPage(int y, int m, int d) const {
        RECT r = platform::MonthCalendarDayRect(calendar, Date(y, m, d));
        return !IsRectEmpty(&r);
    }
    // The day must be on the page now shown. The assertion leaves only this helper, so when it
    // fails no click is sent but the calling test goes on.
    void ClickDay(int y, int m, int d) {
        RECT r = platform::MonthCalendarDayRect(calendar, Date(y, m, d));
        ASSERT_FALSE(IsRectEmpty(&r)) << y << "-" << m << "-" << d << " is not on the page";
        Click(calendar, Middle(r));
    }

    // As a member it exists before SetUp creates the calendar, whose first selection is taken from
    // the current date: Friday 15 March 2024.
    platform::testing::FakeClock clock{2024, 3, 15, 10, 0, 0};
    NotifyParent parent;
    HWND calendar = nullptr;
};

TEST_F(MonthCalendarTest, StartsOnTodayAndAClickedDayIsSelectedAndChosen) {
    EXPECT_EQ(Selection(), "2024-3-15 w5");
    ClickDay(2024, 3, 20);
    ClickDay(2024, 3, 20); // already selected: chosen again, not changed
    using S = std::vector<std::string>;
    EXPECT_EQ(Notes(), (S{"change 2024-3-20 w3", "select 2024-3-20 w3", "select 2024-3-20 w3"}));

    // March 2024 begins on a Friday: its page starts on Sunday 25 February and ends on 6 April.
    RECT first = platform::MonthCalendarDayRect(calendar, Date(2024, 2, 25));
    RECT sunday = platform::MonthCalendarDayRect(calendar, Date(2024, 3, 3));
    // Both days are Sundays, so they share the first column.
    EXPECT_EQ(first.left, sunday.left);
    EXPECT_TRUE(OnPage(2024, 2, 25));
    EXPECT_TRUE(OnPage(2024, 4, 6));
    EXPECT_FALSE(OnPage(2024, 2, 24));
    EXPECT_FALSE(OnPage(2024, 4, 7));

    // A day of the next month on the page takes the calendar there.
    parent.log.clear();
    ClickDay(2024, 4, 2);
    EXPECT_EQ(Notes(), (S{"change 2024-4-2 w2", "select 2024-4-2 w2"}));
    // April 2024 begins on a Monday, so its page starts on 31 March and the 15th is gone.
    EXPECT_FALSE(OnPage(2024, 3, 15));
    EXPECT_TRUE(OnPage(2024, 3, 31));
}

TEST_F(MonthCalendarTest, KeysAndTitleArrowsMoveTheSelection) {
    SYSTEMTIME start = Date(2024, 1, 31);
    // Setting the selection by message notifies nobody, so the log begins with the first key.
    ASSERT_TRUE(SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&start)));
    PressKey(VK_NEXT); // February is shorter
    PressKey(VK_RIGHT);
    // A week back from 1 March is 23 February, because 2024 is a leap year.
    PressKey(VK_UP);
    PressKey(VK_END);
    PressKey(VK_HOME);
    // The selection does not move, so MCN_SELECT comes without a change before it.
    PressKey(VK_RETURN);
    RECT client{};
    GetClientRect(calendar, &client);
    // 8 pixels from the edge is past the 3-pixel inset and within the arrow's cell, which is more
    // than 10 pixels wide.
    Click(calendar, {client.right - 8, 8}); // the title's arrow to the next month
    Click(calendar, {8, 8});                // and back
    using S = std::vector<std::string>;
    EXPECT_EQ(Notes(),
              (S{"change 2024-2-29 w4", "change 2024-3-1 w5", "change 2024-2-23 w5", "change 2024-2-29 w4",
                 "change 2024-2-1 w4", "select 2024-2-1 w4", "change 2024-3-1 w5", "change 2024-2-1 w4"}));
}

TEST_F(MonthCalendarTest, DaysOutsideTheRangeCannotBeReached) {
    SYSTEMTIME range[2] = {Date(2024, 3, 5), Date(2024, 3, 18)};
    // The range contains the selected 15 March, so the selection stays where it is.
    ASSERT_TRUE(SendMessage(calendar, MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range)));
    SYSTEMTIME outside = Date(2024, 3, 19), impossible = Date(2023, 2, 29);
    EXPECT_FALSE(SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&outside)));
    EXPECT_FALSE(SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&impossible)));
    // The 19th is on the page and has a cell, so the click really lands; the range check is what
    // ignores it.
    ClickDay(2024, 3, 19); // greyed: nothing happens
    PressKey(VK_NEXT);     // a month on stops at the last day of the range
    PressKey(VK_RIGHT);    // and no further
    ClickDay(2024, 3, 5);
    // A week before the 5th is clamped back to the 5th, so no notification follows.
    PressKey(VK_UP);
    using S = std::vector<std::string>;
    EXPECT_EQ(Notes(), (S{"change 2024-3-18 w1", "change 2024-3-5 w2", "select 2024-3-5 w2"}));

    SYSTEMTIME got[2]{};
    EXPECT_EQ(SendMessage(calendar, MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(got)), GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(CalendarDateText(got[0]), "2024-3-5 w2");
    EXPECT_EQ(CalendarDateText(got[1]), "2024-3-18 w1");
    // A narrower range brings the selection inside it.
    range[0] = Date(2024, 3, 10);
    // Only the lower limit is passed. The selected 5th moves up to the 10th, and the earlier upper
    // limit is dropped, which the flags returned below confirm.
    ASSERT_TRUE(SendMessage(calendar, MCM_SETRANGE, GDTR_MIN, reinterpret_cast<LPARAM>(range)));
    EXPECT_EQ(Selection(), "2024-3-10 w0");
    EXPECT_EQ(SendMessage(calendar, MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(got)), GDTR_MIN);
}

TEST_F(MonthCalendarTest, DrawsTheSelectedDayHighlightedAndTodayFramed) {
    // Selecting the 12th leaves today, the 15th, unhighlighted, so frame and highlight are seen on
    // separate cells.
    SYSTEMTIME day = Date(2024, 3, 12);
    ASSERT_TRUE(SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&day)));
    // Paints at once; the pixels read below would otherwise predate the new selection.
    UpdateWindow(calendar);
    RECT selected = platform::MonthCalendarDayRect(calendar, day);
    RECT today = platform::MonthCalendarDayRect(calendar, Date(2024, 3, 15));
    RECT plain = platform::MonthCalendarDayRect(calendar, Date(2024, 3, 13));
    // One pixel in from the corner avoids both the cell's edge, where the today frame is drawn,
    // and the centred number.
    EXPECT_EQ(platform::WindowPixel(calendar, {selected.left + 1, selected.top + 1}),
              GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(platform::WindowPixel(calendar, {today.left, today.top}), RGB(255, 0, 0));
    EXPECT_EQ(platform::WindowPixel(calendar, {plain.left + 1, plain.top + 1}), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(platform::WindowPixel(calendar, {0, 0}), GetSysColor(COLOR_BTNSHADOW));
}

TEST(MonthCalendarArithmetic, MonthLengthsAndWeekdays) {
    struct Case {
        int year, month, days;
    };
    for (Case c : {Case{2024, 2, 29}, Case{2023, 2, 28}, Case{1900, 2, 28}, Case{2000, 2, 29},
                   Case{2024, 4, 30}, Case{2024, 12, 31}})
        EXPECT_EQ(platform::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    EXPECT_EQ(platform::DayOfWeek(1970, 1, 1), 4);
    // Dates before 1970 have negative day numbers, so this covers the case where the remainder is
    // negative. It and the last check are the two ends of the supported span.
    EXPECT_EQ(platform::DayOfWeek(1601, 1, 1), 1);
    EXPECT_EQ(platform::DayOfWeek(2024, 2, 29), 4);
    EXPECT_EQ(platform::DayOfWeek(9999, 12, 31), 5);
}

} // namespace
