#pragma once
// The letters that, with Ctrl held, are the main frame's own shortcuts: windows that take typing
// (the chat's edit fields, a browser's page) keep them for the frame.
#include "platform/base/win_types.h"

inline bool IsFrameCtrlLetter(WPARAM key) {
    switch (key) {
    case 'F':
    case 'S':
    case 'Z':
    case 'R':
    case 'M':
    case 'G':
    case 'P':
    case 'Y':
        return true;
    default:
        return false;
    }
}
