/*
 * Implements the month calendar control as one window class whose messages are dispatched through
 * a table. Dates are handled as day numbers and become SYSTEMTIME only at the message boundary.
 * Mouse and keyboard input both end in Select, which clamps to the allowed range, moves the page
 * and notifies the parent; MCM_SETCURSEL and MCM_SETRANGE change the selection without notifying.
 * Painting, hit testing and DayRect each recompute the same layout from the font, so they agree
 * without stored geometry. When used as a drop-down, the control must be sent kMonthCalTrack after
 * creation to take the mouse capture.
 */
#include "platform/controls/month_calendar.h"

#include <algorithm>
#include <string>

#include "platform/base/civil_days.h"
#include "platform/controls/commctrl_support.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/control_messages.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/system_classes.h"

namespace platform {
namespace {

// Days are counted from 1970-01-01 so that stepping by days, weeks and months is plain arithmetic.
using Day = long;

struct Civil {
    int year;
    int month;
    int day;
};

Day dayNumber(int y, int m, int d) {
    return static_cast<Day>(DaysFromCivil(y, m, d));
}

Civil civil(Day z) {
    const CivilDate date = CivilFromDays(z);
    return {static_cast<int>(date.year), date.month, date.day};
}

int weekday(Day z) {
    // In C++ z % 7 is negative for days before 1970, from -6 to 6; adding 11 makes it positive
    // before the second remainder. Day 0 gives 11 % 7 = 4, Thursday, and day -5 gives 6 % 7 = 6,
    // Saturday.
    return static_cast<int>((z % 7 + 11) % 7); // 1970-01-01 was a Thursday
}

bool validDate(const SYSTEMTIME& s) {
    // The month is checked before DaysInMonth runs, because that function indexes a table with it.
    // The weekday and time fields are not looked at.
    return s.wYear >= 1601 && s.wYear <= 9999 && s.wMonth >= 1 && s.wMonth <= 12 && s.wDay >= 1 &&
           s.wDay <= DaysInMonth(s.wYear, s.wMonth);
}

Day dayOf(const SYSTEMTIME& s) {
    return dayNumber(s.wYear, s.wMonth, s.wDay);
}

// The time of day is left at zero, so a date that passes through the calendar loses its hours and
// minutes.
SYSTEMTIME timeOf(Day z) {
    Civil c = civil(z);
    SYSTEMTIME s{};
    s.wYear = static_cast<WORD>(c.year);
    s.wMonth = static_cast<WORD>(c.month);
    s.wDay = static_cast<WORD>(c.day);
    s.wDayOfWeek = static_cast<WORD>(weekday(z));
    return s;
}

const Day kFirstDay = dayNumber(1601, 1, 1);
const Day kLastDay = dayNumber(9999, 12, 31);
constexpr int kInset = 3; // the frame and a little air
// Six weeks are enough for any month: at most 6 leading days plus 31 make 37, within the 42 cells.
constexpr int kWeeks = 6;
const char* const kWeekdayNames[] = {"日", "一", "二", "三", "四", "五", "六"};

// Where everything lies, from the font.
struct Layout {
    int cell;
    int row;
    RECT title;
    RECT prev;
    RECT next;
    int weekdaysTop;
    int daysTop;
    RECT today;
    SIZE size;

    // Cells run left to right and then down: index 9 is column 2 of row 1.
    RECT Cell(int index) const {
        int x = kInset + index % 7 * cell, y = daysTop + index / 7 * row;
        return {x, y, x + cell, y + row};
    }
};

// Stacks title, weekday names, a one-pixel line, six weeks and the today line. With a cell of 24
// and a row of 16, the title spans 3 to 23, the days start at 40, the today line spans 136 to 152
// and the whole is 174 by 155.
Layout layoutFor(HFONT font) {
    Layout l{};
    l.cell = TextWidth(font, "88") + 10;
    l.row = FontHeight(font) + 4;
    int width = 7 * l.cell;
    l.title = {kInset, kInset, kInset + width, kInset + l.row + 4};
    l.prev = {l.title.left, l.title.top, l.title.left + l.cell, l.title.bottom};
    l.next = {l.title.right - l.cell, l.title.top, l.title.right, l.title.bottom};
    l.weekdaysTop = l.title.bottom;
    l.daysTop = l.weekdaysTop + l.row + 1;
    int todayTop = l.daysTop + kWeeks * l.row;
    l.today = {kInset, todayTop, kInset + width, todayTop + l.row};
    l.size = {width + 2 * kInset, l.today.bottom + kInset};
    return l;
}

// A small solid triangle pointing left or right, centred in `rect`.
void drawSideArrow(HDC dc, const RECT& rect, bool left, COLORREF color) {
    int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    for (int col = 0; col < 4; ++col) {
        // Column 0 is the one-pixel tip and column 3 the seven-pixel base. The left arrow grows
        // rightwards from its tip, the right arrow leftwards, and both cover cx - 2 to cx + 1.
        int x = left ? cx - 2 + col : cx + 1 - col;
        for (int y = cy - col; y <= cy + col; ++y)
            SetPixel(dc, x, y, color);
    }
}

// Holds the selected day and the month on show. From WM_CREATE on, selection_ stays between low_
// and high_, and the page is the selection's month, because code that moves the selection also
// calls Show. A new path that changes selection_ has to keep both rules.
class MonthCalendar : public TableControl<MonthCalendar> {
public:
    explicit MonthCalendar(HWND window) : TableControl(window, kPaintsWhole) {}
    static const Table& Messages();

    RECT DayRect(Day day) const {
        Day index = day - FirstOnPage();
        if (index < 0 || index >= 7 * kWeeks)
            return {};
        return layoutFor(Font()).Cell(static_cast<int>(index));
    }

private:
    Day FirstOfMonth() const { return dayNumber(year_, month_, 1); }
    // Steps back to the Sunday on or before the 1st. March 2024 begins on a Friday (5), so its
    // page starts on 25 February.
    Day FirstOnPage() const { return FirstOfMonth() - weekday(FirstOfMonth()); }
    Day Today() const {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        return dayOf(now);
    }
    bool InRange(Day day) const { return day >= low_ && day <= high_; }
    // Only turns the page and asks for a repaint; the selection and the notifications are the
    // caller's business.
    void Show(Day day) {
        Civil c = civil(day);
        year_ = c.year;
        month_ = c.month;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    // Moves the selection (kept within the range) and tells the parent; `choose` adds MCN_SELECT.
    void Select(Day day, bool choose);
    void TurnMonth(int delta);
    void Click(POINT pt);
    void Key(UINT vk);
    void Paint(HDC dc, const RECT& dirty) override;

    // The messages, one handler each.
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnTrack(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCurSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMinReqRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetRange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetRange(WPARAM wParam, LPARAM lParam);

    Day selection_ = 0;
    int year_ = 1970;
    int month_ = 1;
    Day low_ = kFirstDay;
    Day high_ = kLastDay;
    // Records which limits the caller set. low_ and high_ always hold usable bounds, so they alone
    // could not tell OnGetRange whether a limit was asked for.
    DWORD rangeFlags_ = 0;
    // True while the calendar is dropped down and holds the capture; it also keeps focus and
    // activation with the owner.
    bool tracking_ = false;
    HWND notify_ = nullptr;
};

void MonthCalendar::Select(Day day, bool choose) {
    day = std::clamp(day, low_, high_);
    if (day != selection_) {
        // The new state is stored before the parent is told, so a parent that asks for the
        // selection while handling MCN_SELCHANGE gets the new day.
        selection_ = day;
        Show(day);
        NMSELCHANGE nm{};
        nm.stSelStart = nm.stSelEnd = timeOf(day);
        SendNotifyTo(notify_, hwnd, &nm.nmhdr, MCN_SELCHANGE);
        // The parent may destroy the calendar while handling the notification, in which case
        // MCN_SELECT must not follow.
        if (destroyed)
            return;
    }
    if (choose) {
        NMSELECT nm{};
        // Reads selection_ rather than `day`, since the parent may have set another date during
        // MCN_SELCHANGE.
        nm.stSelStart = nm.stSelEnd = timeOf(selection_);
        SendNotifyTo(notify_, hwnd, &nm.nmhdr, MCN_SELECT);
    }
}

// The same day of another month, or that month's last day when it is shorter.
void MonthCalendar::TurnMonth(int delta) {
    Civil c = civil(selection_);
    // Counting months from zero lets the year carry by division: December 2023 plus one is 2023 *
    // 12 + 11 + 1 = 24288, which is year 2024, remainder 0, so January.
    int months = c.year * 12 + (c.month - 1) + delta;
    int year = months / 12, month = months % 12 + 1;
    if (year < 1601 || year > 9999)
        return;
    // Select still clamps to the range. With a range of 5 to 18 March, going forward from the 15th
    // lands on the 18th and the page stays on March.
    Select(dayNumber(year, month, std::min(c.day, DaysInMonth(year, month))), false);
}

void MonthCalendar::Click(POINT pt) {
    RECT client{};
    GetClientRect(hwnd, &client);
    if (!PtInRect(&client, pt)) {
        // Only a dropped calendar (holding the mouse) hears presses outside itself.
        if (tracking_)
            SendMessage(notify_, kMonthCalDismissed, 0, 0);
        return;
    }
    if (!tracking_ && GetFocus() != hwnd)
        SetFocus(hwnd);
    Layout l = layoutFor(Font());
    if (PtInRect(&l.prev, pt) || PtInRect(&l.next, pt)) {
        TurnMonth(PtInRect(&l.prev, pt) ? -1 : 1);
        return;
    }
    if (PtInRect(&l.today, pt)) {
        // Select would clamp an excluded day to the nearest limit and choose that instead, so such
        // days are turned away here and in the day grid below.
        if (InRange(Today()))
            Select(Today(), true);
        return;
    }
    // Drops presses on the weekday names and the side margins. Without the left check, a press
    // just outside the grid would count as column 0, since integer division rounds towards zero.
    if (pt.y < l.daysTop || pt.y >= l.today.top || pt.x < kInset || pt.x >= kInset + 7 * l.cell)
        return;
    // The inverse of Layout::Cell. With a cell of 24, a row of 16 and days starting at 40, the
    // point (60, 60) gives 20 / 16 * 7 + 57 / 24 = 9.
    Day day = FirstOnPage() + (pt.y - l.daysTop) / l.row * 7 + (pt.x - kInset) / l.cell;
    if (InRange(day))
        Select(day, true);
}

// Moving keys pass `false` and so send at most MCN_SELCHANGE; Enter alone chooses. At a limit of
// the range the clamp gives the same day back and nothing is sent.
void MonthCalendar::Key(UINT vk) {
    Civil c = civil(selection_);
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
        Select(selection_ + (vk == VK_LEFT ? -1 : 1), false);
        break;
    case VK_UP:
    case VK_DOWN:
        Select(selection_ + (vk == VK_UP ? -7 : 7), false);
        break;
    case VK_PRIOR:
    case VK_NEXT:
        TurnMonth(vk == VK_PRIOR ? -1 : 1);
        break;
    case VK_HOME:
        Select(dayNumber(c.year, c.month, 1), false);
        break;
    case VK_END:
        Select(dayNumber(c.year, c.month, DaysInMonth(c.year, c.month)), false);
        break;
    case VK_RETURN:
        Select(selection_, true);
        break;
    default:
        break;
    }
}

// Redraws the whole client area whatever part is dirty. The order matters, since later drawing
// covers earlier: background, bands, then for each cell the highlight, the today frame and the
// number.
void MonthCalendar::Paint(HDC dc, const RECT&) {
    HFONT font = Font();
    Layout l = layoutFor(font);
    RECT client{};
    GetClientRect(hwnd, &client);
    FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
    FrameSolid(dc, client, GetSysColor(COLOR_BTNSHADOW));
    platform::ScopedSelect useFont(dc, font);

    FillSolid(dc, l.title, GetSysColor(COLOR_BTNFACE));
    COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    drawSideArrow(dc, l.prev, true, ink);
    drawSideArrow(dc, l.next, false, ink);
    DrawCellText(dc, std::to_string(year_) + "年" + std::to_string(month_) + "月", l.title, DT_CENTER, ink);

    COLORREF text = GetSysColor(COLOR_WINDOWTEXT), grey = GetSysColor(COLOR_GRAYTEXT);
    for (int i = 0; i < 7; ++i) {
        RECT r = l.Cell(i);
        // Borrows the first row of day cells, moved up by one row and the line, so the names stand
        // exactly over their columns.
        OffsetRect(&r, 0, l.weekdaysTop - l.daysTop);
        DrawCellText(dc, kWeekdayNames[i], r, DT_CENTER, text);
    }
    FillSolid(dc, {kInset, l.daysTop - 1, kInset + 7 * l.cell, l.daysTop}, GetSysColor(COLOR_BTNSHADOW));

    Day first = FirstOnPage(), today = Today();
    for (int i = 0; i < 7 * kWeeks; ++i) {
        Day day = first + i;
        RECT r = l.Cell(i);
        Civil c = civil(day);
        // Grey means outside this month or outside the range. Days of a neighbouring month that
        // lie within the range are grey too, yet can still be clicked.
        COLORREF color = c.month == month_ && InRange(day) ? text : grey;
        if (day == selection_) {
            FillSolid(dc, r, GetSysColor(COLOR_HIGHLIGHT));
            color = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        if (day == today)
            FrameSolid(dc, r, RGB(255, 0, 0));
        DrawCellText(dc, std::to_string(c.day), r, DT_CENTER, color);
    }

    Civil t = civil(today);
    RECT todayText = l.today;
    todayText.left += 4;
    DrawCellText(
        dc, "今天: " + std::to_string(t.year) + "/" + std::to_string(t.month) + "/" + std::to_string(t.day),
        todayText, DT_LEFT, text);
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const MonthCalendar::Table& MonthCalendar::Messages() {
    // The second press of a quick pair can arrive as a double click, so it goes to the same
    // handler and counts as a press of its own.
    static const Table table{
        {WM_CREATE, &MonthCalendar::OnCreate},
        {WM_GETDLGCODE, &MonthCalendar::OnGetDlgCode},
        {WM_MOUSEACTIVATE, &MonthCalendar::OnMouseActivate},
        {WM_LBUTTONDOWN, &MonthCalendar::AtPoint<&MonthCalendar::Click>},
        {WM_LBUTTONDBLCLK, &MonthCalendar::AtPoint<&MonthCalendar::Click>},
        {WM_KEYDOWN, &MonthCalendar::OnKeyDown},
        {kMonthCalTrack, &MonthCalendar::OnTrack},
        {WM_CAPTURECHANGED, &MonthCalendar::OnCaptureChanged},
        {WM_DESTROY, &MonthCalendar::OnDestroy},
        {MCM_GETCURSEL, &MonthCalendar::OnGetCurSel},
        {MCM_SETCURSEL, &MonthCalendar::OnSetCurSel},
        {MCM_GETMINREQRECT, &MonthCalendar::OnGetMinReqRect},
        {MCM_GETRANGE, &MonthCalendar::OnGetRange},
        {MCM_SETRANGE, &MonthCalendar::OnSetRange},
    };
    return table;
}

LRESULT MonthCalendar::OnCreate(WPARAM, LPARAM lParam) {
    // Notifications go to the window named at creation: for a drop-down that is the control it
    // drops from, not the top-level window that owns the pop-up.
    notify_ = reinterpret_cast<CREATESTRUCT*>(lParam)->hwndParent;
    selection_ = std::clamp(Today(), kFirstDay, kLastDay);
    Show(selection_);
    return 0;
}

// Claims the arrow keys, which a dialog would otherwise use to move between its controls.
LRESULT MonthCalendar::OnGetDlgCode(WPARAM, LPARAM) {
    return DLGC_WANTARROWS;
}

LRESULT MonthCalendar::OnMouseActivate(WPARAM wParam, LPARAM lParam) {
    // A dropped calendar leaves the activation and the focus with its owner.
    return tracking_ ? MA_NOACTIVATE : DefWindowProc(hwnd, WM_MOUSEACTIVATE, wParam, lParam);
}

LRESULT MonthCalendar::OnKeyDown(WPARAM wParam, LPARAM) {
    Key(static_cast<UINT>(wParam));
    return 0;
}

LRESULT MonthCalendar::OnTrack(WPARAM, LPARAM) {
    // Set before the capture is taken, so the control already counts as dropped down if messages
    // arrive during SetCapture.
    tracking_ = true;
    SetCapture(hwnd);
    return 0;
}

LRESULT MonthCalendar::OnCaptureChanged(WPARAM, LPARAM lParam) {
    // lParam is the window gaining the capture; when it is this one, nothing was lost. Clearing
    // tracking_ before the message keeps a further capture change from reporting the dismissal
    // again.
    if (tracking_ && reinterpret_cast<HWND>(lParam) != hwnd) {
        tracking_ = false;
        SendMessage(notify_, kMonthCalDismissed, 0, 0);
    }
    return 0;
}

LRESULT MonthCalendar::OnDestroy(WPARAM, LPARAM) {
    if (tracking_) {
        // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED, which would otherwise tell
        // the owner of a dismissal while the calendar is being destroyed.
        tracking_ = false;
        if (GetCapture() == hwnd)
            ReleaseCapture();
    }
    return 0;
}

LRESULT MonthCalendar::OnGetCurSel(WPARAM, LPARAM lParam) {
    if (!lParam)
        return FALSE;
    *reinterpret_cast<SYSTEMTIME*>(lParam) = timeOf(selection_);
    return TRUE;
}

// An invalid or out-of-range date is refused, not clamped, and a successful change sends no
// notification.
LRESULT MonthCalendar::OnSetCurSel(WPARAM, LPARAM lParam) {
    auto* s = reinterpret_cast<const SYSTEMTIME*>(lParam);
    if (!s || !validDate(*s) || !InRange(dayOf(*s)))
        return FALSE;
    selection_ = dayOf(*s);
    Show(selection_);
    return TRUE;
}

// The size follows from the current font, so it has to be asked for again after a font change.
LRESULT MonthCalendar::OnGetMinReqRect(WPARAM, LPARAM lParam) {
    if (!lParam)
        return FALSE;
    SIZE size = layoutFor(Font()).size;
    *reinterpret_cast<RECT*>(lParam) = {0, 0, size.cx, size.cy};
    return TRUE;
}

LRESULT MonthCalendar::OnGetRange(WPARAM, LPARAM lParam) {
    if (!lParam)
        return 0;
    auto* range = reinterpret_cast<SYSTEMTIME*>(lParam);
    // A limit that was never set is returned as an all-zero SYSTEMTIME, not as the internal bound.
    range[0] = (rangeFlags_ & GDTR_MIN) ? timeOf(low_) : SYSTEMTIME{};
    range[1] = (rangeFlags_ & GDTR_MAX) ? timeOf(high_) : SYSTEMTIME{};
    return rangeFlags_;
}

LRESULT MonthCalendar::OnSetRange(WPARAM wParam, LPARAM lParam) {
    auto* range = reinterpret_cast<const SYSTEMTIME*>(lParam);
    bool min = wParam & GDTR_MIN, max = wParam & GDTR_MAX;
    if ((min || max) && !range)
        return FALSE;
    // Both dates are checked before anything is stored, so a failed call leaves the old range
    // whole.
    if ((min && !validDate(range[0])) || (max && !validDate(range[1])))
        return FALSE;
    // A side without its flag goes back to the full span: setting GDTR_MIN alone also removes an
    // earlier upper limit.
    low_ = min ? dayOf(range[0]) : kFirstDay;
    high_ = max ? dayOf(range[1]) : kLastDay;
    if (low_ > high_)
        std::swap(low_, high_);
    rangeFlags_ = static_cast<DWORD>(wParam & (GDTR_MIN | GDTR_MAX));
    selection_ = std::clamp(selection_, low_, high_);
    Show(selection_);
    return TRUE;
}

const SystemClass monthCalendarClass(ControlClass(MONTHCAL_CLASS, ControlProc<MonthCalendar>));

} // namespace

// `month` must be 1 to 12, as it indexes the table unchecked. Century years are leap only when
// divisible by 400: February has 28 days in 1900 and 29 in 2000.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

int DayOfWeek(int year, int month, int day) {
    return weekday(dayNumber(year, month, day));
}

RECT MonthCalendarDayRect(HWND calendar, const SYSTEMTIME& day) {
    auto* self = ControlOf<MonthCalendar>(calendar);
    // The date is validated first because dayOf does no checking; a null control or an impossible
    // date gives an empty rectangle.
    return self && validDate(day) ? self->DayRect(dayOf(day)) : RECT{};
}

} // namespace platform
