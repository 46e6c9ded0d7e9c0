#pragma once
// Icons in the notification area of the task bar. The records are kept here, keyed by window and
// id; the backend shows them where the display has a tray. A click on an icon arrives at its
// window as the record's callback message, wParam the icon's id and lParam the mouse message.
#include "platform/base/win_types.h"

#define NIM_ADD 0x00000000
#define NIM_MODIFY 0x00000001
#define NIM_DELETE 0x00000002

#define NIF_MESSAGE 0x00000001
#define NIF_ICON 0x00000002
#define NIF_TIP 0x00000004
#define NIF_STATE 0x00000008
#define NIF_INFO 0x00000010

// The whole record, with the balloon fields the system's newer versions added.
struct NOTIFYICONDATAA {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    CHAR szTip[128];
    DWORD dwState;
    DWORD dwStateMask;
    CHAR szInfo[256];
    UINT uTimeout;
    CHAR szInfoTitle[64];
    DWORD dwInfoFlags;
    BYTE guidItem[16];
    HICON hBalloonIcon;
};
typedef NOTIFYICONDATAA NOTIFYICONDATA;
typedef NOTIFYICONDATAA* PNOTIFYICONDATAA;
typedef NOTIFYICONDATAA* PNOTIFYICONDATA;

// NIM_ADD fails for a window that does not exist or an icon already added, NIM_MODIFY and
// NIM_DELETE for an icon that is not there. Only the fields uFlags names are taken; the tip is
// read up to its terminating zero, at most 127 bytes.
BOOL Shell_NotifyIcon(DWORD dwMessage, PNOTIFYICONDATAA lpData);
#define Shell_NotifyIconA Shell_NotifyIcon

namespace platform {
// Whether the window's icon of that id shows in the desktop's tray; false for an icon not added or
// a desktop without a tray.
bool NotifyIconInTray(HWND window, UINT id);
} // namespace platform
