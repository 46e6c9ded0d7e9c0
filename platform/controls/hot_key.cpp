/*
 * Implements the hot-key box as a window class, with CHotKeyCtrl as a thin wrapper that talks to
 * it by messages. Key presses and HKM_SETHOTKEY both end in the same two fields, which Paint turns
 * into text through HotKeyText and HKM_GETHOTKEY packs into one word. Presses go through Change,
 * which also sends EN_CHANGE; setting the combination by message only repaints.
 */
#include "platform/controls/hot_key.h"

#include "platform/controls/control_base.h"
#include "platform/controls/control_support.h"
#include "platform/gdi/edges.h"
#include "platform/gdi/sys_colors.h"

#include <string>

namespace {

// The state of a hot-key box. Its font and focus are the base's.
struct HotKey : platform::TableControl<HotKey> {
    explicit HotKey(HWND window) : TableControl(window, kPaintsWhole | kFocusRedraw) {}
    static const Table& Messages();

    // The messages, one handler each.
    void Paint(HDC dc, const RECT& dirty) override;
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyIgnored(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetHotKey(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetHotKey(WPARAM wParam, LPARAM lParam);

    // Zero in both fields means no combination.
    WORD key = 0;
    WORD modifiers = 0;
};

// WM_KEYDOWN carries these general codes for the left and right keys alike, so the sided codes
// need no test here.
bool IsModifierKey(UINT vk) {
    return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU;
}

// GetKeyState is negative while a key is down. It reflects the keyboard as of the message being
// handled, so the modifiers match the key press even when the queue lags behind.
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

// Letters and digits have virtual key codes equal to their ASCII characters, hence the plain cast.
// A key with no name here is shown by number: VK_BACK, which is 8, reads "#8".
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

// The fields are stored before the parent is told, so a handler of EN_CHANGE that sends
// HKM_GETHOTKEY gets the new combination. There is no comparison with the old one: pressing the
// same key again, or clearing an empty box, notifies too.
void Change(HWND hwnd, HotKey& state, WORD key, WORD modifiers) {
    state.key = key;
    state.modifiers = modifiers;
    InvalidateRect(hwnd, nullptr, TRUE);
    platform::NotifyParent(hwnd, EN_CHANGE);
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const HotKey::Table& HotKey::Messages() {
    // One table serves all boxes. With Alt held, keys arrive as WM_SYSKEYDOWN, so both key-down
    // messages need the same handler for Alt combinations to be kept.
    static const Table table{
        {WM_GETDLGCODE, &HotKey::OnGetDlgCode}, {WM_LBUTTONDOWN, &HotKey::OnLButtonDown},
        {WM_KEYDOWN, &HotKey::OnKeyDown},       {WM_SYSKEYDOWN, &HotKey::OnKeyDown},
        {WM_CHAR, &HotKey::OnKeyIgnored},       {WM_SYSCHAR, &HotKey::OnKeyIgnored},
        {WM_KEYUP, &HotKey::OnKeyIgnored},      {WM_SYSKEYUP, &HotKey::OnKeyIgnored},
        {HKM_SETHOTKEY, &HotKey::OnSetHotKey},  {HKM_GETHOTKEY, &HotKey::OnGetHotKey},
    };
    return table;
}

void HotKey::Paint(HDC dc, const RECT&) {
    RECT client;
    GetClientRect(hwnd, &client);
    // The parent is asked for the colours as it would be for an edit control, so it can choose the
    // brush that fills the box.
    HBRUSH background = platform::ControlColors(hwnd, dc, WM_CTLCOLOREDIT);
    FillRect(dc, &client, background);
    DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT);
    RECT text = client;
    InflateRect(&text, -3, -2);
    platform::DrawControlText(dc, hwnd, font, std::string(platform::HotKeyText(key, modifiers)), text,
                              DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

// In a dialog this brings Tab, Enter, Escape and the arrows to the box as keys to record, instead
// of letting them move the focus or close the dialog.
LRESULT HotKey::OnGetDlgCode(WPARAM, LPARAM) {
    return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
}

LRESULT HotKey::OnLButtonDown(WPARAM, LPARAM) {
    SetFocus(hwnd);
    return 0;
}

// A key pressed with the modifiers held is the new combination; Backspace, Delete or Escape alone
// clears it, and a modifier alone is not a key yet.
LRESULT HotKey::OnKeyDown(WPARAM wParam, LPARAM) {
    const auto vk = static_cast<WORD>(wParam);
    if (IsModifierKey(vk))
        return 0;
    // The modifiers decide between clearing and keeping: Delete alone empties the box, but Ctrl
    // with Delete is stored as VK_DELETE with HOTKEYF_CONTROL.
    if (HeldModifiers() == 0 && (vk == VK_BACK || vk == VK_DELETE || vk == VK_ESCAPE))
        Change(hwnd, *this, 0, 0);
    else
        Change(hwnd, *this, vk, HeldModifiers());
    return 0;
}

// Characters and key releases end here, not in the default answers: Alt and the keys pressed with it
// choose a combination instead of opening the menu bar.
LRESULT HotKey::OnKeyIgnored(WPARAM, LPARAM) {
    return 0;
}

// Ctrl + F11 arrives as 0x027A: the low byte 0x7A is VK_F11 and the high byte 0x02 is
// HOTKEYF_CONTROL. No EN_CHANGE is sent, so a parent may set the box from its own handler without
// starting a loop.
LRESULT HotKey::OnSetHotKey(WPARAM wParam, LPARAM) {
    key = LOBYTE(LOWORD(wParam));
    modifiers = HIBYTE(LOWORD(wParam));
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT HotKey::OnGetHotKey(WPARAM, LPARAM) {
    return MAKEWORD(key, modifiers);
}

const platform::SystemClass hotKeyClass(platform::ControlClass(HOTKEY_CLASS, platform::ControlProc<HotKey>,
                                                               IDC_IBEAM));

} // namespace

namespace platform {

// The order of the tests fixes the order of the names, whatever order the keys were pressed in.
// Modifiers without a key leave the joining sign at the end, as in "Shift + ", and HOTKEYF_EXT
// adds no text.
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

// MAKEWORD keeps the low byte of each argument; higher bits do not reach the control.
void CHotKeyCtrl::SetHotKey(WORD wVirtualKeyCode, WORD wModifiers) {
    SendMessage(HKM_SETHOTKEY, MAKEWORD(wVirtualKeyCode, wModifiers));
}

void CHotKeyCtrl::GetHotKey(WORD& wVirtualKeyCode, WORD& wModifiers) const {
    const auto value = static_cast<WORD>(SendMessage(HKM_GETHOTKEY));
    wVirtualKeyCode = LOBYTE(value);
    wModifiers = HIBYTE(value);
}
