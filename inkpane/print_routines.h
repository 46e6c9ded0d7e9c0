#pragma once
// Printing a picture to size: the printer's canvas in tenths of a millimetre from the top-left of
// its printable area, margins measured from the paper's edge, and the picture stretched into place.
#include "platform/gdi/gdi_api.h"

namespace inkpane {

// The canvas of the running job in units of 0.1 mm, x to the right and y downwards.
void DruckerEinheitenSetzen(HDC printer);
// A position in 0.1 mm from the paper's edge, measured from the printable area instead, never
// below 0: `offset` pixels of unprintable margin at `dpi` pixels per inch.
int RandAusgleich(int position, int offset, int dpi);
// Both coordinates of a position in 0.1 mm, by the printer's own offsets.
void DruckRandAusgleichen(HDC printer, int& x, int& y);
// The whole bitmap stretched into the rectangle of the canvas's logical units.
void BitmapDrucken(HDC printer, const RECT& area, HBITMAP bitmap);

} // namespace inkpane
