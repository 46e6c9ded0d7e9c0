/*
 * Drives the date-time picker through simulated keys, clicks and focus changes, then compares the
 * notifications its parent received with the time the picker holds. The fixture sets up a logging
 * parent window, and its Make method must run first in each test, since it creates the picker,
 * gives it a start time and the focus, and empties the log. Times are compared as short strings
 * ending in the weekday. Tests without a drop-down read the log through Changes, while those that
 * open the calendar compare the order of the notification codes.
 */
#include <gtest/gtest.h>

#include "platform/controls/commctrl_test_support.h"
#include "platform/controls/date_time.h"
#include "platform/controls/month_calendar.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_api.h"

namespace {

using namespace platform::testing;

// Comes back as idFrom in the notifications, which proves that they carry the picker's own ID.
const UINT kPickerId = 10259;

// Leaves wDayOfWeek at 0 and checks nothing, so an impossible date can be built too. A weekday
// other than 0 in an expected string was therefore worked out by the picker.
SYSTEMTIME Day(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(min);
    st.wSecond = static_cast<WORD>(s);
    return st;
}

// Numbers are not padded, and the digit after "w" is the weekday with Sunday as 0: Friday, 1 March
// 2024 at 9:30 gives "2024-3-1 9:30:0 w5".
std::string DateTimeText(const SYSTEMTIME& st) {
    return std::to_string(st.wYear) + "-" + std::to_string(st.wMonth) + "-" + std::to_string(st.wDay) + " " +
           std::to_string(st.wHour) + ":" + std::to_string(st.wMinute) + ":" + std::to_string(st.wSecond) +
           " w" + std::to_string(st.wDayOfWeek);
}

class DateTimeTest : public platform::testing::CommonControlTest {
protected:
    void SetUp() override {
        CommonControlTest::SetUp();
        // DTN_DATETIMECHANGE carries a record longer than the plain header; Changes later reads
        // its flags and time through As.
        parent.recordSize = [](UINT code) {
            return code == DTN_DATETIMECHANGE ? sizeof(NMDATETIMECHANGE) : sizeof(NMHDR);
        };
        parent.Create();
    }
    // The log is cleared last, so whatever creation, SetTime or the focus change reports does not
    // count in a test. The focus matters because PressKey and TypeText name no window.
    void Make(DWORD style, SYSTEMTIME st) {
        ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 210, 34),
                                  CWnd::FromHandle(parent.hwnd), kPickerId));
        ASSERT_TRUE(picker.SetTime(&st));
        SetFocus(picker.m_hWnd);
        parent.log.clear();
    }
    // Expects nothing but DTN_DATETIMECHANGE in the log, so a test that opens the calendar has to
    // use Codes instead. With GDT_NONE the time in the record means nothing and is not read.
    std::vector<std::string> Changes() const {
        std::vector<std::string> out;
        for (auto& n : parent.log) {
            EXPECT_EQ(n.code, DTN_DATETIMECHANGE);
            auto nm = n.As<NMDATETIMECHANGE>();
            EXPECT_EQ(nm.nmhdr.idFrom, kPickerId);
            out.push_back(nm.dwFlags == GDT_NONE ? "none" : DateTimeText(nm.st));
        }
        return out;
    }

    // Null while no calendar is dropped down, which the tests use as the sign that it is closed.
    HWND Calendar() const { return reinterpret_cast<HWND>(picker.SendMessage(DTM_GETMONTHCAL)); }
    // The picker is 200 by 24 pixels, so this point is 9 pixels from its right edge at half
    // height, on the button.
    void ClickButton() { Click(picker.m_hWnd, {191, 12}); }
    // The calendar must be open and showing the day; an empty rectangle means that it does not
    // show it.
    void ClickDay(int y, int m, int d) {
        RECT r = platform::MonthCalendarDayRect(Calendar(), Day(y, m, d));
        ASSERT_FALSE(IsRectEmpty(&r));
        Click(Calendar(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    std::string Time() const {
        SYSTEMTIME st{};
        return picker.GetTime(&st) == GDT_VALID ? DateTimeText(st) : "none";
    }

    // Declared before the picker, so it is destroyed after it.
    NotifyParent parent;
    CDateTimeCtrl picker;
};

TEST_F(DateTimeTest, ArrowsAndDigitsEditTheFieldsAndEachChangeIsReported) {
    Make(0, Day(2024, 1, 31));
    PressKey(VK_RIGHT); // month
    PressKey(VK_UP);    // February has no 31st
    PressKey(VK_RIGHT); // day
    // Each digit counts at once: "1" makes it the 1st, then "5" makes it the 15th, giving two
    // reports.
    TypeText("15");
    PressKey(VK_DOWN);
    PressKey(VK_LEFT);
    PressKey(VK_LEFT); // year
    // Unlike the day, the year is reported once, after its fourth digit.
    TypeText("2025");
    using S = std::vector<std::string>;
    EXPECT_EQ(Changes(), (S{"2024-2-29 0:0:0 w4", "2024-2-1 0:0:0 w4", "2024-2-15 0:0:0 w4",
                            "2024-2-14 0:0:0 w3", "2025-2-14 0:0:0 w5"}));
    SYSTEMTIME st{};
    EXPECT_EQ(picker.GetTime(&st), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(DateTimeText(st), "2025-2-14 0:0:0 w5");
}

TEST_F(DateTimeTest, FieldsWrapButStayInsideTheRange) {
    // The hour goes from 23 to 0 without carrying: the date stays 30 June.
    Make(DTS_TIMEFORMAT, Day(2024, 6, 30, 23, 59, 0));
    PressKey(VK_UP); // hours wrap
    PressKey(VK_RIGHT);
    TypeText("7"); // no minute starts with 7x: on to the seconds
    TypeText("5");
    using S = std::vector<std::string>;
    EXPECT_EQ(Changes(), (S{"2024-6-30 0:59:0 w0", "2024-6-30 0:7:0 w0", "2024-6-30 0:7:5 w0"}));

    // The time is now 0:07:05 on 30 June, inside these limits, so setting them leaves it alone.
    CTime low(2024, 6, 1, 0, 0, 0), high(2024, 6, 30, 12, 0, 0);
    ASSERT_TRUE(picker.SetRange(&low, &high));
    CTime now;
    ASSERT_TRUE(picker.GetTime(now));
    EXPECT_EQ(now.GetHour(), 0);
    parent.log.clear();
    PressKey(VK_LEFT);
    PressKey(VK_LEFT);
    PressKey(VK_DOWN); // 23:07:05 lies past the end of the range
    // The whole time moves to the upper limit, minutes and seconds included, not just the hour.
    EXPECT_EQ(Changes(), (std::vector<std::string>{"2024-6-30 12:0:0 w0"}));
    CTime gotLow, gotHigh;
    EXPECT_EQ(picker.GetRange(&gotLow, &gotHigh), static_cast<DWORD>(GDTR_MIN | GDTR_MAX));
    EXPECT_EQ(gotHigh, high);
}

// Space works right after Make, and checking the box again brings back the date held before.
TEST_F(DateTimeTest, ACheckBoxPickerCanBeLeftWithoutATime) {
    Make(DTS_SHOWNONE, Day(2024, 3, 1));
    PressKey(VK_SPACE);
    SYSTEMTIME st{};
    EXPECT_EQ(picker.GetTime(&st), static_cast<DWORD>(GDT_NONE));
    PressKey(VK_SPACE);
    EXPECT_EQ(picker.GetTime(&st), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(Changes(), (std::vector<std::string>{"none", "2024-3-1 0:0:0 w5"}));
    // The cast chooses between the SYSTEMTIME and CTime overloads; a bare nullptr would fit both.
    EXPECT_TRUE(picker.SetTime(static_cast<LPSYSTEMTIME>(nullptr)));
    EXPECT_EQ(picker.GetTime(&st), static_cast<DWORD>(GDT_NONE));
}

// 2023 is no leap year, so 29 February is refused. Both refusals must leave the earlier time in
// place.
TEST_F(DateTimeTest, RejectsAnImpossibleTimeAndANoneWithoutTheCheckBox) {
    Make(0, Day(2024, 3, 1));
    SYSTEMTIME bad = Day(2023, 2, 29);
    EXPECT_FALSE(picker.SetTime(&bad));
    EXPECT_FALSE(picker.SetTime(static_cast<LPSYSTEMTIME>(nullptr)));
    SYSTEMTIME st{};
    EXPECT_EQ(picker.GetTime(&st), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(DateTimeText(st), "2024-3-1 0:0:0 w5");
}

TEST_F(DateTimeTest, TheFieldBeingEditedIsHighlighted) {
    Make(0, Day(2024, 3, 1));
    // Paints what is pending, so that the pixels read next show the current state.
    UpdateWindow(picker.m_hWnd);
    EXPECT_EQ(platform::WindowPixel(picker.m_hWnd, {3, 12}), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(platform::WindowPixel(picker.m_hWnd, {0, 0}), GetSysColor(COLOR_BTNSHADOW));
    SetFocus(parent.hwnd);
    UpdateWindow(picker.m_hWnd);
    EXPECT_EQ(platform::WindowPixel(picker.m_hWnd, {3, 12}), GetSysColor(COLOR_WINDOW));
}

TEST_F(DateTimeTest, TheButtonDropsACalendarAndAPickedDayBecomesTheDate) {
    Make(0, Day(2024, 3, 1, 9, 30, 0));
    HWND seenAtDropDown = nullptr;
    // Asks for the calendar from inside the notification, to prove that it already exists when the
    // parent hears of DTN_DROPDOWN.
    parent.answer = [&](NMHDR* hdr) {
        if (hdr->code == DTN_DROPDOWN)
            seenAtDropDown = reinterpret_cast<HWND>(SendMessage(hdr->hwndFrom, DTM_GETMONTHCAL, 0, 0));
        return LRESULT{0};
    };
    ClickButton();
    HWND calendar = Calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(seenAtDropDown, calendar);
    EXPECT_TRUE(IsWindowVisible(calendar));
    // The focus stays with the picker, which is how later keys still reach it while the calendar
    // is open.
    EXPECT_EQ(GetFocus(), picker.m_hWnd);
    RECT under{}, below{};
    GetWindowRect(picker.m_hWnd, &under);
    GetWindowRect(calendar, &below);
    EXPECT_EQ(below.left, under.left);
    EXPECT_EQ(below.top, under.bottom);
    SYSTEMTIME shown{};
    ASSERT_TRUE(SendMessage(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&shown)));
    // The calendar deals in days only and shows midnight; the picker keeps 9:30 and joins it to
    // the picked day below.
    EXPECT_EQ(DateTimeText(shown), "2024-3-1 0:0:0 w5");

    ClickDay(2024, 3, 20);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_DATETIMECHANGE, DTN_CLOSEUP}));
    ASSERT_NE(parent.Last(DTN_DATETIMECHANGE), nullptr);
    EXPECT_EQ(DateTimeText(parent.Last(DTN_DATETIMECHANGE)->As<NMDATETIMECHANGE>().st), "2024-3-20 9:30:0 w3");
    EXPECT_EQ(parent.Last(DTN_CLOSEUP)->idFrom, kPickerId);
    EXPECT_FALSE(IsWindow(calendar));
    EXPECT_EQ(Calendar(), nullptr);
    EXPECT_EQ(Time(), "2024-3-20 9:30:0 w3");
}

TEST_F(DateTimeTest, KeysOpenTheCalendarMoveInItAndCloseIt) {
    Make(0, Day(2024, 3, 1, 9, 30, 0));
    PressKey(VK_F4);
    ASSERT_NE(Calendar(), nullptr);
    // Escape drops this move, so no DTN_DATETIMECHANGE appears between opening and closing.
    PressKey(VK_DOWN); // a week on, in the calendar only
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Calendar(), nullptr);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_CLOSEUP}));
    EXPECT_EQ(Time(), "2024-3-1 9:30:0 w5");

    parent.log.clear();
    // Alt is held down around the arrow key, which would otherwise change the current field.
    KeyDown(VK_MENU);
    PressKey(VK_DOWN);
    KeyUp(VK_MENU);
    ASSERT_NE(Calendar(), nullptr);
    PressKey(VK_RIGHT);
    PressKey(VK_RETURN);
    EXPECT_EQ(Calendar(), nullptr);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_DATETIMECHANGE, DTN_CLOSEUP}));
    EXPECT_EQ(Time(), "2024-3-2 9:30:0 w6");
}

// Two ways of leaving are tried, a press on the parent and a loss of focus; each must give one
// DTN_CLOSEUP and leave the picker unchecked.
TEST_F(DateTimeTest, ThePopUpClosesWithoutAChangeWhenTheUserGoesElsewhere) {
    Make(DTS_SHOWNONE, Day(2024, 3, 1, 9, 30, 0));
    ASSERT_TRUE(picker.SetTime(static_cast<LPSYSTEMTIME>(nullptr)));
    ClickButton();
    ASSERT_NE(Calendar(), nullptr);
    Click(parent.hwnd, {300, 250}); // a press outside the calendar
    EXPECT_EQ(Calendar(), nullptr);
    ClickButton();
    ASSERT_NE(Calendar(), nullptr);
    SetFocus(parent.hwnd);
    EXPECT_EQ(Calendar(), nullptr);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_CLOSEUP, DTN_DROPDOWN, DTN_CLOSEUP}));
    EXPECT_EQ(Time(), "none");

    // A day picked in an unchecked picker checks it, even when the date stays the same.
    parent.log.clear();
    ClickButton();
    ClickDay(2024, 3, 1);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_DATETIMECHANGE, DTN_CLOSEUP}));
    EXPECT_EQ(Time(), "2024-3-1 9:30:0 w5");
}

TEST_F(DateTimeTest, ARightAlignedPickerLinesTheCalendarUpWithItsRightEdge) {
    Make(DTS_RIGHTALIGN, Day(2024, 3, 1));
    PressKey(VK_F4);
    ASSERT_NE(Calendar(), nullptr);
    RECT under{}, below{};
    GetWindowRect(picker.m_hWnd, &under);
    GetWindowRect(Calendar(), &below);
    EXPECT_EQ(below.right, under.right);
    EXPECT_EQ(below.top, under.bottom);
}

// Tries both the key and the button position. Only DTN_DROPDOWN is ruled out, not other
// notifications.
TEST_F(DateTimeTest, AnUpDownPickerHasNoCalendar) {
    Make(DTS_UPDOWN, Day(2024, 3, 1));
    PressKey(VK_F4);
    ClickButton();
    EXPECT_EQ(Calendar(), nullptr);
    EXPECT_TRUE(parent.Last(DTN_DROPDOWN) == nullptr);
}

} // namespace
