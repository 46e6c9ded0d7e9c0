#include "common/controls/flat_look.h"

#include "platform/gdi/gdi_api.h"

#include <algorithm>

DWORD ColorToHls(COLORREF colour) {
    const float r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    const float top = std::max({r, g, b});
    const float bottom = std::min({r, g, b});
    const float lightness = (top + bottom) / 510.0f;
    float hue = 0.0f;
    float saturation = 0.0f;
    if (top != bottom) {
        const float d = top - bottom;
        saturation = lightness <= 0.5f ? d / (top + bottom) : d / (510.0f - (top + bottom));
        const float rc = (top - r) / d, gc = (top - g) / d, bc = (top - b) / d;
        // Later channels win when two share the maximum: blue over green over red.
        if (r == top)
            hue = 60.0f * (6.0f + bc - gc);
        if (g == top)
            hue = 60.0f * (2.0f + rc - bc);
        if (b == top)
            hue = 60.0f * (4.0f + gc - rc);
        if (hue > 360.0f)
            hue -= 360.0f;
    }
    const auto hueByte = static_cast<DWORD>(static_cast<BYTE>(static_cast<int>(hue * 255.0f / 360.0f)));
    const auto lightByte = static_cast<DWORD>(static_cast<BYTE>(static_cast<int>(lightness * 255.0f)));
    const auto satByte = static_cast<DWORD>(static_cast<BYTE>(static_cast<int>(saturation * 255.0f)));
    return hueByte | lightByte << 8 | satByte << 16;
}

BYTE HueToChannel(float m1, float m2, float hue) {
    if (hue > 360.0f)
        hue -= 360.0f;
    else if (hue < 0.0f)
        hue += 360.0f;
    float v = m1;
    if (hue < 60.0f)
        v = m1 + (m2 - m1) * hue / 60.0f;
    else if (hue < 180.0f)
        v = m2;
    else if (hue < 240.0f)
        v = m1 + (m2 - m1) * (240.0f - hue) / 60.0f;
    return static_cast<BYTE>(static_cast<int>(v * 255.0f));
}

COLORREF HlsToColor(DWORD hls) {
    const BYTE hueByte = static_cast<BYTE>(hls), lightByte = static_cast<BYTE>(hls >> 8),
               satByte = static_cast<BYTE>(hls >> 16);
    if (satByte == 0)
        return RGB(lightByte, lightByte, lightByte);
    const float h = static_cast<float>(hueByte) * 360.0f / 255.0f;
    const float l = static_cast<float>(lightByte) / 255.0f;
    const float s = static_cast<float>(satByte) / 255.0f;
    const float m2 = l <= 0.5f ? l + l * s : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    return RGB(HueToChannel(m1, m2, h + 120.0f), HueToChannel(m1, m2, h), HueToChannel(m1, m2, h - 120.0f));
}

namespace {
int MoveFlatLookComponent(int value, int percent) {
    if (percent > 0)
        return value + (255 - value) * percent / 100;
    if (percent < 0)
        return value * (percent + 100) / 100;
    return value;
}
} // namespace

COLORREF AdjustColorHls(COLORREF colour, int lightnessPercent, int saturationPercent) {
    const DWORD hls = ColorToHls(colour);
    const int lightness = MoveFlatLookComponent(static_cast<BYTE>(hls >> 8), lightnessPercent);
    const int saturation = MoveFlatLookComponent(static_cast<BYTE>(hls >> 16), saturationPercent);
    return HlsToColor((hls & 0xFF) | static_cast<DWORD>(lightness) << 8 | static_cast<DWORD>(saturation) << 16);
}

CBufferDC::CBufferDC(HDC target, const CRect& rect) : m_target(target), m_rect(rect) {
    if (m_rect.IsRectEmpty())
        ::GetClipBox(target, &m_rect);
    if (!Attach(::CreateCompatibleDC(target)))
        return;
    // The bitmap spans from the origin so the target's coordinates serve unchanged.
    if (!m_bitmap.Attach(::CreateCompatibleBitmap(target, m_rect.right, m_rect.bottom)))
        return;
    m_previousBitmap = ::SelectObject(m_hDC, m_bitmap.m_hObject);
    if (m_rect.top > 0)
        ExcludeClipRect(0, 0, m_rect.right, m_rect.top);
    if (m_rect.left > 0)
        ExcludeClipRect(0, m_rect.top, m_rect.left, m_rect.bottom);
}

CBufferDC::~CBufferDC() {
    if (m_hDC == nullptr)
        return;
    if (m_bitmap.m_hObject != nullptr) {
        ::BitBlt(m_target, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC, m_rect.left, m_rect.top,
                 SRCCOPY);
        ::SelectObject(m_hDC, m_previousBitmap);
        m_bitmap.DeleteObject();
    }
    ::DeleteDC(Detach());
}

CPenSelector::CPenSelector(HDC dc, COLORREF colour) : m_dc(dc) {
    if (CreatePen(PS_SOLID, 1, colour))
        m_previous = ::SelectObject(dc, m_hObject);
}

CPenSelector::~CPenSelector() {
    if (m_previous != nullptr)
        ::SelectObject(m_dc, m_previous);
}

void CPenSelector::SetColor(COLORREF colour) {
    if (m_previous != nullptr)
        ::SelectObject(m_dc, m_previous);
    DeleteObject();
    m_previous = CreatePen(PS_SOLID, 1, colour) ? ::SelectObject(m_dc, m_hObject) : nullptr;
}

COLORREF CPenSelector::GetColor() const {
    LOGPEN pen{};
    return GetLogPen(&pen) != 0 ? pen.lopnColor : CLR_INVALID;
}

CBrushSelector::CBrushSelector(HDC dc, COLORREF colour) : m_dc(dc) {
    Make(colour);
}

CBrushSelector::~CBrushSelector() {
    if (m_previous != nullptr)
        ::SelectObject(m_dc, m_previous);
}

void CBrushSelector::Make(COLORREF colour) {
    HGDIOBJ brush = nullptr;
    if (colour == CLR_INVALID)
        brush = ::GetStockObject(NULL_BRUSH);
    else if (CreateSolidBrush(colour))
        brush = m_hObject;
    m_previous = brush != nullptr ? ::SelectObject(m_dc, brush) : nullptr;
}

void CBrushSelector::SetColor(COLORREF colour) {
    if (m_previous != nullptr)
        ::SelectObject(m_dc, m_previous);
    DeleteObject();
    Make(colour);
}

CFontSelector::CFontSelector(HDC dc, int stockFont) : m_dc(dc), m_previous(::SelectObject(dc, ::GetStockObject(stockFont))) {}

CFontSelector::~CFontSelector() {
    if (m_previous != nullptr)
        ::SelectObject(m_dc, m_previous);
}

CBoldFontSelector::CBoldFontSelector(HDC dc, bool bold) : m_dc(dc) {
    LOGFONT font{};
    if (::GetObject(::GetCurrentObject(dc, OBJ_FONT), sizeof font, &font) == 0)
        return;
    const bool isBold = font.lfWeight == FW_BOLD;
    if ((bold && isBold) || (!bold && font.lfWeight != FW_BOLD))
        return;
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    if (CreateFontIndirect(&font))
        m_previous = ::SelectObject(dc, m_hObject);
}

CBoldFontSelector::~CBoldFontSelector() {
    if (m_previous != nullptr)
        ::SelectObject(m_dc, m_previous);
}
