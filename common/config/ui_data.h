#pragma once
// The user-interface data of the process: the control colour table the in-house controls and the
// loaded libraries draw with (it comes first, so the object itself is the table handed to them),
// the brushes and fonts made from the system's colours and menu font, and the screen's depth.
// Created before the program's windows, destroyed at exit.
#include "common/config/control_color_table.h"
#include "platform/gdi/gdi_classes.h"

struct UIData : ControlColorTable {
    UIData();
    ~UIData();

    // Reads the system colours again and makes every brush and the table's defaults anew.
    void UpdateSysColours();
    // Horizontal: the regular, underlined and bold fonts from the description; otherwise the
    // vertical font. Then the text heights. 0 when a font cannot be made.
    int SetMenuFont(const LOGFONT* pFont, BOOL bHorizontal);
    void UpdateTextMetrics();
    // Mode 1 remembers the host's table; any other mode copies its colours into this table.
    void SetControlColours(int nMode, ControlColorTable* pSource);
    // Deletes the entry brush's old object and makes it a solid brush of the colour.
    static void SetControlColour(HBRUSH& hBrush, COLORREF colour);

    CBrush buttonFaceBrush;
    CBrush highlightBrush;
    CBrush lightBrush;
    CBrush darkShadowBrush;
    HGDIOBJ hPictures[4] = {};
    CFont regularFont;
    CFont boldFont;
    CFont underlineFont;
    CFont verticalFont;
    CFont verticalCaptionFont;
    BOOL isOldNt = FALSE;
    int bitsPerPixel = 0;
    ControlColorTable* hostTable = nullptr;
    int textHeight = 0;
    int verticalTextHeight = 0;
};

// An 8 x 8 picture of button face and button highlight in a checkerboard, for the light brush of
// screens with a palette.
HBITMAP CreateDitherBitmap(HDC hDC, COLORREF crFace, COLORREF crHighlight);
// The light brush: at 8 bits per pixel or less a pattern of the dither picture, otherwise the
// solid colour halfway between face and highlight.
HBRUSH CreateLightBrush(int nBitsPerPixel, COLORREF crFace, COLORREF crHighlight);
