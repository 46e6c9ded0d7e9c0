#pragma once
// Tests playing another program on the display's clipboard (GTK backend only): what it reads
// there and what it offers, without our clipboard functions in between.
#include "platform/gdi/argb_image.h"

namespace platform::testing {

// The display clipboard's picture as another program reads it; false when it holds none.
bool DisplayClipboardImage(ArgbImage& out);
// Another program takes the display clipboard and offers the picture.
void OfferDisplayClipboardImage(const ArgbImage& image);

} // namespace platform::testing
