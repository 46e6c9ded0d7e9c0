/*
 * Turns the numbers of widths, colours and zoom factors into the values used for drawing and
 * stores number and value together, so that the two agree. Width and zoom numbers out of range are
 * clamped, while an unknown colour number is refused before a field changes.
 */
#include "inkpane/drawing_state.h"

#include <cmath>

#include "inkpane/utility_routines.h"

namespace inkpane {

void DrawingState::DickeWaehlen(int number) {
    StiftdickeMode = Begrenzen(number, 1, static_cast<int>(kStrichdicken.size()));
    Sdicke = kStrichdicken[StiftdickeMode - 1];
}

bool DrawingState::FarbeWaehlen(int number, COLORREF picked) {
    COLORREF colour;
    PenMode mode = PenMode::Copy;
    // Numbers 1 to 4 share their colours with 11 to 14 and differ only in the pen mode.
    if (number >= 1 && number <= 4) {
        colour = kGrundfarben[number - 1];
        mode = PenMode::Mask;
    } else if (number >= 11 && number <= 16) {
        colour = kGrundfarben[number - 11];
    } else if (number >= 21 && number <= 30) {
        colour = ZusatzCol[number - 21];
    } else if (number == 0) {
        colour = picked;
    } else {
        return false;
    }
    FarbMode = number;
    Scol = colour;
    Smode = mode;
    return true;
}

void DrawingState::ZoomfaktorSetzen(int index) {
    ZoomfakNr = Begrenzen(index, 1, static_cast<int>(kZoomfaktoren.size()));
    ZoomFak = kZoomfaktoren[ZoomfakNr - 1];
}

int TextGroesse(int sdicke) {
    // Width 7 gives 12.92, rounded to 13, and 3 more make 16; width 13 gives exactly 24 and gets
    // nothing added.
    const int size = static_cast<int>(std::nearbyint(sdicke * 24.0 / 13.0));
    return sdicke < 10 ? size + 3 : size;
}

} // namespace inkpane
