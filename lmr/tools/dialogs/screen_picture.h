#pragma once
// The pictures the screen capture hands on: a part of a bigger picture, the program's watermark
// laid over a picture's lower right corner, and a picture on the clipboard or in a BMP file.
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

#include <string>

// A new bitmap with the part of the source inside the rectangle, normalised and clipped to
// 0..width and 0..height; null for an empty part or a failed copy.
HBITMAP CopyBitmapPart(HBITMAP source, const RECT& rect, int width, int height);
// A new bitmap: the picture with the PNG file drawn at its own size, its right and bottom edges
// the insets inside the picture's; the picture unchanged when the PNG cannot be read. Null when the
// picture cannot be read.
HBITMAP DrawWatermark(HBITMAP picture, const std::string& pngPath, int rightInset, int bottomInset);
// The bitmap as a BMP file; false when it cannot be read or the file cannot be written.
bool SaveBitmapPicture(LPCSTR path, HBITMAP bitmap);
// The bitmap, or the picture of a BMP file, as the clipboard's only content; false when the
// clipboard cannot be opened or the picture cannot be read.
bool PutBitmapOnClipboard(HWND owner, HBITMAP bitmap);
bool PutBitmapFileOnClipboard(HWND owner, const std::string& path);
