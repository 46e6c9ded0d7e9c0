#pragma once
// A formula package that a download hands to the page frame: the bytes and the window that asked.
#include "platform/base/win_types.h"

class CWnd;

struct FormulaPackage {
    int reserved = 0;
    const BYTE* bytes = nullptr;
    int count = 0;
    HWND owner = nullptr;
};

// Hands a formula file to the formula library to import (request 0x910, the file's path and the
// mode word); the library's answer.
INT_PTR ImportFormulaFile(CWnd* owner, LPCSTR path, int mode);
