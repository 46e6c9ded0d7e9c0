/*
 * Fits, measures and paints a label's text. Painting reads the caption back from the window text,
 * turns the bars into line breaks, and then either measures the text as it is or has it fitted to
 * the client. The size obtained places the text vertically, after which the shadow and the text
 * itself are drawn with the same font and format. The setters change the stored state and
 * invalidate the window, so the new look appears with the next WM_PAINT.
 */
#include "inkpane/shadow_label.h"

#include <algorithm>
#include <cstdio>

#include "inkpane/font_size.h"
#include "inkpane/utility_routines.h"
#include "inkpane/window_helpers.h"
#include "inkpane/zeichenhilfen.h"
#include "platform/base/text_pieces.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"

namespace inkpane {
namespace {

constexpr int kKleinstePunkte = 7;
constexpr const char* kAuslassung = "...";

} // namespace

EingepassterText TextEinpassen(HDC dc, std::string text, const LOGFONT& font, const RECT& client,
                               UINT format) {
    const LONG width = client.right - client.left;
    const LONG height = client.bottom - client.top;
    const auto passt = [&](const SIZE& s) { return s.cx <= width && s.cy <= height; };
    EingepassterText result{text, font, TextMessen(dc, text, font, client, format)};
    // Each size is derived from the original font, not from the last attempt. A 9-point text is
    // measured at 9, 8 and 7; a font already at 7 or below is not reduced at all.
    for (int points = Punktgroesse(font); !passt(result.size) && points > kKleinstePunkte;) {
        result.font = MitPunktgroesse(font, --points);
        result.size = TextMessen(dc, text, result.font, client, format);
    }
    // Words go from the end; the shortened text always keeps the dots behind it.
    std::string rest = text;
    // "one two three" becomes "one two ...", then "one ...", then "...". An empty rest ends the
    // loop even if the dots do not fit either, and an empty text never enters it. Only a blank
    // separates words here, so words joined by a line break go together.
    while (!passt(result.size) && !rest.empty()) {
        rest = platform::TrimBlanks(rest, " ");
        const size_t blank = rest.rfind(' ');
        rest = blank == std::string::npos ? std::string() : platform::TrimBlanks(rest.substr(0, blank), " ");
        result.text = rest.empty() ? kAuslassung : rest + " " + kAuslassung;
        result.size = TextMessen(dc, result.text, result.font, client, format);
    }
    return result;
}

TShadowLabel::TShadowLabel() : Color(GetSysColor(COLOR_BTNFACE)) {
    LOGFONT log{};
    std::snprintf(log.lfFaceName, LF_FACESIZE, "%s", "Arial");
    font_ = MitPunktgroesse(log, 9);
}

BOOL TShadowLabel::Erzeugen(CWnd* parent, int x, int y) {
    return CreateEx(0, AfxRegisterWndClass(0), "ShadowLabel", WS_CHILD | WS_VISIBLE, x, y, 120, 30,
                    parent->m_hWnd, nullptr);
}

void TShadowLabel::SetShadow(int shadow) {
    if (shadow == FShadow)
        return;
    FShadow = shadow;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void TShadowLabel::SetShadowColor(COLORREF colour) {
    if (colour == FShadowColor)
        return;
    FShadowColor = colour;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// The caption is kept as the window text with its bars; they are replaced in a copy at each paint.
void TShadowLabel::SetCaption(const std::string& caption) {
    ::SetWindowText(m_hWnd, caption.c_str());
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void TShadowLabel::SetFont(const LOGFONT& font, COLORREF colour) {
    font_ = font;
    fontColor_ = colour;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void TShadowLabel::Paint(HDC dc) {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const std::string text = TextErsetzen(FensterText(*this), "|", "\r\n");
    if (!Transparent)
        FlaecheFuellen(dc, client, Color);
    const UINT align = Alignment == TAlignment::taRightJustify ? DT_RIGHT
                       : Alignment == TAlignment::taCenter     ? DT_CENTER
                                                               : DT_LEFT;
    // Without DT_SINGLELINE the line breaks from the bars take effect even when WordWrap is off.
    const UINT format = align | DT_EXPANDTABS | (WordWrap ? DT_WORDBREAK : 0);
    const EingepassterText shown =
        AutoSize ? EingepassterText{text, font_, TextMessen(dc, text, font_, client, format)}
                 : TextEinpassen(dc, text, font_, client, format);
    RECT area = client;
    // In a client 30 high, a text of 14 leaves 16 free: centred it starts at 8, at the bottom at
    // 16. A text taller than the client gives a negative rest, which the limit of 0 turns into a
    // start at the top.
    const LONG free = client.bottom - shown.size.cy;
    if (Layout == TTextLayout::tlCenter)
        area.top += std::max<LONG>(0, free / 2);
    else if (Layout == TTextLayout::tlBottom)
        area.top += std::max<LONG>(0, free);
    // The shadow is drawn first so that the text covers it where they overlap; a depth of 0 or
    // less draws none.
    if (FShadow > 0) {
        RECT shadow = area;
        OffsetRect(&shadow, FShadow, FShadow);
        TextZeichnen(dc, shown.text, shown.font, shadow, format, FShadowColor);
    }
    TextZeichnen(dc, shown.text, shown.font, area, format, fontColor_);
}

LRESULT TShadowLabel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT.
        HDC dc = BeginPaint(m_hWnd, &ps);
        Paint(dc);
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    // Reporting the background as erased keeps what is already on the screen behind the text.
    if (message == WM_ERASEBKGND && Transparent)
        return 1;
    // A label is only drawn: the mouse goes to the window it lies on.
    if (message == WM_NCHITTEST)
        return HTTRANSPARENT;
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace inkpane
