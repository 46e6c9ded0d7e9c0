#pragma once
// What every grid of the program shares, made by the first grid constructed: the default grid
// font, a copy of the system's message font.
#include "platform/gdi/gdi_classes.h"

// A font of the settings object by id, or null when it has none; the settings object keeps it.
CFont* GridSettingsFont(short id);

class GridShared {
public:
    static GridShared& Get();
    CFont* DefaultFont() { return &defaultFont; }

private:
    GridShared();
    CFont defaultFont;
};
