#pragma once
// The colours and brushes the in-house controls read at every paint. The main program hands its
// table to each library it loads, so both sides share the field order: two brushes made from the
// button highlight and shadow colours, ten system colours, the dialog face and text colours with
// the dialog background brush, and eight entries of background, text, a value and a brush. The
// brushes are plain handles owned by the table. Handles are native, so the table is larger than
// its 32-bit form of 224 bytes.
#include "platform/base/win_types.h"

struct ControlColorEntry {
    COLORREF crBack;
    COLORREF crText;
    DWORD dwValue;
    HBRUSH hBrush; // made from crBack
};

struct ControlColorTable {
    static constexpr int kSystemColorCount = 10;
    static constexpr int kEntryCount = 8;

    // The defaults of ResetToSystemColours.
    ControlColorTable();
    ~ControlColorTable();
    ControlColorTable(const ControlColorTable&) = delete;
    ControlColorTable& operator=(const ControlColorTable&) = delete;

    // System colours, dialog face and text from the button colours, entry 0 on the button face,
    // the others on white, every text in the button text colour; every brush made anew.
    void ResetToSystemColours();
    // Only the ten system colours and the highlight and shadow brushes, read from the system anew.
    void RefreshSystemColours();
    // Makes the dialog background brush and the entry brushes anew from the colours held.
    void RebuildBrushes();
    // Takes the dialog colours and the entries' colours and values of another table (its brushes
    // stay its own) and rebuilds this table's brushes from them.
    void CopyColoursFrom(const ControlColorTable& source);

    HBRUSH hHighlightBrush;
    HBRUSH hShadowBrush;
    // Button face, button shadow, button highlight, button text, window frame, 3-D dark shadow,
    // 3-D light, grey text, highlight, highlight text.
    COLORREF crSystem[kSystemColorCount];
    COLORREF crDialogFace;
    COLORREF crDialogText;
    HBRUSH hDialogBrush;
    ControlColorEntry entries[kEntryCount];
};

// Deletes the brush's object when there is one and makes it a solid brush of the colour.
void RemakeSolidBrush(HBRUSH& brush, COLORREF color);
