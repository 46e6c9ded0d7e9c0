#pragma once
// Bitmaps drawn with one colour left transparent: the target keeps its pixels wherever the bitmap has
// that colour.
#include "platform/base/win_types.h"

void DrawTransparentBitmap(HDC dc, HBITMAP bitmap, int x, int y, COLORREF transparent);
// The bitmap resource of the module, loaded and drawn as above; nothing when it is missing.
void DrawTransparentResource(HDC dc, UINT bitmapId, int x, int y, COLORREF transparent);
