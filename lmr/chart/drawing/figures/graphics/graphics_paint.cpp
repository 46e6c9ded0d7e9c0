// The paint pass of a coordinate system: binding the context, background and frame, the settings
// fonts by kind, measuring the axis areas and the legend line beside the plot.
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"
#include "lmr/settings/public_data.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/text_api.h"

#include <algorithm>

namespace {

// The extent of a text in a font, the context's own font restored after.
SIZE PaintTextExtent(CDC* dc, CFont* font, const char* text) {
    // The length passed on is in bytes, not characters, so a Chinese character counts as more than
    // one.
    ScopedFont select(*dc, font);
    return TextExtentOf(*dc, text, static_cast<int>(std::char_traits<char>::length(text)));
}

} // namespace

void CGraphics::SetGridColors(ColorProperty* vertical, ColorProperty* horizontal) {
    m_gridVColor.Set(vertical);
    m_gridHColor.Set(horizontal);
}

// Opens a pass that EndDraw has to close. The drawing methods here return early while m_dc is
// null. The frame comes after the background, which would otherwise paint over it.
void CGraphics::BeginDraw(CDC* dc) {
    m_dc = dc;
    if (m_dc == nullptr)
        return;
    m_oldBkMode = m_dc->SetBkMode(TRANSPARENT);
    if (HasStyle(kFillBackground)) {
        CBrush brush(m_backColor.Get()->colour);
        platform::ScopedSelect select(*m_dc, static_cast<HBRUSH>(brush));
        m_dc->Rectangle(&m_givenRect);
    }
    DrawFrame(m_frameColor.Get(), 0);
}

// Clearing m_dc makes a second call, or one without BeginDraw, do nothing.
void CGraphics::EndDraw() {
    if (m_dc != nullptr)
        m_dc->SetBkMode(m_oldBkMode);
    m_dc = nullptr;
}

CFont* CGraphics::GetFont(int kind) {
    switch (kind) {
    case 4:
        return FindChartFont("横向坐标");
    case 5:
    case 6:
    case 8:
    case 9:
        return FindChartFont("纵向坐标");
    case 10:
        return FindChartFont("放大倍数");
    case 11:
        return FindChartFont("图元顶部标题");
    default:
        return FindChartFont("图元内文本");
    }
}

// The left area fits the wider of a price and a date: widths 63 and 77 give 77 + 4 - 10 = 71. Its
// text height adds a third for spacing, so 12 becomes 16.
void CGraphics::MeasureMargins(CDC* dc) {
    if (dc == nullptr)
        return;
    const SIZE values = PaintTextExtent(dc, GetFont(5), "999999.99");
    const SIZE date = PaintTextExtent(dc, FindChartFont("浮动小窗口文本"), "+19990909 ");
    m_axis[kLeft].size = std::max(values.cx, date.cx) + 4 - 10;
    m_axis[kLeft].textHeight = values.cy + values.cy / 3;
    m_axis[kRight].size = PaintTextExtent(dc, GetFont(5), "999.99%").cx;
    m_axis[kTop].size = PaintTextExtent(dc, GetFont(11), "测").cy + 4;
    m_axis[kBottom].size = PaintTextExtent(dc, GetFont(4), "测").cy + 4;
    SetAxisMargins(m_axis[kLeft].size, m_axis[kTop].size, m_axis[kRight].size, m_axis[kBottom].size);
}

void CGraphics::CalcDefaultMargins(CDC* dc) {
    MeasureMargins(dc);
    // The call needs this array, but its results are dropped here.
    int io[2] = {0, 0};
    CalcAxisMargins(io, 0);
}

// The colour applies to the text alone; the line takes the context's pen. An area 60 wide gives c
// = 4, so the line runs from 8 to 24 pixels right of the plot and the text starts at 28. With a
// font height of -12, each row lies 18 pixels lower.
void CGraphics::DrawLegendLine(COLORREF color, int row, const char* text) {
    if (m_dc == nullptr)
        return;
    const int height = CalcFontHeight(3);
    const int c = (m_outerRect.right - m_plotRight) / 20 + 1;
    // The height is negative, so later rows go downwards.
    const int y = m_plotTop - row * 3 * height / 2;
    m_dc->MoveTo(m_plotRight + 2 * c, y);
    m_dc->LineTo(m_plotRight + 6 * c, y);
    CFont font;
    font.CreateFontIndirect(&GetScaleFont());
    // Declared after font and so destroyed before it, which deselects the font before it is
    // deleted.
    platform::ScopedSelect selectFont(*m_dc, static_cast<HFONT>(font));
    ScopedTextColor textColor(*m_dc, color);
    // The alignment is shared with the scale texts, so it is put back after the legend text.
    const int alignH = m_alignH;
    const int alignV = m_alignV;
    SetTextAlign(kAlignLeft, kAlignMiddle);
    DrawTextEx(m_plotRight + 7 * c, y, text, kPlainText);
    SetTextAlign(alignH, alignV);
}
