/*
 * Ties a window handle to a C++ object and runs its messages, modal loop and end. Create passes
 * the object to CreateWindowEx, WindowProc stores it as a window property at WM_NCCREATE, and
 * later messages find it there and go to the virtual HandleMessage. What that leaves over goes to
 * the superclass's procedure or to DefWindowProc. WM_NCDESTROY cuts the tie, and OnFinalMessage
 * comes last because the object may delete itself there. ShowModal and Close share a result
 * through m_modalResult.
 */
#include "platform/skin/window_wnd.h"

#include "platform/base/last_error.h"
#include "platform/skin/paint_manager.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/modal_answers.h"
#include "platform/window/window_api.h"
#include "platform/window/window_placement.h"

namespace DuiLib {
namespace {

// The window's object, kept as a property so GWLP_USERDATA stays free for the program.
constexpr char kObjectProp[] = "DuiLibWindowObject";

} // namespace

CWindowWnd::~CWindowWnd() {
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        // The window outlives nothing of ours: it forgets its object before it goes.
        RemoveProp(m_hWnd, kObjectProp);
        // With the property gone, WindowProc finds no object and gives the closing messages to
        // DefWindowProc. No virtual call reaches the object whose derived part is already
        // destroyed, and OnFinalMessage is not called on this way.
        DestroyWindow(m_hWnd);
    }
}

bool CWindowWnd::RegisterWindowClass() {
    WNDCLASS wc{};
    if (LPCSTR super = GetSuperClassName()) {
        if (!GetClassInfo(nullptr, super, &wc))
            return false;
        // Kept before WindowProc replaces it in the structure; HandleMessage passes on to it. The
        // superclass's other values, such as its style and cursor, stay in wc as defaults.
        m_superProc = wc.lpfnWndProc;
    }
    wc.style |= GetClassStyle();
    wc.lpfnWndProc = WindowProc;
    if (!wc.hCursor)
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = GetWindowClassName();
    // A second window of the same class finds it registered already, which counts as success. The
    // steps above still had to run, since m_superProc belongs to each object.
    return RegisterClass(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CWindowWnd::Create(HWND parent, LPCSTR name, DWORD style, DWORD exStyle, int x, int y, int cx, int cy,
                        HMENU menu) {
    if (!RegisterWindowClass())
        return nullptr;
    // The returned handle is not needed: WindowProc sets m_hWnd at WM_NCCREATE and clears it at
    // WM_NCDESTROY, so a creation refused halfway leaves null.
    CreateWindowEx(exStyle, GetWindowClassName(), name, style, x, y, cx, cy, parent, menu, nullptr, this);
    return m_hWnd;
}

HWND CWindowWnd::Create(HWND parent, LPCSTR name, DWORD style, DWORD exStyle, const RECT& rect, HMENU menu) {
    return Create(parent, name, style, exStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, menu);
}

void CWindowWnd::ShowWindow(bool show, bool takeFocus) {
    if (::IsWindow(m_hWnd))
        ::ShowWindow(m_hWnd, show ? (takeFocus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE) : SW_HIDE);
}

UINT CWindowWnd::ShowModal() {
    // The loop works on this copy because the object may delete itself with its window, after
    // which no member may be read.
    const HWND hwnd = m_hWnd;
    if (!::IsWindow(hwnd))
        return IDCANCEL;
    platform::ModalRequest request;
    request.kind = platform::ModalKind::Dialog;
    char caption[256] = "";
    GetWindowText(hwnd, caption, sizeof caption);
    request.caption = caption;
    const std::optional<platform::ModalAnswer> answer = platform::AskModalAnswer(request);
    UINT result = IDCANCEL;
    m_modalResult = &result;
    const HWND owner = GetWindow(hwnd, GW_OWNER);
    // An owner that was disabled already stays so afterwards; otherwise an inner modal loop would
    // enable a window that an outer one still holds disabled.
    const bool disabledOwner = owner && IsWindowEnabled(owner);
    ShowWindow(true, true);
    if (disabledOwner)
        EnableWindow(owner, FALSE);
    bool acted = false;
    while (::IsWindow(hwnd)) {
        MSG msg;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A prepared answer gets its turn only when the queue is empty. Its act runs once; if
            // the window is still there at the next empty queue, the answer's result is taken and
            // the window destroyed. A window closed by the act keeps the result given to Close.
            if (answer && answer->act && !acted) {
                acted = true;
                answer->act(hwnd);
            } else if (answer) {
                result = static_cast<UINT>(answer->result);
                DestroyWindow(hwnd);
            } else {
                WaitMessage();
            }
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam)); // the outer loop ends too
            break;
        }
        // The owner comes back before the window goes, so it is the one activated next.
        if (msg.message == WM_CLOSE && msg.hwnd == hwnd && disabledOwner)
            EnableWindow(owner, TRUE);
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Only WM_QUIT leaves the loop with the window alive. The object then still points at the
    // local result and must forget it before this function returns; in the other case WM_NCDESTROY
    // has cleared the pointer.
    if (::IsWindow(hwnd))
        m_modalResult = nullptr;
    if (disabledOwner && ::IsWindow(owner)) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    return result;
}

void CWindowWnd::Close(UINT result) {
    if (!::IsWindow(m_hWnd))
        return;
    if (m_modalResult)
        *m_modalResult = result;
    ::PostMessage(m_hWnd, WM_CLOSE, result, 0);
}

void CWindowWnd::CenterWindow() {
    if (::IsWindow(m_hWnd))
        platform::CenterWindow(m_hWnd, nullptr);
}

void CWindowWnd::ResizeClient(int cx, int cy) {
    RECT client, window;
    if (!GetClientRect(m_hWnd, &client) || !GetWindowRect(m_hWnd, &window))
        return;
    // A client rectangle starts at 0,0, so its right edge is its width. With a window 360 wide and
    // a client area of 344 the frame takes 16, and asking for 400 sets the window to 416. A
    // negative size keeps the current one.
    const int frameX = (window.right - window.left) - client.right;
    const int frameY = (window.bottom - window.top) - client.bottom;
    SetWindowPos(m_hWnd, nullptr, 0, 0, (cx >= 0 ? cx : client.right) + frameX,
                 (cy >= 0 ? cy : client.bottom) + frameY, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CWindowWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWindowWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWindowWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_superProc)
        return CallWindowProc(m_superProc, m_hWnd, message, wParam, lParam);
    return DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWindowWnd::HandleThroughSkin(CPaintManagerUI& manager, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (manager.MessageHandler(message, wParam, lParam, result))
        return result;
    // The qualified name avoids the virtual call, which would enter the derived HandleMessage
    // again and, from there, this function without end.
    return CWindowWnd::HandleMessage(message, wParam, lParam);
}

LRESULT CALLBACK CWindowWnd::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWindowWnd* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<CWindowWnd*>(reinterpret_cast<LPCREATESTRUCT>(lParam)->lpCreateParams);
        if (self) {
            self->m_hWnd = hwnd;
            SetProp(hwnd, kObjectProp, self);
        }
    } else {
        self = static_cast<CWindowWnd*>(GetProp(hwnd, kObjectProp));
    }
    if (!self)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (message != WM_NCDESTROY)
        return self->HandleMessage(message, wParam, lParam);
    // The handler runs while the object is still attached. The result waits in a local because
    // nothing of self may be touched after OnFinalMessage.
    const LRESULT result = self->HandleMessage(message, wParam, lParam);
    RemoveProp(hwnd, kObjectProp);
    self->m_hWnd = nullptr;
    self->m_modalResult = nullptr;
    self->OnFinalMessage(hwnd);
    return result;
}

} // namespace DuiLib
