#pragma once
// The two gradient fills several windows of the program draw with: a ramp from colour 1 at the
// rectangle's top-left to colour 2 at its bottom-right, vertical when the flag's low byte is set.
#include "platform/gdi/gdi_objects.h"

BOOL GradientFillRect(HDC dc, const RECT& rect, COLORREF from, COLORREF to, DWORD vertical);
// The ramp ends at the rectangle's right coordinate times the fraction: the right coordinate itself
// is scaled, so the fraction is a share of the width only for rectangles that start at x = 0.
BOOL GradientFillRectPart(HDC dc, const RECT& rect, COLORREF from, COLORREF to, DWORD vertical,
                          double fraction);
