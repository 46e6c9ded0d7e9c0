#pragma once
// What the attributes of a formula output read as when an output line is built from them: the mark
// of an attribute that was left unset, and the random colour a line takes past the palette's end.
#include "platform/base/win_types.h"
#include "platform/gdi/gdi_defs.h"

#include <cstdlib>

inline bool IsUnsetAttribute(double value) {
    return static_cast<LONG>(value) == -1;
}

// Red from the first draw, green from the second, blue from the third.
inline COLORREF RandomLineColour() {
    const int red = std::rand() & 0xFF;
    const int green = std::rand() & 0xFF;
    const int blue = std::rand() & 0xFF;
    return RGB(red, green, blue);
}
