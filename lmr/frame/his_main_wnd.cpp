/*
 * Keeps the single window for past days and moves it from day to day. OpenHistoryWindow finds the
 * window through the slot behind GetHisMainWnd or makes it, and StepHistoryDay works out a day and
 * passes a changed copy of the last request to the day frame. Closing merely hides the window, so
 * its pages and its request stay for the next opening. When it is really destroyed, WM_DESTROY
 * stores the placement as hexadecimal text in the profile, PostNcDestroy empties the slot, and the
 * next window made reads the text back in PlaceWindow.
 */
#include "lmr/frame/his_main_wnd.h"

#include "lmr/chart/framework/his_main_wnd_slot.h"
#include "lmr/frame/his_frame_wnd.h"
#include "lmr/frame/stored_window_placement.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "platform/base/win_time.h"
#include "platform/window/menu.h"
#include "platform/window/message_box.h"
#include "platform/window/win_app.h"

#include <cstdio>

namespace {

constexpr char kPlacementSection[] = "CHisMainWnd";
constexpr char kPlacementKey[] = "CHisMainWnd";
constexpr int kDefaultWidth = 600;
constexpr int kDefaultHeight = 500;
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
constexpr DWORD kFrameStyle =
    (kWindowStyle & ~WS_SYSMENU) | WS_CHILD | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Two digits per byte in memory order: the bytes 0A and FF give "0AFF". The result is twice as
// long as the data, which FromHexText insists on.
CString ToHexText(const void* data, int length) {
    CString text;
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (int i = 0; i < length; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        text += pair;
    }
    return text;
}

// The bytes of a hexadecimal text of exactly length bytes; false for any other text.
bool FromHexText(const CString& text, void* data, int length) {
    // Turns away the empty default of a profile without a stored placement, so PlaceWindow falls
    // back to the default size in the centre.
    if (text.GetLength() != length * 2)
        return false;
    auto* bytes = static_cast<unsigned char*>(data);
    for (int i = 0; i < length; ++i) {
        unsigned value = 0;
        if (std::sscanf(static_cast<LPCSTR>(text) + i * 2, "%2x", &value) != 1)
            return false;
        bytes[i] = static_cast<unsigned char>(value);
    }
    return true;
}

// Splits a yyyymmdd number: 20240105 gives 2024, 1 and 5. Noon keeps the date right when days are
// added across a clock change, since an hour more or less stays within the same day.
CTime DayAsTime(int day) {
    return CTime(day / 10000, day / 100 % 100, day % 100, 12, 0, 0);
}

// The reverse of DayAsTime; the time of day is dropped.
int TimeAsDay(const CTime& time) {
    return time.GetYear() * 10000 + time.GetMonth() * 100 + time.GetDay();
}

// Null as well when the slot's window no longer exists or is of another class.
CHisMainWnd* TheWindow() {
    CWnd* window = GetHisMainWnd();
    return window != nullptr && ::IsWindow(window->m_hWnd) ? dynamic_cast<CHisMainWnd*>(window) : nullptr;
}

void PlaceWindow(CHisMainWnd& window) {
    StoredWindowPlacement stored{};
    CWinApp* app = AfxGetApp();
    if (app != nullptr &&
        FromHexText(app->GetProfileString(kPlacementSection, kPlacementKey, ""), &stored, sizeof stored)) {
        const WINDOWPLACEMENT placement = FromStored(stored);
        window.SetWindowPlacement(&placement);
        return;
    }
    window.MoveWindow(0, 0, kDefaultWidth, kDefaultHeight, FALSE);
    window.CenterWindow();
}

} // namespace

// Moves one day in any case and then on past Sunday (1) and Saturday (7): Friday 20240105 with
// direction 1 passes the 6th and 7th and gives Monday 20240108. Holidays are not considered. The
// direction must be -1 or 1.
int NeighbourWeekday(int day, int direction) {
    CTime time = DayAsTime(day);
    do
        time += CTimeSpan(direction, 0, 0, 0);
    while (time.GetDayOfWeek() == 1 || time.GetDayOfWeek() == 7);
    return TimeAsDay(time);
}

CString HistoryDayTitle(int day) {
    CString title;
    title.Format("%04d/%02d/%02d %s", day / 10000, day / 100 % 100, day % 100,
                 static_cast<LPCSTR>(CPublicData::GetWeekdayName(DayAsTime(day).GetDayOfWeek())));
    return title;
}

bool CHisMainWnd::CreateDayWindow(CWnd* owner) {
    if (!Create(nullptr, "", kWindowStyle, CRect(0, 0, kDefaultWidth, kDefaultHeight), owner, nullptr,
                WS_EX_CONTEXTHELP))
        return false;
    auto* menu = new CMenu;
    menu->CreateMenu();
    menu->AppendMenu(MF_STRING, kPreviousDayCommand, "前一日");
    menu->AppendMenu(MF_STRING, kNextDayCommand, "后一日");
    menu->AppendMenu(MF_STRING, kPickDayCommand, "自定义");
    SetMenu(menu);
    // SetMenu has given the menu to the window, which destroys it with itself. Without Detach the
    // CMenu object would destroy it on deletion and leave the window without one.
    menu->Detach();
    delete menu;
    m_frame = new CHisFrameWnd;
    CRect client;
    GetClientRect(&client);
    if (!m_frame->Create(nullptr, "", kFrameStyle, client, this)) {
        // GetDayFrame must not hand out a frame that has no window.
        m_frame = nullptr;
        return false;
    }
    m_frame->ShowWindow(SW_SHOWMAXIMIZED);
    return true;
}

CHisFrameWnd* OpenHistoryWindow(int create) {
    CHisMainWnd* window = TheWindow();
    if (create != 0 && window == nullptr) {
        window = new CHisMainWnd;
        // The slot is filled before creation, so code that runs while the window is being made
        // already finds it; a failure empties it again.
        SetHisMainWnd(window);
        if (!window->CreateDayWindow(AfxGetMainWnd())) {
            if (::IsWindow(window->m_hWnd))
                window->DestroyWindow();
            else
                delete window;
            SetHisMainWnd(nullptr);
            return nullptr;
        }
        PlaceWindow(*window);
    }
    // With create 0 this is a plain lookup that gives null while there is no window.
    return window != nullptr ? window->GetDayFrame() : nullptr;
}

void StepHistoryDay(HistoryDayStep step) {
    CHisMainWnd* window = TheWindow();
    CHisFrameWnd* frame = window != nullptr ? window->GetDayFrame() : nullptr;
    MinuteChartRequest* request = frame != nullptr ? frame->GetRequest() : nullptr;
    // Without a window, or before the first day has been shown, there is no day to step from.
    if (request == nullptr)
        return;
    const int shown = static_cast<int>(request->date);
    int day = shown;
    if (step == HistoryDayStep::Pick) {
        DWORD picked = static_cast<DWORD>(shown);
        // An unset picker counts as a cancelled choice, and picking the day already shown loads
        // nothing again.
        const bool chosen = HistoryDayPicker && HistoryDayPicker(window, &picked);
        window->SetFocus();
        if (!chosen || static_cast<int>(picked) == shown)
            return;
        day = static_cast<int>(picked);
    } else {
        day = NeighbourWeekday(shown, step == HistoryDayStep::Previous ? -1 : 1);
    }
    // yyyymmdd numbers compare in date order. Today itself passes; on a Friday, Next leads to the
    // coming Monday and ends in this message.
    if (day > TimeAsDay(CTime::GetCurrentTime())) {
        CString message;
        message.Format("%04d年%02d月%02d日 还没有开盘，不能查看。", day / 10000, day / 100 % 100, day % 100);
        AfxMessageBox(message);
        return;
    }
    // A copy, because request points at the frame's own record, which ShowHistoryDay overwrites.
    // The cursor position belonged to the old day, so it is cleared and the new day starts at bar
    // 0.
    MinuteChartRequest next = *request;
    next.date = static_cast<DWORD>(day);
    next.cursorIndex = nullptr;
    frame->ShowHistoryDay(kMinuteChartCommand, &next);
    window->SetFocus();
}

BOOL CHisMainWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case kPreviousDayCommand:
        StepHistoryDay(HistoryDayStep::Previous);
        return TRUE;
    case kNextDayCommand:
        StepHistoryDay(HistoryDayStep::Next);
        return TRUE;
    case kPickDayCommand:
        StepHistoryDay(HistoryDayStep::Pick);
        return TRUE;
    default:
        return CMDIFrameWnd::OnCommand(wParam, lParam);
    }
}

void CHisMainWnd::StorePlacement() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement requires the length to be filled in beforehand.
    placement.length = sizeof placement;
    GetWindowPlacement(&placement);
    const StoredWindowPlacement stored = ToStored(placement);
    app->WriteProfileString(kPlacementSection, kPlacementKey, ToHexText(&stored, sizeof stored));
}

LRESULT CHisMainWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_NCLBUTTONDOWN:
        // The close button acts on the press itself; returning 0 keeps the default handling from
        // following the mouse until release.
        if (wParam == HTCLOSE) {
            ShowWindow(SW_HIDE);
            return 0;
        }
        break;
    case WM_CLOSE:
        // Closing by keyboard or system command hides the window too, and the base class never
        // sees the message.
        ShowWindow(SW_HIDE);
        return 0;
    case WM_HELP:
        return TRUE;
    case WM_DESTROY:
        // The window handle is still valid here, as reading the placement requires. The day frame
        // is a child and goes down with this window, so its pointer is dropped.
        StorePlacement();
        m_frame = nullptr;
        break;
    default:
        break;
    }
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

void CHisMainWnd::PostNcDestroy() {
    // Clears the slot only if it still names this window. The base call stays last, since a frame
    // window deletes itself there and no member may be touched afterwards.
    if (GetHisMainWnd() == this)
        SetHisMainWnd(nullptr);
    CMDIFrameWnd::PostNcDestroy();
}
