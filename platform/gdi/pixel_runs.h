#pragma once
// Many single pixels of one colour set at once.
#include <vector>

#include "platform/gdi/gdi_defs.h"

namespace platform {

// SetPixelV for many pixels (logical coordinates) in one pass over the surface, with the same
// pixels as one call per point: the dotted grid rows of a chart set thousands at every repaint.
BOOL SetPixelsV(HDC dc, const std::vector<POINT>& points, COLORREF color);

} // namespace platform
