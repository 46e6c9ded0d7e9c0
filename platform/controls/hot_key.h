#pragma once
// The hot-key control ("msctls_hotkey32"): the user presses a key with its modifiers and the box
// shows and keeps the combination (HKM_SETHOTKEY, HKM_GETHOTKEY: the virtual key in the low byte, the
// HOTKEYF_ modifiers in the next); Backspace, Delete and Escape clear it. EN_CHANGE goes to the
// parent. And the class library's CHotKeyCtrl.
#include "platform/base/cstring.h"
#include "platform/window/wnd.h"

#define HOTKEY_CLASS "msctls_hotkey32"
#define HKM_SETHOTKEY (WM_USER + 1)
#define HKM_GETHOTKEY (WM_USER + 2)
#define HOTKEYF_SHIFT 0x01
#define HOTKEYF_CONTROL 0x02
#define HOTKEYF_ALT 0x04
#define HOTKEYF_EXT 0x08

namespace platform {
// "Ctrl + Shift + F11" for the virtual key and HOTKEYF_ modifiers; "无" for none.
CString HotKeyText(WORD virtualKey, WORD modifiers);
} // namespace platform

class CHotKeyCtrl : public CWnd {
    DECLARE_DYNAMIC(CHotKeyCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetHotKey(WORD wVirtualKeyCode, WORD wModifiers);
    void GetHotKey(WORD& wVirtualKeyCode, WORD& wModifiers) const;
};
