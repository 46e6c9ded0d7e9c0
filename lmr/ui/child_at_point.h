#pragma once
// Which of a window's child controls lies under a point of the window's client area.
#include "platform/window/wnd.h"

#include <span>

// The first of the children named by ids whose window holds point (in parent's client
// coordinates); null when none does or none of them exists.
CWnd* ChildAtPoint(CWnd& parent, std::span<const UINT> ids, CPoint point);
