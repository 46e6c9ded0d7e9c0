#pragma once
// What every control draws with: colours with their alpha, borders, and text, plain or with the
// small markup labels may show: <b>…</b>, <i>…</i>, <u>…</u> and <c #RRGGBB>…</c>. Unknown tags are
// shown as text. Texts are GBK; the drawing layer turns them into UTF-8 for FreeType.
#include <string>
#include <vector>

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/text_api.h"

namespace DuiLib {

// The rectangle with each side moved in by the matching side of `inset` (a padding or an inset).
inline RECT InsetBy(const RECT& rect, const RECT& inset) {
    return RECT{rect.left + inset.left, rect.top + inset.top, rect.right - inset.right,
                rect.bottom - inset.bottom};
}

// Fills with an ARGB colour (see skin_values.h); partly transparent colours are blended.
void FillArgb(HDC dc, const RECT& rect, DWORD argb);
// A frame of `size` pixels inside the rectangle, with round corners when `round` is not empty.
void FrameArgb(HDC dc, const RECT& rect, int size, SIZE round, DWORD argb);

// One stretch of marked-up text with its style.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool colored = false;
    COLORREF color = 0;
};
std::vector<TextRun> ParseTextMarkup(const std::string& markup);

// Draws text in the font and colour; `format` takes DrawText's alignment, line and ellipsis flags.
// With `markup` the text's tags choose styles and colours of its runs (one line only).
void DrawSkinText(HDC dc, HFONT font, const RECT& rect, const std::string& text, DWORD argb, UINT format,
                  bool markup);

// The width and height the text takes in the font (one line, or wrapped at maxWidth when > 0).
SIZE MeasureSkinText(HDC dc, HFONT font, const std::string& text, int maxWidth);

} // namespace DuiLib
