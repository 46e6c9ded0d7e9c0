#pragma once
// Pictures on the clipboard as packed device-independent bitmaps: the header, then the rows.
#include <string>
#include <string_view>

#include "platform/gdi/gdi_api.h"

namespace inkpane {

// The bitmap as a packed 32-bit bottom-up DIB.
std::string DibBytes(HBITMAP bitmap);
// A bitmap from a packed DIB; null when the bytes do not hold one completely or the picture is
// larger than the platform's image limit.
HBITMAP BitmapAusDib(std::string_view bytes);

// Puts the picture on the clipboard; false when the clipboard could not be opened.
bool BildInZwischenablage(HWND owner, HBITMAP bitmap);
// The clipboard's picture as a new bitmap, or null.
HBITMAP BildAusZwischenablage(HWND owner);

} // namespace inkpane
