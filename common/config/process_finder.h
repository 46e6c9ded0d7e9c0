#pragma once
// Finds a running program by its file name and that program's main window.
#include "platform/base/win_types.h"

class CProcessFinder {
public:
    // The id of a running process whose program file has the name (letter case aside), 0 when
    // none does. nFlag is 0.
    DWORD FindProcessByFile(LPCSTR lpszFileName, int nFlag);
    // The first visible top-level window without an owner that belongs to the process, or null.
    // Only windows this process can reach are seen: windows of other processes need the
    // cross-process window broker.
    HWND FindProcessMainWindow(DWORD dwProcessId, int nReserved, void* pReserved);
};
