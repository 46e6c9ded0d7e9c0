#pragma once
// What every grid of the program shares, made by the first grid constructed: the default grid
// font, a copy of the system's message font.
#include "platform/base/cstring.h"
#include "platform/gdi/gdi_classes.h"

// A font of the settings object by id, or null when it has none; the settings object keeps it.
CFont* GridSettingsFont(short id);

class GridShared {
public:
    static GridShared& Get();
    CFont* DefaultFont() { return &defaultFont; }
    // The 32 x 32 picture of the report's arrow column (resource 28597); null while there is none,
    // and looked for again on the next call.
    HBITMAP ArrowBitmap();
    static constexpr int kArrowBitmapSize = 32;

private:
    GridShared();
    CFont defaultFont;
    HBITMAP arrowBitmap = nullptr;
};
