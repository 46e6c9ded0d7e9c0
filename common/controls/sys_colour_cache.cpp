/*
 * Takes a snapshot of system colours, metrics and the screen's colour depth, so that drawing code
 * can read them as plain fields. The constructor fills it once; after a change of system settings
 * the values stay old until RefreshColours or RefreshMetrics is called again.
 */
#include "common/controls/sys_colour_cache.h"

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"

SysColourCache::SysColourCache() {
    RefreshMetrics();
    RefreshColours();
    // The system is never the old NT of before version 5.
    oldNt = 0;
}

void SysColourCache::RefreshColours() {
    face = ::GetSysColor(COLOR_BTNFACE);
    shadow = ::GetSysColor(COLOR_BTNSHADOW);
    darkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    light = ::GetSysColor(COLOR_3DLIGHT);
    highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    buttonText = ::GetSysColor(COLOR_BTNTEXT);
    grayText = ::GetSysColor(COLOR_GRAYTEXT);
    windowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
    selection = ::GetSysColor(COLOR_HIGHLIGHT);
    selectionText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    windowText = ::GetSysColor(COLOR_WINDOWTEXT);
    // The two border colours repeat the indices of shadow and highlight, so a refresh sets each
    // pair alike.
    borderShadow = ::GetSysColor(COLOR_BTNSHADOW);
    borderHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    activeCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
    inactiveCaption = ::GetSysColor(COLOR_INACTIVECAPTION);
    inactiveCaptionText = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    desktop = ::GetSysColor(COLOR_BACKGROUND);
    hotTrack = ::GetSysColor(COLOR_HOTLIGHT);
    // A context of the whole screen: one made compatible with it.
    if (HDC screen = ::CreateCompatibleDC(nullptr)) {
        colourDepth = ::GetDeviceCaps(screen, BITSPIXEL);
        ::DeleteDC(screen);
    }
}

void SysColourCache::RefreshMetrics() {
    edgeWidth = ::GetSystemMetrics(SM_CXEDGE);
    edgeHeight = ::GetSystemMetrics(SM_CYEDGE);
    borderWidth = ::GetSystemMetrics(SM_CXBORDER);
    screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    verticalScrollWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    frameWidth = ::GetSystemMetrics(SM_CXFRAME);
    frameHeight = ::GetSystemMetrics(SM_CYFRAME);
    dialogFrameWidth = ::GetSystemMetrics(SM_CXDLGFRAME);
}

// Built on the first call and shared by its callers, so a refresh through the returned reference
// is seen by all of them.
SysColourCache& GetSysColourCache() {
    static SysColourCache cache;
    return cache;
}
