#pragma once
// The MDI client window ("MDICLIENT"): the area of an MDI frame that holds the child frames. Every
// operation on the children is a message to the client (WM_MDICREATE, WM_MDIDESTROY, WM_MDIACTIVATE,
// WM_MDINEXT, WM_MDIMAXIMIZE, WM_MDIRESTORE, WM_MDIGETACTIVE, WM_MDISETMENU, WM_MDIREFRESHMENU), so a
// program that subclasses the client sees each of them.
#include "platform/window/win_messages.h"

#define WM_CHILDACTIVATE 0x0022
#define WM_MDICREATE 0x0220
#define WM_MDIDESTROY 0x0221
#define WM_MDIRESTORE 0x0223
#define WM_MDIMAXIMIZE 0x0225
#define WM_MDIGETACTIVE 0x0229
#define WM_MDISETMENU 0x0230

// The client's creation parameters: the window menu that lists the children, and the first child id.
struct CLIENTCREATESTRUCT {
    HMENU hWindowMenu;
    UINT idFirstChild;
};

struct MDICREATESTRUCT {
    LPCSTR szClass;
    LPCSTR szTitle;
    HINSTANCE hOwner;
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;
    LPARAM lParam;
};
typedef MDICREATESTRUCT* LPMDICREATESTRUCT;

// Ctrl+F4 closes the active child, Ctrl+F6 and Ctrl+Tab go to the next one (with Shift the previous).
// TRUE when the key was one of these.
BOOL TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg);
