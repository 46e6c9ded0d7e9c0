#pragma once
// A window that draws its own frame: the borders go around its client in the window's context,
// the client left alone, and what lies inside the borders is erased in that context.
#include "platform/gdi/cdc.h"
#include "platform/window/wnd.h"

#include <functional>

// drawBorders paints into the window rectangle (window coordinates) and gives back what lies
// inside the borders.
void PaintOwnFrame(CWnd* window, const std::function<void(CDC* dc, CRect& rect)>& drawBorders);
