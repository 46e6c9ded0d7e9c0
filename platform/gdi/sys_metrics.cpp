/*
 * Answers metric and parameter requests from a constant table and two installable function
 * pointers. Sizes that depend on the screen are worked out anew on each request, from screen to
 * work area to full-screen and maximized sizes, so nothing here has to be refreshed when the
 * query's answer changes. The parameter call builds on the same helpers, which keeps its numbers
 * in step with the metrics.
 */
#include "platform/gdi/sys_metrics.h"

#include <cstring>

#include "platform/base/last_error.h"

namespace {

// The task bar sits along the bottom of the screen and takes this much of it.
constexpr int kTaskBarHeight = 40;

struct Metric {
    int index;
    int value;
};

// The metrics that do not depend on the screen.
constexpr Metric kFixed[] = {
    {SM_CXVSCROLL, 16},     {SM_CYHSCROLL, 16},     {SM_CYCAPTION, 19},   {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},       {SM_CXDLGFRAME, 3},     {SM_CYDLGFRAME, 3},   {SM_CYVTHUMB, 16},
    {SM_CXHTHUMB, 16},      {SM_CXICON, 32},        {SM_CYICON, 32},      {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},      {SM_CYMENU, 19},        {SM_MOUSEPRESENT, 1}, {SM_CYVSCROLL, 16},
    {SM_CXHSCROLL, 16},     {SM_CXMIN, 112},        {SM_CYMIN, 27},       {SM_CXSIZE, 18},
    {SM_CYSIZE, 18},        {SM_CXFRAME, 4},        {SM_CYFRAME, 4},      {SM_CXMINTRACK, 112},
    {SM_CYMINTRACK, 27},    {SM_CXDOUBLECLK, 4},    {SM_CYDOUBLECLK, 4},  {SM_CMOUSEBUTTONS, 3},
    {SM_CXEDGE, 2},         {SM_CYEDGE, 2},         {SM_CXSMICON, 16},    {SM_CYSMICON, 16},
    {SM_CYSMCAPTION, 15},   {SM_CXSMSIZE, 15},      {SM_CYSMSIZE, 15},    {SM_CXDRAG, 4},
    {SM_CYDRAG, 4},         {SM_CXMENUCHECK, 13},   {SM_CYMENUCHECK, 13}, {SM_MOUSEWHEELPRESENT, 1},
    {SM_XVIRTUALSCREEN, 0}, {SM_YVIRTUALSCREEN, 0}, {SM_CMONITORS, 1},
};

int Fixed(int index) {
    for (const Metric& m : kFixed)
        if (m.index == index)
            return m.value;
    // A stored zero, as for SM_XVIRTUALSCREEN, looks the same to the caller as an unknown index.
    return 0;
}

// Setter and readers share this one slot through the reference. Its null start is a constant
// initialisation, so it cannot later overwrite a query installed while libraries load.
platform::ScreenSizeQuery& ScreenQuery() {
    static platform::ScreenSizeQuery query = nullptr;
    return query;
}

SIZE Screen() {
    return ScreenQuery() ? ScreenQuery()() : SIZE{0, 0};
}

RECT WorkArea() {
    const SIZE screen = Screen();
    return RECT{0, 0, screen.cx, screen.cy - kTaskBarHeight};
}

// The negative height asks for an em of 12 pixels, which is 9 points at 96 dots per inch.
LOGFONT SystemFont(LONG weight) {
    LOGFONT font{};
    font.lfHeight = -12;
    font.lfWeight = weight;
    font.lfCharSet = GB2312_CHARSET;
    // strcpy checks no length, so any other name must fit lfFaceName with its terminator.
    std::strcpy(font.lfFaceName, "宋体");
    return font;
}

} // namespace

// Passing null takes the screen back to size 0 by 0.
void platform::SetScreenSizeQuery(ScreenSizeQuery query) {
    ScreenQuery() = query;
}

namespace {

platform::MonitorCountQuery& MonitorQuery() {
    static platform::MonitorCountQuery query = nullptr;
    return query;
}

} // namespace

void platform::SetMonitorCountQuery(MonitorCountQuery query) {
    MonitorQuery() = query;
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
        return Screen().cx;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
        return Screen().cy;
    case SM_CXFULLSCREEN:
        return WorkArea().right;
    case SM_CYFULLSCREEN:
        // On a 1080-pixel-high screen: 1080 - 40 - 19 = 1021.
        return WorkArea().bottom - Fixed(SM_CYCAPTION);
    case SM_CXMAXIMIZED:
        // A maximized window's frame hangs over both edges: 1920 + 2 * 4 = 1928.
        return WorkArea().right + 2 * Fixed(SM_CXFRAME);
    case SM_CYMAXIMIZED:
        return WorkArea().bottom + 2 * Fixed(SM_CYFRAME);
    // Handled ahead of the table, whose entry of 1 would otherwise hide the installed count.
    case SM_CMONITORS:
        return MonitorQuery() ? MonitorQuery()() : 1;
    default:
        return Fixed(index);
    }
}

BOOL SystemParametersInfo(UINT uiAction, UINT, LPVOID pvParam, UINT) {
    if (pvParam && uiAction == SPI_GETWORKAREA) {
        *static_cast<RECT*>(pvParam) = WorkArea();
        return TRUE;
    }
    auto* ncm = static_cast<NONCLIENTMETRICS*>(pvParam);
    // cbSize is read only once the action says the buffer is a NONCLIENTMETRICS; for other actions
    // it may be something smaller, such as a RECT.
    if (ncm && uiAction == SPI_GETNONCLIENTMETRICS && ncm->cbSize == sizeof(NONCLIENTMETRICS)) {
        ncm->iBorderWidth = 1;
        ncm->iScrollWidth = Fixed(SM_CXVSCROLL);
        ncm->iScrollHeight = Fixed(SM_CYHSCROLL);
        ncm->iCaptionWidth = Fixed(SM_CXSIZE);
        ncm->iCaptionHeight = Fixed(SM_CYSIZE);
        ncm->lfCaptionFont = SystemFont(FW_BOLD);
        ncm->iSmCaptionWidth = 12;
        // One pixel less than the metric: 15 becomes 14, and the menu height below goes from 19 to
        // 18.
        ncm->iSmCaptionHeight = Fixed(SM_CYSMCAPTION) - 1;
        ncm->lfSmCaptionFont = SystemFont(FW_BOLD);
        ncm->iMenuWidth = 18;
        ncm->iMenuHeight = Fixed(SM_CYMENU) - 1;
        ncm->lfMenuFont = SystemFont(FW_NORMAL);
        ncm->lfStatusFont = SystemFont(FW_NORMAL);
        ncm->lfMessageFont = SystemFont(FW_NORMAL);
        return TRUE;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}
