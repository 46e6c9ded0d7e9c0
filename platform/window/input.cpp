#include "platform/window/input_api.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/resting_state.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/backend.h"
#include "platform/window/flash_window.h"
#include "platform/window/foreground_lock.h"
#include "platform/window/hot_keys.h"
#include "platform/window/input_injection.h"
#include "platform/window/input_state.h"
#include "platform/window/window_table.h"

using namespace platform;

namespace {

constexpr UINT kDoubleClickTime = 500;
constexpr int kDoubleClickDistance = 4;

struct Hook {
    HHOOK handle;
    int id;
    HOOKPROC proc;
    DWORD threadId;
};

struct Caret {
    HWND owner = nullptr;
    int width = 0;
    int height = 0;
    POINT pos{};
    int hideLevel = 1; // a new caret is hidden until ShowCaret
};

struct LastClick {
    HWND hwnd = nullptr;
    UINT message = 0;
    uint64_t time = 0;
    POINT pt{};
};

// The input state of the process. Our programs keep their input on the main thread; the state is
// shared so injected input reaches whichever thread owns the window.
struct InputState {
    std::recursive_mutex mutex;
    HWND capture = nullptr;
    HWND focus = nullptr;
    HWND active = nullptr;
    // The window being told it loses the activation, while it is.
    HWND deactivating = nullptr;
    HWND tracking = nullptr;
    HCURSOR cursor = nullptr;
    POINT cursorPos{};
    bool cursorKnown = false;
    // The rectangle the cursor is confined to, while one is set.
    bool clipped = false;
    RECT clip{};
    BYTE asyncKeys[256] = {};
    std::vector<Hook> hooks; // newest last
    uintptr_t nextHook = 1;
    Caret caret;
    LastClick lastClick;
    // Keys typed and not yet taken from the queue, oldest first: each goes to the window with the
    // focus when the thread takes it, as a keyboard's keys do, so that keys typed in a burst follow
    // the focus the first of them moved (into the keyboard sprite a digit opens, say).
    std::vector<MSG> typed;
};

InputState& state() {
    static InputState* s = new InputState;
    return *s;
}

thread_local BYTE threadKeys[256] = {};

// The user's hands: keys held down and a confined cursor are what a program leaves behind; where the
// mouse last was and the last click are forgotten with them, so the next session of input starts as
// a user's first does. (Hooks stay: modules install theirs once for the life of the program.)
const RestingState kInputState(
    "input",
    [] {
        InputState& s = state();
        std::lock_guard lock(s.mutex);
        std::string held;
        if (std::any_of(std::begin(s.asyncKeys), std::end(s.asyncKeys),
                        [](BYTE k) { return (k & 0x80) != 0; }))
            held += "keys held down; ";
        if (s.clipped)
            held += "cursor confined; ";
        return held;
    },
    [] {
        InputState& s = state();
        std::lock_guard lock(s.mutex);
        std::fill(std::begin(s.asyncKeys), std::end(s.asyncKeys), BYTE{0});
        s.clipped = false;
        s.cursorKnown = false;
        s.cursorPos = POINT{};
        s.lastClick = LastClick{};
        std::fill(std::begin(threadKeys), std::end(threadKeys), BYTE{0}); // GetKeyState of the thread asking
    });

// The point moved inside the confinement while one is set.
POINT confined(const InputState& s, POINT pt) {
    if (!s.clipped)
        return pt;
    pt.x = std::max<LONG>(s.clip.left, std::min<LONG>(pt.x, s.clip.right - 1));
    pt.y = std::max<LONG>(s.clip.top, std::min<LONG>(pt.y, s.clip.bottom - 1));
    return pt;
}

bool ownedByCaller(HWND hwnd) {
    return hwnd && GetWindowThreadProcessId(hwnd, nullptr) == CurrentThreadId();
}

void setKey(BYTE* keys, UINT vk, bool down) {
    vk &= 0xFF;
    if (down && !(keys[vk] & 0x80))
        keys[vk] ^= 0x01;
    keys[vk] = static_cast<BYTE>(down ? (keys[vk] | 0x80) : (keys[vk] & ~0x80));
}

// A side's key holds its key of both sides too. The caller holds the state's lock.
void holdKey(BYTE* keys, UINT vk, bool down) {
    setKey(keys, vk, down);
    if (vk == VK_LSHIFT || vk == VK_RSHIFT)
        setKey(keys, VK_SHIFT, down);
    if (vk == VK_LCONTROL || vk == VK_RCONTROL)
        setKey(keys, VK_CONTROL, down);
    if (vk == VK_LMENU || vk == VK_RMENU)
        setKey(keys, VK_MENU, down);
}

WPARAM mouseKeys(const BYTE* keys) {
    WPARAM w = 0;
    if (keys[VK_LBUTTON] & 0x80)
        w |= MK_LBUTTON;
    if (keys[VK_RBUTTON] & 0x80)
        w |= MK_RBUTTON;
    if (keys[VK_MBUTTON] & 0x80)
        w |= MK_MBUTTON;
    if (keys[VK_SHIFT] & 0x80)
        w |= MK_SHIFT;
    if (keys[VK_CONTROL] & 0x80)
        w |= MK_CONTROL;
    return w;
}

UINT buttonKey(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return VK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return VK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return VK_MBUTTON;
    default:
        return 0;
    }
}

bool isButtonDown(UINT m) {
    return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN;
}

void post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool coalesce) {
    auto q = QueueOfWindow(hwnd);
    if (!q)
        return;
    POINT pt;
    {
        std::lock_guard lock(state().mutex);
        pt = state().cursorPos;
    }
    q->Post(MSG{hwnd, message, wParam, lParam, static_cast<DWORD>(NowMillis()), pt}, coalesce);
}

void postTyped(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Keys nobody takes (a thread that stopped reading) are not remembered without end.
    constexpr size_t kTypedRemembered = 256;
    {
        std::lock_guard lock(state().mutex);
        auto& typed = state().typed;
        if (typed.size() == kTypedRemembered)
            typed.erase(typed.begin());
        typed.push_back(MSG{hwnd, message, wParam, lParam, 0, {}});
    }
    post(hwnd, message, wParam, lParam, false);
}

// A typed key taken from the queue goes to the window that has the focus now (or the active window
// without one), when that is the thread's own.
void followFocus(MSG& msg) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    const auto it = std::find_if(s.typed.begin(), s.typed.end(), [&](const MSG& t) {
        return t.hwnd == msg.hwnd && t.message == msg.message && t.wParam == msg.wParam &&
               t.lParam == msg.lParam;
    });
    if (it == s.typed.end())
        return;
    s.typed.erase(it);
    const HWND now = s.focus ? s.focus : s.active;
    if (now && now != msg.hwnd && ownedByCaller(now))
        msg.hwnd = now;
}

HWND topLevelOf(HWND hwnd) {
    return GetAncestor(hwnd, GA_ROOT);
}

// A child of a disabled window (the owner of a modal dialog, say) takes no input either.
bool enabledWithAncestors(HWND hwnd) {
    for (; hwnd; hwnd = (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr)
        if (!IsWindowEnabled(hwnd))
            return false;
    return true;
}

// GetKeyState of the thread follows the button messages it takes, in their client form.
void setButtonKey(UINT clientMessage) {
    if (UINT vk = buttonKey(clientMessage))
        setKey(threadKeys, vk,
               clientMessage != WM_LBUTTONUP && clientMessage != WM_RBUTTONUP && clientMessage != WM_MBUTTONUP);
}

} // namespace

namespace platform {

bool CallThreadHooks(int idHook, int code, WPARAM wParam, LPARAM lParam) {
    HOOKPROC proc = nullptr;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        for (auto it = s.hooks.rbegin(); it != s.hooks.rend(); ++it)
            if (it->id == idHook && it->threadId == CurrentThreadId()) {
                proc = it->proc;
                break;
            }
    }
    return proc && proc(code, wParam, lParam) != 0;
}

void ForgetWindowInput(HWND hwnd) {
    HWND capture, focus, active;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        capture = s.capture;
        focus = s.focus;
        active = s.active;
        if (s.tracking == hwnd)
            s.tracking = nullptr;
        if (s.caret.owner == hwnd)
            s.caret = Caret{};
        if (s.lastClick.hwnd == hwnd)
            s.lastClick = LastClick{};
    }
    auto within = [&](HWND h) { return h && (h == hwnd || IsChild(hwnd, h)); };
    if (within(capture))
        ReleaseCapture();
    if (within(focus)) {
        std::lock_guard lock(state().mutex);
        state().focus = nullptr; // a dying window gets no WM_KILLFOCUS from its own destruction
    }
    if (within(active)) {
        std::lock_guard lock(state().mutex);
        state().active = nullptr;
    }
}

bool AcceptRetrievedMessage(MSG& msg) {
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
        followFocus(msg);
        if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN || msg.message == WM_KEYUP ||
             msg.message == WM_SYSKEYUP)) {
            if (CallThreadHooks(WH_KEYBOARD, HC_ACTION, msg.wParam, msg.lParam))
                return false;
            setKey(threadKeys, static_cast<UINT>(msg.wParam),
                   msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN);
        }
    } else if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
        MOUSEHOOKSTRUCT info{msg.pt, msg.hwnd, HTCLIENT, 0};
        if (CallThreadHooks(WH_MOUSE, HC_ACTION, msg.message, reinterpret_cast<LPARAM>(&info)))
            return false;
        setButtonKey(msg.message);
    } else if (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMOUSEMOVE + (WM_MBUTTONDBLCLK - WM_MOUSEMOVE)) {
        // A press on the frame is a press of the button too: the caption's move loop asks for it.
        setButtonKey(msg.message + (WM_MOUSEMOVE - WM_NCMOUSEMOVE));
    }
    NoteMessageTaken(msg);
    return true;
}

namespace {

// A press asks the window under the mouse whether it activates its top-level window and whether
// the press is eaten; true when it is.
bool askMouseActivate(HWND hwnd, HWND top, UINT message) {
    LRESULT r =
        SendMessage(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELPARAM(HTCLIENT, message));
    if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT)
        SetActiveWindow(top);
    return r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT;
}

// What the mouse state is once the mouse has come to a point: the point kept within any confining
// rectangle, the buttons and keys held, and the window holding the capture.
struct MouseNote {
    POINT pt;
    WPARAM keys;
    HWND capture;
};

MouseNote noteMouse(UINT message, POINT screenPt) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.cursorPos = confined(s, screenPt);
    s.cursorKnown = true;
    if (UINT vk = buttonKey(message))
        setKey(s.asyncKeys, vk, isButtonDown(message));
    return MouseNote{s.cursorPos, mouseKeys(s.asyncKeys), s.capture};
}

// The wheel turns the window with the focus (else the active one), wherever the mouse is.
void postWheel(const MouseNote& note, int wheelDelta) {
    HWND focus;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        focus = s.focus ? s.focus : s.active;
    }
    if (focus)
        post(focus, WM_MOUSEWHEEL, MAKEWPARAM(note.keys, wheelDelta), MAKELPARAM(note.pt.x, note.pt.y),
             false);
}

// The window under the mouse and the part of it hit. The window says which part is under the
// mouse; a transparent part (a group box over the controls it frames) hands the mouse to what lies
// beneath it there.
HWND windowUnderMouse(HWND shownIn, POINT screenPt, LRESULT* hit) {
    HWND target = WindowAtPointIn(shownIn, screenPt);
    if (!target)
        target = WindowFromPoint(screenPt);
    while (target) {
        *hit = SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(screenPt.x, screenPt.y));
        if (*hit != HTTRANSPARENT || !(GetWindowLong(target, GWL_STYLE) & WS_CHILD))
            break;
        target = WindowBeneathAt(target, screenPt);
    }
    return target;
}

// A window that asked to hear when the mouse leaves it hears it once the mouse is elsewhere.
void leaveTrackedWindow(HWND target) {
    auto& s = state();
    HWND leave = nullptr;
    {
        std::lock_guard lock(s.mutex);
        if (s.tracking && s.tracking != target) {
            leave = s.tracking;
            s.tracking = nullptr;
        }
    }
    if (leave)
        post(leave, WM_MOUSELEAVE, 0, 0, false);
}

// A press soon after one like it, close by on the same window, is a double click for a class that
// asks for them; the press after a double click starts anew.
UINT clickOrDoubleClick(HWND target, UINT message, POINT screenPt) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    auto& last = s.lastClick;
    uint64_t now = NowMillis();
    bool again = last.hwnd == target && last.message == message && now - last.time <= kDoubleClickTime &&
                 std::abs(last.pt.x - screenPt.x) <= kDoubleClickDistance / 2 &&
                 std::abs(last.pt.y - screenPt.y) <= kDoubleClickDistance / 2;
    if (again && (ClassStyleOf(target) & CS_DBLCLKS)) {
        last = LastClick{};
        return message + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
    }
    last = LastClick{target, message, now, screenPt};
    return message;
}

} // namespace

bool PrepareMouseDispatch(const MSG& msg) {
    if (isButtonDown(msg.message) || msg.message == WM_LBUTTONDBLCLK) {
        HWND top = topLevelOf(msg.hwnd);
        // A child is never the active window, so a click on one always asks: views become the
        // active view of their frame this way.
        if (top && (top != GetActiveWindow() || msg.hwnd != top) &&
            askMouseActivate(msg.hwnd, top, msg.message))
            return false;
    }
    if (GetCapture() || !IsWindow(msg.hwnd))
        return IsWindow(msg.hwnd);
    // Over the frame the message carries the part hit; WM_SETCURSOR names the mouse message in its
    // client form.
    const bool nonClient = msg.message < WM_MOUSEFIRST;
    const UINT hit = nonClient ? static_cast<UINT>(msg.wParam) : HTCLIENT;
    const UINT mouse = nonClient ? msg.message + (WM_MOUSEMOVE - WM_NCMOUSEMOVE) : msg.message;
    if (!SendMessage(msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg.hwnd), MAKELPARAM(hit, mouse)))
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return IsWindow(msg.hwnd);
}

bool InjectEmbeddedPress(HWND host, UINT message, POINT screenPt) {
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        s.cursorPos = confined(s, screenPt);
        s.cursorKnown = true;
    }
    if (!IsWindow(host) || !enabledWithAncestors(host))
        return true;
    HWND top = topLevelOf(host);
    const bool eaten = top && askMouseActivate(host, top, message);
    // A host that closed on the press took its page with it: there is nothing left to press.
    return eaten || !IsWindow(host);
}

void InjectMouse(UINT message, POINT screenPt, int wheelDelta, HWND shownIn) {
    const MouseNote note = noteMouse(message, screenPt);
    if (message == WM_MOUSEWHEEL) {
        postWheel(note, wheelDelta);
        return;
    }
    HWND target = note.capture;
    LRESULT hit = HTCLIENT;
    if (!target) {
        target = windowUnderMouse(shownIn, note.pt, &hit);
        if (target && !enabledWithAncestors(target))
            return;
    }
    leaveTrackedWindow(target);
    if (!target)
        return;
    POINT client = note.pt;
    ScreenToClient(target, &client);
    if (isButtonDown(message))
        message = clickOrDoubleClick(target, message, note.pt);
    if (hit != HTCLIENT) {
        // Outside the client area: the non-client form, with the part hit and the screen point.
        post(target, message - (WM_MOUSEMOVE - WM_NCMOUSEMOVE), static_cast<WPARAM>(hit),
             MAKELPARAM(note.pt.x, note.pt.y), false);
        return;
    }
    post(target, message, note.keys, MAKELPARAM(client.x, client.y), message == WM_MOUSEMOVE);
}

void NoteMouseButtonsHeld(bool left, bool right, bool middle) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    for (auto [vk, held] :
         {std::pair{VK_LBUTTON, left}, std::pair{VK_RBUTTON, right}, std::pair{VK_MBUTTON, middle}})
        if (!held && (s.asyncKeys[vk] & 0x80))
            setKey(s.asyncKeys, vk, false);
}

void SynthesizeMouseMove() {
    POINT pt;
    {
        std::lock_guard lock(state().mutex);
        if (!state().cursorKnown)
            return;
        pt = state().cursorPos;
    }
    InjectMouse(WM_MOUSEMOVE, pt);
}

void NoteKeyHeld(UINT vk, bool down) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    holdKey(s.asyncKeys, vk, down);
}

void InjectKey(UINT vk, bool down) {
    auto& s = state();
    HWND target;
    bool alt;
    {
        std::lock_guard lock(s.mutex);
        holdKey(s.asyncKeys, vk, down);
        alt = (s.asyncKeys[VK_MENU] & 0x80) != 0;
        target = s.focus ? s.focus : s.active;
    }
    if (!target)
        return;
    if (down) {
        UINT modifiers = (alt ? MOD_ALT : 0) | ((s.asyncKeys[VK_CONTROL] & 0x80) ? MOD_CONTROL : 0) |
                         ((s.asyncKeys[VK_SHIFT] & 0x80) ? MOD_SHIFT : 0);
        if (TakeHotKey(vk, modifiers))
            return;
    }
    bool sys = (alt && !(s.asyncKeys[VK_CONTROL] & 0x80)) || vk == VK_F10 || vk == VK_MENU;
    UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM lParam = 1 | (static_cast<LPARAM>(vk & 0xFF) << 16) | (alt ? (1L << 29) : 0) |
                    (down ? 0 : ((1L << 30) | (1L << 31)));
    postTyped(target, message, vk, lParam);
}

void InjectText(std::string_view gbk) {
    HWND target;
    {
        std::lock_guard lock(state().mutex);
        target = state().focus ? state().focus : state().active;
    }
    for (unsigned char c : gbk)
        postTyped(target, WM_CHAR, c, 1);
}

} // namespace platform

HWND SetCapture(HWND hwnd) {
    HWND old;
    {
        std::lock_guard lock(state().mutex);
        if (!IsWindow(hwnd))
            return nullptr;
        old = state().capture;
        state().capture = hwnd;
    }
    if (old && old != hwnd)
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    HWND old;
    {
        std::lock_guard lock(state().mutex);
        old = state().capture;
        state().capture = nullptr;
    }
    if (old) {
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
        SynthesizeMouseMove();
    }
    return TRUE;
}

HWND GetCapture() {
    std::lock_guard lock(state().mutex);
    return ownedByCaller(state().capture) ? state().capture : nullptr;
}

HWND SetFocus(HWND hwnd) {
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    HWND old;
    {
        std::lock_guard lock(state().mutex);
        old = state().focus;
    }
    if (old == hwnd)
        return old;
    if (CallThreadHooks(WH_CBT, HCBT_SETFOCUS, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(old)))
        return nullptr;
    if (hwnd) {
        HWND top = topLevelOf(hwnd);
        if (top && top != GetActiveWindow()) {
            if (ActivationHeldBack(top))
                return nullptr;
            SetActiveWindow(top);
        }
    }
    const HWND before = old;
    {
        std::lock_guard lock(state().mutex);
        old = state().focus;
        state().focus = hwnd;
    }
    // Activating the window's top-level window may have given it the focus already: it neither
    // loses nor gains it again.
    if (hwnd && old == hwnd)
        return before;
    if (old && IsWindow(old))
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd && IsWindow(hwnd))
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() {
    std::lock_guard lock(state().mutex);
    return ownedByCaller(state().focus) ? state().focus : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
    if (hwnd) {
        hwnd = topLevelOf(hwnd);
        if (!hwnd)
            return nullptr;
    }
    HWND old;
    {
        std::lock_guard lock(state().mutex);
        old = state().active;
    }
    if (old == hwnd)
        return old;
    if (CallThreadHooks(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(hwnd), 0))
        return nullptr;
    if (old && IsWindow(old)) {
        HWND outer;
        {
            std::lock_guard lock(state().mutex);
            outer = std::exchange(state().deactivating, old);
        }
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old)), reinterpret_cast<LPARAM>(hwnd));
        std::lock_guard lock(state().mutex);
        state().deactivating = outer;
    }
    HWND lostFocus = nullptr;
    {
        std::lock_guard lock(state().mutex);
        state().active = hwnd;
        HWND focus = state().focus;
        if (focus && focus != hwnd && !IsChild(hwnd, focus)) {
            state().focus = nullptr; // the focus leaves with the window that held it
            lostFocus = focus;
        }
    }
    if (lostFocus && IsWindow(lostFocus))
        SendMessage(lostFocus, WM_KILLFOCUS, 0, 0);
    if (hwnd) {
        BringWindowToTop(hwnd);
        CurrentBackend().WindowActivated(hwnd);
        SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
        SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, IsIconic(hwnd)), reinterpret_cast<LPARAM>(old));
        platform::FlashingWindowActivated(hwnd);
    }
    return old;
}

bool platform::IsBeingDeactivated(HWND hwnd) {
    std::lock_guard lock(state().mutex);
    return hwnd != nullptr && state().deactivating == hwnd;
}

HWND GetActiveWindow() {
    std::lock_guard lock(state().mutex);
    return ownedByCaller(state().active) ? state().active : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd) {
    if (!IsWindow(hwnd) || ActivationHeldBack(topLevelOf(hwnd)))
        return FALSE;
    SetActiveWindow(hwnd);
    return TRUE;
}

HWND GetForegroundWindow() {
    std::lock_guard lock(state().mutex);
    return state().active;
}

SHORT GetKeyState(int vk) {
    BYTE k = threadKeys[vk & 0xFF];
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk) {
    std::lock_guard lock(state().mutex);
    return (state().asyncKeys[vk & 0xFF] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme) {
    if (!tme || tme->cbSize != sizeof(TRACKMOUSEEVENT))
        return FALSE;
    auto& s = state();
    if (tme->dwFlags & TME_CANCEL) {
        std::lock_guard lock(s.mutex);
        if (s.tracking == tme->hwndTrack)
            s.tracking = nullptr;
        return TRUE;
    }
    if (!IsWindow(tme->hwndTrack))
        return FALSE;
    if (!(tme->dwFlags & TME_LEAVE))
        return TRUE;
    POINT pt;
    {
        std::lock_guard lock(s.mutex);
        pt = s.cursorPos;
    }
    // Asked while the mouse is already elsewhere, the leave comes at once.
    if (WindowFromPoint(pt) != tme->hwndTrack) {
        post(tme->hwndTrack, WM_MOUSELEAVE, 0, 0, false);
        return TRUE;
    }
    std::lock_guard lock(s.mutex);
    s.tracking = tme->hwndTrack;
    return TRUE;
}

BOOL GetCursorPos(LPPOINT pt) {
    if (!pt)
        return FALSE;
    std::lock_guard lock(state().mutex);
    *pt = state().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    std::lock_guard lock(state().mutex);
    state().cursorPos = confined(state(), POINT{x, y});
    return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.clipped = rect != nullptr;
    if (rect != nullptr) {
        s.clip = *rect;
        s.cursorPos = confined(s, s.cursorPos);
    }
    return TRUE;
}

BOOL GetClipCursor(LPRECT rect) {
    if (!rect)
        return FALSE;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    *rect = s.clipped ? s.clip : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
}

UINT GetDoubleClickTime() {
    return kDoubleClickTime;
}

HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
    // The standard cursors stay plain ids that the backend knows by number; the program's own are
    // cursor files among its resources.
    if (IS_INTRESOURCE(name) && reinterpret_cast<ULONG_PTR>(name) >= reinterpret_cast<ULONG_PTR>(IDC_ARROW))
        return reinterpret_cast<HCURSOR>(const_cast<char*>(name));
    return platform::LoadSharedCursor(name);
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old;
    {
        std::lock_guard lock(state().mutex);
        old = state().cursor;
        state().cursor = cursor;
    }
    if (old != cursor)
        CurrentBackend().CursorChanged(cursor);
    return old;
}

HCURSOR GetCursor() {
    std::lock_guard lock(state().mutex);
    return state().cursor;
}

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
    if (!IsWindow(hwnd))
        return FALSE;
    std::lock_guard lock(state().mutex);
    state().caret = Caret{hwnd, width, height, {}, 1};
    return TRUE;
}

BOOL DestroyCaret() {
    std::lock_guard lock(state().mutex);
    state().caret = Caret{};
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    std::lock_guard lock(state().mutex);
    auto& c = state().caret;
    if (!c.owner || (hwnd && hwnd != c.owner) || c.hideLevel == 0)
        return FALSE;
    --c.hideLevel;
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    std::lock_guard lock(state().mutex);
    auto& c = state().caret;
    if (!c.owner || (hwnd && hwnd != c.owner))
        return FALSE;
    ++c.hideLevel;
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    std::lock_guard lock(state().mutex);
    if (!state().caret.owner)
        return FALSE;
    state().caret.pos = POINT{x, y};
    return TRUE;
}

BOOL GetCaretPos(LPPOINT pt) {
    std::lock_guard lock(state().mutex);
    if (!pt || !state().caret.owner)
        return FALSE;
    *pt = state().caret.pos;
    return TRUE;
}

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
    if (!proc || (idHook != WH_KEYBOARD && idHook != WH_MOUSE && idHook != WH_CBT))
        return nullptr;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    auto handle = reinterpret_cast<HHOOK>(s.nextHook++);
    s.hooks.push_back(Hook{handle, idHook, proc, threadId ? threadId : CurrentThreadId()});
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return std::erase_if(s.hooks, [&](const Hook& h) { return h.handle == hook; }) ? TRUE : FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    HOOKPROC next = nullptr;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        auto it =
            std::find_if(s.hooks.begin(), s.hooks.end(), [&](const Hook& h) { return h.handle == hook; });
        if (it == s.hooks.end())
            return 0;
        for (auto older = std::make_reverse_iterator(it); older != s.hooks.rend(); ++older)
            if (older->id == it->id && older->threadId == it->threadId) {
                next = older->proc;
                break;
            }
    }
    return next ? next(code, wParam, lParam) : 0;
}
