/*
 * Converts between font heights and points at a fixed 96 pixels per inch, and measures or draws
 * text in a font described by a LOGFONT. Both text functions create the font for the one call and
 * delete it again, so callers hold no GDI handles.
 */
#include "inkpane/font_size.h"

#include <cstdlib>

#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_api.h"
#include "platform/window/win_messages.h"

namespace inkpane {
namespace {

constexpr int kPunkteJeZoll = 72;
constexpr int kBildpunkteJeZoll = 96;

} // namespace

int Punktgroesse(const LOGFONT& font) {
    // Adding half the divisor rounds to the nearest point: a height of -11 gives (792 + 48) / 96 =
    // 8. The way back gives (768 + 36) / 72 = 11.
    return (std::abs(font.lfHeight) * kPunkteJeZoll + kBildpunkteJeZoll / 2) / kBildpunkteJeZoll;
}

LOGFONT MitPunktgroesse(LOGFONT font, int points) {
    font.lfHeight = -((points * kBildpunkteJeZoll + kPunkteJeZoll / 2) / kPunkteJeZoll);
    font.lfWidth = 0;
    return font;
}

LOGFONT FensterSchrift(HWND window) {
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessage(window, WM_GETFONT, 0, 0));
    LOGFONT log{};
    // A window that uses the system font answers WM_GETFONT with null.
    if (!font || !GetObject(font, sizeof log, &log))
        GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof log, &log);
    return log;
}

SIZE TextMessen(HDC dc, const std::string& text, const LOGFONT& font, RECT bounds, UINT format) {
    HFONT handle = CreateFontIndirect(&font);
    {
        // The inner block ends the selection before DeleteObject, since a font must not be deleted
        // while a DC still has it selected.
        platform::ScopedSelect use(dc, handle);
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &bounds, format | DT_CALCRECT);
    }
    DeleteObject(handle);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

void TextZeichnen(HDC dc, const std::string& text, const LOGFONT& font, RECT area, UINT format,
                  COLORREF colour) {
    HFONT handle = CreateFontIndirect(&font);
    {
        platform::ScopedSelect use(dc, handle);
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        const COLORREF oldColour = SetTextColor(dc, colour);
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
        SetTextColor(dc, oldColour);
        SetBkMode(dc, oldMode);
    }
    DeleteObject(handle);
}

} // namespace inkpane
