#pragma once
// The placement step of the size-parent layout, for bars and the windows that lay out like them.
#include "platform/window/frame_ids.h"

// Defers moving hWnd to lpRect (parent client coordinates) unless it is there already; nothing when
// the layout only measures.
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);
