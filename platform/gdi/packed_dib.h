#pragma once
// Pictures as packed device-independent bitmaps, the clipboard's CF_DIB: the information header,
// its colour table or masks, then the rows; a ".bmp" file without its file header.
#include <string>

#include "platform/gdi/argb_image.h"

namespace platform {

// Every layout the BMP decoder reads; false for anything short, damaged, unsupported or over
// the image size limit.
bool DecodePackedDib(const std::string& data, ArgbImage& out);
// 24-bit rows, 32-bit when the picture has transparency; empty for an empty picture.
std::string EncodePackedDib(const ArgbImage& image);

} // namespace platform
