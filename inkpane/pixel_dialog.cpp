/*
 * Turns a pixel rectangle, whose right and bottom hold width and height, into a dialog item in
 * dialog units and makes the control visible.
 */
#include "inkpane/pixel_dialog.h"

namespace inkpane {

platform::DialogItem PixelElement(UINT id, const char* cls, const char* text, DWORD style, RECT lage) {
    return {static_cast<int>(id),
            cls,
            text,
            static_cast<DWORD>(style | WS_VISIBLE),
            PixelDx(static_cast<int>(lage.left)),
            PixelDy(static_cast<int>(lage.top)),
            PixelDx(static_cast<int>(lage.right)),
            PixelDy(static_cast<int>(lage.bottom))};
}

} // namespace inkpane
