/*
 * Lists the tool window's buttons and draws their faces. The list gives each button its command
 * number and the key of its hint text; the drawing routine takes such a number and picks the
 * picture from it, keeping no state between calls. Number ranges for widths and colours are
 * handled first, then the drawn tools, and what is left gets a single character as its label.
 */
#include "inkpane/tool_buttons.h"

#include <algorithm>
#include <string>
#include <utility>

#include "inkpane/drawing_state.h"
#include "inkpane/zeichenhilfen.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"

namespace inkpane {
namespace {

// DT_VCENTER takes effect just together with DT_SINGLELINE. The transparent background mode leaves
// the button face behind the letter untouched.
void Beschriftung(HDC dc, RECT r, const char* text) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0);
    DrawText(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace

// Built on the first call, then shared; the reference stays valid until the program ends.
const std::vector<WerkzeugKnopf>& WerkzeugKnoepfe() {
    static const std::vector<WerkzeugKnopf> knoepfe = [] {
        std::vector<WerkzeugKnopf> k;
        // Commands count from `erster`, names from 1: 201 gives ToolForm.Dicke1Btn.Hint, 204 gives
        // ToolForm.Dicke4Btn.Hint.
        const auto nummeriert = [&k](UINT erster, UINT anzahl, const char* name) {
            for (UINT i = 0; i < anzahl; ++i)
                k.push_back(
                    {erster + i, "ToolForm." + std::string(name) + std::to_string(i + 1) + "Btn.Hint"});
        };
        nummeriert(kBefehlDicke1, 4, "Dicke");
        nummeriert(kBefehlMarkCol1, 4, "MarkCol");
        nummeriert(kBefehlDeckCol1, 6, "DeckCol");
        nummeriert(kBefehlZusatzCol1, 10, "ZusatzCol");
        // These names follow no number scheme, so each is listed with its command.
        const std::pair<UINT, const char*> rest[] = {
            {WerkzeugBefehl(kStift), "StiftBtn"},
            {WerkzeugBefehl(kRadierer), "SchwammBtn"},
            {WerkzeugBefehl(kLinie), "LinieBtn"},
            {WerkzeugBefehl(kPfeil), "PfeilBtn"},
            {WerkzeugBefehl(kRechteck), "RechteckBtn"},
            {WerkzeugBefehl(kRechteckGefuellt), "RechteckGefuelltBtn"},
            {WerkzeugBefehl(kEllipse), "EllipseBtn"},
            {WerkzeugBefehl(kEllipseGefuellt), "EllipseGefuelltBtn"},
            {WerkzeugBefehl(kDoppelpfeil), "DoppelpfeilBtn"},
            {WerkzeugBefehl(kText), "TextBtn"},
            {WerkzeugBefehl(kHaekchen), "HaekchenBtn"},
            {WerkzeugBefehl(kKreuz), "KreuzBtn"},
            {WerkzeugBefehl(kBereich), "BereichBtn"},
            {WerkzeugBefehl(kLupe), "LupeBtn"},
            {kBefehlZoomIn, "ZoomInBtn"},
            {kBefehlZoomOut, "ZoomOutBtn"},
            {kBefehlRueckgaengig, "RueckgaengigBtn"},
            {kBefehlClear, "ClearBtn"},
            {kBefehlBlatt, "BlattBtn"},
            {kBefehlClip, "ClipBtn"},
            {kBefehlDrucken, "DruckBtn"},
            {kBefehlSpeichern, "SaveBtn"},
            {kBefehlEmail, "EmailBtn"},
            {kBefehlInfo, "InfoBtn"},
        };
        for (const auto& [befehl, name] : rest)
            k.push_back({befehl, "ToolForm." + std::string(name) + ".Hint"});
        return k;
    }();
    return knoepfe;
}

// Picks the picture by command; `farbe` matters to the extra colours alone. A command with neither
// picture nor label draws nothing.
void KnopfBildZeichnen(HDC dc, RECT r, UINT befehl, COLORREF farbe) {
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // Half the side of a centred square that keeps clear of the face's edge: a 25 x 25 face gives
    // 12 - 2 = 10, so 20 x 20. Tiny faces still get 2.
    const int h = std::max(2, std::min(r.right - r.left, r.bottom - r.top) / 2 - 2);
    const RECT inner = {cx - h, cy - h, cx + h, cy + h};
    if (befehl >= kBefehlDicke1 && befehl < kBefehlDicke1 + 4) {
        // Commands 201 to 204 give bars of 1, 3, 5 and 7 pixels. Integer halves keep them centred:
        // 3 runs from cy - 1 to cy + 2, the end not included.
        const int dicke = 1 + static_cast<int>(befehl - kBefehlDicke1) * 2;
        FlaecheFuellen(dc, {inner.left, cy - dicke / 2, inner.right, cy - dicke / 2 + dicke}, 0);
        return;
    }
    if (befehl >= kBefehlMarkCol1 && befehl < kBefehlMarkCol1 + 4) {
        // A marker: its colour as a band over white.
        FlaecheFuellen(dc, inner, 0xFFFFFF);
        // MarkCol and DeckCol buttons both index kGrundfarben from 0, so the first four of each
        // share their colours.
        FlaecheFuellen(dc, {inner.left, cy - h / 2, inner.right, cy + h / 2},
                       kGrundfarben[befehl - kBefehlMarkCol1]);
        return;
    }
    if (befehl >= kBefehlDeckCol1 && befehl < kBefehlDeckCol1 + 6) {
        // The grey square remains as an edge of one pixel around the colour, which keeps a colour
        // close to the face's own visible.
        FlaecheFuellen(dc, inner, 0x808080);
        FlaecheFuellen(dc, {inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1},
                       kGrundfarben[befehl - kBefehlDeckCol1]);
        return;
    }
    if (befehl >= kBefehlZusatzCol1 && befehl < kBefehlZusatzCol1 + 10) {
        FlaecheFuellen(dc, inner, farbe);
        return;
    }
    // Black, one pixel wide; `fill` is what separates the filled shapes from the outlined ones
    // below.
    const auto zeichnen = [&](bool fill, auto draw) { MitStift(dc, 0, 1, fill, draw); };
    switch (befehl) {
    case WerkzeugBefehl(kStift):
        MitStift(dc, 0, 2, false, [&] {
            const POINT wave[] = {
                {inner.left, cy + 2}, {cx - 2, cy - 3}, {cx + 2, cy + 3}, {inner.right, cy - 2}};
            Polyline(dc, wave, 4);
        });
        return;
    case WerkzeugBefehl(kRadierer):
        // A COLORREF is 0xBBGGRR, so 0xC0A0FF has full red and is pink. Likewise 0x00C400 below is
        // green and 0x0000DC red.
        FlaecheFuellen(dc, {inner.left, cy - h / 2, inner.right, cy + h / 2}, 0xC0A0FF);
        return;
    case WerkzeugBefehl(kLinie):
        zeichnen(false, [&] { Strecke(dc, inner.left, inner.bottom, inner.right, inner.top); });
        return;
    case WerkzeugBefehl(kPfeil):
    case WerkzeugBefehl(kDoppelpfeil):
        zeichnen(false, [&] {
            Strecke(dc, inner.left, cy, inner.right, cy);
            Strecke(dc, inner.right, cy, inner.right - 4, cy - 4);
            Strecke(dc, inner.right, cy, inner.right - 4, cy + 4);
            // Both arrows share the shaft and the right head; the double one adds the left head.
            if (befehl == WerkzeugBefehl(kDoppelpfeil)) {
                Strecke(dc, inner.left, cy, inner.left + 4, cy - 4);
                Strecke(dc, inner.left, cy, inner.left + 4, cy + 4);
            }
        });
        return;
    case WerkzeugBefehl(kRechteck):
    case WerkzeugBefehl(kRechteckGefuellt):
        // Two pixels less at top and bottom make the shape wider than high: 20 x 16 for h = 10.
        zeichnen(befehl == WerkzeugBefehl(kRechteckGefuellt),
                 [&] { Rectangle(dc, inner.left, inner.top + 2, inner.right, inner.bottom - 2); });
        return;
    case WerkzeugBefehl(kEllipse):
    case WerkzeugBefehl(kEllipseGefuellt):
        zeichnen(befehl == WerkzeugBefehl(kEllipseGefuellt),
                 [&] { Ellipse(dc, inner.left, inner.top + 2, inner.right, inner.bottom - 2); });
        return;
    case WerkzeugBefehl(kHaekchen):
        MitStift(dc, 0x00C400, 2, false, [&] {
            const POINT tick[] = {{inner.left, cy}, {cx - 2, inner.bottom - 2}, {inner.right, inner.top}};
            Polyline(dc, tick, 3);
        });
        return;
    case WerkzeugBefehl(kKreuz):
        MitStift(dc, 0x0000DC, 2, false, [&] {
            Strecke(dc, inner.left, inner.top, inner.right, inner.bottom);
            Strecke(dc, inner.left, inner.bottom, inner.right, inner.top);
        });
        return;
    case WerkzeugBefehl(kBereich):
        MitStift(dc, 0, 1, false, [&] { Rectangle(dc, inner.left, inner.top, inner.right, inner.bottom); });
        return;
    case WerkzeugBefehl(kLupe):
        zeichnen(false, [&] {
            // The lens fills the upper left, and the handle runs from its edge to the lower right
            // corner.
            Ellipse(dc, inner.left, inner.top, cx + 2, cy + 2);
            Strecke(dc, cx + 1, cy + 1, inner.right, inner.bottom);
        });
        return;
    default:
        break;
    }
    const struct {
        UINT befehl;
        const char* text;
    } beschriftungen[] = {{WerkzeugBefehl(kText), "A"}, {kBefehlZoomIn, "+"},  {kBefehlZoomOut, "-"},
                          {kBefehlRueckgaengig, "<"},   {kBefehlClear, "X"},   {kBefehlBlatt, "B"},
                          {kBefehlClip, "C"},           {kBefehlDrucken, "P"}, {kBefehlSpeichern, "S"},
                          {kBefehlEmail, "@"},          {kBefehlInfo, "i"}};
    // Reached by commands without a drawn picture, the text tool among them.
    for (const auto& b : beschriftungen)
        if (b.befehl == befehl)
            Beschriftung(dc, r, b.text);
}

} // namespace inkpane
