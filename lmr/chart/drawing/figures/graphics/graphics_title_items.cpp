// The coloured items panes write into a figure's title strip, and the small icons at the strip's end
// in the value-axis area.
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "lmr/chart/drawing/figures/chart_icons.h"
#include "lmr/chart/drawing/figures/toptext_type.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/text_api.h"

#include <cmath>

namespace {

constexpr int kTitleFontKind = 11;
constexpr int kItemGap = 4;
// Free pixels that must remain behind a text for it to be written.
constexpr int kFitReserve = 20;
constexpr int kMarkSize = 6;
constexpr int kUpTriangle = 256;
constexpr int kDownTriangle = 4096;
// A COLORREF holds blue in its high byte, so this is pure blue.
constexpr COLORREF kBlueBox = 0xFF0000;
constexpr int kIconSide = 16;
constexpr DWORD kRightAxisArea = 0x40000;
constexpr DWORD kLeftAxisArea = 0x10000;
constexpr DWORD kDarkIconOption = 0x80;

// The icons of the title row in order: the flag that shows each and the image it draws.
struct TitleIcon {
    // Also what HitTestTitleIcons returns for a point on the icon.
    int flag;
    int image;
};

} // namespace

// Writes caption and value pairs from left to right and returns the x behind the last one, or 0
// without a context. The first text that does not fit ends the row, so later, shorter items are
// not tried.
int CGraphics::DrawTopTexts(const std::vector<CToptextType>& items) {
    if (m_dc == nullptr)
        return 0;
    ScopedFont font(*m_dc, GetFont(kTitleFontKind));
    const CRect strip = GetTitleRect();
    const int y = (strip.top + strip.bottom) / 2 + 1;
    SetTextAlign(kAlignLeft, kAlignMiddle);
    int x = m_plotLeft + 1;
    for (const CToptextType& item : items) {
        ScopedTextColor colour(*m_dc, item.color);
        const SIZE caption = TextExtentOf(*m_dc, item.text);
        if (strip.right < x + caption.cx + kFitReserve)
            break;
        // The box is filled before the caption is written, since it would cover the text
        // otherwise.
        if (item.flags & CToptextType::kHighlighted) {
            CBrush fill(ChartColor("加亮背景颜色"));
            const CRect box(m_outerRect.left + x, m_outerRect.top,
                            m_outerRect.left + x + caption.cx + kItemGap, m_outerRect.top + caption.cy);
            m_dc->FillRect(&box, &fill);
        }
        DrawTextEx(x, y, item.text, kPlainText);
        x += caption.cx + kItemGap;
        // A value of exactly 0 stands for an item with a caption alone.
        if (item.value == 0)
            continue;
        CString value;
        FormatValue(item.decimals, value, item.value);
        if (item.flags & CToptextType::kMarked) {
            x += kItemGap;
            platform::ScopedSelect pen(*m_dc, static_cast<HPEN>(*PenFor(PS_SOLID, 1, item.color)));
            platform::ScopedSelect brush(*m_dc, static_cast<HBRUSH>(*BrushFor(item.color)));
            // The direction comes from the sign of the formatted text, so the triangle agrees with
            // the number written beside it.
            DrawMarker(x, y, value.Left(1) == "-" ? kDownTriangle : kUpTriangle, kMarkSize, CString());
            x += 8;
        }
        const SIZE size = TextExtentOf(*m_dc, value);
        // The caption and any triangle are already drawn at this point. With a right edge of 216,
        // x = 111 and a value 90 wide, 111 + 90 + 20 = 221 is too far, and the row ends without
        // the number.
        if (strip.right < x + size.cx + kFitReserve)
            break;
        DrawTextEx(x, y, value, kPlainText);
        x += size.cx + kItemGap;
    }
    return x;
}

// Works like DrawTopTexts on a list of pointers, but marks the direction with an arrow character
// and makes the box as high as the strip. The width check covers the caption; the value follows
// without one.
int CGraphics::DrawTitleItems(std::initializer_list<const CToptextType*> items) {
    if (m_dc == nullptr)
        return 0;
    ScopedFont font(*m_dc, GetFont(kTitleFontKind));
    const CRect strip = GetTitleRect();
    const int y = (strip.top + strip.bottom) / 2 + 1;
    SetTextAlign(kAlignLeft, kAlignMiddle);
    int x = m_plotLeft + 1;
    for (const CToptextType* item : items) {
        // A null pointer ends the list, so items behind it are not shown.
        if (item == nullptr)
            break;
        ScopedTextColor colour(*m_dc, item->color);
        const SIZE caption = TextExtentOf(*m_dc, item->text);
        if (strip.right < x + caption.cx + kFitReserve)
            break;
        // Needs both low bits set, and then takes precedence over the highlight colour.
        const bool blue = (item->flags & 3) == 3;
        if (blue || (item->flags & CToptextType::kHighlighted)) {
            CBrush fill(blue ? kBlueBox : ChartColor("加亮背景颜色"));
            const CRect box(m_outerRect.left + x, strip.top, m_outerRect.left + x + caption.cx + kItemGap,
                            strip.top + strip.Height());
            m_dc->FillRect(&box, &fill);
        }
        DrawTextEx(x, y, item->text, kPlainText);
        x += caption.cx + kItemGap;
        if (item->value == 0)
            continue;
        CString value;
        FormatValue(item->decimals, value, item->value);
        if (item->flags & CToptextType::kMarked) {
            x += kItemGap;
            // The arrow is centred on x, so the alignment is switched for this one text and
            // restored for the value. The root of 3 is cut to 1, which lifts the arrow by one
            // pixel.
            SetTextAlign(kAlignCentre, kAlignMiddle);
            DrawTextEx(x, y - static_cast<int>(std::sqrt(3.0)), value.Left(1) == "-" ? "↓" : "↑", kPlainText);
            SetTextAlign(kAlignLeft, kAlignMiddle);
            x += 8;
        }
        DrawTextEx(x, y, value, kPlainText);
        x += TextExtentOf(*m_dc, value).cx + kItemGap;
    }
    return x;
}

CRect CGraphics::GetAxisTopRect(int kind) const {
    // The right area is asked about first and gives a rectangle without width at the plot's right
    // edge; its left and top serve as a starting point for icons. With neither area the result is
    // a null rectangle, which callers take as no place for icons.
    if (HasStyle(kRightAxisArea))
        return CRect(m_plotRight, m_outerRect.top, m_plotRight, m_outerRect.top + m_margins.top);
    if (!HasStyle(kLeftAxisArea))
        return CRect();
    CRect cell(m_outerRect.left, m_outerRect.top, m_plotLeft, m_outerRect.top + m_margins.top);
    if (kind == 2) {
        cell.left = m_outerRect.left + 1;
        cell.right = cell.left;
    } else if (kind == 1) {
        cell.left = cell.right = 0;
    }
    return cell;
}

namespace {

// Drawing and hit testing both build their row from this list, so an icon's slot is the same in
// both as long as they get the same flags. 0x100 suppresses 0x200 and 0x80 suppresses 0x40, which
// leaves three icons at most: 0x3C0 gives the entries for 0x100 and 0x80.
std::vector<TitleIcon> TitleIconsOf(int flags) {
    std::vector<TitleIcon> icons;
    if (flags & 0x20)
        icons.push_back({0x20, 12});
    if (flags & 0x100)
        icons.push_back({0x100, 9});
    else if (flags & 0x200)
        icons.push_back({0x200, 70});
    // The option changes the image alone; the flag reported for a hit stays 0x80.
    if (flags & 0x80)
        icons.push_back({0x80, IsChartOption(kDarkIconOption) ? 66 : 67});
    else if (flags & 0x40)
        icons.push_back({0x40, 49});
    return icons;
}

} // namespace

void CGraphics::DrawTitleIcons(int flags) {
    const CRect cell = GetAxisTopRect(1);
    // The right area is tested separately because its rectangle can be all zeros and still be a
    // valid place.
    if (m_dc == nullptr || ChartIconList() == nullptr || (cell.IsRectNull() && !HasStyle(kRightAxisArea)))
        return;
    if (flags & 0x800) {
        const COLORREF frame = InverseColor(ChartColor("背景"));
        m_dc->Draw3dRect(&cell, frame, frame);
    }
    int x = cell.left;
    for (const TitleIcon& icon : TitleIconsOf(flags)) {
        DrawChartIcon(m_dc, icon.image, x, cell.top - 1);
        x += kIconSide;
    }
}

// Returns the flag of the icon under the point, or -1 when there is none or no axis area.
int CGraphics::HitTestTitleIcons(int x, int y, int flags) const {
    CRect cell = GetAxisTopRect(2);
    if (cell.IsRectNull() && !HasStyle(kRightAxisArea))
        return -1;
    // The rectangle arrives without width and is opened to one icon slot, then moved along.
    // PtInRect leaves out the right edge, so neighbouring slots do not overlap: from a left edge
    // of 150 with flags 0xA0, x 150 to 165 gives 0x20 and 166 to 181 gives 0x80.
    cell.right = cell.left + kIconSide;
    for (const TitleIcon& icon : TitleIconsOf(flags)) {
        if (cell.PtInRect(POINT{x, y}))
            return icon.flag;
        cell.OffsetRect(kIconSide, 0);
    }
    return -1;
}
