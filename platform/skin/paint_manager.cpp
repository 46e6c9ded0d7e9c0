// The paint manager's tree, painting, notifications and timers; input is in paint_manager_input.cpp,
// the answers to the window's messages in paint_manager_messages.cpp, fonts, pictures and the
// process-wide settings in paint_manager_resources.cpp.
#include "platform/skin/paint_manager.h"

#include <algorithm>

#include "platform/base/win_time.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/scoped_select.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"

namespace DuiLib {
namespace {

// Window timer ids of the controls' timers, above those the windows themselves use.
constexpr UINT_PTR kFirstControlTimer = 0xC000;

bool isInside(CControlUI* control, CControlUI* ancestor) {
    for (CControlUI* c = control; c; c = c->GetParent())
        if (c == ancestor)
            return true;
    return false;
}

} // namespace

CPaintManagerUI::CPaintManagerUI() : m_nextTimer(kFirstControlTimer) {}

CPaintManagerUI::~CPaintManagerUI() {
    m_destroying = true;
    for (const Timer& t : m_timers)
        if (IsWindow(m_hwnd))
            ::KillTimer(m_hwnd, t.windowTimer);
    m_timers.clear();
    if (m_toolTip && IsWindow(m_toolTip))
        DestroyWindow(m_toolTip);
    delete m_root;
    for (CControlUI* c : m_delayedCleanup)
        delete c;
    for (auto& font : m_fonts)
        DeleteObject(font.second);
    if (m_ownDefaultFont)
        DeleteObject(m_defaultFont);
}

void CPaintManagerUI::Init(HWND hwnd) {
    m_hwnd = hwnd;
}

bool CPaintManagerUI::AttachDialog(CControlUI* root) {
    if (!root)
        return false;
    if (m_root && m_root != root)
        AddDelayedCleanup(m_root);
    m_root = root;
    m_focus = m_hot = m_clicked = nullptr;
    m_initNotified = false;
    InitControls(root, nullptr);
    NeedUpdate();
    return true;
}

void CPaintManagerUI::InitControls(CControlUI* control, CControlUI* parent) {
    if (!control)
        return;
    control->SetManager(this, parent);
    control->FindControl([](CControlUI* c) {
        c->Init();
        return false;
    });
}

void CPaintManagerUI::ReapObjects(CControlUI* control) {
    if (m_destroying || !control)
        return;
    if (isInside(m_focus, control))
        m_focus = nullptr;
    if (isInside(m_hot, control))
        m_hot = nullptr;
    if (isInside(m_clicked, control))
        m_clicked = nullptr;
    if (isInside(m_toolTipControl, control))
        m_toolTipControl = nullptr;
    auto gone = std::remove_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) {
        if (!isInside(t.control, control))
            return false;
        if (IsWindow(m_hwnd))
            ::KillTimer(m_hwnd, t.windowTimer);
        return true;
    });
    m_timers.erase(gone, m_timers.end());
}

void CPaintManagerUI::AddDelayedCleanup(CControlUI* control) {
    if (!control)
        return;
    ReapObjects(control);
    control->SetManager(nullptr, nullptr);
    if (m_messageDepth == 0) {
        delete control;
        return;
    }
    m_delayedCleanup.push_back(control);
}

void CPaintManagerUI::CleanUp() {
    std::vector<CControlUI*> doomed;
    doomed.swap(m_delayedCleanup);
    for (CControlUI* c : doomed)
        delete c;
}

bool CPaintManagerUI::AddNotifier(INotifyUI* notifier) {
    if (!notifier || std::find(m_notifiers.begin(), m_notifiers.end(), notifier) != m_notifiers.end())
        return false;
    m_notifiers.push_back(notifier);
    return true;
}

bool CPaintManagerUI::RemoveNotifier(INotifyUI* notifier) {
    auto found = std::find(m_notifiers.begin(), m_notifiers.end(), notifier);
    if (found == m_notifiers.end())
        return false;
    m_notifiers.erase(found);
    return true;
}

void CPaintManagerUI::SendNotify(CControlUI* control, LPCSTR type, WPARAM wParam, LPARAM lParam) {
    TNotifyUI msg{CString(type), control, GetTickCount(), m_lastMouse, wParam, lParam};
    // A receiver may register or remove receivers while it is told.
    const std::vector<INotifyUI*> receivers = m_notifiers;
    ++m_messageDepth;
    for (INotifyUI* receiver : receivers)
        if (std::find(m_notifiers.begin(), m_notifiers.end(), receiver) != m_notifiers.end())
            receiver->Notify(msg);
    --m_messageDepth;
}

CControlUI* CPaintManagerUI::FindControl(LPCSTR name) const {
    return m_root ? m_root->FindControl([&](CControlUI* c) { return c->GetName() == name; }) : nullptr;
}

CControlUI* CPaintManagerUI::FindControl(POINT point) {
    UpdateLayout();
    return m_root ? m_root->FindControlAt(point) : nullptr;
}

CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* parent, LPCSTR name) const {
    return parent ? parent->FindSubControl(name) : nullptr;
}

void CPaintManagerUI::SetFocus(CControlUI* control) {
    if (control && !control->IsFocusable())
        return;
    if (control && m_hwnd && ::GetFocus() != m_hwnd)
        ::SetFocus(m_hwnd);
    if (control == m_focus)
        return;
    CControlUI* old = m_focus;
    m_focus = control;
    if (old) {
        Dispatch(old, UiEvent::KillFocus, m_lastMouse);
        SendNotify(old, kNotifyKillFocus);
    }
    if (control && m_focus == control) {
        Dispatch(control, UiEvent::SetFocus, m_lastMouse);
        SendNotify(control, kNotifySetFocus);
    }
}

bool CPaintManagerUI::IsWindowFocused() const {
    return m_hwnd && ::GetFocus() == m_hwnd;
}

bool CPaintManagerUI::SetTimer(CControlUI* control, UINT id, UINT elapseMs) {
    if (!control || !IsWindow(m_hwnd))
        return false;
    auto found = std::find_if(m_timers.begin(), m_timers.end(),
                              [&](const Timer& t) { return t.control == control && t.id == id; });
    const UINT_PTR windowTimer = found != m_timers.end() ? found->windowTimer : m_nextTimer++;
    if (!::SetTimer(m_hwnd, windowTimer, elapseMs, nullptr))
        return false;
    if (found == m_timers.end())
        m_timers.push_back({control, id, windowTimer});
    return true;
}

bool CPaintManagerUI::KillTimer(CControlUI* control, UINT id) {
    auto found = std::find_if(m_timers.begin(), m_timers.end(),
                              [&](const Timer& t) { return t.control == control && t.id == id; });
    if (found == m_timers.end())
        return false;
    if (IsWindow(m_hwnd))
        ::KillTimer(m_hwnd, found->windowTimer);
    m_timers.erase(found);
    return true;
}

bool CPaintManagerUI::TimerFired(UINT_PTR windowTimer) {
    auto found = std::find_if(m_timers.begin(), m_timers.end(),
                              [&](const Timer& t) { return t.windowTimer == windowTimer; });
    if (found == m_timers.end())
        return false;
    Dispatch(found->control, UiEvent::Timer, m_lastMouse, 0, found->id);
    return true;
}

void CPaintManagerUI::SetInitSize(int cx, int cy) {
    m_initSize = SIZE{cx, cy};
    if (IsWindow(m_hwnd))
        SetWindowPos(m_hwnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPaintManagerUI::SetRoundCorner(int cx, int cy) {
    m_roundCorner = SIZE{cx, cy};
    ShapeWindow();
}

void CPaintManagerUI::ShapeWindow() {
    // A child window takes the shape of its place; only a window of its own is rounded.
    if (!IsWindow(m_hwnd) || (GetWindowLong(m_hwnd, GWL_STYLE) & WS_CHILD))
        return;
    const bool round = m_roundCorner.cx > 0 && m_roundCorner.cy > 0;
    if (!round && !m_shaped)
        return;
    RECT r;
    GetWindowRect(m_hwnd, &r);
    SetWindowRgn(m_hwnd,
                 round ? CreateRoundRectRgn(0, 0, r.right - r.left + 1, r.bottom - r.top + 1,
                                            m_roundCorner.cx, m_roundCorner.cy)
                       : nullptr,
                 TRUE);
    m_shaped = round;
}

void CPaintManagerUI::Invalidate(const RECT& rect) {
    if (IsWindow(m_hwnd))
        InvalidateRect(m_hwnd, &rect, FALSE);
}

void CPaintManagerUI::NeedUpdate() {
    m_needLayout = true;
    if (IsWindow(m_hwnd))
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

void CPaintManagerUI::UpdateLayout() {
    // A receiver of "windowinit" may change the layout again; a few rounds settle it.
    for (int round = 0; round < 3 && m_needLayout && m_root && IsWindow(m_hwnd); ++round) {
        m_needLayout = false;
        RECT client;
        GetClientRect(m_hwnd, &client);
        m_root->SetPos(client);
        if (!m_initNotified) {
            m_initNotified = true;
            SendNotify(m_root, kNotifyWindowInit);
        }
    }
}

void CPaintManagerUI::Paint() {
    PAINTSTRUCT ps;
    HDC windowDc = BeginPaint(m_hwnd, &ps);
    UpdateLayout();
    RECT client;
    GetClientRect(m_hwnd, &client);
    const RECT& area = ps.rcPaint;
    if (m_root && area.right > area.left && area.bottom > area.top) {
        // Everything is drawn off screen first, so the window never shows a half-drawn state.
        HDC memory = CreateCompatibleDC(windowDc);
        HBITMAP picture = CreateCompatibleBitmap(windowDc, client.right, client.bottom);
        {
            platform::ScopedSelect select(memory, picture);
            IntersectClipRect(memory, area.left, area.top, area.right, area.bottom);
            m_root->DoPaint(memory, area);
            BitBlt(windowDc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory,
                   area.left, area.top, SRCCOPY);
        }
        DeleteObject(picture);
        DeleteDC(memory);
    }
    EndPaint(m_hwnd, &ps);
}

} // namespace DuiLib
