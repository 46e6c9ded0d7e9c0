#pragma once
// Paths: between BeginPath and EndPath the figures a DC is asked to draw (lines, polylines,
// polygons, rectangles, ellipses) are collected instead of drawn; FillPath, StrokePath and
// StrokeAndFillPath then draw them through the ordinary figure functions and discard the path.
#include <vector>

#include "platform/gdi/gdi_objects.h"

BOOL BeginPath(HDC dc);
BOOL EndPath(HDC dc);
BOOL AbortPath(HDC dc);
BOOL CloseFigure(HDC dc);
// Open figures are closed for filling; the brush fills with the DC's polygon fill mode.
BOOL FillPath(HDC dc);
BOOL StrokePath(HDC dc);
BOOL StrokeAndFillPath(HDC dc);

namespace platform {

// While a path is being collected on the DC these take the figure (logical coordinates) and
// answer true; otherwise they answer false and the caller draws.
bool PathCollecting(HDC dc);
bool AddPathLine(HDC dc, POINT from, POINT to);
bool AddPathFigure(HDC dc, std::vector<POINT> points, bool closed);
bool AddPathEllipse(HDC dc, int left, int top, int right, int bottom);

} // namespace platform
