/*
 * Turns stroke widths into whole-number sizes for the eraser, stamps, arrow heads and magnifier,
 * and drag points into constrained end points and rectangles. The functions hold no state, so they
 * can be called in any order.
 */
#include "inkpane/tool_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "inkpane/utility_routines.h"

namespace inkpane {
namespace {

// Sizes scale with the width relative to the middle width 13; halves round to even.
int MassNachDicke(double faktor, int sdicke) {
    return static_cast<int>(std::nearbyint(faktor * sdicke / 13.0));
}

} // namespace

int RadiererHalbBreite(int sdicke) {
    return MassNachDicke(60, sdicke);
}

int RadiererHalbHoehe(int sdicke) {
    // Works from the rounded half-width: stroke width 3 gives 14, then 10.5, which goes to the
    // even 10.
    return static_cast<int>(std::nearbyint(3.0 * RadiererHalbBreite(sdicke) / 4.0));
}

int HaekchenEinheit(int sdicke) {
    return MassNachDicke(4, sdicke);
}

int KreuzEinheit(int sdicke) {
    return MassNachDicke(10, sdicke);
}

int StempelGroesse(int sdicke) {
    return MassNachDicke(24.0 * 3, sdicke);
}

int PfeilLaenge(int sdicke) {
    // The narrowing to float decides ties: at width 7 it gives slightly more than 4.9, so the
    // length rounds up to 25, where double arithmetic would end at 24.
    const float s = static_cast<float>(0.7 * sdicke);
    return static_cast<int>(std::nearbyint(5.0 * s));
}

RECT RechteckAusPunkten(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
}

POINT ShiftBeschraenkt(Beschraenkung art, POINT anker, POINT frei) {
    const int dx = frei.x - anker.x;
    const int dy = frei.y - anker.y;
    if (art == Beschraenkung::Quadrat) {
        // The shorter side wins: from (100, 100) to (40, 130) the sides are 60 and 30, so the
        // corner becomes (70, 130).
        const int d = std::min(std::abs(dx), std::abs(dy));
        return {anker.x + Vorzeichen(dx) * d, anker.y + Vorzeichen(dy) * d};
    }
    // Absolute values keep the angle between 0 and 90 degrees whatever the drag direction; a dx of
    // zero is set apart because it cannot be the divisor.
    const double winkel = dx == 0 ? M_PI / 2 : std::atan(std::abs(static_cast<double>(dy)) / std::abs(dx));
    if (std::abs(winkel - M_PI / 4) <= M_PI / 10) {
        const int d = static_cast<int>(std::nearbyint((std::abs(dx) + std::abs(dy)) / 2.0));
        return {anker.x + Vorzeichen(dx) * d, anker.y + Vorzeichen(dy) * d};
    }
    if (std::abs(dx) < std::abs(dy))
        return {anker.x, frei.y};
    return {frei.x, anker.y};
}

bool PunktImRechteck(POINT p, const RECT& r) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

namespace {

template <typename Rect> Rect Einpassen(Rect r, const Rect& b) {
    auto shift = [](Rect& rect, decltype(rect.left) dx, decltype(rect.top) dy) {
        rect.left += dx;
        rect.right += dx;
        rect.top += dy;
        rect.bottom += dy;
    };
    if (r.left < b.left)
        shift(r, b.left - r.left, 0);
    if (r.top < b.top)
        shift(r, 0, b.top - r.top);
    if (r.right > b.right)
        shift(r, b.right - r.right, 0);
    if (r.bottom > b.bottom)
        shift(r, 0, b.bottom - r.bottom);
    // Only a rectangle larger than the bounds still sticks out here, and it is trimmed: with
    // bounds 0 to 100, -20 to 110 moves to 0 to 130, then to -30 to 100, and ends as 0 to 100.
    if (r.left < b.left)
        r.left = b.left;
    if (r.top < b.top)
        r.top = b.top;
    return r;
}

} // namespace

RECT RechteckEinpassen(RECT r, const RECT& bounds) {
    return Einpassen(r, bounds);
}

RealRect RechteckEinpassen(RealRect r, const RealRect& bounds) {
    return Einpassen(r, bounds);
}

SIZE LupenGroesse(int sdicke) {
    const int w = MassNachDicke(320, sdicke);
    return {w, static_cast<int>(std::nearbyint(3.0 * w / 4.0))};
}

std::array<POINT, 2> PfeilSpitzen(int x1, int y1, int x2, int y2, int laenge) {
    double theta;
    if (x2 == x1) {
        theta = y2 > y1 ? M_PI / 2 : 3 * M_PI / 2;
    } else {
        theta = std::atan(static_cast<double>(y2 - y1) / (x2 - x1));
        if (x1 > x2)
            theta += M_PI;
        else if (y2 < y1)
            theta += 2 * M_PI;
    }
    std::array<POINT, 2> ends{};
    const double spreizung = 20 * M_PI / 180;
    for (int i = 0; i < 2; ++i) {
        // For a level arrow with its tip at (200, 100) and length 46, the first phi is -20
        // degrees, s about -15.7 and back 43, which gives (157, 116).
        const double phi = i == 0 ? theta - spreizung : theta + spreizung;
        const float s = static_cast<float>(laenge * std::sin(phi));
        const double c = std::cos(phi);
        const int back = static_cast<int>(std::nearbyint(std::sqrt(double(laenge) * laenge - double(s) * s)));
        ends[i] = {x2 - Vorzeichen(c) * back, y2 - static_cast<int>(std::nearbyint(s))};
    }
    return ends;
}

} // namespace inkpane
