#pragma once
// The sizes of the tool symbols and stamps, scaled with the stroke width, and the geometry of the
// drag shapes: the Shift constraint, the rectangle of two corners and the arrow heads.
#include <array>

#include "platform/base/win_geometry.h"

namespace inkpane {

// Half-width and half-height of the eraser block.
int RadiererHalbBreite(int sdicke);
int RadiererHalbHoehe(int sdicke);
// The units of the tick and cross previews.
int HaekchenEinheit(int sdicke);
int KreuzEinheit(int sdicke);
// Point size of the tick and cross stamps.
int StempelGroesse(int sdicke);
// Length of an arrow head line.
int PfeilLaenge(int sdicke);

// The smallest rectangle holding both points, right and bottom exclusive.
RECT RechteckAusPunkten(int x1, int y1, int x2, int y2);

enum class Beschraenkung { Richtung45, Quadrat };
// The free end (x, y) of a shape from the anchor, constrained as Shift asks: lines snap to the
// diagonal within 18 degrees of it, else to the nearer axis; boxes become squares.
POINT ShiftBeschraenkt(Beschraenkung art, POINT anker, POINT frei);

// Inclusive on all four edges.
bool PunktImRechteck(POINT p, const RECT& r);
// The rectangle moved, keeping its size, to lie inside the bounds; one larger than the bounds ends
// with its left and top edges on theirs.
RECT RechteckEinpassen(RECT r, const RECT& bounds);
struct RealRect {
    double left, top, right, bottom;
};
RealRect RechteckEinpassen(RealRect r, const RealRect& bounds);

// The magnifier window's size for a stroke width.
SIZE LupenGroesse(int sdicke);

// The two far ends of the head lines of an arrow pointing from (x1, y1) to its tip (x2, y2).
std::array<POINT, 2> PfeilSpitzen(int x1, int y1, int x2, int y2, int laenge);

} // namespace inkpane
