/*
 * Gives every operation of the drawing target an empty body: the arguments stay unnamed and
 * unread, and no state is kept.
 */
#include "lmr/chart/drawing/figures/smooth_graphics.h"

CSmoothGraphics::CSmoothGraphics(void*) {}

CPen* CSmoothGraphics::SelectPen(CPen*) {
    return nullptr;
}

CBrush* CSmoothGraphics::SelectBrush(CBrush*) {
    return nullptr;
}

void CSmoothGraphics::MoveTo(int, int) {}

int CSmoothGraphics::LineTo(int, int, int) {
    return 0;
}

void CSmoothGraphics::EndPolyline() {}

void CSmoothGraphics::DrawLine(int, int, int, int) {}
