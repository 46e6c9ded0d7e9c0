/*
 * Implements the date-time picker window class and the CDateTimeCtrl wrapper that drives it
 * through DTM_ messages. A format string is parsed into segments; painting, hit testing, stepping
 * and digit entry all work on those segments and on the one time in st. User edits build a changed
 * copy of st and go through userSet, which fits it to the range, repaints and tells the parent,
 * while times set by the program are stored without a notification. The drop-down calendar is a
 * separate popup that lives from drop to closeUp, and the calendar handle doubles as the flag for
 * its being open. Parents can destroy the picker inside a notification, so code that goes on after
 * one may have to check the window first.
 */
#include "platform/controls/date_time.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/commctrl_support.h"
#include "platform/controls/control_support.h"
#include "platform/controls/month_calendar.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"

namespace {

enum class Part { Literal, Year, Month, Day, Hour24, Hour12, Minute, Second, AmPm };

// One run of a pattern letter, or a piece of fixed text. Only Literal segments fill in the text,
// and parse gives them width 0.
struct Segment {
    Part part;
    int width = 1; // the letters of the pattern: "yyyy" 4, "MM" 2 ...
    std::string literal;
};

// The state of a date-time picker. Its font is the base's.
struct DateTime : platform::TableControl<DateTime> {
    explicit DateTime(HWND window) : TableControl(window, kPaintsWhole) {}
    static const Table& Messages();

    // The messages, one handler each.
    void Paint(HDC dc, const RECT& dirty) override;
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnCalendarDismissed(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMonthCal(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetSystemTime(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetSystemTime(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetRange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetRange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFormat(WPARAM wParam, LPARAM lParam);

    SYSTEMTIME st{};
    // True while the check box is clear. st keeps its time meanwhile, so checking the box again
    // brings the same time back.
    bool none = false;
    std::string format;
    std::vector<Segment> segments;
    // An index into segments, or -1 when the format has nothing to edit. It only ever lands on
    // editable segments, which is what lets step and typeDigit use fieldOf's result without a null
    // test.
    int current = -1;  // the segment that keys edit
    std::string typed; // digits typed into the current segment so far
    // SYSTEMTIME holds the day of the week before the day: 1 January 1601 is a Monday (1), and 31
    // December 9999 below is a Friday (5).
    SYSTEMTIME low{1601, 1, 1, 1, 0, 0, 0, 0};
    SYSTEMTIME high{9999, 12, 5, 31, 23, 59, 59, 0};
    // GDTR_MIN and GDTR_MAX for the ends the program has set. low and high hold usable limits
    // whether or not their flag is set.
    DWORD rangeFlags = 0;
    HWND calendar = nullptr; // the month calendar while it is dropped down
};

constexpr int kCheckWidth = 18;
constexpr int kButtonWidth = 16;

// Splits a format into segments. "H:mm:ss" becomes Hour24 of width 1, ":", Minute of width 2, ":"
// and Second of width 2. Neighbouring fixed texts are joined into one segment by the lambda.
std::vector<Segment> parse(const std::string& format) {
    std::vector<Segment> out;
    auto literal = [&](const std::string& text) {
        if (!out.empty() && out.back().part == Part::Literal)
            out.back().literal += text;
        else
            out.push_back({Part::Literal, 0, text});
    };
    for (size_t i = 0; i < format.size();) {
        char c = format[i];
        if (c == '\'') {
            size_t end = format.find('\'', i + 1);
            // Quoted text is taken without its quotes, so letters in it are not read as fields.
            // Without a closing quote the rest of the format is fixed text.
            literal(format.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
            i = end == std::string::npos ? format.size() : end + 1;
            continue;
        }
        // The run is the stretch of equal characters from i, at least one long, so the loop moves
        // on with each pass.
        size_t run = format.find_first_not_of(c, i) == std::string::npos ? format.size() - i
                                                                         : format.find_first_not_of(c, i) - i;
        Part part = c == 'y'   ? Part::Year
                    : c == 'M' ? Part::Month
                    : c == 'd' ? Part::Day
                    : c == 'H' ? Part::Hour24
                    : c == 'h' ? Part::Hour12
                    : c == 'm' ? Part::Minute
                    : c == 's' ? Part::Second
                    : c == 't' ? Part::AmPm
                               : Part::Literal;
        if (part == Part::Literal)
            literal(format.substr(i, run));
        else
            out.push_back({part, static_cast<int>(run), {}});
        i += run;
    }
    return out;
}

std::string defaultFormat(DWORD style) {
    // DTS_TIMEFORMAT has more than one bit and shares one with DTS_UPDOWN, so the whole value is
    // compared. A plain nonzero test would turn a date picker with up-down arrows into a time
    // picker.
    if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
        return "H:mm:ss";
    if (style & DTS_LONGDATEFORMAT)
        return "yyyy'年'M'月'd'日'";
    return "yyyy/M/d";
}

long long key(const SYSTEMTIME& s) {
    // Packs a time into one number that orders as the times do, each factor being larger than the
    // highest value of its field. 2024/1/31 gives 842047 after the day step and 2024/2/1 gives
    // 842049. Differences are not seconds, and milliseconds and the day of the week do not count.
    return ((((s.wYear * 13LL + s.wMonth) * 32 + s.wDay) * 24 + s.wHour) * 60 + s.wMinute) * 60 + s.wSecond;
}

// Makes a time whole (day within its month, within the range) and fills in the day of the week.
SYSTEMTIME normal(const DateTime& dt, SYSTEMTIME s) {
    // The day is cut first, so 31 April becomes 30 April before the range is looked at. This also
    // serves edits of the month or year that leave the day too high.
    s.wDay = static_cast<WORD>(std::min<int>(s.wDay, platform::DaysInMonth(s.wYear, s.wMonth)));
    // A time outside the range is replaced as a whole by the nearer end, time of day included.
    if (key(s) < key(dt.low))
        s = dt.low;
    if (key(s) > key(dt.high))
        s = dt.high;
    s.wMilliseconds = 0;
    s.wDayOfWeek = static_cast<WORD>(platform::DayOfWeek(s.wYear, s.wMonth, s.wDay));
    return s;
}

bool valid(const SYSTEMTIME& s) {
    // The month is tested before DaysInMonth is asked about it. The day of the week and the
    // milliseconds are not looked at; normal sets both afresh for a time that is stored in st.
    return s.wYear >= 1601 && s.wYear <= 9999 && s.wMonth >= 1 && s.wMonth <= 12 && s.wDay >= 1 &&
           s.wDay <= platform::DaysInMonth(s.wYear, s.wMonth) && s.wHour < 24 && s.wMinute < 60 &&
           s.wSecond < 60;
}

std::string padded(int value, int width) {
    std::string text = std::to_string(value);
    // Only fills up, never cuts: 5 at width 2 gives "05", and 12 at width 1 stays "12".
    while (static_cast<int>(text.size()) < width)
        text.insert(text.begin(), '0');
    return text;
}

std::string segmentText(const SYSTEMTIME& s, const Segment& seg) {
    // Longer runs count as two letters here, so "MMMM" shows March as "03". The year decides by
    // the real width instead: three letters or more give 2024, fewer give 24.
    int width = std::min(seg.width, 2);
    switch (seg.part) {
    case Part::Literal:
        return seg.literal;
    case Part::Year:
        return seg.width >= 3 ? padded(s.wYear, 4) : padded(s.wYear % 100, 2);
    case Part::Month:
        return padded(s.wMonth, width);
    case Part::Day:
        return padded(s.wDay, width);
    case Part::Hour24:
        return padded(s.wHour, width);
    case Part::Hour12:
        // Hours 0 and 12 both show as 12, and 15 shows as 3.
        return padded(s.wHour % 12 == 0 ? 12 : s.wHour % 12, width);
    case Part::Minute:
        return padded(s.wMinute, width);
    case Part::Second:
        return padded(s.wSecond, width);
    case Part::AmPm:
        return s.wHour < 12 ? "上午" : "下午";
    }
    return {};
}

// The field of a part: the value, its lowest and highest, and the digits it takes.
WORD* fieldOf(SYSTEMTIME& s, Part part) {
    switch (part) {
    case Part::Year:
        return &s.wYear;
    case Part::Month:
        return &s.wMonth;
    case Part::Day:
        return &s.wDay;
    case Part::Hour24:
    case Part::Hour12:
    // The three hour parts edit the same stored hour of 0 to 23, so a change of AmPm is a move by
    // 12 hours.
    case Part::AmPm:
        return &s.wHour;
    case Part::Minute:
        return &s.wMinute;
    case Part::Second:
        return &s.wSecond;
    case Part::Literal:
        break;
    }
    return nullptr;
}
int lowestOf(Part part) {
    return part == Part::Year ? 1601 : part == Part::Month || part == Part::Day ? 1 : 0;
}
int highestOf(const SYSTEMTIME& s, Part part) {
    switch (part) {
    case Part::Year:
        return 9999;
    case Part::Month:
        return 12;
    case Part::Day:
        // Depends on the year and month in s, so the limit for a day in February follows leap
        // years.
        return platform::DaysInMonth(s.wYear, s.wMonth);
    case Part::Hour24:
    case Part::Hour12:
    case Part::AmPm:
        return 23;
    default:
        return 59;
    }
}

bool editable(const Segment& seg) {
    return seg.part != Part::Literal;
}

void selectFirst(DateTime& dt) {
    // Stays -1 when the format holds fixed text only; step and typeDigit then do nothing.
    dt.current = -1;
    for (size_t i = 0; i < dt.segments.size(); ++i)
        if (editable(dt.segments[i])) {
            dt.current = static_cast<int>(i);
            return;
        }
}

void setFormat(DateTime& dt, const std::string& format) {
    dt.format = format;
    dt.segments = parse(format);
    // Digits typed for the old format must not run on into a segment of the new one, and the old
    // index may no longer fit the list.
    dt.typed.clear();
    selectFirst(dt);
}

void notifyChange(HWND hwnd, const DateTime& dt) {
    NMDATETIMECHANGE nm{};
    nm.dwFlags = dt.none ? GDT_NONE : GDT_VALID;
    nm.st = dt.st;
    platform::NotifyParentRecord(hwnd, nm.nmhdr, DTN_DATETIMECHANGE);
}

// A change made by the user: the time is made whole, shown and reported when it moved.
void userSet(HWND hwnd, DateTime& dt, SYSTEMTIME s) {
    s = normal(dt, s);
    // Compared after normal, so an edit that the range pushes back to the present time is neither
    // repainted nor reported.
    if (key(s) == key(dt.st))
        return;
    dt.st = s;
    InvalidateRect(hwnd, nullptr, TRUE);
    notifyChange(hwnd, dt);
}

void step(HWND hwnd, DateTime& dt, int delta) {
    // An unchecked picker shows its time in grey and does not let the arrows change it.
    if (dt.current < 0 || dt.none)
        return;
    const Segment& seg = dt.segments[dt.current];
    SYSTEMTIME s = dt.st;
    WORD* field = fieldOf(s, seg.part);
    int low = lowestOf(seg.part), high = highestOf(s, seg.part);
    int value = *field + (seg.part == Part::AmPm ? 12 * delta : delta);
    // Adding span makes C++'s negative remainder positive. In a 31-day month, day 1 stepped down
    // gives value 0, then (-1 % 31 + 31) % 31 = 30, so day 31. Hour 15 with AmPm stepped up gives
    // 27, which wraps to 3. No wrap carries into another field, and the year stops at its ends
    // instead.
    int span = high - low + 1;
    // Every field but the year wraps around within its own range.
    value =
        seg.part == Part::Year ? std::clamp(value, low, high) : low + ((value - low) % span + span) % span;
    *field = static_cast<WORD>(value);
    dt.typed.clear();
    userSet(hwnd, dt, s);
}

void moveField(HWND hwnd, DateTime& dt, int direction) {
    // Cleared even when no further field is found, so after a completed last field the next digit
    // starts that field afresh.
    dt.typed.clear();
    int n = static_cast<int>(dt.segments.size());
    for (int i = dt.current + direction; i >= 0 && i < n; i += direction)
        if (editable(dt.segments[i])) {
            dt.current = i;
            InvalidateRect(hwnd, nullptr, TRUE);
            return;
        }
}

void typeDigit(HWND hwnd, DateTime& dt, char digit) {
    if (dt.current < 0 || dt.none)
        return;
    const Segment& seg = dt.segments[dt.current];
    if (seg.part == Part::AmPm)
        return;
    SYSTEMTIME s = dt.st;
    bool year = seg.part == Part::Year;
    // The number of digits that completes the field. A year shown with four digits takes four,
    // everything else two.
    size_t digits = year && seg.width >= 3 ? 4 : 2;
    // Typing follows what is shown, so Hour12 takes 1 to 12 here although stepping runs over 0 to
    // 23. A year may start from 0, as its first digits say nothing about the whole.
    int low = seg.part == Part::Hour12 ? 1 : year ? 0 : lowestOf(seg.part);
    int high = seg.part == Part::Hour12 ? 12 : highestOf(s, seg.part);
    std::string typed = dt.typed + digit;
    // A digit that cannot follow the ones before it starts the field again.
    if (!year && std::stoi(typed) > high)
        typed = std::string(1, digit);
    dt.typed = typed;
    int value = std::stoi(typed);
    // A field is also complete when no further digit could fit. For a month, 5 is complete at once
    // since 50 > 12, while 1 waits for a second digit: 2 then makes 12, but 5 makes 15, which is
    // too high, and starts again as 5.
    bool complete = typed.size() >= digits || (!year && value * 10 > high);
    // Other fields are stored while they are typed, but a year only when complete, or the first
    // digit of 2024 would be taken as the year 2 and forced into the range. A lone 0 for a day or
    // month is kept in typed and not stored.
    if (year ? complete : value >= low) {
        if (year && digits == 2)
            value += 2000;
        // Keeps the half of the day: 3 typed in the afternoon is stored as 15, and 12 becomes 0 in
        // the morning and 12 in the afternoon.
        if (seg.part == Part::Hour12)
            value = value % 12 + (s.wHour >= 12 ? 12 : 0);
        *fieldOf(s, seg.part) = static_cast<WORD>(value);
        userSet(hwnd, dt, s);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    if (complete)
        moveField(hwnd, dt, 1);
}

// Opens the month calendar under the picker on the picker's date. The parent hears DTN_DROPDOWN before
// it shows, so it may still adjust the calendar (DTM_GETMONTHCAL).
void drop(HWND hwnd, DateTime& dt) {
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    if (dt.calendar || (style & DTS_UPDOWN))
        return;
    // Made hidden and without a size; the size can be asked for only once the font is set.
    HWND calendar = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, MONTHCAL_CLASS, "", WS_POPUP, 0, 0, 0, 0,
                                   hwnd, nullptr, nullptr, nullptr);
    if (!calendar)
        return;
    // Stored before the parent is told, so that DTM_GETMONTHCAL answers with this window during
    // DTN_DROPDOWN.
    dt.calendar = calendar;
    SendMessage(calendar, WM_SETFONT, reinterpret_cast<WPARAM>(dt.font), FALSE);
    SYSTEMTIME range[2] = {dt.low, dt.high};
    SendMessage(calendar, MCM_SETRANGE, dt.rangeFlags, reinterpret_cast<LPARAM>(range));
    SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&dt.st));
    RECT size{};
    SendMessage(calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&size));
    RECT window{};
    GetWindowRect(hwnd, &window);
    int x = (style & DTS_RIGHTALIGN) ? window.right - size.right : window.left;
    SetWindowPos(calendar, nullptr, x, window.bottom, size.right, size.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    NMHDR hdr{};
    platform::NotifyParentRecord(hwnd, hdr, DTN_DROPDOWN);
    // The parent's handler may have destroyed the picker or closed this calendar. The window test
    // comes first because dt belongs to the picker.
    if (!IsWindow(hwnd) || dt.calendar != calendar)
        return;
    // Shown without activation, so the picker keeps the focus. Losing it would close the calendar
    // again through OnKillFocus.
    SetWindowPos(calendar, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SendMessage(calendar, platform::kMonthCalTrack, 0, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Closes the calendar. A chosen day replaces the date (the time of day stays) and is reported with
// DTN_DATETIMECHANGE when it differs, or when an unchecked picker becomes checked; DTN_CLOSEUP follows.
void closeUp(HWND hwnd, DateTime& dt, bool chosen) {
    HWND calendar = dt.calendar;
    if (!calendar)
        return;
    // Cleared before anything is sent or destroyed, so a nested call, such as one caused by a
    // change of focus, finds no calendar and returns.
    dt.calendar = nullptr;
    SYSTEMTIME day{};
    // The chosen day must be read while the calendar window still exists.
    bool picked = chosen && SendMessage(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&day));
    DestroyWindow(calendar);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (picked) {
        SYSTEMTIME s = dt.st;
        s.wYear = day.wYear;
        s.wMonth = day.wMonth;
        s.wDay = day.wDay;
        // The notification is sent directly here because userSet stays silent for an unchanged
        // time, and the parent must hear that the box became checked even on the same day.
        if (dt.none) {
            dt.none = false;
            dt.st = normal(dt, s);
            notifyChange(hwnd, dt);
        } else {
            userSet(hwnd, dt, s);
        }
    }
    // The change notification may have ended with the picker destroyed.
    if (!IsWindow(hwnd))
        return;
    NMHDR hdr{};
    platform::NotifyParentRecord(hwnd, hdr, DTN_CLOSEUP);
}

// The room for the segments, between check box and button. A client area 200 wide with
// DTS_SHOWNONE gives 19 to 183: one pixel of border and 18 of check box on the left, 16 of button
// and one of border on the right.
RECT textArea(HWND hwnd) {
    RECT r = platform::ClientRectOf(hwnd);
    InflateRect(&r, -1, -1);
    if (GetWindowLong(hwnd, GWL_STYLE) & DTS_SHOWNONE)
        r.left += kCheckWidth;
    r.right -= kButtonWidth;
    return r;
}

void paint(HWND hwnd, DateTime& dt, HDC dc) {
    RECT client = platform::ClientRectOf(hwnd);
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    bool enabled = IsWindowEnabled(hwnd);
    platform::FillSolid(dc, client, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    platform::FrameSolid(dc, client, GetSysColor(COLOR_BTNSHADOW));
    if (style & DTS_SHOWNONE)
        platform::DrawCheckBox(
            dc, {client.left + 1, client.top, client.left + 1 + kCheckWidth, client.bottom}, !dt.none);
    RECT button{client.right - 1 - kButtonWidth, client.top + 1, client.right - 1, client.bottom - 1};
    platform::FillSolid(dc, button, GetSysColor(COLOR_BTNFACE));
    if (style & DTS_UPDOWN) {
        RECT up = button, down = button;
        up.bottom = down.top = (button.top + button.bottom) / 2;
        platform::FrameSolid(dc, up, GetSysColor(COLOR_BTNSHADOW));
        platform::FrameSolid(dc, down, GetSysColor(COLOR_BTNSHADOW));
        platform::DrawDownArrow(dc, down, GetSysColor(COLOR_BTNTEXT));
    } else {
        platform::DrawDownArrow(dc, button, GetSysColor(COLOR_BTNTEXT));
    }
    HFONT font = dt.font ? dt.font : platform::DefaultControlFont();
    RECT area = textArea(hwnd);
    // The same margin of 2 is used in click; the two must agree or presses land on the wrong
    // segment.
    area.left += 2;
    bool focused = GetFocus() == hwnd;
    for (size_t i = 0; i < dt.segments.size(); ++i) {
        std::string text = segmentText(dt.st, dt.segments[i]);
        RECT r{area.left, area.top, area.left + platform::TextWidth(font, text), area.bottom};
        bool selected = focused && !dt.none && static_cast<int>(i) == dt.current;
        if (selected)
            platform::FillSolid(dc, r, GetSysColor(COLOR_HIGHLIGHT));
        UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
        // These cases need a colour of their own, which DrawControlText takes no argument for.
        // With none set no segment counts as selected, so the whole text is grey.
        if (selected || dt.none || !enabled) {
            platform::ScopedSelect useFont(dc, font);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_GRAYTEXT));
            DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
        } else {
            platform::DrawControlText(dc, hwnd, font, text, r, format);
        }
        // Segments follow one another without gaps, each as wide as its present text, so positions
        // shift when a value gains a digit.
        area.left = r.right;
    }
}

void click(HWND hwnd, DateTime& dt, POINT pt) {
    SetFocus(hwnd);
    RECT client = platform::ClientRectOf(hwnd);
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    // The check box takes the press over the full height, including the border pixel to its left.
    if ((style & DTS_SHOWNONE) && pt.x < client.left + 1 + kCheckWidth) {
        dt.none = !dt.none;
        InvalidateRect(hwnd, nullptr, TRUE);
        notifyChange(hwnd, dt);
        return;
    }
    if (pt.x >= client.right - 1 - kButtonWidth) {
        // The upper half steps up and the lower half down, split at the middle of the client area.
        if (style & DTS_UPDOWN)
            step(hwnd, dt, pt.y < (client.top + client.bottom) / 2 ? 1 : -1);
        else
            drop(hwnd, dt);
        return;
    }
    HFONT font = dt.font ? dt.font : platform::DefaultControlFont();
    int x = textArea(hwnd).left + 2;
    for (size_t i = 0; i < dt.segments.size(); ++i) {
        int right = x + platform::TextWidth(font, segmentText(dt.st, dt.segments[i]));
        // A press on fixed text falls through to the next editable segment: on the first slash of
        // "yyyy/M/d" it picks the month. A press to the right of the last segment leaves the
        // selection as it was.
        if (pt.x < right && editable(dt.segments[i])) {
            dt.current = static_cast<int>(i);
            dt.typed.clear();
            break;
        }
        x = right;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const DateTime::Table& DateTime::Messages() {
    static const Table table{
        {WM_CREATE, &DateTime::OnCreate},
        {WM_GETDLGCODE, &DateTime::OnGetDlgCode},
        {WM_KILLFOCUS, &DateTime::OnKillFocus},
        {WM_SETFOCUS, &DateTime::OnSetFocus},
        {WM_DESTROY, &DateTime::OnDestroy},
        {WM_NOTIFY, &DateTime::OnNotify},
        {platform::kMonthCalDismissed, &DateTime::OnCalendarDismissed},
        {DTM_GETMONTHCAL, &DateTime::OnGetMonthCal},
        {WM_SYSKEYDOWN, &DateTime::OnSysKeyDown},
        // A quick second press counts as a press of its own.
        {WM_LBUTTONDOWN, &DateTime::OnLButtonDown},
        {WM_LBUTTONDBLCLK, &DateTime::OnLButtonDown},
        {WM_KEYDOWN, &DateTime::OnKeyDown},
        {WM_CHAR, &DateTime::OnChar},
        {DTM_GETSYSTEMTIME, &DateTime::OnGetSystemTime},
        {DTM_SETSYSTEMTIME, &DateTime::OnSetSystemTime},
        {DTM_GETRANGE, &DateTime::OnGetRange},
        {DTM_SETRANGE, &DateTime::OnSetRange},
        {DTM_SETFORMAT, &DateTime::OnSetFormat},
    };
    return table;
}

void DateTime::Paint(HDC dc, const RECT&) {
    paint(hwnd, *this, dc);
}

LRESULT DateTime::OnCreate(WPARAM, LPARAM) {
    // The format comes from the style the window is created with; low and high already hold their
    // widest limits, so normal can be used on the present time.
    setFormat(*this, defaultFormat(Style()));
    SYSTEMTIME now;
    GetLocalTime(&now);
    st = normal(*this, now);
    return 0;
}

LRESULT DateTime::OnGetDlgCode(WPARAM, LPARAM lParam) {
    // An open calendar takes Enter and Escape from the dialog.
    auto* msg = reinterpret_cast<MSG*>(lParam);
    // lParam is null when the dialog asks in general and not about one key. With the calendar
    // closed, Enter and Escape keep their usual meaning in the dialog.
    bool closing = calendar && msg && msg->message == WM_KEYDOWN &&
                   (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
    return DLGC_WANTCHARS | DLGC_WANTARROWS | (closing ? DLGC_WANTMESSAGE : 0);
}

// Losing the focus closes the calendar; either way the digits typed so far are forgotten.
LRESULT DateTime::OnKillFocus(WPARAM wParam, LPARAM lParam) {
    closeUp(hwnd, *this, false);
    // closeUp may notify the parent, who may destroy the picker. The work of OnSetFocus is the
    // same for both directions: drop the typed digits and repaint, since the highlight depends on
    // the focus.
    return IsWindow(hwnd) ? OnSetFocus(wParam, lParam) : 0;
}

LRESULT DateTime::OnSetFocus(WPARAM, LPARAM) {
    typed.clear();
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT DateTime::OnDestroy(WPARAM, LPARAM) {
    if (HWND open = calendar) {
        // Cleared first, so that closeUp finds nothing to do if the calendar's end leads back
        // here; no DTN_CLOSEUP is sent for a picker that is going away.
        calendar = nullptr;
        DestroyWindow(open);
    }
    return 0;
}

LRESULT DateTime::OnNotify(WPARAM, LPARAM lParam) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    // Once the calendar is closed the handle is null, so a late message from it no longer matches.
    if (hdr->hwndFrom == calendar && hdr->code == MCN_SELECT)
        closeUp(hwnd, *this, true);
    return 0;
}

LRESULT DateTime::OnCalendarDismissed(WPARAM, LPARAM) {
    closeUp(hwnd, *this, false);
    return 0;
}

LRESULT DateTime::OnGetMonthCal(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(calendar);
}

LRESULT DateTime::OnSysKeyDown(WPARAM wParam, LPARAM lParam) {
    // Alt with an arrow opens or closes the calendar.
    if (wParam != VK_DOWN && wParam != VK_UP)
        return DefWindowProc(hwnd, WM_SYSKEYDOWN, wParam, lParam);
    // When open, either arrow closes it without a choice. When closed, only the down arrow opens
    // it.
    if (calendar)
        closeUp(hwnd, *this, false);
    else if (wParam == VK_DOWN)
        drop(hwnd, *this);
    return 0;
}

LRESULT DateTime::OnLButtonDown(WPARAM, LPARAM lParam) {
    click(hwnd, *this, platform::PointOf(lParam));
    return 0;
}

LRESULT DateTime::OnKeyDown(WPARAM wParam, LPARAM lParam) {
    // While the calendar is open the keys are its own, but for those that close it.
    if (calendar) {
        // F4 works as a switch: it closes here and opens in the branch below.
        if (wParam == VK_ESCAPE || wParam == VK_F4)
            closeUp(hwnd, *this, false);
        else
            SendMessage(calendar, WM_KEYDOWN, wParam, lParam);
        return 0;
    }
    switch (wParam) {
    case VK_F4:
        drop(hwnd, *this);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        moveField(hwnd, *this, wParam == VK_LEFT ? -1 : 1);
        break;
    case VK_UP:
    case VK_DOWN:
        step(hwnd, *this, wParam == VK_UP ? 1 : -1);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT DateTime::OnChar(WPARAM wParam, LPARAM) {
    // Keys passed on to the calendar still produce characters for the picker, which has the focus;
    // they must not edit the date behind it.
    if (calendar)
        return 0;
    if (wParam >= '0' && wParam <= '9') {
        typeDigit(hwnd, *this, static_cast<char>(wParam));
    } else if (wParam == ' ' && (Style() & DTS_SHOWNONE)) {
        none = !none;
        InvalidateRect(hwnd, nullptr, TRUE);
        notifyChange(hwnd, *this);
    }
    return 0;
}

LRESULT DateTime::OnGetSystemTime(WPARAM, LPARAM lParam) {
    // The caller's buffer is left untouched in this case.
    if (none)
        return GDT_NONE;
    if (lParam)
        *reinterpret_cast<SYSTEMTIME*>(lParam) = st;
    return GDT_VALID;
}

LRESULT DateTime::OnSetSystemTime(WPARAM wParam, LPARAM lParam) {
    if (wParam == GDT_NONE) {
        // Without a check box the picker cannot show that it has no date, so the request is
        // refused.
        if (!(Style() & DTS_SHOWNONE))
            return FALSE;
        none = true;
    } else {
        auto* s = reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (wParam != GDT_VALID || !s || !valid(*s))
            return FALSE;
        none = false;
        // A valid time outside the range is accepted and moved to the nearer end. The parent is
        // not notified, as the program made the change itself.
        st = normal(*this, *s);
    }
    typed.clear();
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// lParam must point to two records. Both are written whatever the flags, so an end that was never
// set reads as its widest limit and only the returned flags tell the difference.
LRESULT DateTime::OnGetRange(WPARAM, LPARAM lParam) {
    auto* range = reinterpret_cast<SYSTEMTIME*>(lParam);
    range[0] = low;
    range[1] = high;
    return rangeFlags;
}

LRESULT DateTime::OnSetRange(WPARAM wParam, LPARAM lParam) {
    auto* range = reinterpret_cast<const SYSTEMTIME*>(lParam);
    // A record is read only when its flag is set, and both are tested before anything is stored,
    // so a refused call changes nothing.
    if (((wParam & GDTR_MIN) && !valid(range[0])) || ((wParam & GDTR_MAX) && !valid(range[1])))
        return FALSE;
    // An end that is not given goes back to its widest limit; it does not keep its earlier value.
    low = (wParam & GDTR_MIN) ? range[0] : SYSTEMTIME{1601, 1, 1, 1, 0, 0, 0, 0};
    high = (wParam & GDTR_MAX) ? range[1] : SYSTEMTIME{9999, 12, 5, 31, 23, 59, 59, 0};
    rangeFlags = static_cast<DWORD>(wParam & (GDTR_MIN | GDTR_MAX));
    // The present time is pulled into the new range without a notification.
    st = normal(*this, st);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT DateTime::OnSetFormat(WPARAM, LPARAM lParam) {
    auto* given = reinterpret_cast<LPCSTR>(lParam);
    // Null brings back the format that belongs to the style.
    setFormat(*this, given ? std::string(given) : defaultFormat(Style()));
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// CS_DBLCLKS makes a quick second press arrive as WM_LBUTTONDBLCLK, which the table sends to the
// same handler as a first press.
const platform::SystemClass dateTimeClass(platform::ControlClass(DATETIMEPICK_CLASS,
                                                                 platform::ControlProc<DateTime>, IDC_ARROW,
                                                                 CS_DBLCLKS));

} // namespace

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(DATETIMEPICK_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME pTimeDest) const {
    return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTimeDest)));
}
BOOL CDateTimeCtrl::GetTime(CTime& timeDest) const {
    SYSTEMTIME st{};
    // With no date set the caller's time stays as it was.
    if (GetTime(&st) != GDT_VALID)
        return FALSE;
    timeDest = CTime(st);
    return TRUE;
}
BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME pTimeNew) {
    // A null pointer clears the check box, which fails on a picker without DTS_SHOWNONE.
    return static_cast<BOOL>(
        SendMessage(DTM_SETSYSTEMTIME, pTimeNew ? GDT_VALID : GDT_NONE, reinterpret_cast<LPARAM>(pTimeNew)));
}
BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew) {
    // The cast picks the SYSTEMTIME overload; a bare nullptr would fit both.
    if (!pTimeNew)
        return SetTime(static_cast<LPSYSTEMTIME>(nullptr));
    SYSTEMTIME st{};
    return pTimeNew->GetAsSystemTime(st) && SetTime(&st);
}
BOOL CDateTimeCtrl::SetFormat(LPCSTR pstrFormat) {
    return static_cast<BOOL>(SendMessage(DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(pstrFormat)));
}
BOOL CDateTimeCtrl::SetRange(const CTime* pMinRange, const CTime* pMaxRange) {
    SYSTEMTIME range[2]{};
    WPARAM flags = 0;
    // An end that is null or cannot be converted leaves its flag off, which lifts that limit; two
    // null pointers lift both.
    if (pMinRange && pMinRange->GetAsSystemTime(range[0]))
        flags |= GDTR_MIN;
    if (pMaxRange && pMaxRange->GetAsSystemTime(range[1]))
        flags |= GDTR_MAX;
    return static_cast<BOOL>(SendMessage(DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)));
}
DWORD CDateTimeCtrl::GetRange(CTime* pMinRange, CTime* pMaxRange) const {
    SYSTEMTIME range[2]{};
    auto flags = static_cast<DWORD>(SendMessage(DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
    // An end without its flag leaves the caller's time alone, so the returned flags say which
    // results count.
    if (pMinRange && (flags & GDTR_MIN))
        *pMinRange = CTime(range[0]);
    if (pMaxRange && (flags & GDTR_MAX))
        *pMaxRange = CTime(range[1]);
    return flags;
}
