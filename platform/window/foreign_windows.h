#pragma once
// Windows of our other processes, reached through the window broker. Each call does for a window
// of another process what the call of the same name does for one of ours; pid is the owning
// process that ForeignWindowProcess found.
#include "platform/window/window_api.h"

namespace platform {

// The process owning hwnd when hwnd is no window of this process but a handle given out by another
// live process of ours; otherwise 0.
DWORD ForeignWindowProcess(HWND hwnd);

BOOL ForeignIsWindow(DWORD pid, HWND hwnd);
BOOL ForeignIsWindowVisible(DWORD pid, HWND hwnd);
DWORD ForeignWindowThreadProcessId(DWORD pid, HWND hwnd, LPDWORD processId);
HWND ForeignGetParent(DWORD pid, HWND hwnd);
BOOL ForeignGetWindowRect(DWORD pid, HWND hwnd, LPRECT rect);
BOOL ForeignGetClientRect(DWORD pid, HWND hwnd, LPRECT rect);
// Moves pt by the foreign window's client origin, towards the screen (toScreen) or from it.
BOOL ForeignMapClientPoint(DWORD pid, HWND hwnd, LPPOINT pt, bool toScreen);
BOOL ForeignSetWindowPos(DWORD pid, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL ForeignShowWindow(DWORD pid, HWND hwnd, int cmdShow);
// Messages whose parameters are numbers pass as they are, as far as the receiver takes them: it
// gives its window 0 for a parameter wider than 32 bits, which can only be an address here.
// WM_COPYDATA takes a copy of its block (at most 1 MiB) that stays valid while the receiver handles
// it. Other messages that carry pointers are refused (false, result 0).
bool SendToForeignWindow(DWORD pid, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT timeoutMs,
                         LRESULT* result);
BOOL PostToForeignWindow(DWORD pid, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The next top-level window of another process after childAfter (null, or one of ours: from the
// start) whose class and title match the ones given (null matches any).
HWND FindForeignTopLevel(HWND childAfter, LPCSTR className, LPCSTR windowName);

// The process whose SendMessage the calling thread is serving; this process's id for a message
// sent from within it.
DWORD SenderProcessId();

// Messages below WM_USER whose parameters point into the sender's memory, or at code; they never
// cross to another process.
bool MessageCarriesPointer(UINT message);

} // namespace platform
