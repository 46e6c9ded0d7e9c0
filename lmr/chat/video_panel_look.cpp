/*
 * Looks the page's colours up by name on each call and caches nothing here, so painting and labels
 * use the same current values.
 */
#include "lmr/chat/video_panel_look.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chat/face_paths.h"

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"

COLORREF VideoPageBackground() {
    return ChartColor("背景");
}

COLORREF VideoPageText() {
    return ChartColor("报表固定文本");
}

void PaintVideoPageBackground(HWND window) {
    PAINTSTRUCT paint;
    // BeginPaint also validates the window; without it WM_PAINT would keep coming.
    HDC dc = ::BeginPaint(window, &paint);
    RECT client{};
    ::GetClientRect(window, &client);
    HBRUSH background = ::CreateSolidBrush(VideoPageBackground());
    ::FillRect(dc, &client, background);
    ::DeleteObject(background);
    ::EndPaint(window, &paint);
}

HBRUSH ColourVideoLabel(HDC dc) {
    ::SetTextColor(dc, VideoPageText());
    ::SetBkMode(dc, OPAQUE);
    ::SetBkColor(dc, VideoPageBackground());
    // A stock brush needs no deleting, so callers can hand it straight on.
    return static_cast<HBRUSH>(::GetStockObject(IsDarkColourTemplate() ? BLACK_BRUSH : WHITE_BRUSH));
}
