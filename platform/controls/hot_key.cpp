#include "platform/controls/hot_key.h"

#include "platform/controls/control_support.h"
#include "platform/gdi/edges.h"
#include "platform/gdi/sys_colors.h"

#include <string>

namespace {

struct HotKey {
    WORD key = 0;
    WORD modifiers = 0;
    bool focused = false;
    HFONT font = nullptr;
};

bool IsModifierKey(UINT vk) {
    return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU;
}

WORD HeldModifiers() {
    WORD held = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        held |= HOTKEYF_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        held |= HOTKEYF_CONTROL;
    if (GetKeyState(VK_MENU) < 0)
        held |= HOTKEYF_ALT;
    return held;
}

std::string KeyName(WORD vk) {
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return std::string(1, static_cast<char>(vk));
    if (vk >= VK_F1 && vk < VK_F1 + 24)
        return "F" + std::to_string(vk - VK_F1 + 1);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return "Num " + std::to_string(vk - VK_NUMPAD0);
    switch (vk) {
    case VK_SPACE:
        return "Space";
    case VK_TAB:
        return "Tab";
    case VK_RETURN:
        return "Enter";
    case VK_PRIOR:
        return "Page Up";
    case VK_NEXT:
        return "Page Down";
    case VK_END:
        return "End";
    case VK_HOME:
        return "Home";
    case VK_LEFT:
        return "Left";
    case VK_UP:
        return "Up";
    case VK_RIGHT:
        return "Right";
    case VK_DOWN:
        return "Down";
    case VK_INSERT:
        return "Insert";
    default:
        return "#" + std::to_string(vk);
    }
}

void Paint(HWND hwnd, const HotKey& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH background = platform::ControlColors(hwnd, dc, WM_CTLCOLOREDIT);
    FillRect(dc, &client, background);
    DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT);
    RECT text = client;
    InflateRect(&text, -3, -2);
    platform::DrawControlText(dc, hwnd, state.font, std::string(platform::HotKeyText(state.key, state.modifiers)), text,
                              DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    EndPaint(hwnd, &ps);
}

void Change(HWND hwnd, HotKey& state, WORD key, WORD modifiers) {
    state.key = key;
    state.modifiers = modifiers;
    InvalidateRect(hwnd, nullptr, TRUE);
    platform::NotifyParent(hwnd, EN_CHANGE);
}

LRESULT CALLBACK HotKeyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HotKey* state = platform::ControlState<HotKey>(hwnd, message);
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        Paint(hwnd, *state);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        state->focused = message == WM_SETFOCUS;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        const auto vk = static_cast<WORD>(wParam);
        if (IsModifierKey(vk))
            return 0;
        if (HeldModifiers() == 0 && (vk == VK_BACK || vk == VK_DELETE || vk == VK_ESCAPE))
            Change(hwnd, *state, 0, 0);
        else
            Change(hwnd, *state, vk, HeldModifiers());
        return 0;
    }
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return 0;
    case HKM_SETHOTKEY:
        state->key = LOBYTE(LOWORD(wParam));
        state->modifiers = HIBYTE(LOWORD(wParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case HKM_GETHOTKEY:
        return MAKEWORD(state->key, state->modifiers);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

const platform::SystemClass hotKeyClass(platform::ControlClass(HOTKEY_CLASS, HotKeyProc, IDC_IBEAM));

} // namespace

namespace platform {

CString HotKeyText(WORD virtualKey, WORD modifiers) {
    if (virtualKey == 0 && modifiers == 0)
        return "无";
    std::string text;
    if (modifiers & HOTKEYF_CONTROL)
        text += "Ctrl + ";
    if (modifiers & HOTKEYF_SHIFT)
        text += "Shift + ";
    if (modifiers & HOTKEYF_ALT)
        text += "Alt + ";
    if (virtualKey != 0)
        text += KeyName(virtualKey);
    return text.c_str();
}

} // namespace platform

IMPLEMENT_DYNAMIC(CHotKeyCtrl, CWnd)

BOOL CHotKeyCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(HOTKEY_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CHotKeyCtrl::SetHotKey(WORD wVirtualKeyCode, WORD wModifiers) {
    SendMessage(HKM_SETHOTKEY, MAKEWORD(wVirtualKeyCode, wModifiers));
}

void CHotKeyCtrl::GetHotKey(WORD& wVirtualKeyCode, WORD& wModifiers) const {
    const auto value = static_cast<WORD>(SendMessage(HKM_GETHOTKEY));
    wVirtualKeyCode = LOBYTE(value);
    wModifiers = HIBYTE(value);
}
