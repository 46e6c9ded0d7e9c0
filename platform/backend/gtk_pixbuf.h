#pragma once
// Our pictures as GDK pixbufs and back, for what the display shows or exchanges (tray icons,
// clipboard pictures).
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/gdi/argb_image.h"

namespace platform {

// A new pixbuf with alpha, or null for an empty picture.
GdkPixbuf* PixbufFromImage(const ArgbImage& image);
// False when the pixbuf is not 8-bit RGB or RGBA or is larger than the image size limit.
bool ImageFromPixbuf(const GdkPixbuf* pixbuf, ArgbImage& out);

} // namespace platform
