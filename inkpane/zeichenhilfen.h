#pragma once
// Small drawing steps the program's pictures and controls share.
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/scoped_select.h"

namespace inkpane {

inline void FlaecheFuellen(HDC dc, const RECT& area, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

inline void Strecke(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// Draws with a solid pen of the colour and width, and the brush (hollow when `fill` is false).
template <typename Draw> void MitStift(HDC dc, COLORREF colour, int width, bool fill, Draw draw) {
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    HBRUSH brush = fill ? CreateSolidBrush(colour) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    {
        platform::ScopedSelect usePen(dc, pen);
        platform::ScopedSelect useBrush(dc, brush);
        draw();
    }
    DeleteObject(pen);
    if (fill)
        DeleteObject(brush);
}

} // namespace inkpane
