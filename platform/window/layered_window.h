#pragma once
// Layered windows: how a window with WS_EX_LAYERED is drawn. With LWA_ALPHA in the flags the
// display blends it at `alpha` opacity of 255 over what lies behind it. FALSE for a window without
// that style.
#include "platform/base/win_types.h"

#define LWA_COLORKEY 0x00000001
#define LWA_ALPHA 0x00000002

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags);
