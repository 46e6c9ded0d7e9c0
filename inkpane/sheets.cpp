/*
 * Paints the sheet backgrounds and their line patterns into a DC supplied by the caller. Each
 * pattern turns its spacing or count into pixel positions and draws them through one helper that
 * owns the pen; the background has to be filled beforehand. A spacing or count of zero or less
 * draws nothing.
 */
#include "inkpane/sheets.h"

#include <cmath>

#include "inkpane/zeichenhilfen.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/scoped_select.h"

namespace inkpane {
namespace {

// How many spacings fit the length, rounded halves to even.
int RasterAnzahl(int laenge, int abstand) {
    // 1080 / 48 = 22.5 gives 22. The callers rule out a spacing of zero first.
    return static_cast<int>(std::nearbyint(static_cast<double>(laenge) / abstand));
}

// Draws with the grey one-pixel pen; every line leaves out its end point.
template <typename Draw> void MitLinienStift(HDC dc, Draw draw) {
    HPEN pen = CreatePen(PS_SOLID, 1, kBlattLinienFarbe);
    {
        // The block restores the old pen before DeleteObject, as GDI does not delete a pen that is
        // still selected.
        platform::ScopedSelect select(dc, pen);
        SetROP2(dc, R2_COPYPEN);
        draw();
    }
    DeleteObject(pen);
}

void Strich(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

} // namespace

void BlattFuellen(HDC dc, SIZE blatt, COLORREF colour) {
    FlaecheFuellen(dc, {0, 0, blatt.cx + 1, blatt.cy + 1}, colour);
}

void LinienZeichnen(HDC dc, SIZE blatt, int abstand) {
    if (abstand <= 0)
        return;
    MitLinienStift(dc, [&] {
        const int n = RasterAnzahl(blatt.cy, abstand);
        // Starts at 1, so there is no line at the top edge, unlike the squares, which start at 0.
        for (int i = 1; i <= n; ++i)
            Strich(dc, 0, abstand * i - 1, blatt.cx + 1, abstand * i - 1);
    });
}

void KaroZeichnen(HDC dc, SIZE blatt, int abstand) {
    if (abstand <= 0)
        return;
    MitLinienStift(dc, [&] {
        for (int i = 0; i <= RasterAnzahl(blatt.cy, abstand); ++i)
            Strich(dc, 0, abstand * i, blatt.cx + 1, abstand * i);
        for (int j = 0; j <= RasterAnzahl(blatt.cx, abstand); ++j)
            Strich(dc, abstand * j, 0, abstand * j, blatt.cy + 1);
    });
}

void PunktrasterZeichnen(HDC dc, SIZE blatt, int abstand) {
    if (abstand <= 0)
        return;
    MitLinienStift(dc, [&] {
        for (int i = 0; i <= RasterAnzahl(blatt.cy, abstand); ++i)
            for (int j = 0; j <= RasterAnzahl(blatt.cx, abstand); ++j) {
                const int x = abstand * j;
                const int y = abstand * i;
                Strich(dc, x - 2, y, x + 2, y);
                Strich(dc, x, y - 2, x, y + 2);
            }
    });
}

void NotenlinienZeichnen(HDC dc, SIZE blatt, int anzahl) {
    if (anzahl <= 0)
        return;
    // Each staff takes nine spacings, five lines and the gap to the next. The extra 3 leave four
    // spacings both above the first line and below the last: five staves on 1080 give 1080 / 48 =
    // 22.
    const int abstand = blatt.cy / (9 * anzahl + 3);
    MitLinienStift(dc, [&] {
        for (int s = 0; s < anzahl; ++s)
            for (int l = 0; l < 5; ++l) {
                const int y = abstand * (9 * s + l + 4);
                Strich(dc, 0, y, blatt.cx + 1, y);
            }
    });
}

} // namespace inkpane
