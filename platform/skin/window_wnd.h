#pragma once
// The base of a skinned window: registers its window class (name and class style from the derived
// class), creates the window with itself as its object, and hands every message to HandleMessage.
// A window may run modally: ShowModal disables the owner and serves messages until Close ends it.
#include "platform/base/cstring.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/win_styles.h"

namespace DuiLib {

class CPaintManagerUI;

class CWindowWnd {
public:
    CWindowWnd() = default;
    CWindowWnd(const CWindowWnd&) = delete;
    CWindowWnd& operator=(const CWindowWnd&) = delete;
    virtual ~CWindowWnd();

    HWND GetHWND() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // Null on failure (the window refused its creation, or the class could not be registered).
    HWND Create(HWND parent, LPCSTR name, DWORD style, DWORD exStyle, int x = CW_USEDEFAULT,
                int y = CW_USEDEFAULT, int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT, HMENU menu = nullptr);
    HWND Create(HWND parent, LPCSTR name, DWORD style, DWORD exStyle, const RECT& rect, HMENU menu = nullptr);

    void ShowWindow(bool show = true, bool takeFocus = true);
    // Shows the window, disables its owner and serves messages until the window is gone; returns what
    // Close was given (IDCANCEL when the window ended otherwise).
    UINT ShowModal();
    // Asks the window to close (posted, so it may be called from inside the window's own handling).
    void Close(UINT result = IDOK);
    // Over the owner, or the work area of the screen when it has none.
    void CenterWindow();
    void ResizeClient(int cx = -1, int cy = -1);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

protected:
    virtual LPCSTR GetWindowClassName() const = 0;
    // A class this one takes its window procedure and defaults from (null: none).
    virtual LPCSTR GetSuperClassName() const { return nullptr; }
    virtual UINT GetClassStyle() const { return 0; }
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The end of a skinned window's HandleMessage: what the window did not take itself goes to its
    // controls through their paint manager, and what they leave to the window's default handling.
    LRESULT HandleThroughSkin(CPaintManagerUI& manager, UINT message, WPARAM wParam, LPARAM lParam);
    // After the window's last message; the object may delete itself here.
    virtual void OnFinalMessage(HWND hwnd) { (void)hwnd; }

    HWND m_hWnd = nullptr;

private:
    bool RegisterWindowClass();
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    WNDPROC m_superProc = nullptr;
    // Where Close puts its result while ShowModal runs (a local of ShowModal, which outlives the
    // window even when the object deletes itself with it).
    UINT* m_modalResult = nullptr;
};

} // namespace DuiLib
