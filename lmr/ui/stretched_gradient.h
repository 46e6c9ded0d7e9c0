#pragma once
// A two-colour gradient whose end lies beyond the rectangle: the fill shows only the part of the
// blend from the start colour up to the rectangle's right edge.
#include "platform/gdi/cdc.h"

// Mode 0 blends from left to right, any other mode from top to bottom. The blend ends at the
// rectangle's right edge times the factor.
void FillStretchedGradient(CDC* dc, const RECT& rect, COLORREF from, COLORREF to, int mode, double factor);
