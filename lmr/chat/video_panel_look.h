#pragma once
// The look the video windows share: the page background over the whole window, and their labels in
// the page text colour on that background.
#include "platform/base/win_types.h"

COLORREF VideoPageBackground();
COLORREF VideoPageText();
// Paints the window's client area in the page background (its whole paint message).
void PaintVideoPageBackground(HWND window);
// A label's text colours; the brush is black under the dark colour template, else white.
HBRUSH ColourVideoLabel(HDC dc);
