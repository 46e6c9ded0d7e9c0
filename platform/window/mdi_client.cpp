// The MDI client's window procedure. The client keeps its children in creation order (their ids
// run from the first child id up without gaps, renumbered when one goes), which child is active and
// whether it is maximised, and the frame and window menus it lists the children in.
#include "platform/window/mdi_client.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/window/input_api.h"
#include "platform/window/menu_api.h"
#include "platform/window/message_api.h"
#include "platform/window/non_client.h"
#include "platform/window/system_classes.h"
#include "platform/window/window_api.h"

namespace {

// The window list shows this many children.
constexpr int kListedChildren = 9;

struct MdiClientState {
    std::vector<HWND> children;
    HWND active = nullptr;
    bool maximized = false;
    HMENU windowMenu = nullptr;
    UINT idFirstChild = 0;
    // Where each maximised child returns to.
    std::map<HWND, RECT> normalRects;
};

std::map<HWND, MdiClientState>& mdiClients() {
    static thread_local std::map<HWND, MdiClientState> clients;
    return clients;
}

MdiClientState* stateOf(HWND client) {
    auto it = mdiClients().find(client);
    if (it == mdiClients().end())
        return nullptr;
    // Children destroyed behind the client's back are forgotten.
    auto& kids = it->second.children;
    kids.erase(std::remove_if(kids.begin(), kids.end(), [](HWND h) { return !::IsWindow(h); }), kids.end());
    if (it->second.active && !::IsWindow(it->second.active)) {
        it->second.active = nullptr;
        it->second.maximized = false;
    }
    return &it->second;
}

bool isChildOf(const MdiClientState& state, HWND child) {
    return std::find(state.children.begin(), state.children.end(), child) != state.children.end();
}

void renumberChildren(MdiClientState& state) {
    for (size_t i = 0; i < state.children.size(); ++i)
        ::SetWindowLongPtr(state.children[i], GWLP_ID, static_cast<LONG_PTR>(state.idFirstChild + i));
}

// Removes the listed children (and the separator before them) from the window menu, then lists the
// children again, the active one checked.
void refreshWindowList(MdiClientState& state) {
    HMENU menu = state.windowMenu;
    if (!menu || !::IsMenu(menu))
        return;
    for (int i = ::GetMenuItemCount(menu) - 1; i >= 0; --i) {
        UINT id = ::GetMenuItemID(menu, i);
        if (id >= state.idFirstChild && id < state.idFirstChild + 0x100)
            ::RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
    }
    int last = ::GetMenuItemCount(menu) - 1;
    if (last >= 0 && ::GetMenuItemID(menu, last) == 0 &&
        (::GetMenuState(menu, last, MF_BYPOSITION) & MF_SEPARATOR))
        ::RemoveMenu(menu, static_cast<UINT>(last), MF_BYPOSITION);
    if (state.children.empty())
        return;
    ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    int count = std::min<int>(kListedChildren, static_cast<int>(state.children.size()));
    for (int i = 0; i < count; ++i) {
        HWND child = state.children[static_cast<size_t>(i)];
        char title[256] = "";
        ::GetWindowText(child, title, sizeof title);
        CString text;
        text.Format("&%d %s", i + 1, title);
        ::AppendMenu(menu, MF_STRING | (child == state.active ? MF_CHECKED : MF_UNCHECKED),
                     state.idFirstChild + static_cast<UINT>(i), text);
    }
}

RECT clientArea(HWND client) {
    RECT rect{};
    ::GetClientRect(client, &rect);
    return rect;
}

void maximizeChild(HWND client, MdiClientState& state, HWND child) {
    if (!(::GetWindowLong(child, GWL_STYLE) & WS_MAXIMIZE)) {
        RECT normal{};
        ::GetWindowRect(child, &normal);
        POINT corners[2] = {{normal.left, normal.top}, {normal.right, normal.bottom}};
        ::ScreenToClient(client, &corners[0]);
        ::ScreenToClient(client, &corners[1]);
        state.normalRects[child] = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
        ::SetWindowLong(child, GWL_STYLE, ::GetWindowLong(child, GWL_STYLE) | WS_MAXIMIZE);
    }
    RECT area = clientArea(client);
    ::SetWindowPos(child, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void restoreChild(MdiClientState& state, HWND child) {
    if (!(::GetWindowLong(child, GWL_STYLE) & WS_MAXIMIZE))
        return;
    ::SetWindowLong(child, GWL_STYLE, ::GetWindowLong(child, GWL_STYLE) & ~WS_MAXIMIZE);
    auto it = state.normalRects.find(child);
    if (it != state.normalRects.end()) {
        const RECT& r = it->second;
        ::SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        state.normalRects.erase(it);
    }
}

// The loser hears of it first, then the gainer; a maximised loser hands its state to the gainer.
void activateChild(HWND client, MdiClientState& state, HWND child) {
    HWND old = state.active;
    if (old == child)
        return;
    if (child && state.maximized) {
        maximizeChild(client, state, child);
        if (old)
            restoreChild(state, old);
    }
    state.active = child;
    if (!child)
        state.maximized = false;
    if (old)
        ::SendMessage(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
    if (child) {
        ::SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
        ::SendMessage(child, WM_CHILDACTIVATE, 0, 0);
        if (::IsWindow(child) && state.active == child && ::IsWindowVisible(child))
            ::SetFocus(child);
    }
    refreshWindowList(state);
}

// The child after (or before) `from` in creation order, wrapping round; null with fewer than two.
HWND neighbourOf(const MdiClientState& state, HWND from, bool previous) {
    auto it = std::find(state.children.begin(), state.children.end(), from);
    if (it == state.children.end() || state.children.size() < 2)
        return nullptr;
    size_t n = state.children.size();
    size_t i = static_cast<size_t>(it - state.children.begin());
    return state.children[previous ? (i + n - 1) % n : (i + 1) % n];
}

HWND createChild(HWND client, MdiClientState& state, const MDICREATESTRUCT& mcs) {
    DWORD style = mcs.style | WS_CHILD | WS_CLIPSIBLINGS;
    bool maximize = state.maximized || (style & WS_MAXIMIZE);
    style &= ~(WS_MAXIMIZE | WS_VISIBLE);
    RECT area = clientArea(client);
    int slot = static_cast<int>(state.children.size() % 8);
    int x = mcs.x == CW_USEDEFAULT ? slot * 24 : mcs.x;
    int y = mcs.y == CW_USEDEFAULT ? slot * 24 : mcs.y;
    int cx = mcs.cx == CW_USEDEFAULT || mcs.cx <= 0 ? (area.right - area.left) * 3 / 4 : mcs.cx;
    int cy = mcs.cy == CW_USEDEFAULT || mcs.cy <= 0 ? (area.bottom - area.top) * 3 / 4 : mcs.cy;
    UINT id = state.idFirstChild + static_cast<UINT>(state.children.size());
    HWND child = ::CreateWindowEx(WS_EX_MDICHILD, mcs.szClass, mcs.szTitle, style, x, y, cx, cy, client,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), mcs.hOwner,
                                  reinterpret_cast<LPVOID>(mcs.lParam));
    // The client may have gone while the child was made.
    MdiClientState* live = stateOf(client);
    if (!child || !live)
        return child;
    live->children.push_back(child);
    if (maximize) {
        live->maximized = true;
        maximizeChild(client, *live, child);
    }
    if (mcs.style & WS_VISIBLE) {
        ::ShowWindow(child, SW_SHOW);
        activateChild(client, *live, child);
    } else {
        refreshWindowList(*live);
    }
    return child;
}

void destroyChild(HWND client, MdiClientState& state, HWND child) {
    if (!isChildOf(state, child))
        return;
    if (state.active == child) {
        HWND next = neighbourOf(state, child, true);
        bool wasMaximized = state.maximized;
        if (next) {
            activateChild(client, state, next);
        } else {
            state.active = nullptr;
            state.maximized = false;
            ::SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        }
        state.maximized = next && wasMaximized;
    }
    state.normalRects.erase(child);
    state.children.erase(std::find(state.children.begin(), state.children.end(), child));
    ::DestroyWindow(child);
    MdiClientState* live = stateOf(client);
    if (!live)
        return;
    renumberChildren(*live);
    refreshWindowList(*live);
}

// The client's answers to its messages, once its state exists (from WM_CREATE to WM_NCDESTROY). A
// message's wParam names the child it is about, where it names one.
using ClientHandler = LRESULT (*)(HWND client, MdiClientState& state, WPARAM wParam, LPARAM lParam);

HWND childNamedBy(WPARAM wParam) {
    return reinterpret_cast<HWND>(wParam);
}

HMENU menuOf(HWND frame) {
    return frame ? ::GetMenu(frame) : nullptr;
}

LRESULT onCreateChild(HWND client, MdiClientState& state, WPARAM, LPARAM lParam) {
    if (!lParam)
        return 0;
    return reinterpret_cast<LRESULT>(
        createChild(client, state, *reinterpret_cast<const MDICREATESTRUCT*>(lParam)));
}

LRESULT onDestroyChild(HWND client, MdiClientState& state, WPARAM wParam, LPARAM) {
    destroyChild(client, state, childNamedBy(wParam));
    return 0;
}

LRESULT onActivateChild(HWND client, MdiClientState& state, WPARAM wParam, LPARAM) {
    HWND child = childNamedBy(wParam);
    if (isChildOf(state, child))
        activateChild(client, state, child);
    return 0;
}

// The active child takes the focus the client is given (and passes it on to its view).
LRESULT onSetFocus(HWND, MdiClientState& state, WPARAM, LPARAM) {
    if (state.active && ::IsWindowVisible(state.active))
        ::SetFocus(state.active);
    return 0;
}

LRESULT onGetActive(HWND, MdiClientState& state, WPARAM, LPARAM lParam) {
    if (lParam)
        *reinterpret_cast<BOOL*>(lParam) = state.maximized ? TRUE : FALSE;
    return reinterpret_cast<LRESULT>(state.active);
}

// From the child named (else the active one) to the next, or with lParam set to the previous.
LRESULT onNextChild(HWND client, MdiClientState& state, WPARAM wParam, LPARAM lParam) {
    HWND named = childNamedBy(wParam);
    if (HWND next = neighbourOf(state, named ? named : state.active, lParam != 0))
        activateChild(client, state, next);
    return 0;
}

// Maximising or restoring the active child makes the client's state maximised or not.
template <bool Maximize> LRESULT onZoomChild(HWND client, MdiClientState& state, WPARAM wParam, LPARAM) {
    HWND child = childNamedBy(wParam);
    if (!isChildOf(state, child))
        return 0;
    if constexpr (Maximize)
        maximizeChild(client, state, child);
    else
        restoreChild(state, child);
    if (child == state.active)
        state.maximized = Maximize;
    return 0;
}

// Gives the frame its new menu and the children's list its new window menu; answers the frame's old menu.
LRESULT onSetMenu(HWND client, MdiClientState& state, WPARAM wParam, LPARAM lParam) {
    HWND frame = ::GetParent(client);
    HMENU old = menuOf(frame);
    auto frameMenu = reinterpret_cast<HMENU>(wParam);
    auto windowMenu = reinterpret_cast<HMENU>(lParam);
    if (windowMenu && windowMenu != state.windowMenu) {
        // The old window menu no longer lists the children.
        std::vector<HWND> listed;
        listed.swap(state.children);
        refreshWindowList(state);
        state.children.swap(listed);
        state.windowMenu = windowMenu;
    }
    if (frame && frameMenu && frameMenu != old)
        ::SetMenu(frame, frameMenu);
    refreshWindowList(state);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT onRefreshMenu(HWND client, MdiClientState& state, WPARAM, LPARAM) {
    refreshWindowList(state);
    return reinterpret_cast<LRESULT>(menuOf(::GetParent(client)));
}

// A maximised active child keeps filling the client.
LRESULT onSize(HWND client, MdiClientState& state, WPARAM, LPARAM) {
    if (state.maximized && state.active)
        maximizeChild(client, state, state.active);
    return 0;
}

const std::unordered_map<UINT, ClientHandler>& clientHandlers() {
    static const std::unordered_map<UINT, ClientHandler> handlers{
        {WM_MDICREATE, onCreateChild},
        {WM_MDIDESTROY, onDestroyChild},
        {WM_MDIACTIVATE, onActivateChild},
        {WM_SETFOCUS, onSetFocus},
        {WM_MDIGETACTIVE, onGetActive},
        {WM_MDINEXT, onNextChild},
        {WM_MDIMAXIMIZE, onZoomChild<true>},
        {WM_MDIRESTORE, onZoomChild<false>},
        {WM_MDISETMENU, onSetMenu},
        {WM_MDIREFRESHMENU, onRefreshMenu},
        {WM_SIZE, onSize},
    };
    return handlers;
}

// The client's state begins with the window menu and first child id its creation record gives.
LRESULT startClient(HWND client, const CREATESTRUCT& cs) {
    MdiClientState& state = mdiClients()[client];
    if (auto* ccs = static_cast<CLIENTCREATESTRUCT*>(cs.lpCreateParams)) {
        state.windowMenu = ccs->hWindowMenu;
        state.idFirstChild = ccs->idFirstChild;
    }
    return 0;
}

LRESULT endClient(HWND client, WPARAM wParam, LPARAM lParam) {
    mdiClients().erase(client);
    return ::DefWindowProc(client, WM_NCDESTROY, wParam, lParam);
}

LRESULT CALLBACK mdiClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE)
        return startClient(hwnd, *reinterpret_cast<const CREATESTRUCT*>(lParam));
    if (message == WM_NCDESTROY)
        return endClient(hwnd, wParam, lParam);
    // Every message forgets children destroyed behind the client's back, answered or not.
    MdiClientState* state = stateOf(hwnd);
    const auto& handlers = clientHandlers();
    auto handler = handlers.find(message);
    if (!state || handler == handlers.end())
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    return handler->second(hwnd, *state, wParam, lParam);
}

WNDCLASSEX mdiClientClass() {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = mdiClientProc;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(12 + 1)); // COLOR_APPWORKSPACE
    wc.lpszClassName = "MDICLIENT";
    return wc;
}

const platform::SystemClass mdiClientSystemClass(mdiClientClass());

} // namespace

BOOL TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg) {
    if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN))
        return FALSE;
    if (!(::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000))
        return FALSE;
    MdiClientState* state = stateOf(hWndClient);
    if (!state || !state->active)
        return FALSE;
    switch (lpMsg->wParam) {
    case VK_F4:
        ::SendMessage(state->active, WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
    case VK_F6:
    case VK_TAB:
        ::SendMessage(hWndClient, WM_MDINEXT, reinterpret_cast<WPARAM>(state->active),
                      (::GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0);
        return TRUE;
    default:
        return FALSE;
    }
}
