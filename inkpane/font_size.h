#pragma once
// Font sizes in points, as the forms give them, for controls that shrink their text to fit.
#include <string>

#include "platform/gdi/gdi_objects.h"

namespace inkpane {

int Punktgroesse(const LOGFONT& font);
LOGFONT MitPunktgroesse(LOGFONT font, int points);
// The font a control draws with (its WM_GETFONT, else the default GUI font).
LOGFONT FensterSchrift(HWND window);
// The size DrawText gives the text in the font within the bounds (DT_CALCRECT added to the format).
SIZE TextMessen(HDC dc, const std::string& text, const LOGFONT& font, RECT bounds, UINT format);
// The text in the font and colour, with a transparent background.
void TextZeichnen(HDC dc, const std::string& text, const LOGFONT& font, RECT area, UINT format,
                  COLORREF colour);

} // namespace inkpane
