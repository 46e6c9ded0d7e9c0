#pragma once
// The system colours, a few metrics and two facts about the display and the system, kept in one
// record so the colour palette controls paint without asking the system each time. The colours are
// read again when the system colours change; the metrics stay as read at start.
#include "platform/base/win_types.h"

struct SysColourCache {
    COLORREF face = 0;
    COLORREF highlight = 0;
    COLORREF shadow = 0;
    COLORREF buttonText = 0;
    COLORREF darkShadow = 0;
    COLORREF borderShadow = 0;
    COLORREF borderHighlight = 0;
    COLORREF light = 0;
    // No refresh sets it.
    COLORREF unused = 0;
    COLORREF activeCaption = 0;
    COLORREF inactiveCaption = 0;
    COLORREF inactiveCaptionText = 0;
    COLORREF desktop = 0;
    COLORREF windowFrame = 0;
    COLORREF selection = 0;
    COLORREF windowText = 0;
    COLORREF grayText = 0;
    COLORREF selectionText = 0;
    COLORREF hotTrack = 0;
    int edgeWidth = 0;
    int edgeHeight = 0;
    int borderWidth = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int verticalScrollWidth = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    int dialogFrameWidth = 0;
    int oldNt = 0;
    int colourDepth = 0;

    // The metrics, then the colours, then the system's version.
    SysColourCache();
    void RefreshColours();
    void RefreshMetrics();
};
static_assert(sizeof(SysColourCache) == 30 * 4);

// The program's one record, made at the first use.
SysColourCache& GetSysColourCache();
