#pragma once
// Pens, solid brushes and text colours a drawing operation uses for a scope: what was in the context before is
// back when the scope ends.
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/scoped_select.h"

class ScopedPen {
public:
    ScopedPen(HDC dc, int style, int width, COLORREF colour)
        : m_pen(style, width, colour), m_select(dc, static_cast<HPEN>(m_pen)) {}

private:
    CPen m_pen;
    platform::ScopedSelect m_select;
};

class ScopedBrush {
public:
    ScopedBrush(HDC dc, COLORREF colour) : m_brush(colour), m_select(dc, static_cast<HBRUSH>(m_brush)) {}

private:
    CBrush m_brush;
    platform::ScopedSelect m_select;
};

class ScopedTextColor {
public:
    ScopedTextColor(HDC dc, COLORREF colour) : m_dc(dc), m_previous(SetTextColor(dc, colour)) {}
    ~ScopedTextColor() { SetTextColor(m_dc, m_previous); }
    ScopedTextColor(const ScopedTextColor&) = delete;
    ScopedTextColor& operator=(const ScopedTextColor&) = delete;

private:
    HDC m_dc;
    COLORREF m_previous;
};

// A settings font for a scope; a missing font leaves the context's own.
class ScopedFont {
public:
    ScopedFont(HDC dc, CFont* font)
        : m_dc(dc), m_previous(font != nullptr ? SelectObject(dc, static_cast<HFONT>(*font)) : nullptr) {}
    ~ScopedFont() {
        if (m_previous != nullptr)
            SelectObject(m_dc, m_previous);
    }
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};
