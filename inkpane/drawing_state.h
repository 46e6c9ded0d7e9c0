#pragma once
// The drawing state the tool window owns and the surface reads at every mouse event: tool, colour,
// pen mode, stroke width, zoom factor and the selection area, with the constant tables behind them.
#include <array>

#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

namespace inkpane {

enum class PenMode { Mask, Copy };

inline constexpr std::array<int, 4> kStrichdicken = {3, 7, 13, 21};
inline constexpr std::array<float, 8> kZoomfaktoren = {1, 2, 3, 4, 5, 6, 8, 10};
// The opaque base colours, colour numbers 11 to 16.
inline constexpr std::array<COLORREF, 6> kGrundfarben = {0x0000FF, 0x00FFFF, 0x00FF00,
                                                         0xFF0000, 0xFFFFFF, 0x000000};
inline constexpr std::array<COLORREF, 10> kZusatzfarbenVorgabe = {
    0x8080FF, 0xFF0080, 0xFF8000, 0x0080FF, 0x008080, 0x008000, 0xCCCCCC, 0x999999, 0x666666, 0x333333};

// Tool numbers.
enum Werkzeug : int {
    kStift = 1,
    kRadierer = 2,
    kLinie = 3,
    kRechteck = 4,
    kPfeil = 5,
    kText = 6,
    kHaekchen = 7,
    kKreuz = 8,
    kDoppelpfeil = 9,
    kEllipse = 10,
    kRechteckGefuellt = 11,
    kEllipseGefuellt = 12,
    kBereich = 13,
    kLupe = 14,
    kZoomansicht = 15,
};

struct DrawingState {
    int Modus = kStift;
    int BakModus = kStift;
    int VorZoomModus = kStift;
    int LupeFak = 2;
    int ZoomfakNr = 2;
    float ZoomFak = 2;
    int StiftdickeMode = 3;
    int Sdicke = kStrichdicken[2];
    int FarbMode = 1;
    COLORREF Scol = 0x0000FF;
    PenMode Smode = PenMode::Mask;
    RECT BereichRect = {-1, -1, -1, -1};
    RECT BakBereichRect = {-1, -1, -1, -1};
    std::array<COLORREF, 10> ZusatzCol = kZusatzfarbenVorgabe;

    // Width number 1..4 (others are pulled into that range).
    void DickeWaehlen(int number);
    // Colour number 1..4 (markers), 11..16 (base colours), 21..30 (extra colours); 0 takes `picked`.
    // An unknown number leaves the colour as it was and returns false.
    bool FarbeWaehlen(int number, COLORREF picked = 0);
    // The zoom factor of index 1..8 (pulled into that range).
    void ZoomfaktorSetzen(int index);
    // A right edge below 2 counts as no area, as does any negative edge.
    bool AuswahlbereichAktiv() const {
        return BereichRect.left >= 0 && BereichRect.top >= 0 && BereichRect.right >= 2 && BereichRect.bottom >= 0;
    }
};

// Point size of the text tool for a stroke width: the width scaled by 24/13, rounded halves to
// even, plus 3 below a width of 10.
int TextGroesse(int sdicke);

} // namespace inkpane
