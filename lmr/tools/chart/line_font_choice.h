#pragma once
// The font dialog of the line pages: screen fonts with effects, opened on the line's font, and what
// the user chose in it.
#include "platform/base/cstring.h"
#include "platform/gdi/gdi_classes.h"

#include <optional>

class CWnd;

struct ChosenLineFont {
    CString face;
    // The chosen height as a positive pixel count.
    int size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    COLORREF colour = 0;
};

// Bold is a weight of exactly 700. Nothing when the user cancels.
std::optional<ChosenLineFont> ChooseLineFont(CWnd* owner, const CFont* current, COLORREF colour);
