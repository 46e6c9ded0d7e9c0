#include "platform/window/window_api.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <unistd.h>
#include <unordered_map>

#include "platform/base/last_error.h"
#include "platform/window/backend.h"
#include "platform/window/foreground_lock.h"
#include "platform/window/foreign_windows.h"
#include "platform/window/input_state.h"
#include "platform/window/menu_bar.h"
#include "platform/window/menu_key.h"
#include "platform/window/non_client.h"
#include "platform/window/paint_api.h"
#include "platform/window/scroll_bars.h"
#include "platform/window/window_embedding.h"
#include "platform/window/window_exposure.h"
#include "platform/window/window_table.h"

using namespace platform;

namespace {

bool isTopLevel(const Window* w) {
    return w->parent == DesktopHandle();
}

// The offset from a window's client coordinates to the screen.
POINT clientOrigin(HWND hwnd) {
    POINT p{0, 0};
    for (Window* w = FindWindowData(hwnd); w && w->hwnd != DesktopHandle(); w = FindWindowData(w->parent)) {
        p.x += w->client.left;
        p.y += w->client.top;
    }
    return p;
}

RECT screenRectOf(Window* w) {
    RECT r = w->window;
    POINT o = clientOrigin(w->parent);
    OffsetRect(&r, o.x, o.y);
    return r;
}

Window* validWindow(HWND hwnd) {
    Window* w = FindWindowData(hwnd);
    if (!w)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

// Inserts hwnd among its siblings: topmost top-level windows stay above the others.
void placeInZOrder(Window* parent, Window* w, HWND after) {
    auto& z = parent->children;
    std::erase(z, w->hwnd);
    bool topLevel = parent->hwnd == DesktopHandle();
    auto firstNonTopmost = [&] {
        return std::find_if(z.begin(), z.end(),
                            [](HWND h) { return !(FindWindowData(h)->exStyle & WS_EX_TOPMOST); });
    };
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        z.insert((topLevel && !(w->exStyle & WS_EX_TOPMOST)) ? firstNonTopmost() : z.begin(), w->hwnd);
    } else if (after == HWND_BOTTOM) {
        z.insert((topLevel && (w->exStyle & WS_EX_TOPMOST)) ? firstNonTopmost() : z.end(), w->hwnd);
    } else {
        auto it = std::find(z.begin(), z.end(), after);
        z.insert(it == z.end() ? z.end() : it + 1, w->hwnd);
    }
}

void notifyBackendPlacement(HWND hwnd) {
    RECT r;
    bool top;
    {
        std::lock_guard lock(WindowLock());
        Window* w = FindWindowData(hwnd);
        if (!w)
            return;
        top = isTopLevel(w);
        r = screenRectOf(w);
    }
    if (top)
        CurrentBackend().WindowPlaced(hwnd, r);
}

// Tells the display when a top-level window starts or stops being kept above the others, or
// covering the whole screen (maximised without a caption, as a full-screen window is).
void notifyBackendState(HWND hwnd) {
    bool above, full, aboveChanged, fullChanged;
    {
        std::lock_guard lock(WindowLock());
        Window* w = FindWindowData(hwnd);
        if (!w || !isTopLevel(w))
            return;
        above = (w->exStyle & WS_EX_TOPMOST) != 0;
        full = (w->style & WS_MAXIMIZE) && (w->style & WS_CAPTION) != WS_CAPTION;
        aboveChanged = above != w->displayKeptAbove;
        fullChanged = full != w->displayFullScreen;
        w->displayKeptAbove = above;
        w->displayFullScreen = full;
    }
    if (aboveChanged)
        CurrentBackend().WindowKeptAbove(hwnd, above);
    if (fullChanged)
        CurrentBackend().WindowFullScreen(hwnd, full);
}

std::string textOf(LPCSTR s) {
    return s ? std::string(s) : std::string();
}

void destroyTree(HWND hwnd);

// CW_USEDEFAULT puts a window at the origin; a top-level window of default size is 640 by 480, a child
// has no size until its parent gives it one.
void settleDefaultPlace(CREATESTRUCT& cs) {
    if (cs.x == CW_USEDEFAULT) {
        cs.x = cs.y = 0;
    }
    if (cs.cx == CW_USEDEFAULT) {
        cs.cx = (cs.style & WS_CHILD) ? 0 : 640;
        cs.cy = (cs.style & WS_CHILD) ? 0 : 480;
    }
}

// The owner of a top-level window is the top-level window of the one given.
HWND topLevelOwnerOf(HWND given) {
    HWND owner = given;
    while (Window* o = FindWindowData(owner)) {
        if (isTopLevel(o))
            break;
        owner = o->parent;
    }
    return owner;
}

// Enters the window in the table before it hears any message, with the place settled in cs; null
// (with the error set) when the class is unknown or the parent does not fit the style.
HWND insertWindowRecord(CREATESTRUCT& cs) {
    std::lock_guard lock(WindowLock());
    auto cls = cs.lpszClass ? FindClass(cs.lpszClass) : nullptr;
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    const DWORD style = static_cast<DWORD>(cs.style);
    Window* parent = cs.hwndParent ? validWindow(cs.hwndParent) : nullptr;
    if (cs.hwndParent && !parent)
        return nullptr;
    if ((style & WS_CHILD) && !parent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    auto w = std::make_unique<Window>();
    w->hwnd = AllocateWindowHandle();
    w->cls = cls;
    w->style = style & ~WS_VISIBLE;
    w->exStyle = cs.dwExStyle;
    w->text = textOf(cs.lpszName);
    w->proc = cls->info.lpfnWndProc;
    w->instance = cs.hInstance;
    w->queue = CurrentQueueShared();
    w->threadId = CurrentThreadId();
    w->extra.resize(static_cast<size_t>(std::max(0, cls->info.cbWndExtra)));
    if (style & WS_CHILD) {
        w->parent = parent->hwnd;
        w->id = reinterpret_cast<LONG_PTR>(cs.hMenu);
    } else {
        w->parent = DesktopHandle();
        w->owner = topLevelOwnerOf(cs.hwndParent);
    }
    settleDefaultPlace(cs);
    w->window = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    w->client = platform::ClientFromWindow(w->style, w->exStyle, w->window);
    Window* raw = InsertWindow(std::move(w));
    // Children go below their earlier siblings (creation order is tab order); new top-level
    // windows come to the top.
    placeInZOrder(FindWindowData(raw->parent), raw, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);
    return raw->hwnd;
}

// The client area is what the window answers to WM_NCCALCSIZE for its window rectangle.
void askClientArea(HWND hwnd, RECT window) {
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&window));
    std::lock_guard lock(WindowLock());
    if (Window* w = FindWindowData(hwnd))
        w->client = window;
}

// The creation hook, WM_NCCREATE, WM_NCCALCSIZE and WM_CREATE; false when the window is gone, destroyed
// here when the hook, WM_NCCREATE or WM_CREATE refused it.
bool sendCreationMessages(HWND hwnd, CREATESTRUCT& cs, bool topLevel) {
    CBT_CREATEWND cbt{&cs, HWND_TOP};
    auto refuse = [&] {
        DestroyWindow(hwnd);
        return false;
    };
    if (CallThreadHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd),
                        reinterpret_cast<LPARAM>(&cbt)))
        return refuse();
    if (topLevel)
        CurrentBackend().WindowCreated(hwnd);
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)))
        return refuse();
    RECT window;
    {
        std::lock_guard lock(WindowLock());
        Window* w = FindWindowData(hwnd);
        if (!w)
            return false;
        window = w->window;
    }
    askClientArea(hwnd, window);
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
        return refuse();
    return IsWindow(hwnd);
}

// The display learns the new top-level window's title, state and place.
void announceToDisplay(HWND hwnd) {
    std::string title;
    {
        std::lock_guard lock(WindowLock());
        title = FindWindowData(hwnd)->text;
    }
    CurrentBackend().WindowTitle(hwnd, title);
    notifyBackendState(hwnd);
    notifyBackendPlacement(hwnd);
}

// A new window hears its first size, and its place in placedIn's client area (the screen's for null).
void sendFirstSizeAndPlace(HWND hwnd, HWND placedIn) {
    RECT client;
    GetClientRect(hwnd, &client);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    POINT origin{0, 0};
    MapWindowPoints(hwnd, placedIn, &origin, 1);
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
}

} // namespace

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parentHandle, HMENU menu, HINSTANCE instance, LPVOID param) {
    if (parentHandle == HWND_MESSAGE)
        parentHandle = nullptr;
    CREATESTRUCT cs{
        param,      instance,  menu,   parentHandle, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    HWND hwnd = insertWindowRecord(cs);
    const bool topLevel = !(style & WS_CHILD);
    if (!hwnd || !sendCreationMessages(hwnd, cs, topLevel))
        return nullptr;
    if (topLevel)
        announceToDisplay(hwnd);
    sendFirstSizeAndPlace(hwnd, parentHandle && !topLevel ? parentHandle : nullptr);
    if (!topLevel && !(exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessage(parentHandle, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, reinterpret_cast<LONG_PTR>(menu)),
                    reinterpret_cast<LPARAM>(hwnd));
    if ((style & WS_VISIBLE) && IsWindow(hwnd))
        ShowWindow(hwnd, SW_SHOW);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

namespace {

// WM_DESTROY goes to the window before its children; WM_NCDESTROY after they are gone.
void destroyTree(HWND hwnd) {
    {
        std::lock_guard lock(WindowLock());
        Window* w = FindWindowData(hwnd);
        if (!w)
            return;
        w->destroying = true;
        w->queue->RemoveWindow(hwnd);
    }
    ForgetWindowInput(hwnd);
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        std::lock_guard lock(WindowLock());
        if (Window* w = FindWindowData(hwnd))
            children = w->children;
    }
    for (HWND c : children)
        destroyTree(c);
    ForgetWindowInput(hwnd);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    std::lock_guard lock(WindowLock());
    Window* w = FindWindowData(hwnd);
    if (!w)
        return;
    w->queue->RemoveWindow(hwnd);
    if (Window* p = FindWindowData(w->parent))
        std::erase(p->children, hwnd);
    EraseWindow(hwnd);
}

} // namespace

BOOL DestroyWindow(HWND hwnd) {
    bool topLevel, child, notify;
    HWND parent;
    LONG_PTR id;
    std::vector<HWND> owned;
    {
        std::lock_guard lock(WindowLock());
        Window* w = validWindow(hwnd);
        if (!w || w == FindWindowData(DesktopHandle()))
            return FALSE;
        if (w->threadId != CurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (w->destroying)
            return FALSE; // already on its way out: a second destroy from a handler is refused
        topLevel = isTopLevel(w);
        child = (w->style & WS_CHILD) != 0;
        notify = child && !(w->exStyle & WS_EX_NOPARENTNOTIFY);
        parent = w->parent;
        id = w->id;
        for (HWND h : FindWindowData(DesktopHandle())->children)
            if (FindWindowData(h)->owner == hwnd)
                owned.push_back(h);
    }
    if (CallThreadHooks(WH_CBT, HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0))
        return FALSE;
    for (HWND h : owned)
        DestroyWindow(h);
    if (notify)
        SendMessage(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, id), reinterpret_cast<LPARAM>(hwnd));
    if (IsWindowVisible(hwnd))
        ShowWindow(hwnd, SW_HIDE);
    destroyTree(hwnd);
    if (topLevel)
        CurrentBackend().WindowDestroyed(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    if (DWORD peer = ForeignWindowProcess(hwnd))
        return ForeignIsWindow(peer, hwnd);
    std::lock_guard lock(WindowLock());
    return FindWindowData(hwnd) != nullptr;
}

BOOL IsWindowVisible(HWND hwnd) {
    if (DWORD peer = ForeignWindowProcess(hwnd))
        return ForeignIsWindowVisible(peer, hwnd);
    std::lock_guard lock(WindowLock());
    Window* w = FindWindowData(hwnd);
    if (!w)
        return FALSE;
    for (; w && w->hwnd != DesktopHandle(); w = FindWindowData(w->parent))
        if (!(w->style & WS_VISIBLE))
            return FALSE;
    return TRUE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    std::lock_guard lock(WindowLock());
    Window* w = FindWindowData(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    bool wasDisabled;
    {
        std::lock_guard lock(WindowLock());
        Window* w = validWindow(hwnd);
        if (!w)
            return FALSE;
        wasDisabled = (w->style & WS_DISABLED) != 0;
        if (wasDisabled == !enable)
            return wasDisabled;
        w->style = enable ? (w->style & ~WS_DISABLED) : (w->style | WS_DISABLED);
    }
    if (!enable) {
        HWND focus = GetFocus();
        if (focus && (focus == hwnd || IsChild(hwnd, focus)))
            SetFocus(nullptr);
        if (GetCapture() == hwnd)
            ReleaseCapture();
    }
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsIconic(HWND hwnd) {
    return (GetWindowLong(hwnd, GWL_STYLE) & WS_MINIMIZE) != 0;
}
BOOL IsZoomed(HWND hwnd) {
    return (GetWindowLong(hwnd, GWL_STYLE) & WS_MAXIMIZE) != 0;
}

namespace {

// Where a show command puts the window: place is set when it moves to target (maximised into its
// parent's client area, or back to where it was before), sizeType is what WM_SIZE then says.
struct ShowPlacement {
    RECT target{};
    bool place = false;
    UINT sizeType = SIZE_RESTORED;
};

// Changes the window's maximised and minimised state for the command, keeping the rectangle it is
// restored to; style is the window's style before the command.
ShowPlacement applyShowCommand(Window* w, int cmdShow, DWORD style) {
    ShowPlacement placement;
    switch (cmdShow) {
    case SW_SHOWMAXIMIZED:
        if (!(style & (WS_MAXIMIZE | WS_MINIMIZE)))
            w->restore = w->window;
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        placement.target = FindWindowData(w->parent)->client;
        OffsetRect(&placement.target, -placement.target.left, -placement.target.top);
        placement.place = true;
        placement.sizeType = SIZE_MAXIMIZED;
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        if (!(style & (WS_MAXIMIZE | WS_MINIMIZE)))
            w->restore = w->window;
        w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        placement.sizeType = SIZE_MINIMIZED;
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (style & (WS_MAXIMIZE | WS_MINIMIZE)) {
            w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
            placement.target = w->restore;
            placement.place = true;
        }
        break;
    default:
        break;
    }
    return placement;
}

// Shows or hides the window where the command put it; it hears its new size when that changed.
void placeShownWindow(HWND hwnd, const ShowPlacement& placement, UINT flags) {
    const RECT& target = placement.target;
    if (placement.place)
        SetWindowPos(hwnd, nullptr, target.left, target.top, target.right - target.left,
                     target.bottom - target.top, flags);
    else
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE);
    if (placement.sizeType != SIZE_RESTORED || placement.place) {
        RECT c;
        GetClientRect(hwnd, &c);
        SendMessage(hwnd, WM_SIZE, placement.sizeType, MAKELPARAM(c.right, c.bottom));
    }
}

bool activatesWhenShown(HWND hwnd, int cmdShow) {
    return cmdShow != SW_SHOWNA && cmdShow != SW_SHOWNOACTIVATE && cmdShow != SW_SHOWMINNOACTIVE &&
           cmdShow != SW_MINIMIZE && !(GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
}

// The active window was just hidden: it hears it lost the activation, and its owner takes it over.
void passActivationOnFromHidden(HWND hwnd) {
    // Hiding took the activation away with the window's input; the window still hears it lost it,
    // once it is hidden, so that what it does on deactivation cannot hide it again.
    if (IsWindow(hwnd)) {
        SendMessage(hwnd, WM_NCACTIVATE, FALSE, 0);
        SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(hwnd)), 0);
    }
    // The activation goes back to the owner that is still there to take it, as a pop-up put away
    // hands the keyboard back to the window it came over; left with no active window, the thread's
    // keys would reach nothing.
    if (!GetActiveWindow()) {
        const HWND owner = GetWindow(hwnd, GW_OWNER);
        if (owner && IsWindowVisible(owner) && IsWindowEnabled(owner) && !IsIconic(owner))
            SetActiveWindow(owner);
    }
}

} // namespace

BOOL ShowWindow(HWND hwnd, int cmdShow) {
    if (DWORD peer = ForeignWindowProcess(hwnd))
        return ForeignShowWindow(peer, hwnd, cmdShow);
    bool wasVisible, topLevel;
    DWORD style;
    {
        std::lock_guard lock(WindowLock());
        Window* w = validWindow(hwnd);
        if (!w)
            return FALSE;
        wasVisible = (w->style & WS_VISIBLE) != 0;
        topLevel = isTopLevel(w);
        style = w->style;
    }
    // A window that shows already is left as it is: showing it again does not take the keyboard
    // from the window the user works in (a pop-up that shows itself once more as its slide ends).
    if (cmdShow == SW_SHOW && wasVisible)
        return TRUE;
    bool show = cmdShow != SW_HIDE;
    if (show != wasVisible)
        SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    const bool wasActive =
        !show && wasVisible && GetActiveWindow() == hwnd && !platform::IsBeingDeactivated(hwnd);
    ShowPlacement placement;
    {
        std::lock_guard lock(WindowLock());
        Window* w = FindWindowData(hwnd);
        if (!w)
            return wasVisible;
        placement = applyShowCommand(w, cmdShow, style);
    }
    placeShownWindow(hwnd, placement,
                     SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (show && topLevel && activatesWhenShown(hwnd, cmdShow) && !ActivationHeldBack(hwnd))
        SetActiveWindow(hwnd);
    if (wasActive)
        passActivationOnFromHidden(hwnd);
    return wasVisible;
}

namespace {

// What SWP_NOMOVE and SWP_NOSIZE keep is taken from the window's rectangle; false for no window (or
// the desktop, which does not move).
bool fillKeptPlace(WINDOWPOS& pos) {
    std::lock_guard lock(WindowLock());
    Window* w = validWindow(pos.hwnd);
    if (!w || w->hwnd == DesktopHandle())
        return false;
    if (pos.flags & SWP_NOMOVE) {
        pos.x = w->window.left;
        pos.y = w->window.top;
    }
    if (pos.flags & SWP_NOSIZE) {
        pos.cx = w->window.right - w->window.left;
        pos.cy = w->window.bottom - w->window.top;
    }
    return true;
}

// What a placement changed, for the messages and the display once the table is unlocked.
struct PlacementApplied {
    bool topLevel = false;
    bool shownChanged = false;
    bool shown = false;
    bool raised = false;
    bool placeChanged = false;
    bool showOnDisplay = false;
    bool hideOnDisplay = false;
    platform::PlacementChange change;
    RECT window{};
};

// Moves the window among its siblings to after insertAfter; true when it went to the top.
bool restack(Window* w, HWND insertAfter, platform::PlacementChange& change) {
    if (insertAfter == HWND_TOPMOST)
        w->exStyle |= WS_EX_TOPMOST;
    else if (insertAfter == HWND_NOTOPMOST)
        w->exStyle &= ~WS_EX_TOPMOST;
    const auto& siblings = FindWindowData(w->parent)->children;
    const auto depth = [&] {
        return std::find(siblings.begin(), siblings.end(), w->hwnd) - siblings.begin();
    };
    const auto depthBefore = depth();
    placeInZOrder(FindWindowData(w->parent), w, insertAfter);
    change.restacked = depth() != depthBefore;
    return insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST;
}

void applyShowFlags(Window* w, UINT flags, PlacementApplied& applied) {
    if ((flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
        w->style |= WS_VISIBLE;
        applied.shownChanged = applied.shown = true;
    } else if ((flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE)) {
        w->style &= ~WS_VISIBLE;
        applied.shownChanged = true;
    }
    if (applied.shownChanged)
        platform::WindowShowingChanged();
    // A style made visible by SetWindowLong takes effect here, as on Windows: a dialog whose
    // window was so shown before its modal loop's ShowWindow would never appear on the display.
    // A visible bit cleared that way (or by WM_SETREDRAW) leaves the picture on the display
    // until the window is hidden.
    if (applied.topLevel && (w->style & WS_VISIBLE) && !w->displayShown)
        applied.showOnDisplay = w->displayShown = true;
    else if (applied.topLevel && (flags & SWP_HIDEWINDOW) && !(w->style & WS_VISIBLE) && w->displayShown) {
        applied.hideOnDisplay = true;
        w->displayShown = false;
    }
}

// Stacks, shows or hides and places the window in the table; nothing when it is gone. The place and
// the window to go after are pos's, as WM_WINDOWPOSCHANGING left them; whether to stack, show or hide
// is the caller's flags.
std::optional<PlacementApplied> applyPlacement(HWND hwnd, UINT flags, const WINDOWPOS& pos) {
    std::lock_guard lock(WindowLock());
    Window* w = validWindow(hwnd);
    if (!w)
        return std::nullopt;
    PlacementApplied applied;
    applied.topLevel = isTopLevel(w);
    if (w->style & WS_VISIBLE)
        applied.change.before = w->window;
    if (!(flags & SWP_NOZORDER))
        applied.raised = restack(w, pos.hwndInsertAfter, applied.change);
    applyShowFlags(w, flags, applied);
    const RECT placed{pos.x, pos.y, pos.x + std::max(0, pos.cx), pos.y + std::max(0, pos.cy)};
    applied.placeChanged = !EqualRect(&placed, &w->window);
    w->window = placed;
    applied.window = w->window;
    return applied;
}

void tellDisplayOfPlacement(HWND hwnd, const PlacementApplied& applied) {
    if (applied.showOnDisplay || applied.hideOnDisplay)
        CurrentBackend().WindowShown(hwnd, applied.showOnDisplay);
    notifyBackendState(hwnd);
    notifyBackendPlacement(hwnd);
    if (applied.raised)
        CurrentBackend().WindowRaised(hwnd);
}

} // namespace

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    if (DWORD peer = ForeignWindowProcess(hwnd))
        return ForeignSetWindowPos(peer, hwnd, insertAfter, x, y, cx, cy, flags);
    if (!(flags & SWP_NOMOVE))
        PlaceInForeignParent(hwnd, &x, &y);
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    if (!fillKeptPlace(pos))
        return FALSE;
    if (!(flags & SWP_NOSENDCHANGING))
        SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    std::optional<PlacementApplied> applied = applyPlacement(hwnd, flags, pos);
    if (!applied)
        return FALSE;
    askClientArea(hwnd, applied->window);
    if (!applied->shown && applied->shownChanged)
        ForgetWindowInput(hwnd);
    if (applied->topLevel)
        tellDisplayOfPlacement(hwnd, *applied);
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    applied->change.visibility = applied->shownChanged;
    applied->change.place = !(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE);
    platform::WindowPlacementChanged(hwnd, applied->change);
    ForeignChildrenFollow();
    // The window under the pointer may be another now. Only then: a window put where it already was
    // (as a move loop does for every mouse message) would otherwise feed the loop its own moves.
    if (applied->shownChanged || applied->placeChanged)
        SynthesizeMouseMove();
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    if (DWORD peer = ForeignWindowProcess(hwnd))
        return ForeignGetWindowRect(peer, hwnd, rect);
    std::lock_guard lock(WindowLock());
    Window* w = validWindow(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = screenRectOf(w);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    if (DWORD peer = ForeignWindowProcess(hwnd))
        return ForeignGetClientRect(peer, hwnd, rect);
    std::lock_guard lock(WindowLock());
    Window* w = validWindow(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    std::lock_guard lock(WindowLock());
    if ((from && !validWindow(from)) || (to && !validWindow(to)))
        return 0;
    POINT a = from ? clientOrigin(from) : POINT{0, 0};
    POINT b = to ? clientOrigin(to) : POINT{0, 0};
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    SetLastError(0);
    return MAKELONG(dx, dy);
}

BOOL ClientToScreen(HWND hwnd, LPPOINT pt) {
    if (DWORD peer = ForeignWindowProcess(hwnd))
        return ForeignMapClientPoint(peer, hwnd, pt, true);
    if (!IsWindow(hwnd) || !pt)
        return FALSE;
    MapWindowPoints(hwnd, nullptr, pt, 1);
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT pt) {
    if (DWORD peer = ForeignWindowProcess(hwnd))
        return ForeignMapClientPoint(peer, hwnd, pt, false);
    if (!IsWindow(hwnd) || !pt)
        return FALSE;
    MapWindowPoints(nullptr, hwnd, pt, 1);
    return TRUE;
}

namespace {

// Whether a visible window takes the mouse at a screen point.
bool takesMouseAt(Window* w, POINT screen) {
    // A layered window that is transparent to the mouse is not found under the cursor.
    constexpr DWORD kMouseTransparent = WS_EX_LAYERED | WS_EX_TRANSPARENT;
    if (!(w->style & WS_VISIBLE) || (w->exStyle & kMouseTransparent) == kMouseTransparent)
        return false;
    RECT r = screenRectOf(w);
    // Outside its region a window lets the mouse through to what is behind.
    return PtInRect(&r, screen) && (!w->shape || w->shape->Contains(screen.x - r.left, screen.y - r.top));
}

// The deepest window under a screen point inside a window that takes the mouse there.
HWND deepestAt(HWND h, POINT screen);

// The deepest visible, enabled-or-not window under a screen point, searching children in z-order.
HWND windowAt(HWND parent, POINT screen) {
    Window* p = FindWindowData(parent);
    for (HWND h : p->children)
        if (takesMouseAt(FindWindowData(h), screen))
            return deepestAt(h, screen);
    return nullptr;
}

HWND deepestAt(HWND h, POINT screen) {
    Window* w = FindWindowData(h);
    RECT cr = w->client;
    POINT o = clientOrigin(w->parent);
    OffsetRect(&cr, o.x, o.y);
    if (PtInRect(&cr, screen))
        if (HWND inner = windowAt(h, screen))
            return inner;
    return h;
}

} // namespace

HWND platform::WindowAtPointIn(HWND topLevel, POINT screenPt) {
    std::lock_guard lock(WindowLock());
    Window* w = validWindow(topLevel);
    return w && w->parent == DesktopHandle() && takesMouseAt(w, screenPt) ? deepestAt(topLevel, screenPt)
                                                                          : nullptr;
}

HWND platform::WindowBeneathAt(HWND child, POINT screenPt) {
    std::lock_guard lock(WindowLock());
    Window* w = validWindow(child);
    if (!w || !(w->style & WS_CHILD))
        return nullptr;
    const std::vector<HWND>& siblings = FindWindowData(w->parent)->children;
    for (auto it = std::find(siblings.begin(), siblings.end(), child); it != siblings.end(); ++it)
        if (*it != child && takesMouseAt(FindWindowData(*it), screenPt))
            return deepestAt(*it, screenPt);
    return w->parent;
}

HWND WindowFromPoint(POINT screenPt) {
    std::lock_guard lock(WindowLock());
    return windowAt(DesktopHandle(), screenPt);
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPt) {
    std::lock_guard lock(WindowLock());
    Window* p = validWindow(parent);
    if (!p)
        return nullptr;
    RECT client{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
    if (!PtInRect(&client, clientPt))
        return nullptr;
    for (HWND h : p->children)
        if (PtInRect(&FindWindowData(h)->window, clientPt))
            return h;
    return parent;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
    if (!IsWindow(hwnd))
        return FALSE;
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0 || !IsWindow(hwnd))
        return 0;
    buffer[0] = '\0';
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    std::lock_guard lock(WindowLock());
    Window* w = validWindow(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA:
        return w->userData;
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_ID:
        return w->id;
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(isTopLevel(w) ? w->owner : w->parent);
    default:
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
            LONG_PTR v;
            std::memcpy(&v, w->extra.data() + index, sizeof v);
            return v;
        }
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    LONG_PTR old;
    {
        std::lock_guard lock(WindowLock());
        Window* w = validWindow(hwnd);
        if (!w)
            return 0;
        old = GetWindowLongPtr(hwnd, index);
        switch (index) {
        case GWL_STYLE:
            if ((w->style ^ static_cast<DWORD>(value)) & WS_VISIBLE)
                platform::WindowShowingChanged();
            w->style = static_cast<DWORD>(value);
            break;
        case GWL_EXSTYLE:
            w->exStyle = static_cast<DWORD>(value);
            break;
        case GWLP_USERDATA:
            w->userData = value;
            break;
        case GWLP_WNDPROC:
            w->proc = reinterpret_cast<WNDPROC>(value);
            break;
        case GWLP_ID:
            w->id = value;
            break;
        case GWLP_HINSTANCE:
            w->instance = reinterpret_cast<HINSTANCE>(value);
            break;
        case GWLP_HWNDPARENT:
            if (isTopLevel(w))
                w->owner = reinterpret_cast<HWND>(value);
            break;
        default:
            if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
                std::memcpy(w->extra.data() + index, &value, sizeof value);
                break;
            }
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
    }
    return old;
}

LONG GetWindowLong(HWND hwnd, int index) {
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}
LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index,
                                              index == GWL_STYLE || index == GWL_EXSTYLE
                                                  ? static_cast<LONG_PTR>(static_cast<DWORD>(value))
                                                  : value));
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

namespace {

// The default answers, one function a message; a message with none is answered 0.
using DefaultAnswer = LRESULT (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The window's parent when it is a child, else null.
HWND childsParent(HWND hwnd) {
    return (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr;
}

LRESULT answerTrue(HWND, UINT, WPARAM, LPARAM) {
    return TRUE;
}

LRESULT setRedraw(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
    // As on Windows: a window whose redrawing is off counts as not visible, so nothing paints
    // it, until redrawing is on again (the caller then invalidates it).
    std::lock_guard lock(WindowLock());
    if (Window* w = FindWindowData(hwnd)) {
        const DWORD style = wParam ? (w->style | WS_VISIBLE) : (w->style & ~static_cast<DWORD>(WS_VISIBLE));
        if (style != w->style)
            platform::WindowShowingChanged();
        w->style = style;
    }
    return 0;
}

LRESULT nonClientCalcSize(HWND hwnd, UINT, WPARAM, LPARAM lParam) {
    const int menuHeight = platform::MenuBarHeight(hwnd);
    std::lock_guard lock(WindowLock());
    Window* w = FindWindowData(hwnd);
    auto* r = reinterpret_cast<RECT*>(lParam);
    if (w && r)
        *r = platform::ClientFromWindow(w->style, w->exStyle, *r, menuHeight);
    return 0;
}

LRESULT setText(HWND hwnd, UINT, WPARAM, LPARAM lParam) {
    bool topLevel;
    std::string text = textOf(reinterpret_cast<LPCSTR>(lParam));
    {
        std::lock_guard lock(WindowLock());
        Window* w = FindWindowData(hwnd);
        if (!w)
            return FALSE;
        w->text = text;
        topLevel = isTopLevel(w);
    }
    if (topLevel)
        CurrentBackend().WindowTitle(hwnd, text);
    return TRUE;
}

LRESULT getText(HWND hwnd, UINT, WPARAM wParam, LPARAM lParam) {
    std::lock_guard lock(WindowLock());
    Window* w = FindWindowData(hwnd);
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (!w || !buffer || wParam == 0)
        return 0;
    size_t n = std::min<size_t>(wParam - 1, w->text.size());
    std::memcpy(buffer, w->text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT getTextLength(HWND hwnd, UINT, WPARAM, LPARAM) {
    std::lock_guard lock(WindowLock());
    Window* w = FindWindowData(hwnd);
    return w ? static_cast<LRESULT>(w->text.size()) : 0;
}

LRESULT closeWindow(HWND hwnd, UINT, WPARAM, LPARAM) {
    DestroyWindow(hwnd);
    return 0;
}

// An owner that leaves these alone lets the list box handle the key itself.
LRESULT listBoxKey(HWND, UINT, WPARAM, LPARAM) {
    return -1;
}

LRESULT activate(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
    if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(hwnd)) {
        HWND focus = GetFocus();
        if (focus != hwnd && !IsChild(hwnd, focus))
            SetFocus(hwnd);
    }
    return 0;
}

LRESULT windowPosChanged(HWND hwnd, UINT, WPARAM, LPARAM lParam) {
    auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
    // A new frame (bars, menu, styles) is measured already; it and the client area show anew.
    if (pos->flags & SWP_FRAMECHANGED)
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    if (!(pos->flags & SWP_NOSIZE) || (pos->flags & SWP_FRAMECHANGED)) {
        RECT c;
        GetClientRect(hwnd, &c);
        UINT type = IsZoomed(hwnd) ? SIZE_MAXIMIZED : IsIconic(hwnd) ? SIZE_MINIMIZED : SIZE_RESTORED;
        SendMessage(hwnd, WM_SIZE, type, MAKELPARAM(c.right, c.bottom));
    }
    if (!(pos->flags & SWP_NOMOVE)) {
        POINT o{0, 0};
        HWND parent = GetAncestor(hwnd, GA_PARENT);
        MapWindowPoints(hwnd, parent == GetDesktopWindow() ? nullptr : parent, &o, 1);
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
    }
    return 0;
}

LRESULT setCursor(HWND hwnd, UINT, WPARAM wParam, LPARAM lParam) {
    // A child lets its parent choose first; then the class cursor in the client area, the sizing
    // arrows over the sizing frame.
    HWND parent = childsParent(hwnd);
    if (parent && SendMessage(parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    const UINT hit = LOWORD(lParam);
    auto cursor = hit == HTCLIENT ? reinterpret_cast<HCURSOR>(GetClassLongPtr(hwnd, GCLP_HCURSOR))
                                  : platform::FrameCursor(hit);
    if (!cursor)
        return FALSE;
    SetCursor(cursor);
    return TRUE;
}

LRESULT mouseActivate(HWND hwnd, UINT, WPARAM wParam, LPARAM lParam) {
    if (HWND parent = childsParent(hwnd))
        if (LRESULT r = SendMessage(parent, WM_MOUSEACTIVATE, wParam, lParam))
            return r;
    return MA_ACTIVATE;
}

LRESULT nonClientHitTest(HWND hwnd, UINT, WPARAM, LPARAM lParam) {
    return platform::NonClientHitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
}

LRESULT nonClientPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
    platform::PaintNonClient(hwnd);
    return 0;
}

LRESULT nonClientActivate(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
    return platform::NonClientActivate(hwnd, static_cast<BOOL>(wParam));
}

LRESULT nonClientButtonDown(HWND hwnd, UINT, WPARAM wParam, LPARAM lParam) {
    platform::NonClientButtonDown(hwnd, static_cast<UINT>(wParam),
                                  POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return 0;
}

LRESULT nonClientDoubleClick(HWND hwnd, UINT, WPARAM wParam, LPARAM lParam) {
    platform::NonClientDoubleClick(hwnd, static_cast<UINT>(wParam),
                                   POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return 0;
}

LRESULT systemCommand(HWND hwnd, UINT, WPARAM wParam, LPARAM lParam) {
    platform::SystemCommand(hwnd, static_cast<UINT>(wParam),
                            POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return 0;
}

LRESULT nonClientDestroy(HWND hwnd, UINT, WPARAM, LPARAM) {
    platform::ForgetScrollBars(hwnd);
    return 0;
}

// Alt with a character asks the top-level window for the menu it is the mnemonic of.
LRESULT systemChar(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
    SendMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
    return 0;
}

// Alt or F10 pressed and released alone selects the menu bar; Alt+F4 closes.
LRESULT menuKey(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (platform::CompletesMenuKey(message, wParam, lParam))
        SendMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, 0);
    else if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & (1L << 29)))
        SendMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

LRESULT eraseBackground(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
    return platform::EraseWithClassBrush(hwnd, reinterpret_cast<HDC>(wParam));
}

LRESULT validate(HWND hwnd, UINT, WPARAM, LPARAM) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT contextMenu(HWND hwnd, UINT, WPARAM wParam, LPARAM lParam) {
    if (HWND parent = childsParent(hwnd))
        SendMessage(parent, WM_CONTEXTMENU, wParam, lParam);
    return 0;
}

LRESULT rightButtonUp(HWND hwnd, UINT, WPARAM, LPARAM lParam) {
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(hwnd, &pt);
    SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(pt.x, pt.y));
    return 0;
}

const std::unordered_map<UINT, DefaultAnswer>& defaultAnswers() {
    static const std::unordered_map<UINT, DefaultAnswer> answers{
        {WM_NCCREATE, answerTrue},
        {WM_SETREDRAW, setRedraw},
        {WM_NCCALCSIZE, nonClientCalcSize},
        {WM_SETTEXT, setText},
        {WM_GETTEXT, getText},
        {WM_GETTEXTLENGTH, getTextLength},
        {WM_CLOSE, closeWindow},
        {WM_VKEYTOITEM, listBoxKey},
        {WM_CHARTOITEM, listBoxKey},
        {WM_ACTIVATE, activate},
        {WM_WINDOWPOSCHANGED, windowPosChanged},
        {WM_SETCURSOR, setCursor},
        {WM_MOUSEACTIVATE, mouseActivate},
        {WM_NCHITTEST, nonClientHitTest},
        {WM_NCPAINT, nonClientPaint},
        {WM_NCACTIVATE, nonClientActivate},
        {WM_NCLBUTTONDOWN, nonClientButtonDown},
        {WM_NCLBUTTONDBLCLK, nonClientDoubleClick},
        {WM_SYSCOMMAND, systemCommand},
        {WM_NCDESTROY, nonClientDestroy},
        {WM_SYSCHAR, systemChar},
        {WM_KEYDOWN, menuKey},
        {WM_KEYUP, menuKey},
        {WM_SYSKEYDOWN, menuKey},
        {WM_SYSKEYUP, menuKey},
        {WM_ERASEBKGND, eraseBackground},
        {WM_PAINT, validate},
        {WM_CONTEXTMENU, contextMenu},
        {WM_RBUTTONUP, rightButtonUp},
    };
    return answers;
}

} // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto& answers = defaultAnswers();
    auto it = answers.find(message);
    return it == answers.end() ? 0 : it->second(hwnd, message, wParam, lParam);
}

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
    std::lock_guard lock(WindowLock());
    Window* w = validWindow(hwnd);
    if (!w || !name)
        return FALSE;
    w->props[name] = data;
    return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name) {
    std::lock_guard lock(WindowLock());
    Window* w = FindWindowData(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(name);
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
    std::lock_guard lock(WindowLock());
    Window* w = FindWindowData(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(name);
    if (it == w->props.end())
        return nullptr;
    HANDLE h = it->second;
    w->props.erase(it);
    return h;
}

HWND GetDesktopWindow() {
    return DesktopHandle();
}

HWND GetParent(HWND hwnd) {
    if (DWORD peer = ForeignWindowProcess(hwnd))
        return ForeignGetParent(peer, hwnd);
    if (HWND foreignParent = ForeignParentOf(hwnd))
        return foreignParent;
    std::lock_guard lock(WindowLock());
    Window* w = validWindow(hwnd);
    if (!w)
        return nullptr;
    if (w->style & WS_CHILD)
        return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    std::lock_guard lock(WindowLock());
    Window* w = validWindow(hwnd);
    if (!w || w->hwnd == DesktopHandle())
        return nullptr;
    if (flags == GA_PARENT)
        return w->parent;
    while (!isTopLevel(w))
        w = FindWindowData(w->parent);
    if (flags == GA_ROOTOWNER)
        while (Window* o = FindWindowData(w->owner))
            w = o;
    return w->hwnd;
}

HWND SetParent(HWND child, HWND newParent) {
    if (DWORD peer = ForeignWindowProcess(newParent))
        return EmbedInForeignWindow(child, peer, newParent);
    // Another process's window comes in when its own process embeds it; it answers as before.
    if (DWORD owner = ForeignWindowProcess(child)) {
        HWND old = ForeignGetParent(owner, child);
        if (old == nullptr)
            old = GetDesktopWindow();
        return AdoptForeignWindow(owner, child, newParent) ? old : nullptr;
    }
    LeaveForeignParent(child);
    std::lock_guard lock(WindowLock());
    Window* w = validWindow(child);
    Window* p = newParent ? validWindow(newParent) : FindWindowData(DesktopHandle());
    if (!w || !p)
        return nullptr;
    for (Window* a = p; a; a = FindWindowData(a->parent))
        if (a == w) {
            SetLastError(ERROR_INVALID_PARAMETER); // a window cannot become its own descendant
            return nullptr;
        }
    HWND old = w->parent;
    if (Window* op = FindWindowData(old))
        std::erase(op->children, child);
    w->parent = p->hwnd;
    placeInZOrder(p, w, HWND_TOP);
    platform::WindowShowingChanged();
    return old;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    std::lock_guard lock(WindowLock());
    Window* w = validWindow(hwnd);
    if (!w)
        return nullptr;
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER)
        return isTopLevel(w) ? w->owner : nullptr;
    Window* p = FindWindowData(w->parent);
    if (!p)
        return nullptr;
    auto& z = p->children;
    auto it = std::find(z.begin(), z.end(), hwnd);
    switch (cmd) {
    case GW_HWNDFIRST:
        return z.front();
    case GW_HWNDLAST:
        return z.back();
    case GW_HWNDNEXT:
        return (it == z.end() || it + 1 == z.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return (it == z.begin() || it == z.end()) ? nullptr : *(it - 1);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
    return GetWindow(hwnd ? hwnd : DesktopHandle(), GW_CHILD);
}
HWND GetNextWindow(HWND hwnd, UINT cmd) {
    return GetWindow(hwnd, cmd);
}

BOOL IsChild(HWND parent, HWND hwnd) {
    std::lock_guard lock(WindowLock());
    Window* w = FindWindowData(hwnd);
    while (w && (w->style & WS_CHILD)) {
        if (w->parent == parent)
            return TRUE;
        w = FindWindowData(w->parent);
    }
    return FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
    std::lock_guard lock(WindowLock());
    Window* w = validWindow(dialog);
    if (!w)
        return nullptr;
    for (HWND h : w->children)
        if (FindWindowData(h)->id == id)
            return h;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    return static_cast<int>(GetWindowLongPtr(hwnd, GWLP_ID));
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc || (parent && !IsWindow(parent)))
        return FALSE;
    // Depth first in z-order: each child's own children follow it. The list is taken first so the
    // callback may create or destroy windows.
    std::vector<HWND> order;
    std::function<void(HWND)> walk = [&](HWND h) {
        std::vector<HWND> kids;
        {
            std::lock_guard lock(WindowLock());
            if (Window* w = FindWindowData(h))
                kids = w->children;
        }
        for (HWND k : kids) {
            order.push_back(k);
            walk(k);
        }
    };
    walk(parent ? parent : DesktopHandle());
    for (HWND h : order)
        if (IsWindow(h) && !proc(h, lParam))
            break;
    return TRUE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc)
        return FALSE;
    for (HWND h : TopLevelWindows())
        if (GetWindowThreadProcessId(h, nullptr) == threadId && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!proc)
        return FALSE;
    for (HWND h : TopLevelWindows())
        if (IsWindow(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

namespace {

HWND findOwnWindow(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
    std::lock_guard lock(WindowLock());
    Window* p = parent ? validWindow(parent) : FindWindowData(DesktopHandle());
    if (!p)
        return nullptr;
    auto& z = p->children;
    auto it = z.begin();
    if (childAfter) {
        it = std::find(z.begin(), z.end(), childAfter);
        if (it == z.end())
            return nullptr;
        ++it;
    }
    for (; it != z.end(); ++it) {
        Window* w = FindWindowData(*it);
        if (className && strcasecmp(w->cls->name.c_str(), className) != 0)
            continue;
        if (windowName && w->text != windowName)
            continue;
        return *it;
    }
    return nullptr;
}

} // namespace

// Top-level windows of our other processes follow those of this one.
HWND FindWindowEx(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
    HWND found = findOwnWindow(parent, childAfter, className, windowName);
    return (found || parent) ? found : FindForeignTopLevel(childAfter, className, windowName);
}

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    return FindWindowEx(nullptr, nullptr, className, windowName);
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    if (DWORD peer = ForeignWindowProcess(hwnd))
        return ForeignWindowThreadProcessId(peer, hwnd, processId);
    std::lock_guard lock(WindowLock());
    Window* w = validWindow(hwnd);
    if (!w)
        return 0;
    if (processId)
        *processId = static_cast<DWORD>(getpid());
    return w->threadId;
}
