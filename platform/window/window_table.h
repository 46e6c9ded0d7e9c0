#pragma once
// The process's windows and classes. Every field is guarded by WindowLock(); window procedures are
// never called while it is held.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/window/thread_queue.h"
#include "platform/window/window_api.h"

namespace platform {

struct CaselessLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

struct WindowClass {
    std::string name;
    WNDCLASSEX info{};
    ATOM atom = 0;
};

struct Window {
    HWND hwnd = nullptr;
    std::shared_ptr<WindowClass> cls;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr; // the desktop for top-level windows
    HWND owner = nullptr;
    LONG_PTR id = 0;
    RECT window{};  // in the parent's client coordinates (screen for top-level windows)
    RECT client{};  // same coordinates
    RECT restore{}; // placement before minimise or maximise
    std::string text;
    WNDPROC proc = nullptr;
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    std::map<std::string, HANDLE, CaselessLess> props;
    std::vector<HWND> children; // z-order, topmost first
    std::shared_ptr<ThreadQueue> queue;
    DWORD threadId = 0;
    bool destroying = false;
    // What the display was last told of a top-level window: shown, kept above others, covering the
    // screen.
    bool displayShown = false;
    bool displayKeptAbove = false;
    bool displayFullScreen = false;
    // The part of the window that shows and takes the mouse, in window coordinates (SetWindowRgn);
    // none: the whole rectangle.
    std::optional<Region> shape;
    // How opaque a layered window is drawn, 0 to 255 (SetLayeredWindowAttributes).
    BYTE layeredAlpha = 255;
    COLORREF layeredKey = 0;
    DWORD layeredFlags = 0;
    std::vector<char> extra;
};

std::recursive_mutex& WindowLock();
// Table maintenance for window creation and destruction; call under WindowLock().
HWND AllocateWindowHandle();
Window* InsertWindow(std::unique_ptr<Window> w);
void EraseWindow(HWND hwnd);
// The screen as a window: the parent of every top-level window.
HWND DesktopHandle();
// The window's record while its handle is valid; call under WindowLock().
Window* FindWindowData(HWND hwnd);
std::shared_ptr<WindowClass> FindClass(const std::string& name);

// The owning thread's queue of a valid window, else null.
std::shared_ptr<ThreadQueue> QueueOfWindow(HWND hwnd);
// Calls the window's procedure on the current thread; 0 for a stale handle.
LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Forgets every window of a thread that ended without destroying them.
void DropThreadWindows(DWORD threadId);
// The class style of a window (0 when stale).
UINT ClassStyleOf(HWND hwnd);
// Top-level windows of the process in z-order.
std::vector<HWND> TopLevelWindows();
// The deepest visible window under a screen point inside one shown top-level window (the window
// itself where none of its children is there); null when the point lies outside it.
HWND WindowAtPointIn(HWND topLevel, POINT screenPt);
// What lies under a screen point beneath a child window: the deepest window there among the
// siblings below it in z-order, else its parent.
HWND WindowBeneathAt(HWND child, POINT screenPt);

} // namespace platform
