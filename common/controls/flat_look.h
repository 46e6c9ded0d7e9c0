#pragma once
// The flat look's small toolkit: every tint of the program's own menus and buttons is derived from
// two system colours (button face, highlight) by moving lightness and saturation in hue, lightness,
// saturation space, so the look follows the user's colour scheme; an off-screen context that reaches
// its target in one block; and scoped selectors of a pen, a brush or a font.
#include "platform/base/geometry_classes.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"

// Packed hue (byte 0, 0-255 for 0-360 degrees), lightness (byte 1) and saturation (byte 2).
DWORD ColorToHls(COLORREF colour);
COLORREF HlsToColor(DWORD hls);
// One channel (0-255) of the colour at the hue, between the two levels.
BYTE HueToChannel(float m1, float m2, float hue);
// Lightness and saturation moved by percentages from -100 to 100: a positive share towards 255, a
// negative one scaled down.
COLORREF AdjustColorHls(COLORREF colour, int lightnessPercent, int saturationPercent);

// Drawing in the target's coordinates into a bitmap that spans from the origin to the rectangle's
// far corner; the rectangle reaches the target when the object goes. An empty rectangle means the
// target's clip box.
class CBufferDC : public CDC {
public:
    CBufferDC(HDC target, const CRect& rect);
    ~CBufferDC() override;

private:
    HDC m_target;
    CBitmap m_bitmap;
    CRect m_rect;
    HGDIOBJ m_previousBitmap = nullptr;
};

// A solid pen of width 1 selected for the object's life.
class CPenSelector : public CPen {
public:
    CPenSelector(HDC dc, COLORREF colour);
    ~CPenSelector() override;
    void SetColor(COLORREF colour);
    COLORREF GetColor() const;

private:
    HDC m_dc;
    HGDIOBJ m_previous = nullptr;
};

// A solid brush, or the null brush for the colour -1, selected for the object's life.
class CBrushSelector : public CBrush {
public:
    CBrushSelector(HDC dc, COLORREF colour);
    ~CBrushSelector() override;
    void SetColor(COLORREF colour);

private:
    void Make(COLORREF colour);
    HDC m_dc;
    HGDIOBJ m_previous = nullptr;
};

// A stock font selected for the object's life.
class CFontSelector {
public:
    CFontSelector(HDC dc, int stockFont);
    ~CFontSelector();
    CFontSelector(const CFontSelector&) = delete;
    CFontSelector& operator=(const CFontSelector&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// The selected font made bold (weight 700) or normal (400) when it is not so already; otherwise
// nothing is changed and nothing restored.
class CBoldFontSelector : public CFont {
public:
    CBoldFontSelector(HDC dc, bool bold);
    ~CBoldFontSelector() override;

private:
    HDC m_dc;
    HGDIOBJ m_previous = nullptr;
};
