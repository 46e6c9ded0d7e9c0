/*
 * Implements a small child window that paints itself completely from stored settings: a dotted
 * pattern, or a line of text with optional frame and colour swatch. The setters store the values
 * and request a repaint, and Malen draws them on WM_PAINT. A panel starts hidden and one pixel in
 * size, so it has to be placed with Verschieben and shown with Zeigen. Enabled panels hand mouse
 * moves and presses to OnMouse.
 */
#include "inkpane/info_panel.h"

#include "inkpane/window_helpers.h"
#include "inkpane/zeichenhilfen.h"

#include <cstdio>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"

namespace inkpane {
namespace {

// Left edge of the swatch, which covers x 180 to 196 and y 3 to 15, as the right and bottom edges
// are exclusive.
constexpr int kFarbfeldX = 180;

// Created on the first call and shared by all panels for the rest of the run, so no panel may
// delete it.
HFONT PanelSchrift() {
    static HFONT font = [] {
        LOGFONT log{};
        log.lfHeight = -11; // 8 points
        log.lfWeight = FW_BOLD;
        std::snprintf(log.lfFaceName, LF_FACESIZE, "%s", "MS Sans Serif");
        return CreateFontIndirect(&log);
    }();
    return font;
}

} // namespace

BOOL TInfoPanel::Erzeugen(CWnd* parent, Art art, COLORREF farbe, bool rahmen, bool aktiv) {
    art_ = art;
    farbe_ = farbe;
    rahmen_ = rahmen;
    // WS_DISABLED is more than a look: WindowProc reads it to let the mouse through. WS_VISIBLE is
    // left out on purpose of the later Zeigen call.
    const DWORD style = WS_CHILD | (aktiv ? 0 : WS_DISABLED);
    if (!CreateEx(0, AfxRegisterWndClass(0), "", style, 0, 0, 1, 1, parent->m_hWnd, nullptr))
        return FALSE;
    return TRUE;
}

void TInfoPanel::TextSetzen(const std::string& text) {
    // An unchanged text causes no repaint, which matters when the text is set again on every mouse
    // move.
    if (text == text_)
        return;
    text_ = text;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void TInfoPanel::FarbfeldSetzen(bool an, COLORREF colour) {
    farbfeld_ = an;
    farbfeldFarbe_ = colour;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

RECT TInfoPanel::Lage() const {
    return LageImEltern(m_hWnd);
}

void TInfoPanel::Verschieben(int left, int top, int width, int height) {
    ::MoveWindow(m_hWnd, left, top, width, height, TRUE);
}

void TInfoPanel::Zeigen(bool sichtbar) {
    // SW_SHOWNA shows the panel without activating it, so the keyboard focus stays where it is.
    if (Sichtbar() != sichtbar)
        ::ShowWindow(m_hWnd, sichtbar ? SW_SHOWNA : SW_HIDE);
}

bool TInfoPanel::Sichtbar() const {
    return ::IsWindowVisible(m_hWnd);
}

void TInfoPanel::Malen() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    FlaecheFuellen(dc, client, farbe_);
    // The sum x + y picks the colour in pairs: on the top row x = 0 and 1 are black, x = 2 and 3
    // keep the panel's colour, 4 and 5 are black again. Each further row shifts the pattern by one
    // pixel.
    if (art_ == Art::Gepunktet) {
        // Two-pixel dots along the panel, black on the panel's colour.
        for (int x = 0; x < client.right; ++x)
            for (int y = 0; y < client.bottom; ++y)
                if (((x + y) / 2) % 2 == 0)
                    SetPixel(dc, x, y, 0);
    } else {
        if (rahmen_)
            FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        if (farbfeld_)
            FlaecheFuellen(dc, {kFarbfeldX, 3, kFarbfeldX + 17, 16}, farbfeldFarbe_);
        platform::ScopedSelect font(dc, PanelSchrift());
        // The text background is transparent, so the fill and the swatch painted before it stay
        // visible around the letters.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, 0);
        RECT text = client;
        text.left += 2;
        DrawText(dc, text_.c_str(), static_cast<int>(text_.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    EndPaint(m_hWnd, &ps);
}

LRESULT TInfoPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Malen();
        return 0;
    // Returning 1 tells Windows the background is done. Malen fills the whole client area anyway,
    // and erasing first would flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_NCHITTEST:
        // A disabled panel is only a sign on the picture: the mouse reaches the surface below it.
        if (::GetWindowLong(m_hWnd, GWL_STYLE) & WS_DISABLED)
            return HTTRANSPARENT;
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
        if (OnMouse) {
            // The casts to short keep the sign: with the mouse captured, a point left of the panel
            // arrives as 65531 and must become -5.
            OnMouse(message, wParam, {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            return 0;
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace inkpane
