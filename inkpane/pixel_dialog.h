#pragma once
// Dialogs laid out in pixels of their Arial 9 font: the template counts in dialog units, which that
// font makes 7/4 pixels wide and 15/8 pixels high.
#include "platform/window/dialog_template.h"

namespace inkpane {

constexpr short PixelDx(int pixels) {
    return static_cast<short>((pixels * 4 + 3) / 7);
}
constexpr short PixelDy(int pixels) {
    return static_cast<short>((pixels * 8 + 7) / 15);
}

// A visible control at left, top, width and height in pixels.
platform::DialogItem PixelElement(UINT id, const char* cls, const char* text, DWORD style, RECT lage);

} // namespace inkpane
