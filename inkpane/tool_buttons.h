#pragma once
// The buttons of the tool window, in their order (two to a row), with their command numbers,
// hints and the pictures drawn on them.
#include <string>
#include <vector>

#include "platform/gdi/gdi_api.h"

namespace inkpane {

// Command numbers of the buttons and menu items.
enum Befehl : UINT {
    kBefehlStartFertig = 100,
    kBefehlDicke1 = 201,     // .. 204
    kBefehlMarkCol1 = 211,   // .. 214
    kBefehlDeckCol1 = 221,   // .. 226
    kBefehlZusatzCol1 = 231, // .. 240
    kBefehlWerkzeug1 = 300,  // + tool number 1 .. 14
    kBefehlZoomIn = 315,
    kBefehlAuswahlbereich = 320,
    kBefehlZoomOut = 322,
    kBefehlRueckgaengig = 323,
    kBefehlClear = 324,
    kBefehlBlatt = 325,
    kBefehlDrucken = 326,
    kBefehlSpeichern = 327,
    kBefehlEmail = 328,
    kBefehlClip = 329,
    kBefehlAusZwischenablage = 330,
    kBefehlInfo = 331,
    kBefehlInfoEinstellungen = 332, // Alt+F1: the info box with the settings on top
    kBefehlAktuellesBild = 401,
    kBefehlWeissesBlatt = 402,
    kBefehlSchwarzesBlatt = 403,
    kBefehlKariert = 404,
    kBefehlPunktraster = 405,
    kBefehlLinien = 406,
    kBefehlSpeichernUnter = 411,
    kBefehlPngAblegen = 412,
    kBefehlJpgAblegen = 413,
    kBefehlOrdnerOeffnen = 414,
    kBefehlEmailPng = 421,
    kBefehlEmailJpg = 422,
    kBefehlEmailProgramm = 423,
};

// The command of a drawing tool's button.
constexpr UINT WerkzeugBefehl(UINT werkzeug) {
    return kBefehlWerkzeug1 + werkzeug;
}

struct WerkzeugKnopf {
    UINT befehl;
    std::string hint; // the name of its hint among the forms' texts
};

// Every button of the bar, the extra colours included (shown as the settings ask).
const std::vector<WerkzeugKnopf>& WerkzeugKnoepfe();

// The picture of a button, drawn into `area` of a button face; `farbe` is the colour an extra
// colour button shows.
void KnopfBildZeichnen(HDC dc, RECT area, UINT befehl, COLORREF farbe);

} // namespace inkpane
