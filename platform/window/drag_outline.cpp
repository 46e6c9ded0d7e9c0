#include "platform/window/drag_outline.h"

#include "platform/gdi/gdi_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"

namespace {

constexpr char kOutlineClass[] = "LmrDragOutline";
constexpr COLORREF kOutlineSolid = RGB(0, 0, 0), kOutlineDithered = RGB(128, 128, 128);

LRESULT CALLBACK outlineProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        ::GetClientRect(hwnd, &client);
        HBRUSH brush = ::CreateSolidBrush(static_cast<COLORREF>(::GetWindowLongPtr(hwnd, GWLP_USERDATA)));
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        ::DeleteObject(brush);
        return 1;
    }
    case WM_NCHITTEST:
        // The pointer goes through to what lies below the outline.
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

HWND createEdge() {
    static const ATOM registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = outlineProc;
        wc.lpszClassName = kOutlineClass;
        return ::RegisterClass(&wc);
    }();
    if (!registered)
        return nullptr;
    return ::CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kOutlineClass, "", WS_POPUP,
                            0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
}

} // namespace

namespace platform {

DragOutline::~DragOutline() {
    for (HWND edge : edges_)
        if (edge)
            ::DestroyWindow(edge);
}

void DragOutline::Show(const RECT& rect, SIZE thickness, bool dithered) {
    if (thickness.cx <= 0 || thickness.cy <= 0 || ::IsRectEmpty(&rect)) {
        Hide();
        return;
    }
    const CRect r(rect);
    // Placing the edges makes the pointer move over them again, and a move redraws the outline:
    // the same outline is left as it is.
    if (r == shown_ && thickness.cx == thickness_.cx && thickness.cy == thickness_.cy &&
        dithered == dithered_)
        return;
    thickness_ = thickness;
    dithered_ = dithered;
    const RECT sides[4] = {{r.left, r.top, r.right, r.top + thickness.cy},
                           {r.left, r.bottom - thickness.cy, r.right, r.bottom},
                           {r.left, r.top + thickness.cy, r.left + thickness.cx, r.bottom - thickness.cy},
                           {r.right - thickness.cx, r.top + thickness.cy, r.right, r.bottom - thickness.cy}};
    for (size_t i = 0; i < edges_.size(); ++i) {
        if (!::IsWindow(edges_[i]))
            edges_[i] = createEdge();
        HWND edge = edges_[i];
        if (!edge)
            continue;
        ::SetWindowLongPtr(edge, GWLP_USERDATA,
                           static_cast<LONG_PTR>(dithered ? kOutlineDithered : kOutlineSolid));
        const RECT& s = sides[i];
        ::SetWindowPos(edge, HWND_TOPMOST, s.left, s.top, s.right - s.left,
                       std::max<LONG>(0, s.bottom - s.top), SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ::InvalidateRect(edge, nullptr, TRUE);
        ::UpdateWindow(edge);
    }
    shown_ = r;
}

void DragOutline::Hide() {
    for (HWND edge : edges_)
        if (::IsWindow(edge))
            ::ShowWindow(edge, SW_HIDE);
    shown_.SetRectEmpty();
}

} // namespace platform
