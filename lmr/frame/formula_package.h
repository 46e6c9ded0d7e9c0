#pragma once
// A formula package that a download hands to the page frame: the bytes and the window that asked.
#include "platform/base/win_types.h"

struct FormulaPackage {
    int reserved = 0;
    const BYTE* bytes = nullptr;
    int count = 0;
    HWND owner = nullptr;
};
