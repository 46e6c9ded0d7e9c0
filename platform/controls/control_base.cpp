#include "platform/controls/control_base.h"

#include "platform/controls/commctrl_support.h"
#include "platform/gdi/gdi_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"

namespace platform {

HFONT ControlBase::Font() const {
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

LRESULT ControlBase::Notify(NMHDR* hdr, UINT code) const {
    return SendNotifyTo(GetParent(hwnd), hwnd, hdr, code);
}

LRESULT ControlBase::Notify(UINT code) const {
    NMHDR hdr{};
    return Notify(&hdr, code);
}

bool ControlBase::HandleFont(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_SETFONT) {
        font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        result = 0;
        return true;
    }
    if (message == WM_GETFONT) {
        result = reinterpret_cast<LRESULT>(font);
        return true;
    }
    return false;
}

LRESULT RunControlProc(ControlBase* (*make)(HWND), HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ControlBase*>(GetWindowLongPtr(hwnd, 0));
    if (!self) {
        if (message != WM_NCCREATE)
            return DefWindowProc(hwnd, message, wParam, lParam);
        self = make(hwnd);
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(self));
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtr(hwnd, 0, 0);
        self->destroyed = true;
        if (self->depth == 0)
            delete self;
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    ++self->depth;
    LRESULT result = self->Handle(message, wParam, lParam);
    if (--self->depth == 0 && self->destroyed)
        delete self;
    return result;
}

bool ControlBase::HandleStandard(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!(standard_ & kNoFont) && HandleFont(message, wParam, lParam, result)) {
        if (message == WM_SETFONT)
            FontChanged(LOWORD(lParam));
        return true;
    }
    result = 0;
    switch (message) {
    case WM_PAINT:
        result = PaintNow();
        return true;
    case WM_ERASEBKGND:
        if (!(standard_ & kPaintsWhole))
            return false;
        result = TRUE;
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (!(standard_ & (kFocusRedraw | kFocusNotify)))
            return false;
        focused = message == WM_SETFOCUS;
        InvalidateRect(hwnd, nullptr, TRUE);
        if (standard_ & kFocusNotify)
            Notify(focused ? NM_SETFOCUS : NM_KILLFOCUS);
        FocusChanged();
        return true;
    case WM_ENABLE:
        if (!(standard_ & kEnableRedraw))
            return false;
        InvalidateRect(hwnd, nullptr, TRUE);
        return true;
    default:
        return false;
    }
}

LRESULT ControlBase::PaintNow() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    Paint(dc, ps.rcPaint);
    EndPaint(hwnd, &ps);
    return 0;
}

void ControlBase::RelayToTips(HWND tips, UINT message, WPARAM wParam, LPARAM lParam) const {
    MSG msg{hwnd, message, wParam, lParam, 0, {}};
    SendMessage(tips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

COLORREF ControlBase::Recolor(COLORREF& slot, COLORREF color) {
    COLORREF old = slot;
    slot = color;
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

} // namespace platform
