// How the paint manager answers the messages its window hands it: one small answer per message, looked
// up in a table. Every message, answered or not, counts as one level of m_messageDepth while it runs,
// so a control taken out of the tree meanwhile is deleted only once the outermost message is done.
#include <unordered_map>

#include "platform/controls/commctrl.h"
#include "platform/controls/control_base.h"
#include "platform/skin/paint_manager.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

namespace DuiLib {
const std::unordered_map<UINT, CPaintManagerUI::MessageAnswer>& CPaintManagerUI::MessageAnswers() {
    static const std::unordered_map<UINT, MessageAnswer> answers{
        {WM_PAINT, &CPaintManagerUI::AnswerPaint},
        {WM_ERASEBKGND, &CPaintManagerUI::AnswerEraseBackground},
        {WM_SIZE, &CPaintManagerUI::AnswerSize},
        {WM_GETMINMAXINFO, &CPaintManagerUI::AnswerGetMinMaxInfo},
        {WM_NCHITTEST, &CPaintManagerUI::AnswerHitTest},
        {WM_SETCURSOR, &CPaintManagerUI::AnswerSetCursor},
        {WM_MOUSEMOVE, &CPaintManagerUI::AnswerMouseMove},
        {WM_MOUSELEAVE, &CPaintManagerUI::AnswerMouseLeave},
        {WM_LBUTTONDOWN, &CPaintManagerUI::AnswerButtonDown},
        {WM_LBUTTONDBLCLK, &CPaintManagerUI::AnswerButtonDown},
        {WM_RBUTTONDOWN, &CPaintManagerUI::AnswerButtonDown},
        {WM_LBUTTONUP, &CPaintManagerUI::AnswerButtonUp},
        {WM_RBUTTONUP, &CPaintManagerUI::AnswerButtonUp},
        {WM_CAPTURECHANGED, &CPaintManagerUI::AnswerCaptureChanged},
        {WM_MOUSEWHEEL, &CPaintManagerUI::AnswerWheel},
        {WM_KEYDOWN, &CPaintManagerUI::AnswerKeyDown},
        {WM_CHAR, &CPaintManagerUI::AnswerChar},
        {WM_SETFOCUS, &CPaintManagerUI::AnswerFocusChange},
        {WM_KILLFOCUS, &CPaintManagerUI::AnswerFocusChange},
        {WM_TIMER, &CPaintManagerUI::AnswerTimer},
        {WM_DESTROY, &CPaintManagerUI::AnswerDestroy},
    };
    return answers;
}

bool CPaintManagerUI::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!m_hwnd)
        return false;
    ++m_messageDepth;
    result = 0;
    const auto& answers = MessageAnswers();
    const auto answer = answers.find(message);
    const bool handled = answer != answers.end() && (this->*answer->second)(message, wParam, lParam, result);
    RelayToToolTip(message, wParam, lParam);
    if (--m_messageDepth == 0)
        CleanUp();
    return handled;
}

void CPaintManagerUI::RelayToToolTip(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_toolTip || !((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_MOUSELEAVE))
        return;
    MSG relayed{m_hwnd, message, wParam, lParam, 0, {}};
    SendMessage(m_toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

bool CPaintManagerUI::AnswerPaint(UINT, WPARAM, LPARAM, LRESULT&) {
    Paint();
    return true;
}

// The whole client area is painted off screen; erasing first would only flicker.
bool CPaintManagerUI::AnswerEraseBackground(UINT, WPARAM, LPARAM, LRESULT& result) {
    result = 1;
    return true;
}

// The window lays out and shapes itself anew, and still hears of its size.
bool CPaintManagerUI::AnswerSize(UINT, WPARAM, LPARAM, LRESULT&) {
    NeedUpdate();
    ShapeWindow();
    return false;
}

// The layout's smallest and largest sizes, where it gave them; the window fills in the rest.
bool CPaintManagerUI::AnswerGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, LRESULT&) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    if (m_minInfo.cx > 0 || m_minInfo.cy > 0)
        info->ptMinTrackSize = POINT{m_minInfo.cx, m_minInfo.cy};
    if (m_maxInfo.cx > 0 || m_maxInfo.cy > 0)
        info->ptMaxTrackSize = POINT{m_maxInfo.cx, m_maxInfo.cy};
    return false;
}

// The caption band and the size box are answered here; the client area is left to the window.
bool CPaintManagerUI::AnswerHitTest(UINT, WPARAM, LPARAM lParam, LRESULT& result) {
    POINT client = platform::PointOf(lParam);
    ScreenToClient(m_hwnd, &client);
    result = HitTest(client);
    return result != HTCLIENT;
}

// An edit that takes typing shows the text cursor; elsewhere the window's own cursor stays.
bool CPaintManagerUI::AnswerSetCursor(UINT, WPARAM, LPARAM lParam, LRESULT& result) {
    if (LOWORD(lParam) != HTCLIENT || !m_hot || !m_hot->GetInterface("Edit") || !m_hot->IsEnabled())
        return false;
    SetCursor(LoadCursor(nullptr, IDC_IBEAM));
    result = TRUE;
    return true;
}

bool CPaintManagerUI::AnswerMouseMove(UINT, WPARAM, LPARAM lParam, LRESULT&) {
    MouseMove(platform::PointOf(lParam));
    return true;
}

// The mouse left the window; a held button keeps its control hot until it is let go of.
bool CPaintManagerUI::AnswerMouseLeave(UINT, WPARAM, LPARAM, LRESULT&) {
    m_trackingLeave = false;
    if (!m_clicked)
        SetHot(nullptr);
    return false;
}

bool CPaintManagerUI::AnswerButtonDown(UINT message, WPARAM, LPARAM lParam, LRESULT&) {
    ButtonDown(message, platform::PointOf(lParam));
    return true;
}

bool CPaintManagerUI::AnswerButtonUp(UINT message, WPARAM, LPARAM lParam, LRESULT&) {
    ButtonUp(message, platform::PointOf(lParam));
    return true;
}

// Capture taken away in the middle of a click ends it where the mouse cannot be.
bool CPaintManagerUI::AnswerCaptureChanged(UINT, WPARAM, LPARAM lParam, LRESULT&) {
    if (m_clicked && reinterpret_cast<HWND>(lParam) != m_hwnd)
        ButtonUp(WM_LBUTTONUP, POINT{-1, -1});
    return false;
}

bool CPaintManagerUI::AnswerWheel(UINT, WPARAM wParam, LPARAM lParam, LRESULT&) {
    Wheel(wParam, lParam);
    return true;
}

bool CPaintManagerUI::AnswerKeyDown(UINT, WPARAM wParam, LPARAM, LRESULT&) {
    return KeyDown(static_cast<UINT>(wParam));
}

bool CPaintManagerUI::AnswerChar(UINT, WPARAM wParam, LPARAM, LRESULT&) {
    return Char(static_cast<UINT>(wParam));
}

// The focused control draws its caret or focus only while the window has the keyboard.
bool CPaintManagerUI::AnswerFocusChange(UINT, WPARAM, LPARAM, LRESULT&) {
    if (m_focus)
        m_focus->Invalidate();
    return false;
}

bool CPaintManagerUI::AnswerTimer(UINT, WPARAM wParam, LPARAM, LRESULT&) {
    return TimerFired(wParam);
}

// The controls' timers and the tool tip go with the window.
bool CPaintManagerUI::AnswerDestroy(UINT, WPARAM, LPARAM, LRESULT&) {
    for (const Timer& t : m_timers)
        ::KillTimer(m_hwnd, t.windowTimer);
    m_timers.clear();
    if (m_toolTip && IsWindow(m_toolTip))
        DestroyWindow(m_toolTip);
    m_toolTip = nullptr;
    return false;
}

} // namespace DuiLib
