// The menu loop: pop-up menus tracked from TrackPopupMenu or from the menu bar, driven by the mouse
// and the keyboard until an item is chosen or the menu is dismissed.
#include <functional>
#include <memory>
#include <utility>

#include "platform/base/last_error.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/input_api.h"
#include "platform/window/menu_bar.h"
#include "platform/window/menu_drawing.h"
#include "platform/window/message_api.h"
#include "platform/window/modal_answers.h"
#include "platform/window/paint_api.h"
#include "platform/window/system_classes.h"
#include "platform/window/window_api.h"

namespace platform {

namespace {

constexpr char kPopupClass[] = "#32768";

// One open pop-up. The tracker holds each Level through a unique_ptr, so its address stays the
// same while the list of levels grows. That matters because the window keeps a raw pointer to it
// in GWLP_USERDATA, and methods hold references to it while deeper levels open.
struct Level {
    HMENU menu = nullptr;
    HWND wnd = nullptr;
    HWND owner = nullptr;
    std::vector<MenuItem> items;
    PopupLayout layout;
    // Index into items, or -1 while nothing is highlighted. A separator is never selected by the
    // keys or the mouse.
    int selected = -1;
};

// Draws from the Level stored in GWLP_USERDATA and decides nothing itself; input is handled by the
// tracker's loop. The pointer is null during CreateWindowEx and again once CloseFrom has detached
// it, so both readers test it first.
LRESULT CALLBACK PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (auto* level = reinterpret_cast<Level*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)))
            PaintPopup(dc, level->owner, level->menu, level->items, level->layout, level->selected);
        // Runs even when there is no Level to draw, because BeginPaint and EndPaint must pair up
        // to validate the window; otherwise WM_PAINT would keep coming.
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims the background is already erased, so a repaint goes straight to PaintPopup
        // without a flash in between.
        return 1;
    case MN_GETHMENU: {
        const auto* level = reinterpret_cast<Level*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
        return reinterpret_cast<LRESULT>(level != nullptr ? level->menu : nullptr);
    }
    case WM_MOUSEACTIVATE:
        // A click on the menu must not take activation away from the owner, which stays the active
        // window while its menu is up.
        return MA_NOACTIVATE;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

WNDCLASSEX PopupClass() {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = PopupProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kPopupClass;
    return wc;
}

const SystemClass popupMenuClass(PopupClass());

constexpr UINT kNcMouseLast = 0x00A9;

// Client and non-client mouse messages lie in two separate number ranges. Run hands both to
// OnMouse and dispatches neither, so windows under the menu do not react to them.
bool IsMouseMessage(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= kNcMouseLast);
}

SIZE ScreenSize() {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The bar's items in screen coordinates.
std::vector<RECT> BarItemRects(HWND hwnd, const std::vector<MenuItem>& items) {
    // A host that draws its own bar knows where its items are. Without one, the band is laid out
    // here: MenuBarRect is relative to the window, so a band starting at (4, 24) in a window at
    // (100, 50) is laid out from (104, 74).
    if (MenuBarHost* host = GetMenuBarHost(hwnd))
        return host->MenuItemRects();
    RECT window;
    GetWindowRect(hwnd, &window);
    RECT band = MenuBarRect(hwnd);
    OffsetRect(&band, window.left, window.top);
    return LayoutMenuBar(items, band);
}

class Tracker;
// The innermost menu loop of this thread, or null when none runs. Being thread_local, it lets
// EndMenu and GetMenuItemRect reach only menus tracked by the calling thread.
thread_local Tracker* activeTracker = nullptr;

// A menu opened on a press is chosen from after the button goes up over it, and its loop takes that
// release, so the window under the menu never sees it. A menu answered without being shown takes the
// release waiting in the queue the same way: otherwise the window would open its menu again on it.
void TakeReleaseOfHeldButtons() {
    const std::pair<int, UINT> buttons[] = {
        {VK_LBUTTON, WM_LBUTTONUP}, {VK_RBUTTON, WM_RBUTTONUP}, {VK_MBUTTON, WM_MBUTTONUP}};
    for (const auto& [key, release] : buttons) {
        MSG msg;
        // GetKeyState follows the messages this thread has already taken, so a button whose
        // release is still queued reads as down here. The filter from release to release removes
        // just that one message and leaves the rest of the queue in order.
        if (GetKeyState(key) & 0x8000)
            PeekMessage(&msg, nullptr, release, release, PM_REMOVE);
    }
}

// What a test answers for the menu about to be tracked (see modal_answers.h).
std::optional<ModalAnswer> AskMenuAnswer(HWND owner) {
    ModalRequest request;
    request.kind = ModalKind::Menu;
    request.owner = owner;
    return AskModalAnswer(request);
}

// Runs one menu session as a stack of open pop-ups, with or without a menu bar above them.
// OpenRoot or StartBar must come before Run, and Chosen is read after it. A choice or a dismissal
// merely sets ended_; the windows are torn down in Finish when the loop leaves.
class Tracker {
public:
    // Trackers nest when a handler opens another menu from inside a running loop. The previous
    // tracker is kept in outer_ and put back by the destructor, so they must be destroyed in
    // reverse order, as locals on the stack are.
    Tracker(HWND owner, UINT flags, bool popupMode, std::optional<ModalAnswer> answer)
        : owner_(owner), flags_(flags), notify_(!(flags & TPM_NONOTIFY)), popupMode_(popupMode),
          outer_(activeTracker), answer_(std::move(answer)) {
        activeTracker = this;
        if (notify_)
            SendMessage(owner_, WM_ENTERMENULOOP, popupMode_, 0);
    }
    ~Tracker() { activeTracker = outer_; }
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;

    // Returns false when the menu has no items or its window can't be created. The exclude pointer
    // is used just during this call, so it may point at a caller's local.
    bool OpenRoot(HMENU menu, POINT pt, const RECT* exclude) {
        if (notify_)
            SendMessage(owner_, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        return OpenLevel(menu, 0, [&](SIZE size) { return PlaceAtPoint(size, pt, exclude); });
    }

    void StartBar(HWND wnd, HMENU bar, int item, bool open, bool byKey) {
        barWnd_ = wnd;
        barMenu_ = bar;
        barItems_ = MenuItemsOf(bar);
        barRects_ = BarItemRects(wnd, barItems_);
        if (notify_)
            SendMessage(owner_, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
        SwitchBar(item, open, byKey);
    }

    // A bar item that is a command rather than a pop-up is chosen at once.
    void ChooseBarCommand() {
        // A command bar item opens no pop-up, so there is nothing to choose it from later. For an
        // item with a sub-menu, or with no bar item selected, this does nothing, so callers may
        // call it without checking.
        if (barItem_ >= 0 && !barItems_[static_cast<size_t>(barItem_)].subMenu)
            Choose(barItems_[static_cast<size_t>(barItem_)].id, false);
    }

    // Takes messages for the whole thread. Mouse and key messages go to the menu, while the rest,
    // such as paints and timers, are dispatched so the windows stay alive. The owner is tested on
    // each pass because a dispatched message may destroy it.
    void Run() {
        // Starting from the current pointer place means a repeated WM_MOUSEMOVE at that spot
        // selects nothing when the menu appears.
        GetCursorPos(&lastMouse_);
        MSG msg;
        while (!ended_ && IsWindow(owner_)) {
            if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // A menu answered through the modal answers is played by its answer; otherwise the
                // owner learns the loop is idle, and a test may drive the menu from there.
                if (answer_) {
                    PlayAnswer();
                    continue;
                }
                SendMessage(owner_, WM_ENTERIDLE, MSGF_MENU,
                            reinterpret_cast<LPARAM>(levels_.empty() ? nullptr : levels_.back()->wnd));
                // The owner may have ended the menu or queued input while handling WM_ENTERIDLE.
                // Waiting without looking again could leave the loop asleep with a menu that is
                // already over, or with messages already in the queue.
                if (!ended_ && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
                    WaitMessage();
                continue;
            }
            if (msg.message == WM_QUIT) {
                // The quit message has been removed from the queue by now, so without posting it
                // again the application's own loop would never see it.
                PostQuitMessage(static_cast<int>(msg.wParam)); // left for the loop that owns it
                break;
            }
            if (IsMouseMessage(msg.message)) {
                OnMouse(msg);
                continue;
            }
            switch (msg.message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                // Only keys the menu does not use become characters, for the mnemonics.
                if (!OnKey(static_cast<UINT>(msg.wParam)))
                    TranslateMessage(&msg);
                continue;
            case WM_CHAR:
            case WM_SYSCHAR:
                OnChar(static_cast<UINT>(msg.wParam));
                continue;
            case WM_KEYUP:
            case WM_SYSKEYUP:
                // Releases of keys are swallowed, so the focused window does not get a key-up for
                // a key-down that the menu took.
                continue;
            default:
                DispatchMessage(&msg);
            }
        }
        // Reached on each way out of the loop, including a quit, a destroyed owner, and a menu
        // that was cancelled before the loop began.
        Finish();
    }

    // A menu ended from outside its loop (another menu takes its place) leaves the screen at once,
    // not when its loop next looks.
    void Cancel() {
        // Levels are hidden, not destroyed, because this can be called from a handler while a
        // tracker method further up the stack still holds a reference to one. Finish frees them.
        ended_ = true;
        for (const auto& level : levels_)
            ShowWindow(level->wnd, SW_HIDE);
    }

    // The answer's act runs at the loop's first rest; a menu still open at the next rest ends with
    // the answer's command.
    void PlayAnswer() {
        if (answer_->act && !acted_) {
            // Set before the call so that act runs once. Input that act queues is handled before
            // the queue is empty again, and the next rest then goes on to the result.
            acted_ = true;
            answer_->act(levels_.empty() ? nullptr : levels_.front()->wnd);
            return;
        }
        // A result of 0 ends the menu with nothing chosen, since PostChosen treats 0 as no
        // command.
        Choose(static_cast<UINT>(answer_->result), false);
    }

    UINT Chosen() const { return chosen_; }
    bool ChosenFromSystemMenu() const { return systemCommand_; }

    // Searches the open pop-ups alone, so a menu that exists but is not on screen gives false. The
    // windows have no border of their own, so shifting an item's client rectangle by the window's
    // corner gives screen coordinates.
    bool ItemRect(HMENU menu, UINT position, RECT* rect) const {
        for (const auto& level : levels_) {
            if (level->menu != menu || position >= level->layout.items.size())
                continue;
            RECT window;
            GetWindowRect(level->wnd, &window);
            *rect = level->layout.items[position];
            OffsetRect(rect, window.left, window.top);
            return true;
        }
        return false;
    }

private:
    // Aligns the menu to the point, then moves it if it overruns the screen. On a 1024 by 768
    // screen, a 200 by 300 menu at (900, 600) with no flags and no exclude rectangle would end at
    // (1100, 900), so it moves to (824, 300).
    POINT PlaceAtPoint(SIZE size, POINT pt, const RECT* exclude) const {
        POINT at = pt;
        if (flags_ & TPM_CENTERALIGN)
            at.x -= size.cx / 2;
        else if (flags_ & TPM_RIGHTALIGN)
            at.x -= size.cx;
        if (flags_ & TPM_VCENTERALIGN)
            at.y -= size.cy / 2;
        else if (flags_ & TPM_BOTTOMALIGN)
            at.y -= size.cy;
        const SIZE screen = ScreenSize();
        // Flips the menu upward instead of sliding it, so its bottom edge meets the point. With
        // TPM_VERTICAL and an exclude rectangle whose top is 580, a menu 300 high goes to y 280
        // and leaves the rectangle uncovered.
        if (at.y + size.cy > screen.cy)
            at.y = ((flags_ & TPM_VERTICAL) && exclude ? exclude->top : pt.y) - size.cy;
        // An exclude rectangle without TPM_VERTICAL puts the menu to the left of that rectangle.
        // Otherwise the menu slides back until it touches the screen's right edge.
        if (at.x + size.cx > screen.cx)
            at.x = ((flags_ & TPM_VERTICAL) || !exclude ? screen.cx : exclude->left) - size.cx;
        // The clamp comes last, so a menu larger than the screen shows its top left part and loses
        // the other end.
        at.x = std::max<LONG>(at.x, 0);
        at.y = std::max<LONG>(at.y, 0);
        return at;
    }

    // A sub-menu opens beside its item, or on the left when the screen ends on the right.
    static POINT PlaceBeside(SIZE size, const RECT& parent, const RECT& item) {
        // The sub-menu overlaps its parent by the frame width and starts one frame higher than the
        // item, so its first item lines up with the item that opened it. LevelAt has to allow for
        // that overlap.
        POINT at{parent.right - kMenuFrame, parent.top + item.top - kMenuFrame};
        const SIZE screen = ScreenSize();
        if (at.x + size.cx > screen.cx)
            at.x = parent.left - size.cx + kMenuFrame;
        if (at.y + size.cy > screen.cy)
            at.y = screen.cy - size.cy;
        at.x = std::max<LONG>(at.x, 0);
        at.y = std::max<LONG>(at.y, 0);
        return at;
    }

    // A bar item's pop-up opens below it, or above it when the screen ends below.
    static POINT PlaceBelow(SIZE size, const RECT& item) {
        POINT at{item.left, item.bottom};
        const SIZE screen = ScreenSize();
        // With an item from y 20 to 40 and a screen 320 high, a menu 300 high would end at 340. It
        // flips to 20 - 300 = -280, and the clamp below then brings it to 0.
        if (at.y + size.cy > screen.cy)
            at.y = item.top - size.cy;
        if (at.x + size.cx > screen.cx)
            at.x = screen.cx - size.cx;
        at.x = std::max<LONG>(at.x, 0);
        at.y = std::max<LONG>(at.y, 0);
        return at;
    }

    // Adds one pop-up to the stack and shows it. The position comes from a callback because the
    // size is known only after layout. On false nothing has been added to levels_, so callers must
    // not index the new level.
    bool OpenLevel(HMENU menu, int indexInParent, const std::function<POINT(SIZE)>& place) {
        // Sent before the items are read, so that the owner can fill in or change the menu and
        // have the pop-up show the result.
        if (notify_)
            SendMessage(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                        MAKELPARAM(indexInParent, IsSystemMenu(menu)));
        auto level = std::make_unique<Level>();
        level->menu = menu;
        level->owner = owner_;
        level->items = MenuItemsOf(menu);
        if (level->items.empty())
            return false;
        level->layout = LayoutPopup(owner_, menu, level->items);
        const POINT at = place(level->layout.size);
        level->wnd = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kPopupClass, "",
                                    WS_POPUP, at.x, at.y, level->layout.size.cx, level->layout.size.cy,
                                    GetAncestor(owner_, GA_ROOT), nullptr, nullptr, nullptr);
        if (!level->wnd)
            return false;
        SetWindowLongPtr(level->wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(level.get()));
        // Copied out because the next line moves the Level away, leaving the local pointer null.
        HWND wnd = level->wnd;
        levels_.push_back(std::move(level));
        ShowWindow(wnd, SW_SHOWNOACTIVATE);
        // All mouse input comes to the loop while a menu is open.
        SetCapture(levels_.front()->wnd);
        return true;
    }

    // Closes the deepest pop-up first, down to and including index first; CloseFrom(0) closes them
    // all. With fewer levels open than that, it does nothing.
    void CloseFrom(size_t first) {
        while (levels_.size() > first) {
            // The Level leaves the list before its window is destroyed or the owner is told, so a
            // handler that runs meanwhile finds no half-closed entry in levels_. The local keeps
            // it alive until the message below has read its menu.
            std::unique_ptr<Level> level = std::move(levels_.back());
            levels_.pop_back();
            // Detached before destruction, so that a message sent while the window goes away finds
            // no Level.
            SetWindowLongPtr(level->wnd, GWLP_USERDATA, 0);
            DestroyWindow(level->wnd);
            if (notify_)
                SendMessage(owner_, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(level->menu),
                            MAKELPARAM(0, IsSystemMenu(level->menu) ? MF_SYSMENU : 0));
        }
    }

    void InvalidateItem(const Level& level, int position) {
        if (position >= 0)
            InvalidateRect(level.wnd, &level.layout.items[static_cast<size_t>(position)], FALSE);
    }

    void NotifySelect(HMENU menu, const MenuItem& item, int position, UINT extra) {
        if (!notify_)
            return;
        UINT flags = item.type | item.state | (item.subMenu ? MF_POPUP : 0) | MF_HILITE | extra |
                     (IsSystemMenu(menu) ? MF_SYSMENU : 0);
        // An item with a sub-menu is reported by its position and a command by its id, which is
        // how WM_MENUSELECT is defined; MF_POPUP in the flags tells the owner which one it got.
        UINT idOrPosition = item.subMenu ? static_cast<UINT>(position) : item.id;
        SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(idOrPosition, flags), reinterpret_cast<LPARAM>(menu));
    }

    void Select(size_t l, int position, bool mouse) {
        Level& level = *levels_[l];
        // Selecting the same item again must leave deeper pop-ups alone: a pointer coming back
        // from a sub-menu to its parent item would otherwise close it.
        if (level.selected == position)
            return;
        // A sub-menu belongs to the old selection, so it closes before the highlight moves.
        CloseFrom(l + 1);
        InvalidateItem(level, level.selected);
        level.selected = position;
        InvalidateItem(level, position);
        if (position >= 0)
            NotifySelect(level.menu, level.items[static_cast<size_t>(position)], position,
                         mouse ? MF_MOUSESELECT : 0);
    }

    // Steps to the next item that is not a separator, wrapping at both ends. Greyed items are
    // stopped at too. A menu made up of separators alone keeps its selection, as the loop gives up
    // after n steps.
    void MoveSelection(size_t l, int direction) {
        const Level& level = *levels_[l];
        const int n = static_cast<int>(level.items.size());
        for (int k = 1; k <= n; ++k) {
            // With nothing selected, down starts at 0 and up at n - 1. The second modulo handles
            // negatives: with 5 items, going up from item 0 gives -1 % 5 = -1, then (-1 + 5) % 5 =
            // 4.
            int i = level.selected < 0 ? (direction > 0 ? k - 1 : n - k)
                                       : ((level.selected + direction * k) % n + n) % n;
            if (!(level.items[static_cast<size_t>(i)].type & MFT_SEPARATOR)) {
                Select(l, i, false);
                return;
            }
        }
    }

    void OpenSubMenu(size_t l, bool selectFirst) {
        const Level& level = *levels_[l];
        if (level.selected < 0)
            return;
        const MenuItem& item = level.items[static_cast<size_t>(level.selected)];
        if (!item.subMenu || IsGrey(item))
            return;
        // The mouse asks for this on each move over an item, so a sub-menu that is already open is
        // kept rather than closed and opened again.
        if (levels_.size() <= l + 1 || levels_[l + 1]->menu != item.subMenu) {
            CloseFrom(l + 1);
            RECT parent;
            GetWindowRect(level.wnd, &parent);
            const RECT itemRect = level.layout.items[static_cast<size_t>(level.selected)];
            if (!OpenLevel(item.subMenu, level.selected,
                           [&](SIZE size) { return PlaceBeside(size, parent, itemRect); }))
                return;
        }
        // Opened by mouse, a sub-menu shows no selection; opened by key, it starts on its first
        // item. A selection already made there is kept.
        if (selectFirst && levels_[l + 1]->selected < 0)
            MoveSelection(l + 1, 1);
    }

    // Records the choice and lets the loop end by itself. The command is posted after Run returns,
    // once the pop-ups are gone.
    void Choose(UINT id, bool systemCommand) {
        chosen_ = id;
        systemCommand_ = systemCommand;
        ended_ = true;
    }

    // Acts on an item as a click or Enter does: opens its sub-menu or chooses its command.
    // Separators and greyed items are ignored, and the menu stays open.
    void Execute(size_t l, int position, bool keyboard) {
        const Level& level = *levels_[l];
        const MenuItem& item = level.items[static_cast<size_t>(position)];
        if ((item.type & MFT_SEPARATOR) || IsGrey(item))
            return;
        Select(l, position, !keyboard);
        if (item.subMenu)
            OpenSubMenu(l, keyboard);
        else
            Choose(item.id, IsSystemMenu(level.menu));
    }

    void RepaintBar() {
        if (GetMenuBarHost(barWnd_) != nullptr)
            return; // the host drew the selection when it was set
        // The bar lies outside the client area, so it needs the window's DC rather than a client
        // one.
        HDC dc = GetWindowDC(barWnd_);
        if (!dc)
            return;
        PaintMenuBar(barWnd_, dc, MenuBarRect(barWnd_));
        ReleaseDC(barWnd_, dc);
    }

    // Makes another bar item current. Pop-ups of the old item close first, since levels_ may hold
    // just one item's chain. A greyed item or a command is highlighted and reported to the owner,
    // but opens nothing.
    void SwitchBar(int item, bool open, bool selectFirst) {
        CloseFrom(0);
        barItem_ = item;
        SetMenuBarHot(barWnd_, item);
        RepaintBar();
        const MenuItem& barItem = barItems_[static_cast<size_t>(item)];
        NotifySelect(barMenu_, barItem, item, 0);
        if (!open || !barItem.subMenu || IsGrey(barItem))
            return;
        const RECT below =
            static_cast<size_t>(item) < barRects_.size() ? barRects_[static_cast<size_t>(item)] : RECT{};
        if (OpenLevel(barItem.subMenu, item, [&](SIZE size) { return PlaceBelow(size, below); }) &&
            selectFirst)
            MoveSelection(0, 1);
    }

    int BarStep(int direction) const {
        const int n = static_cast<int>(barItems_.size());
        // Wraps both ways: with 3 items, stepping -1 from item 0 gives (-1 + 3) % 3 = 2.
        return ((barItem_ + direction) % n + n) % n;
    }

    int LevelAt(POINT pt) const {
        // Goes from the deepest level up, because a sub-menu lies over the edge of its parent and
        // must win where they overlap.
        for (size_t l = levels_.size(); l-- > 0;) {
            RECT r;
            GetWindowRect(levels_[l]->wnd, &r);
            if (PtInRect(&r, pt))
                return static_cast<int>(l);
        }
        return -1;
    }

    int ItemAt(size_t l, POINT pt) const {
        const Level& level = *levels_[l];
        ScreenToClient(level.wnd, &pt);
        for (size_t i = 0; i < level.layout.items.size(); ++i) {
            // The frame and separators give -1, so a release there neither chooses nor dismisses.
            if (PtInRect(&level.layout.items[i], pt) && !(level.items[i].type & MFT_SEPARATOR))
                return static_cast<int>(i);
        }
        return -1;
    }

    int BarItemAt(POINT pt) const {
        for (size_t i = 0; i < barRects_.size() && i < barItems_.size(); ++i) {
            if (PtInRect(&barRects_[i], pt))
                return static_cast<int>(i);
        }
        return -1;
    }

    void OnMouse(const MSG& msg) {
        POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        // Client messages carry coordinates relative to their window, while non-client and wheel
        // messages already use screen ones. Everything is brought to screen coordinates so that
        // one point can be tested against both pop-ups and bar.
        const bool clientMessage = msg.message >= WM_MOUSEFIRST && msg.message != WM_MOUSEWHEEL;
        if (clientMessage && msg.hwnd)
            ClientToScreen(msg.hwnd, &pt);
        const int l = LevelAt(pt);
        const int position = l >= 0 ? ItemAt(static_cast<size_t>(l), pt) : -1;
        const int bar = barWnd_ ? BarItemAt(pt) : -1;
        switch (msg.message) {
        case WM_MOUSEMOVE:
            // The window system repeats the pointer's place when windows come and go under it (the
            // next menu opening): only a move to a new place selects what lies there, so a pointer
            // resting on the bar does not take the menu back from the keys.
            if (pt.x == lastMouse_.x && pt.y == lastMouse_.y)
                break;
            lastMouse_ = pt;
            if (position >= 0) {
                Select(static_cast<size_t>(l), position, true);
                OpenSubMenu(static_cast<size_t>(l), false);
            } else if (bar >= 0 && bar != barItem_ && !levels_.empty()) {
                SwitchBar(bar, true, false);
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
            // A press inside a pop-up does nothing yet; the item is executed on release. This lets
            // one press open a menu, drag to an item and choose it on letting go.
            if (l >= 0)
                break;
            if (bar >= 0 && (bar != barItem_ || levels_.empty()))
                SwitchBar(bar, true, false);
            else
                ended_ = true; // a click elsewhere, or on the open bar item, dismisses the menu
            break;
        case WM_RBUTTONUP:
        case WM_LBUTTONUP:
            // The right button chooses only when the caller asked for it. The bar's tracker is
            // created with flags 0, so there it never does.
            if (msg.message == WM_RBUTTONUP && !(flags_ & TPM_RIGHTBUTTON))
                break;
            if (position >= 0)
                Execute(static_cast<size_t>(l), position, false);
            else if (l < 0 && bar >= 0 && bar == barItem_)
                ChooseBarCommand();
            break;
        default:
            break;
        }
    }

    // False for a key the menu does not navigate with.
    bool OnKey(UINT vk) {
        if (levels_.empty())
            return OnBarKey(vk);
        // Keys act on the deepest open pop-up, even when its own selection is still empty.
        const size_t l = levels_.size() - 1;
        const Level& level = *levels_[l];
        switch (vk) {
        case VK_UP:
        case VK_DOWN:
            MoveSelection(l, vk == VK_DOWN ? 1 : -1);
            break;
        case VK_RIGHT:
            // An item with a sub-menu keeps the Right key to itself, even when greyed. Other items
            // pass it on to the next bar menu; without a bar the key has no effect.
            if (level.selected >= 0 && level.items[static_cast<size_t>(level.selected)].subMenu)
                OpenSubMenu(l, true);
            else if (barWnd_)
                SwitchBar(BarStep(1), true, true);
            break;
        case VK_LEFT:
            if (l > 0)
                CloseFrom(l);
            else if (barWnd_)
                SwitchBar(BarStep(-1), true, true);
            break;
        case VK_RETURN:
            if (level.selected >= 0)
                Execute(l, level.selected, true);
            break;
        case VK_ESCAPE:
            // Escape goes back one step. From a bar's first pop-up it leaves the bar selected with
            // levels_ empty, so the next Escape arrives at OnBarKey and ends the loop. Without a
            // bar, Escape on the root pop-up ends it directly.
            if (l > 0 || barWnd_)
                CloseFrom(l);
            else
                ended_ = true;
            break;
        case VK_MENU:
        case VK_F10:
            ended_ = true;
            break;
        default:
            return false;
        }
        return true;
    }

    // The bar selected with no pop-up open.
    bool OnBarKey(UINT vk) {
        switch (vk) {
        case VK_LEFT:
        case VK_RIGHT:
            SwitchBar(BarStep(vk == VK_RIGHT ? 1 : -1), false, false);
            break;
        case VK_UP:
        case VK_DOWN:
        case VK_RETURN:
            SwitchBar(barItem_, true, true);
            // Enter on a command item chooses it. Up and Down on such an item leave it selected,
            // as there is no pop-up to open.
            if (vk == VK_RETURN)
                ChooseBarCommand();
            break;
        case VK_ESCAPE:
        case VK_MENU:
        case VK_F10:
            ended_ = true;
            break;
        default:
            return false;
        }
        return true;
    }

    void OnChar(UINT character) {
        int count = 0;
        if (levels_.empty()) {
            int item = FindMnemonic(barItems_, character, -1, &count);
            if (item >= 0) {
                SwitchBar(item, true, true);
                ChooseBarCommand();
            }
            return;
        }
        const size_t l = levels_.size() - 1;
        const Level& level = *levels_[l];
        const int item = FindMnemonic(level.items, character, level.selected, &count);
        if (item >= 0) {
            // A letter that fits one item runs it at once. When several items share it, the letter
            // just moves the highlight, and Enter makes the choice.
            if (count == 1)
                Execute(l, item, true);
            else
                Select(l, item, false);
            return;
        }
        const UINT flags = MF_POPUP | (IsSystemMenu(level.menu) ? MF_SYSMENU : 0);
        LRESULT answer = SendMessage(owner_, WM_MENUCHAR, MAKEWPARAM(character, flags),
                                     reinterpret_cast<LPARAM>(level.menu));
        // The owner answers with an action in the high word and an item position in the low word.
        // A position past the last item is ignored: with 4 items, position 4 neither selects nor
        // executes.
        const int position = LOWORD(answer);
        const bool inMenu = position < static_cast<int>(level.items.size());
        switch (HIWORD(answer)) {
        case MNC_EXECUTE:
            if (inMenu)
                Execute(l, position, true);
            break;
        case MNC_SELECT:
            if (inMenu)
                Select(l, position, false);
            break;
        case MNC_CLOSE:
            ended_ = true;
            break;
        default:
            break;
        }
    }

    // Undoes what the session set up: pop-ups first, then the bar's highlight, then the closing
    // messages to the owner, which are skipped if the owner was destroyed during the loop.
    void Finish() {
        CloseFrom(0);
        if (barWnd_) {
            SetMenuBarHot(barWnd_, -1);
            RepaintBar();
        }
        if (notify_ && IsWindow(owner_)) {
            // Flags of 0xFFFF with a null menu are the WM_MENUSELECT form for a closed menu, which
            // tells the owner to clear its help text.
            SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
            SendMessage(owner_, WM_EXITMENULOOP, popupMode_, 0);
        }
    }

    HWND owner_;
    UINT flags_;
    bool notify_;
    bool popupMode_;
    Tracker* outer_;
    // Index 0 is the root pop-up, and each later entry is the sub-menu opened from the one before
    // it. Empty means that just the bar is selected, or that nothing opened.
    std::vector<std::unique_ptr<Level>> levels_;
    // Null for a menu opened at a point. Methods use it to tell whether there is a bar to step
    // along or return to.
    HWND barWnd_ = nullptr;
    HMENU barMenu_ = nullptr;
    std::vector<MenuItem> barItems_;
    std::vector<RECT> barRects_;
    int barItem_ = -1;
    bool ended_ = false;
    POINT lastMouse_{}; // where the last mouse message the menu heard had the pointer (screen)
    // 0 stands for nothing chosen, so an item with id 0 closes the menu without a command being
    // posted.
    UINT chosen_ = 0;
    bool systemCommand_ = false;
    std::optional<ModalAnswer> answer_;
    bool acted_ = false;
};

// Posts the chosen command to the window the menu belongs to.
void PostChosen(const Tracker& tracker, HWND owner) {
    if (tracker.Chosen())
        PostMessage(owner, tracker.ChosenFromSystemMenu() ? WM_SYSCOMMAND : WM_COMMAND, tracker.Chosen(), 0);
}

// Runs the bar's menu loop from the given item; a key that names a command item chooses it at once.
bool TrackBar(HWND hwnd, HMENU bar, int item, bool open, bool byKey) {
    Tracker tracker(hwnd, 0, false, AskMenuAnswer(hwnd));
    tracker.StartBar(hwnd, bar, item, open, byKey);
    // StartBar has opened nothing for a command item, so its mnemonic chooses it here and Run goes
    // straight to Finish. A mouse press skips this step and waits for the release.
    if (byKey && open)
        tracker.ChooseBarCommand();
    tracker.Run();
    PostChosen(tracker, hwnd);
    return true;
}

} // namespace

// Returns false when the point lies on no bar item, in which case no loop has run.
bool TrackMenuBar(HWND hwnd, POINT screen) {
    HMENU bar = GetMenu(hwnd);
    const std::vector<RECT> rects = BarItemRects(hwnd, MenuItemsOf(bar));
    for (size_t i = 0; i < rects.size(); ++i) {
        if (PtInRect(&rects[i], screen))
            return TrackBar(hwnd, bar, static_cast<int>(i), true, false);
    }
    return false;
}

bool KeyMenu(HWND hwnd, UINT character) {
    HMENU bar = GetMenu(hwnd);
    const std::vector<MenuItem> items = MenuItemsOf(bar);
    if (items.empty())
        return false;
    // No character means the bar itself was called up: the first item is highlighted with no
    // pop-up open, and the arrows or a mnemonic go on from there.
    if (character == 0)
        return TrackBar(hwnd, bar, 0, false, true);
    int count = 0;
    // A letter that matches no item returns false without starting a loop, so the owner gets no
    // menu messages for it.
    int item = FindMnemonic(items, character, -1, &count);
    return item >= 0 && TrackBar(hwnd, bar, item, true, true);
}

} // namespace platform

using namespace platform;

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params) {
    if (!IsMenu(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    if (!IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    std::optional<ModalAnswer> answer = AskMenuAnswer(owner);
    // TPM_RETURNCMD stops the command from being posted, since the caller gets it as the return
    // value. The tracker's own notify_ looks at TPM_NONOTIFY alone, so such a caller still
    // receives the menu's progress messages.
    const bool notify = !(flags & (TPM_RETURNCMD | TPM_NONOTIFY));
    UINT chosen = 0;
    // An answer without an act needs no menu on screen, so no tracker is made and the owner gets
    // no menu messages, just the command. An answer with an act goes through the real loop, so
    // that act has a window to work on.
    if (answer && !answer->act) {
        TakeReleaseOfHeldButtons();
        chosen = static_cast<UINT>(answer->result);
        if (notify && chosen != 0)
            PostMessage(owner, WM_COMMAND, chosen, 0);
    } else {
        Tracker tracker(owner, flags, true, std::move(answer));
        // After a failed open, the cancelled tracker still goes through Run. The loop body is
        // skipped, and Finish sends the WM_EXITMENULOOP that pairs with the WM_ENTERMENULOOP from
        // the constructor.
        if (!tracker.OpenRoot(menu, {x, y}, params ? &params->rcExclude : nullptr))
            tracker.Cancel();
        tracker.Run();
        chosen = tracker.Chosen();
        if (notify)
            PostChosen(tracker, owner);
    }
    // With TPM_RETURNCMD, a dismissed menu gives 0, the same value as the failures above, which
    // also set the last error.
    return (flags & TPM_RETURNCMD) ? static_cast<BOOL>(chosen) : TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT* rect) {
    TPMPARAMS params{sizeof(TPMPARAMS), rect ? *rect : RECT{}};
    // Without a rectangle, null is passed instead of an empty one, because placement treats a
    // present rectangle as something to avoid and would move the menu to its edges.
    return TrackPopupMenuEx(menu, flags, x, y, owner, rect ? &params : nullptr);
}

BOOL EndMenu() {
    if (!activeTracker)
        return FALSE;
    // The tracker is the calling thread's, whose menu loop looks at it before every wait.
    activeTracker->Cancel();
    return TRUE;
}

BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, LPRECT rect) {
    if (!rect)
        return FALSE;
    // The bar's items can be measured at any time, with or without a menu loop. Items of a pop-up
    // have a place only while it is open, so those come from the thread's active tracker.
    if (hwnd && menu == GetMenu(hwnd)) {
        const std::vector<RECT> rects = BarItemRects(hwnd, MenuItemsOf(menu));
        if (item >= rects.size())
            return FALSE;
        *rect = rects[item];
        return TRUE;
    }
    return activeTracker && activeTracker->ItemRect(menu, item, rect);
}
