/*
 * Supplies the fixed data and the glyph for each standard kind of button. KnopfArtDaten reads a
 * table indexed by the kind. KnopfArtGlyph draws a kind's bitmap on first request with
 * ArtGlyphMalen and keeps it; each bitmap holds the coloured image on the left and the grey one on
 * the right.
 */
#include "inkpane/knopf_arten.h"

#include <array>
#include <cstdio>

#include "inkpane/zeichenhilfen.h"
#include "platform/gdi/text_api.h"

namespace inkpane {
namespace {

// bkAll is the last kind, so its value plus one is the number of entries. A kind added after it
// has to change this line and the table.
constexpr int kArtAnzahl = bkAll + 1;
constexpr COLORREF kArtHintergrund = 0x008080; // the glyph painter's transparent colour
constexpr COLORREF kArtGrau = RGB(128, 128, 128);

// The position is the enum value, so the rows must stay in the order of TBitBtnKind.
constexpr std::array<KnopfArt, kArtAnzahl> kArten = {{
    {0, false, false},  // bkCustom
    {1, true, false},   // bkOK
    {2, false, true},   // bkCancel
    {0, false, false},  // bkHelp
    {6, true, false},   // bkYes
    {7, false, true},   // bkNo
    {0, false, false},  // bkClose
    {3, false, false},  // bkAbort
    {4, false, false},  // bkRetry
    {5, false, false},  // bkIgnore
    {12, false, false}, // bkAll
}};

// Two strokes that meet at (x + 7, y + 13): a short one down and a long one up to the right.
void Haken(HDC dc, int x, int y, COLORREF farbe) {
    MitStift(dc, farbe, 3, false, [&] {
        Strecke(dc, x + 3, y + 9, x + 7, y + 13);
        Strecke(dc, x + 7, y + 13, x + 14, y + 4);
    });
}

void Zeichen(HDC dc, int x, const char* text, COLORREF farbe) {
    LOGFONT font{};
    font.lfHeight = -16;
    font.lfWeight = FW_BOLD;
    std::snprintf(font.lfFaceName, LF_FACESIZE, "%s", "Arial");
    HFONT handle = CreateFontIndirect(&font);
    {
        // The inner block puts the old font back before DeleteObject, because a font must not be
        // deleted while it is selected into a device context.
        platform::ScopedSelect use(dc, handle);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, farbe);
        RECT r = {x, 0, x + kArtBildSeite, kArtBildSeite};
        DrawText(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    DeleteObject(handle);
}

// One state image of the kind at x; `grau` draws every part in grey.
void ArtBild(HDC dc, TBitBtnKind kind, int x, bool grau) {
    const auto farbe = [grau](COLORREF c) { return grau ? kArtGrau : c; };
    const COLORREF gruen = farbe(RGB(0, 128, 0)), rot = farbe(RGB(192, 0, 0)), blau = farbe(RGB(0, 0, 192));
    switch (kind) {
    case bkOK:
    case bkYes:
        Haken(dc, x, 0, gruen);
        break;
    case bkAll:
        // Two ticks, the second moved 4 pixels right and 4 down from the first.
        Haken(dc, x - 2, -1, gruen);
        Haken(dc, x + 2, 3, gruen);
        break;
    case bkCancel:
        MitStift(dc, rot, 3, false, [&] {
            Strecke(dc, x + 4, 4, x + 14, 14);
            Strecke(dc, x + 14, 4, x + 4, 14);
        });
        break;
    case bkNo:
        MitStift(dc, rot, 2, false, [&] {
            Ellipse(dc, x + 3, 3, x + 15, 15);
            Strecke(dc, x + 5, 13, x + 13, 5);
        });
        break;
    case bkAbort:
        // The circle goes first, so that the cross lies on top of it.
        MitStift(dc, rot, 1, true, [&] { Ellipse(dc, x + 3, 3, x + 15, 15); });
        MitStift(dc, farbe(RGB(255, 255, 255)), 2, false, [&] {
            Strecke(dc, x + 6, 6, x + 12, 12);
            Strecke(dc, x + 12, 6, x + 6, 12);
        });
        break;
    case bkHelp:
        Zeichen(dc, x, "?", blau);
        break;
    case bkClose:
        // A door with its knob.
        MitStift(dc, farbe(RGB(128, 64, 0)), 2, false, [&] { Rectangle(dc, x + 5, 2, x + 14, 17); });
        FlaecheFuellen(dc, {x + 11, 9, x + 13, 11}, farbe(RGB(128, 64, 0)));
        break;
    case bkRetry:
        MitStift(dc, gruen, 2, false, [&] {
            // Windows draws arcs counterclockwise by default, so this is the quarter from the
            // right side (x + 15, 9) up to the top (x + 9, 3). The two short strokes start there
            // and form the arrowhead.
            Arc(dc, x + 3, 3, x + 15, 15, x + 15, 9, x + 9, 3);
            Strecke(dc, x + 9, 3, x + 12, 1);
            Strecke(dc, x + 9, 3, x + 12, 6);
        });
        break;
    case bkIgnore:
        // An arrow past a bar.
        MitStift(dc, blau, 2, false, [&] {
            Strecke(dc, x + 9, 3, x + 9, 15);
            Strecke(dc, x + 2, 9, x + 16, 9);
            Strecke(dc, x + 16, 9, x + 12, 5);
            Strecke(dc, x + 16, 9, x + 12, 13);
        });
        break;
    case bkCustom:
        break;
    }
}

// Both images share one bitmap twice as wide as a single image. The inner block deselects the
// bitmap before the device context is deleted, which leaves it free to be selected elsewhere. The
// new handle passes to the caller.
HBITMAP ArtGlyphMalen(TBitBtnKind kind) {
    HBITMAP bild = CreateBitmap(2 * kArtBildSeite, kArtBildSeite, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    {
        platform::ScopedSelect use(dc, bild);
        FlaecheFuellen(dc, {0, 0, 2 * kArtBildSeite, kArtBildSeite}, kArtHintergrund);
        ArtBild(dc, kind, 0, false);
        ArtBild(dc, kind, kArtBildSeite, true);
    }
    DeleteDC(dc);
    return bild;
}

} // namespace

// The index is not checked, so the kind must be one of the table's values, bkCustom to bkAll.
const KnopfArt& KnopfArtDaten(TBitBtnKind kind) {
    return kArten[static_cast<size_t>(kind)];
}

// The handles stay in the static array for the rest of the run and are shared by every button of a
// kind, so callers must not delete them. bkCustom has no picture and gives null. A bitmap that
// could not be created is tried again on the next call.
HBITMAP KnopfArtGlyph(TBitBtnKind kind) {
    static std::array<HBITMAP, kArtAnzahl> bilder{};
    if (kind == bkCustom)
        return nullptr;
    HBITMAP& bild = bilder[static_cast<size_t>(kind)];
    if (!bild)
        bild = ArtGlyphMalen(kind);
    return bild;
}

} // namespace inkpane
