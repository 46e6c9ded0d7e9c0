// How the paint manager aims the window's input at its controls: the mouse at the control under it
// (or the one that took the button), the keyboard at the focused control, and the non-client hit
// test that lets the caption band drag the window and the size box size it.
#include <algorithm>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/skin/paint_manager.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/non_client.h"
#include "platform/window/window_api.h"

namespace DuiLib {
namespace {

// The control and the controls around it, innermost first.
std::vector<CControlUI*> chainOf(CControlUI* control) {
    std::vector<CControlUI*> chain;
    for (CControlUI* c = control; c; c = c->GetParent())
        chain.push_back(c);
    return chain;
}

bool contains(const std::vector<CControlUI*>& chain, CControlUI* control) {
    return std::find(chain.begin(), chain.end(), control) != chain.end();
}

bool isShown(CControlUI* control) {
    for (CControlUI* c = control; c; c = c->GetParent())
        if (!c->IsVisible())
            return false;
    return true;
}

bool canTakeFocus(CControlUI* control) {
    return control->IsFocusable() && control->IsEnabled() && isShown(control);
}

} // namespace

LRESULT CPaintManagerUI::HitTest(POINT point) {
    // Only a window of its own has a frame to size or a caption to drag.
    if (GetWindowLong(m_hwnd, GWL_STYLE) & WS_CHILD)
        return HTCLIENT;
    RECT client;
    GetClientRect(m_hwnd, &client);
    if (!IsZoomed(m_hwnd)) {
        const bool left = point.x < client.left + m_sizeBox.left;
        const bool right = point.x >= client.right - m_sizeBox.right;
        const bool top = point.y < client.top + m_sizeBox.top;
        const bool bottom = point.y >= client.bottom - m_sizeBox.bottom;
        if (top)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (bottom)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (left)
            return HTLEFT;
        if (right)
            return HTRIGHT;
    }
    const RECT caption{m_caption.left, m_caption.top, client.right - m_caption.right, m_caption.bottom};
    if (PtInRect(&caption, point)) {
        // A control that answers the mouse (or offers a menu) keeps it; the rest of the band drags.
        CControlUI* control = FindControl(point);
        if (!control || (!control->IsInteractive() && !control->IsContextMenuUsed()))
            return HTCAPTION;
    }
    return HTCLIENT;
}

void CPaintManagerUI::Dispatch(CControlUI* control, UiEvent type, POINT point, UINT key, WPARAM wParam,
                               LPARAM lParam) {
    if (!control)
        return;
    TEventUI event{type, control, point, key, wParam, lParam};
    control->DoEvent(event);
}

void CPaintManagerUI::MouseMove(POINT point) {
    m_lastMouse = point;
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hwnd, 0};
        m_trackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    if (m_clicked) {
        // While a button is held the control that took it follows the mouse alone.
        Dispatch(m_clicked, UiEvent::MouseMove, point);
        return;
    }
    CControlUI* under = FindControl(point);
    SetHot(under);
    if (m_hot)
        Dispatch(m_hot, UiEvent::MouseMove, point);
}

void CPaintManagerUI::SetHot(CControlUI* control) {
    if (control == m_hot)
        return;
    const std::vector<CControlUI*> before = chainOf(m_hot), after = chainOf(control);
    m_hot = control;
    for (CControlUI* c : before)
        if (!contains(after, c) && c->GetManager() == this) {
            Dispatch(c, UiEvent::MouseLeave, m_lastMouse);
            SendNotify(c, kNotifyMouseLeave);
        }
    for (auto c = after.rbegin(); c != after.rend(); ++c)
        if (!contains(before, *c) && (*c)->GetManager() == this) {
            Dispatch(*c, UiEvent::MouseEnter, m_lastMouse);
            SendNotify(*c, kNotifyMouseEnter);
        }
    // A receiver may have taken the control out of the tree meanwhile.
    if (m_hot && m_hot->GetManager() != this)
        m_hot = nullptr;
    UpdateToolTip();
}

void CPaintManagerUI::ButtonDown(UINT message, POINT point) {
    m_lastMouse = point;
    CControlUI* control = FindControl(point);
    if (!control)
        return;
    SetHot(control);
    if (m_hot != control)
        return;
    for (CControlUI* c = control; c; c = c->GetParent())
        if (canTakeFocus(c)) {
            SetFocus(c);
            break;
        }
    if (control->GetManager() != this)
        return;
    if (message == WM_RBUTTONDOWN) {
        Dispatch(control, UiEvent::RightButtonDown, point);
        return;
    }
    m_clicked = control;
    SetCapture(m_hwnd);
    Dispatch(control, message == WM_LBUTTONDBLCLK ? UiEvent::DoubleClick : UiEvent::ButtonDown, point);
    if (message == WM_LBUTTONDBLCLK && control->GetManager() == this)
        SendNotify(control, kNotifyDoubleClick);
}

void CPaintManagerUI::ButtonUp(UINT message, POINT point) {
    m_lastMouse = point;
    if (message == WM_RBUTTONUP) {
        Dispatch(FindControl(point), UiEvent::RightButtonUp, point);
        return;
    }
    CControlUI* control = m_clicked;
    m_clicked = nullptr;
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
    Dispatch(control, UiEvent::ButtonUp, point);
    if (point.x >= 0 && point.y >= 0)
        SetHot(FindControl(point));
}

void CPaintManagerUI::Wheel(WPARAM wParam, LPARAM lParam) {
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(m_hwnd, &point);
    CControlUI* control = FindControl(point);
    Dispatch(control ? control : m_focus, UiEvent::ScrollWheel, point, 0, wParam);
}

bool CPaintManagerUI::KeyDown(UINT vk) {
    if (!m_focus)
        return false;
    if (vk == VK_TAB) {
        FocusNext(GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    Dispatch(m_focus, UiEvent::KeyDown, m_lastMouse, vk);
    return true;
}

bool CPaintManagerUI::Char(UINT ch) {
    if (!m_focus)
        return false;
    if (ch != '\t')
        Dispatch(m_focus, UiEvent::Char, m_lastMouse, ch);
    return true;
}

void CPaintManagerUI::FocusNext(bool backward) {
    std::vector<CControlUI*> order;
    if (m_root)
        m_root->FindControl([&](CControlUI* c) {
            if (canTakeFocus(c))
                order.push_back(c);
            return false;
        });
    if (order.empty())
        return;
    auto at = std::find(order.begin(), order.end(), m_focus);
    size_t index = at == order.end() ? 0 : static_cast<size_t>(at - order.begin());
    if (at != order.end())
        index = backward ? (index + order.size() - 1) % order.size() : (index + 1) % order.size();
    SetFocus(order[index]);
}

void CPaintManagerUI::UpdateToolTip() {
    CControlUI* control = m_hot && !m_hot->GetToolTip().IsEmpty() ? m_hot : nullptr;
    if (control == m_toolTipControl)
        return;
    m_toolTipControl = control;
    if (!control && !m_toolTip)
        return;
    const bool first = !m_toolTip;
    if (first)
        m_toolTip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, m_hwnd, nullptr, nullptr, nullptr);
    if (!m_toolTip)
        return;
    CString text = control ? control->GetToolTip() : CString();
    TOOLINFO tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = m_hwnd;
    tool.uId = 1;
    tool.rect = control ? control->GetPos() : RECT{};
    tool.lpszText = text.GetBuffer();
    SendMessage(m_toolTip, TTM_POP, 0, 0);
    SendMessage(m_toolTip, first ? TTM_ADDTOOL : TTM_SETTOOLINFO, 0, reinterpret_cast<LPARAM>(&tool));
    text.ReleaseBuffer();
    if (control)
        SendMessage(m_toolTip, TTM_SETMAXTIPWIDTH, 0, control->GetToolTipWidth());
}

} // namespace DuiLib
