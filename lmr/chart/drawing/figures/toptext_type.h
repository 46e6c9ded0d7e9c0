#pragma once
// One coloured item of a title strip: a caption and, when not 0, a value after it.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct CToptextType {
    // Flags: a rise or fall mark before the value; a highlighted background; both: a blue one.
    static constexpr BYTE kMarked = 0x1;
    static constexpr BYTE kHighlighted = 0x2;

    CString text;
    double value = 0;
    COLORREF color = 0;
    SHORT decimals = 0;
    BYTE flags = 0;
};
