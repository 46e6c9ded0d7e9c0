/*
 * Draws fills, frames and text for controls through GDI. DrawSkinText sets up the DC and either
 * passes plain text to DrawText or has ParseTextMarkup cut it into styled runs, which drawRuns
 * measures and then sets side by side on one line. Brushes, pens, bitmaps and run fonts live for
 * one call. Each must be out of the DC before DeleteObject, which is why the ScopedSelect objects
 * sit in inner blocks or loop bodies.
 */
#include "platform/skin/skin_drawing.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/scoped_select.h"
#include "platform/skin/skin_values.h"

namespace DuiLib {
namespace {

// A font of the base font's face and size with the run's style; the caller deletes it.
HFONT styledFont(HFONT base, const TextRun& run) {
    LOGFONT log{};
    if (!GetObject(base, sizeof log, &log))
        return nullptr;
    // Styles are only switched on: if the base font is already bold, runs without the tag stay
    // bold too.
    if (run.bold)
        log.lfWeight = FW_BOLD;
    if (run.italic)
        log.lfItalic = TRUE;
    if (run.underline)
        log.lfUnderline = TRUE;
    return CreateFontIndirect(&log);
}

struct StyleTag {
    const char* name;
    // Points to the flag in TextRun that the tag switches, so one loop serves all the simple tags.
    bool TextRun::*flag;
};
constexpr StyleTag kStyleTags[] = {
    {"b", &TextRun::bold}, {"i", &TextRun::italic}, {"u", &TextRun::underline}};

// Applies a tag's body ("b", "/b", "c #FF0000", "/c") to the style; false for a tag we do not know.
bool applyTag(const std::string& tag, TextRun& style) {
    const bool closing = !tag.empty() && tag[0] == '/';
    const std::string name = closing ? tag.substr(1) : tag;
    for (const StyleTag& t : kStyleTags)
        if (name == t.name) {
            // A flag, not a depth: after two opening tags of a kind, one closing tag ends the
            // style.
            style.*t.flag = !closing;
            return true;
        }
    if (closing && name == "c") {
        // Goes back to the caller's colour, not to that of an enclosing colour tag.
        style.colored = false;
        return true;
    }
    DWORD argb = 0;
    // The colour starts after the letter and the blank: "c #FF0000" hands "#FF0000" to ParseColor.
    // If that fails, the tag counts as unknown.
    if (!closing && name.size() > 2 && name.compare(0, 2, "c ") == 0 &&
        ParseColor(name.substr(2).c_str(), argb)) {
        style.colored = true;
        style.color = ColorRef(argb);
        return true;
    }
    return false;
}

void drawRuns(HDC dc, HFONT font, const RECT& rect, const std::vector<TextRun>& runs, COLORREF color,
              UINT format) {
    // The first pass makes the fonts and measures, because alignment needs the total width and
    // greatest height before anything is drawn. A null entry means the base font is used for that
    // run.
    std::vector<HFONT> fonts;
    std::vector<SIZE> sizes;
    int total = 0, tallest = 0;
    for (const TextRun& run : runs) {
        fonts.push_back(styledFont(font, run));
        platform::ScopedSelect select(dc, fonts.back() ? fonts.back() : font);
        SIZE size{};
        GetTextExtentPoint32(dc, run.text.c_str(), static_cast<int>(run.text.size()), &size);
        sizes.push_back(size);
        total += size.cx;
        tallest = std::max<int>(tallest, size.cy);
    }
    int x = rect.left;
    if (format & DT_CENTER)
        x = (rect.left + rect.right - total) / 2;
    else if (format & DT_RIGHT)
        x = rect.right - total;
    int y = rect.top;
    if (format & DT_VCENTER)
        y = (rect.top + rect.bottom - tallest) / 2;
    else if (format & DT_BOTTOM)
        y = rect.bottom - tallest;
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    for (size_t i = 0; i < runs.size(); ++i) {
        platform::ScopedSelect select(dc, fonts[i] ? fonts[i] : font);
        SetTextColor(dc, runs[i].colored ? runs[i].color : color);
        // Runs share a bottom edge: beside one 16 high, a run 14 high starts 2 pixels lower.
        TextOut(dc, x, y + tallest - sizes[i].cy, runs[i].text.c_str(),
                static_cast<int>(runs[i].text.size()));
        x += sizes[i].cx;
    }
    // Brings back both the clip and the text colour changed in the loop.
    RestoreDC(dc, saved);
    for (HFONT f : fonts)
        if (f)
            DeleteObject(f);
}

} // namespace

void FillArgb(HDC dc, const RECT& rect, DWORD argb) {
    if (!HasColor(argb) || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    const BYTE alpha = ColorAlpha(argb);
    HBRUSH brush = CreateSolidBrush(ColorRef(argb));
    if (alpha == 255) {
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
        return;
    }
    // A one-pixel picture of the colour, blended over the rectangle.
    HDC memory = CreateCompatibleDC(dc);
    // Made from the target DC, since a new memory DC holds a monochrome bitmap and would yield a
    // pixel without colour.
    HBITMAP pixel = CreateCompatibleBitmap(dc, 1, 1);
    {
        platform::ScopedSelect select(memory, pixel);
        RECT one{0, 0, 1, 1};
        FillRect(memory, &one, brush);
        // The pixel is stretched over the rectangle; the constant alpha sets how much of the
        // colour shows.
        AlphaBlend(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, memory, 0, 0, 1,
                   1, BLENDFUNCTION{AC_SRC_OVER, 0, alpha, 0});
    }
    DeleteObject(pixel);
    DeleteDC(memory);
    DeleteObject(brush);
}

void FrameArgb(HDC dc, const RECT& rect, int size, SIZE round, DWORD argb) {
    if (!HasColor(argb) || size <= 0)
        return;
    // PS_INSIDEFRAME keeps a thick line within the rectangle, where a solid pen would straddle its
    // edge. The null brush leaves the inside as it was.
    HPEN pen = CreatePen(PS_INSIDEFRAME, size, ColorRef(argb));
    {
        platform::ScopedSelect selectPen(dc, pen);
        platform::ScopedSelect selectBrush(dc, GetStockObject(NULL_BRUSH));
        if (round.cx > 0 || round.cy > 0)
            RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, round.cx, round.cy);
        else
            Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    }
    DeleteObject(pen);
}

// "a<b>b</b>c" gives three runs: "a", a bold "b", and "c". An empty text gives none, and tags left
// open hold to the end.
std::vector<TextRun> ParseTextMarkup(const std::string& markup) {
    std::vector<TextRun> runs;
    TextRun style;
    std::string pending;
    auto flush = [&] {
        if (pending.empty())
            return;
        TextRun run = style;
        run.text = pending;
        runs.push_back(run);
        pending.clear();
    };
    for (size_t i = 0; i < markup.size();) {
        const size_t close = markup[i] == '<' ? markup.find('>', i) : std::string::npos;
        if (close != std::string::npos) {
            // The tag is tried on a copy, because the text gathered so far must be flushed in the
            // old style first.
            TextRun next = style;
            if (applyTag(markup.substr(i + 1, close - i - 1), next)) {
                flush();
                style = next;
                i = close + 1;
                continue;
            }
        }
        // For an unknown tag only the "<" is taken as text and the search goes on right behind it,
        // so "<x<b>" still finds the bold tag.
        pending += markup[i++];
    }
    flush();
    return runs;
}

void DrawSkinText(HDC dc, HFONT font, const RECT& rect, const std::string& text, DWORD argb, UINT format,
                  bool markup) {
    if (text.empty() || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    platform::ScopedSelect select(dc, font);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF color = ColorRef(argb);
    if (markup) {
        drawRuns(dc, font, rect, ParseTextMarkup(text), color, format);
    } else {
        const COLORREF oldColor = SetTextColor(dc, color);
        RECT r = rect;
        // DT_NOPREFIX shows an ampersand as itself instead of underlining the next letter.
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_NOPREFIX);
        SetTextColor(dc, oldColor);
    }
    SetBkMode(dc, oldMode);
}

// Measures the string as it stands, with any tags counted as text. A maxWidth of 0 or less means
// one line.
SIZE MeasureSkinText(HDC dc, HFONT font, const std::string& text, int maxWidth) {
    platform::ScopedSelect select(dc, font);
    RECT r{0, 0, maxWidth > 0 ? maxWidth : 0, 0};
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r,
             DT_CALCRECT | DT_NOPREFIX | (maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    return SIZE{r.right - r.left, r.bottom - r.top};
}

} // namespace DuiLib
