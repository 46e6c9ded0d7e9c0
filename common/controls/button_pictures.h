#pragma once
// Pictures of the library's bitmap and icon buttons: sizes, toned copies and transparency masks,
// made pixel by pixel.
#include "platform/base/win_geometry.h"

enum class PictureShade {
    Grey,   // each pixel becomes the grey of its luminance
    Darker, // each channel loses a quarter
};

// An icon's size as twice its hot spot (an icon's hot spot is its centre); false when the icon
// cannot be examined.
bool IconSizeFromHotspot(HICON icon, SIZE* size);
bool BitmapSize(HBITMAP bitmap, SIZE* size);
// A toned copy of an icon: black pixels stay black; the copy shares the icon's mask. Null on failure.
HICON DerivedIcon(HICON icon, PictureShade shade);
// A toned copy of a bitmap in which the pixels of the transparent colour stay as they are.
HBITMAP DerivedBitmap(HBITMAP bitmap, COLORREF transparent, PictureShade shade);
// A monochrome mask, white where the bitmap has the transparent colour; those pixels of the bitmap
// become black, so that the mask drawn with SRCAND and the bitmap with SRCPAINT leave the
// background showing through them. Null on failure.
HBITMAP TransparencyMask(HBITMAP bitmap, COLORREF transparent);
