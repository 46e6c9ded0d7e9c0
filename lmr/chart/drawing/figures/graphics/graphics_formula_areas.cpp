// The formula drawings that mark signals and fill areas at one point of an output line: signal
// lines, buy and sell marks, a band between two lines over one slot, the area between a line and an
// edge or between two lines, an icon or skin picture, a vertical band with a picture or a gradient,
// and a segment between two slots. Whatever they select is put back.
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "lmr/chart/drawing/figures/chart_icons.h"
#include "lmr/chart/drawing/figures/uo_minute_figure.h"
#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/settings/public_data.h"

#include "common/config/program_logs.h"
#include "common/config/user_path.h"
#include "common/formula/formula_value.h"
#include "common/formula/output_line.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"

#include <algorithm>
#include <cmath>

namespace {

// This value and the next two are shapes of DrawMarker: the circle of fixed radius, the text and
// the filled upward triangle.
constexpr int kSignalCircle = 8;
constexpr int kSignalText = 0x4000;
constexpr int kSignalTriangle = 0x100;
constexpr int kSignalTriangleSize = 4;
constexpr COLORREF kSignalColour = 0xDBDB;
constexpr int kBuySignal = 1;
constexpr int kSellSignal = 2;
constexpr int kBandHidden = 3;
// Value of param1 that suppresses the band; the three modes that follow are values of param3 in
// DrawFormulaArea.
constexpr int kAreaToEdge = 2;
constexpr int kAreaBetweenLines = 3;
constexpr int kAreaBetweenLinesToo = 4;
constexpr DWORD kAreaShadedBars = 0x200;
constexpr DWORD kAreaSecondShade = 0x8;
constexpr int kSkinPictureRise = 20;
constexpr int kSkinPictureKind = 3;
constexpr int kFirstAreaIcon = 107;

// A pen of a chart colour entry: its style and width, its colour unless one is given.
CPen* EntryPen(CGraphics& graphics, const char* name, int width = -1, COLORREF colour = CLR_INVALID) {
    const ColorProperty* entry = FindChartColor(name);
    const int style = entry != nullptr ? entry->penStyle : PS_SOLID;
    // A width of 0 is a real width and overrides the entry; only a negative one means "take the
    // entry's". Without an entry the pen is solid, 1 wide and black. Callers select the pen and
    // put the old one back, but do not delete it.
    const int w = width >= 0 ? width : entry != nullptr ? entry->width : 1;
    const COLORREF c = colour != CLR_INVALID ? colour : entry != nullptr ? entry->colour : RGB(0, 0, 0);
    return graphics.PenFor(style, w, c);
}

} // namespace

// Needs a bound context. The circle is an outline, so it takes the same pen as the line.
void CUOLinear::DrawFormulaSignal(const ValueAttachment& record, POINT p1, POINT p2) {
    CDC* dc = GetDC();
    CPen* old = dc->SelectObject(EntryPen(*this, record.param1 == 1 ? "上涨" : "平盘"));
    dc->MoveTo(p1);
    dc->LineTo(p2);
    DrawMarker(p1.x, p1.y, kSignalCircle, 2, CString());
    dc->SelectObject(old);
}

// Draws only when param1 is 1. param3 then selects the buy mark, the sell mark or, for other
// values, a plain line from p1 to p2.
void CUOLinear::DrawFormulaTrade(const ValueAttachment& record, POINT p1, POINT p2, float bodyWidth) {
    if (record.param1 != 1)
        return;
    CDC* dc = GetDC();
    CPen* solid = EntryPen(*this, "上涨", 2, kSignalColour);
    CPen* dashed = PenFor(PS_DASHDOT, 0, kSignalColour);
    CPen* old = dc->SelectObject(solid);
    // The letters are drawn by DrawMarker in the context's text colour, so that colour is changed
    // around the call and restored at the end.
    const COLORREF oldText = dc->GetTextColor();
    const int size = static_cast<int>(bodyWidth);
    if (record.param3 == kBuySignal) {
        // The buy mark stands one and a half body widths left of the point: p1.x = 100 and a width
        // of 6 give 91. The line then leads from there to p2.
        const int x = static_cast<int>(p1.x - 1.5 * bodyWidth);
        dc->SetTextColor(ChartColor("上涨"));
        DrawMarker(x, p1.y, kSignalText, size, "B");
        dc->MoveTo(x, p1.y);
        dc->LineTo(p2);
        // The dashed pen goes in after the line, so it affects only the outline of the triangle;
        // the filling comes from the brush already selected.
        dc->SelectObject(dashed);
        DrawMarker(x, p1.y - 5, kSignalTriangle, kSignalTriangleSize, CString());
    } else if (record.param3 == kSellSignal) {
        dc->SetTextColor(ChartColor("下跌"));
        DrawMarker(p1.x, p1.y, kSignalText, size, "S");
        dc->SelectObject(dashed);
        DrawMarker(p1.x, p1.y - 5, kSignalTriangle, kSignalTriangleSize, CString());
    } else {
        dc->MoveTo(p1);
        dc->LineTo(p2);
    }
    dc->SetTextColor(oldText);
    dc->SelectObject(old);
}

// l belongs to p1 and m to p2, so the two lines are the sides of the band at either end. The
// interior is filled with the brush already selected.
void CUOLinear::DrawFormulaBand(const ValueAttachment& record, const ColorProperty& style, POINT p1, POINT p2,
                                POINT l, POINT m) {
    if (record.param1 == kBandHidden)
        return;
    CDC* dc = GetDC();
    CPen* old = dc->SelectObject(PenFor(style.penStyle, style.width + 1, style.colour));
    dc->MoveTo(p1);
    dc->LineTo(l);
    dc->MoveTo(p2);
    dc->LineTo(m);
    const int oldFill = dc->SetPolyFillMode(ALTERNATE);
    // Both orders cross themselves into a figure of eight. The first covers the triangles resting
    // on the sides p1-l and p2-m, the second those on p1-p2 and l-m; together they fill the
    // four-cornered band.
    const POINT first[4] = {p1, l, p2, m};
    const POINT second[4] = {p1, p2, l, m};
    dc->Polygon(first, 4);
    dc->Polygon(second, 4);
    dc->SetPolyFillMode(oldFill);
    dc->SelectObject(old);
}

void CUOLinear::DrawFormulaArea(const ValueAttachment& record, POINT p1, POINT p2, POINT l, POINT m) {
    const int mode = record.param3;
    if (mode != kAreaToEdge && mode != kAreaBetweenLines && mode != kAreaBetweenLinesToo)
        return;
    const CRect plot = GetChartRect();
    // param1 chooses the edge: 1 fills down to the bottom of the plot, other values up to its top.
    const LONG edge = record.param1 == 1 ? plot.bottom : plot.top;
    const POINT toEdge[4] = {p1, p2, POINT{p2.x, edge}, POINT{p1.x, edge}};
    // m comes before l so that the outline runs round the area; p1, p2, l, m would cross itself.
    const POINT between[4] = {p1, p2, m, l};
    const POINT* corners = mode == kAreaToEdge ? toEdge : between;
    CDC* dc = GetDC();
    // Without a colour in the series the area is painted with the pen and brush already selected.
    if (record.count <= 0 || record.series == nullptr || IsMissing(record.series[0].value)) {
        dc->Polygon(corners, 4);
        return;
    }
    // The colour arrives as a number in the series: 255 becomes RGB(255, 0, 0). The step through
    // long long lets a negative number wrap instead of being converted straight to an unsigned
    // type.
    const COLORREF colour = static_cast<COLORREF>(static_cast<long long>(record.series[0].value));
    CPen pen(PS_SOLID, 1, colour);
    CBrush brush(colour);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Polygon(corners, 4);
    // Brush and pen are local and must be out of the context before they are destroyed.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

// param1 1 draws a numbered picture at p2, other values an icon from the chart's list at p1. The
// list has to exist for either.
void CUOLinear::DrawFormulaAreaIcon(const ValueAttachment& record, POINT p1, POINT p2, float bodyWidth) {
    CImageListEx* icons = ChartIconList();
    if (icons == nullptr)
        return;
    if (record.param1 == 1) {
        if (record.param2 == 0)
            p2.y -= kSkinPictureRise;
        // The body width is packed above the low 16 bits, which leaves those to the flags: 6.8 is
        // cut to 6 and adds 0x60000.
        const DWORD mode = kPictureStretched | static_cast<DWORD>(static_cast<int>(bodyWidth)) << 16;
        DrawNumberedPicture(GetDC(), p2.x, p2.y, record.param2, kSkinPictureKind, mode);
        return;
    }
    // Icon numbers count from 107, and a number past the end of the list draws nothing.
    const int image = kFirstAreaIcon + record.param2;
    if (image < icons->GetImageCount())
        icons->DrawFocused(GetDC(), image, p1.x, p1.y, ILD_TRANSPARENT, CRect());
}

void CUOLinear::DrawFormulaColumnBand(const ValueAttachment& record, const ColorProperty& style,
                                      const CRect* band, float slotWidth) {
    if (band == nullptr)
        return;
    CDC* dc = GetDC();
    const CRect plot = GetChartRect();
    // The band grows by half a slot on both sides: 100 to 110 with a slot of 10 becomes 95 to 115.
    // With param1 1 the left side is moved back to 100.
    CRect area(static_cast<int>(band->left - slotWidth / 2), plot.top,
               static_cast<int>(band->right + slotWidth / 2), plot.bottom);
    if (record.param1 == 1)
        area.left += static_cast<int>(slotWidth / 2);
    CPen* old = dc->SelectObject(PenFor(style.penStyle, style.width, style.colour));
    // The count selects the filling: 2 with a text is a picture, 4 with a series a gradient,
    // anything else the plain colour with a line at both sides. A picture that is refused or fails
    // to load leaves the band unpainted; it does not fall back to the plain colour.
    if (record.count == 2 && record.text != nullptr) {
        CBitmap picture;
        if (!IsSafeFormulaPicture(*record.text))
            WriteRunLog("formula picture refused: " + *record.text);
        else if (LoadBitmapFile(&picture, GetAppPath() + *record.text, nullptr) != 0) {
            BITMAP size{};
            picture.GetBitmap(&size);
            StretchBitmap(dc, area.left, area.top, area.Width(), area.Height(), &picture, &size, SRCCOPY);
        }
    } else if (record.count == 4 && record.series != nullptr) {
        // The series is read from the back: value 2 as a whole number, value 1 as a float and
        // value 0 as a colour.
        GetPublicData()->FillGradientRect(
            *dc, area, static_cast<int>(record.series[2].value), static_cast<float>(record.series[1].value),
            static_cast<COLORREF>(static_cast<long long>(record.series[0].value)), nullptr);
    } else {
        dc->FillSolidRect(&area, style.colour);
        dc->MoveTo(area.left, plot.top);
        dc->LineTo(area.left, plot.bottom);
        dc->MoveTo(area.right, plot.top);
        dc->LineTo(area.right, plot.bottom);
    }
    dc->SelectObject(old);
}

// Joins slot *index to the one before it, hence the index of at least 1. Both series values must
// be present even for the shaded bar, which does not use them otherwise.
void CUOLinear::DrawFormulaSlotSegment(DWORD flags, const ColorProperty& style, const ValueAttachment& record,
                                       const int* index, const SlotPos* slots, const CRect* band) {
    if (record.count < 2 || record.series == nullptr || slots == nullptr || index == nullptr || *index < 1 ||
        IsMissing(record.series[0].value) || IsMissing(record.series[1].value))
        return;
    const CRect plot = GetChartRect();
    CDC* dc = GetDC();
    if ((flags & kAreaShadedBars) && band != nullptr) {
        const POINT a = DataToPointF(band->left, band->bottom);
        const POINT b = DataToPointF(band->right, band->top);
        ColorProperty shade(style.colour, style.width, style.penStyle);
        // The converted corners may come out in either order, so they are sorted into left, top,
        // right and bottom.
        FillShaded(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), &shade,
                   (flags & kAreaSecondShade) ? 2 : 1);
        return;
    }
    // Slot positions include the plot's left edge, which is taken off before the conversion. The
    // segment is drawn with the pen already selected.
    const POINT from = DataToPointF(slots[*index - 1].x - plot.left, ValueToPixel(record.series[0].value));
    const POINT to = DataToPointF(slots[*index].x - plot.left, ValueToPixel(record.series[1].value));
    dc->MoveTo(from);
    dc->LineTo(to);
}
