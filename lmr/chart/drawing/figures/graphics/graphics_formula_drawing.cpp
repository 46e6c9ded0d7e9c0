// The pictures of the formula language's drawing functions at one point of an output line: a
// segment with its extensions, texts, polyline steps, sticks and columns, vertical lines, icons,
// picture files and the alarm sound. The line drawer has worked out the pixel points each kind
// needs; every missing input draws nothing, and whatever a kind selects is put back.
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "lmr/chart/drawing/figures/chart_icons.h"
#include "lmr/chart/drawing/figures/trend_pictures.h"
#include "lmr/chart/drawing/figures/uo_minute_figure.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/text_extent.h"
#include "lmr/settings/public_data.h"

#include "common/config/program_logs.h"
#include "common/config/user_path.h"
#include "common/formula/formula_value.h"
#include "common/formula/output_line.h"
#include "platform/backend/sound_api.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The value sits in the record's kind and DrawFormulaPoint switches on it. A kind without an entry
// here reaches the default branch and draws nothing at a point.
enum FormulaDrawKind : BYTE {
    kDrawIcon = 1,
    kDrawSegment = 2,
    kDrawText = 3,
    kDrawPolyline = 4,
    kDrawStick = 5,
    kDrawSignal = 6,
    kDrawTrade = 7,
    kDrawSlopeLine = 8,
    kDrawCandle = 11,
    kDrawSound = 12,
    kDrawNumberText = 15,
    kDrawBand = 16,
    kDrawVertical = 17,
    kDrawArea = 18,
    kDrawColumnBand = 21,
    kDrawSlotSegment = 22,
    kDrawPlacedText = 23,
};
// Extension modes of a segment: rays to the left, to the right, both ways; from 4 on only level
// segments, and the ends are not marked.
constexpr int kLeftRay = 1;
// The numbers of the three rays also serve the level-only modes, which add 4 to them: 5 is a level
// left ray, 6 a level right ray and 7 a level line to both sides.
constexpr int kRightRay = 2;
constexpr int kBothRays = 3;
constexpr int kLevelOnly = 4;
// Mode 8 goes without end marks like 4 to 7, but the level test stops at 7, so it draws a sloped
// segment too. It matches no ray and is not extended.
constexpr int kUnmarkedLast = 8;
constexpr int kFilledSquare = 0x400;
constexpr int kEndMarkSize = 2;
constexpr int kTextFont = 5;
// The formula icons of the shared image list: number 1 is its icon 133, 16 (the last) is 118, and
// 0 and below are 106 and up.
constexpr int kIconOfNumberOne = 133;
// The icon number is lowered by one before this is used, so number 0 becomes -1 and gives 105 + 1
// = 106, and -1 becomes -2 and gives 107.
constexpr int kIconsBelowOne = 105;
// This is the limit after the number is lowered by one: 16 becomes 15, and 133 - 15 = 118. Greater
// numbers are held to the same icon.
constexpr int kLastIconNumber = 15;
constexpr int kIconLeftOfPoint = 5;
constexpr int kAreaIcon = 1;
constexpr int kTextEndsAtPoint = 10;
constexpr DWORD kHighlightTextOption = 0x1;
constexpr DWORD kShadedBars = 0x200;
constexpr DWORD kSecondShade = 0x8;
// The largest value of the param1 byte is taken for this meaning, so a stick of width 255 has to
// bring its width in the record's series instead.
constexpr BYTE kWholeBodyStick = 255;
constexpr const char* kAlarmSound = "AlarmSound.wav";
// Slope lines: drawn as they go, mirrored to the left, or both ways; the two ends marked unless
// drawn plainly.
constexpr int kPlainSlope = 0;
constexpr int kMirroredSlope = 1;
constexpr int kBothWaysSlope = 2;
// Candle colours: the line's colour for the outlines only, for the bodies too, or the chart's own.
constexpr int kLineColouredBodies = 1;
constexpr int kChartCandleColours = 2;

// A line through two points as y = k x + b; vertical when the two share their x.
struct Line {
    // Both stay 0 for a vertical line, so At would answer 0 for it; a caller has to look at
    // vertical first.
    double k = 0;
    double b = 0;
    bool vertical = false;

    // The offset is taken from the middle of the two points. For (10, 50) and (20, 40) k is -1 and
    // b is 45 + 15 = 60, so the line meets x 0 at y 60. The early return for equal x keeps the
    // division from a zero divisor.
    Line(POINT p1, POINT p2) {
        vertical = p1.x == p2.x;
        if (vertical)
            return;
        k = static_cast<double>(p2.y - p1.y) / (p2.x - p1.x);
        b = (p1.y + p2.y) / 2.0 - k * (p1.x + p2.x) / 2.0;
    }
    LONG At(LONG x) const { return static_cast<LONG>(k * x + b); }
};

// Moves an extended end along the line back to the edge it passed; false when the line runs level
// outside the plot and never meets the edge.
bool ClampEnd(POINT* end, const Line& line, int bottom, int top) {
    // The bottom is tried before the top, and an end between the two is left alone. On y = 60 - x
    // an end at x 100 has y -40, above a top of 0, and moves to x 60, y 0.
    for (const int edge : {bottom, top}) {
        const bool past = edge == bottom ? end->y > bottom : end->y < top;
        if (!past)
            continue;
        // A level line has to leave here, since the crossing below divides by the slope.
        if (line.k == 0)
            return false;
        end->x = static_cast<LONG>((edge - line.b) / line.k);
        // The crossing's x was cut to a whole pixel, so y is worked out again from it to keep the
        // end on the line.
        end->y = line.At(end->x);
    }
    return true;
}

// The lines of a text cut at every backslash-n pair.
std::vector<CString> TextLines(const CString& text) {
    // The result holds at least one line, because the rest after the last cut is added even when
    // it is empty. DrawFormulaText relies on this when it takes the first line's height.
    std::vector<CString> lines;
    CString rest = text;
    // What is searched for is two characters, a backslash and the letter n, not a line feed, which
    // is why two characters are skipped after each cut.
    for (int at = rest.Find("\\n"); at >= 0; at = rest.Find("\\n")) {
        lines.push_back(rest.Left(at));
        rest = rest.Mid(at + 2);
    }
    lines.push_back(rest);
    return lines;
}

} // namespace

BOOL IsSafeFormulaPicture(const CString& name) {
    if (name.IsEmpty() || name[0] == '\\' || name[0] == '/' || name.Find(':') >= 0 || name.Find("..") >= 0)
        return false;
    // Control characters are refused too. The cast to unsigned matters where char is signed: bytes
    // from 0x80 up, as in Chinese file names, would otherwise be negative and count as control
    // characters.
    for (int i = 0; i < name.GetLength(); ++i)
        if (static_cast<unsigned char>(name[i]) < 0x20)
            return false;
    return true;
}

namespace {

// An empty line is measured as the letter A, so that it still takes up a row's height when a text
// has blank lines.
SIZE TextSize(CDC* dc, const CString& text) {
    return TextExtentOf(*dc, text.IsEmpty() ? CString("A") : text);
}

} // namespace

// Answers -1 whether or not something was drawn. Both points are required even by kinds that do
// not read them, such as the candle and the sound. The segment and slope kinds write through p1
// and p2, so the caller may find its points moved afterwards.
int CUOLinear::DrawFormulaPoint(DWORD flags, const ColorProperty& style, POINT* p1, POINT* p2,
                                const FormulaValue& value, ValueAttachment* record, int* index,
                                float bodyWidth, float slotWidth, const SlotPos* slots, POINT* l, POINT* m,
                                CRect* band) {
    CDC* dc = GetDC();
    if (dc == nullptr || record == nullptr || p1 == nullptr || p2 == nullptr)
        return -1;
    // The brush stays selected for the whole switch, and a filled stick relies on it for its
    // colour. The branches break instead of returning so that the old brush is selected again
    // before this one is destroyed.
    CBrush brush(style.colour);
    CBrush* oldBrush = dc->SelectObject(&brush);
    switch (record->kind) {
    case kDrawIcon:
        DrawFormulaPicture(*record, *p2);
        break;
    case kDrawSegment:
        DrawFormulaSegment(*record, p1, p2);
        break;
    case kDrawText:
    case kDrawNumberText:
    case kDrawPlacedText:
        DrawFormulaText(*record, style, *p2);
        break;
    // A set param1 starts a new line at p1; otherwise the line goes on from the device context's
    // current position. That position carries over from the previous point's call, so drawing that
    // moves it in between would bend the polyline.
    case kDrawPolyline:
        if (record->param1 != 0)
            dc->MoveTo(*p1);
        else
            dc->LineTo(*p1);
        break;
    case kDrawStick:
        DrawFormulaStick(flags, style, *record, *p1, *p2, bodyWidth);
        break;
    case kDrawSignal:
        DrawFormulaSignal(*record, *p1, *p2);
        break;
    case kDrawTrade:
        DrawFormulaTrade(*record, *p1, *p2, bodyWidth);
        break;
    case kDrawSlopeLine:
        DrawFormulaSlope(*record, p1, p2);
        break;
    case kDrawBand:
        if (l != nullptr && m != nullptr)
            DrawFormulaBand(*record, style, *p1, *p2, *l, *m);
        break;
    // The icon form needs just the two points, while the filled form also needs the second pair, l
    // and m, and is skipped without them.
    case kDrawArea:
        if (record->param3 == kAreaIcon)
            DrawFormulaAreaIcon(*record, *p1, *p2, bodyWidth);
        else if (l != nullptr && m != nullptr)
            DrawFormulaArea(*record, *p1, *p2, *l, *m);
        break;
    case kDrawColumnBand:
        DrawFormulaColumnBand(*record, style, band, slotWidth);
        break;
    case kDrawSlotSegment:
        DrawFormulaSlotSegment(flags, style, *record, index, slots, band);
        break;
    case kDrawCandle:
        DrawFormulaCandle(flags, style, value, *record, index, bodyWidth, slots);
        break;
    case kDrawSound:
        PlayAlarmOnce();
        break;
    case kDrawVertical:
        dc->MoveTo(p1->x, GetChartRect().top);
        dc->LineTo(p1->x, GetChartRect().bottom);
        break;
    default:
        break;
    }
    dc->SelectObject(oldBrush);
    return -1;
}

void CUOLinear::DrawFormulaPicture(const ValueAttachment& record, POINT at) {
    // The shared list is asked for before the record's text is looked at, so without it this
    // method draws neither an icon nor a picture file.
    CImageListEx* icons = ChartIconList();
    if (icons == nullptr)
        return;
    if (record.text == nullptr) {
        // The formula's icon number counts down from the last icon of the list; numbers of 0 and
        // below count up from the icon before them.
        const int number =
            std::min(static_cast<int>(static_cast<signed char>(record.param1)) - 1, kLastIconNumber);
        // The byte param1 is read as signed, so 255 means -1. Number 1 gives 133, 2 gives 132, and
        // 100 is held to 118.
        const int image = number < 0 ? kIconsBelowOne - number : kIconOfNumberOne - number;
        // Numbers far below zero run past the list's end: -28 becomes -29 and asks for image 134,
        // which a list of 134 images does not have.
        if (image < icons->GetImageCount())
            icons->DrawFocused(GetDC(), image, at.x - kIconLeftOfPoint, at.y, ILD_TRANSPARENT, CRect());
        return;
    }
    const CString& name = *record.text;
    if (!IsSafeFormulaPicture(name)) {
        WriteRunLog("formula picture refused: " + name);
        return;
    }
    const CString path = GetAppPath() + name;
    // A picture made for this owner goes first: with owner 7, "pic\a.bmp" is tried as
    // "pic\a-7.bmp". When that draws nothing and answers 0, the plain name is used.
    if (const GraphicsOwner* owner = GetOwnerFigure(); owner != nullptr) {
        const int dot = path.ReverseFind('.');
        const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
        CString numbered;
        // A dot counts as the start of the extension when it stands after the last slash. In
        // "v1.2\pic" the dot belongs to the folder, so the number goes to the very end of the
        // path.
        const CString stem = dot > slash ? path.Left(dot) : path;
        const CString extension = dot > slash ? path.Mid(dot) : CString();
        numbered.Format("%s-%i%s", static_cast<const char*>(stem),
                        static_cast<int>(owner->GetOwnerObjectID()), static_cast<const char*>(extension));
        if (DrawPictureCentered(numbered, GetDC(), at.x, at.y, 0, 0) != 0)
            return;
    }
    DrawPictureCentered(path, GetDC(), at.x, at.y, 0, 0);
}

// Draws the segment itself and then, as a second stroke, its extension. The points are replaced by
// the extended ends when the extension is drawn and keep their values otherwise.
void CUOLinear::DrawFormulaSegment(const ValueAttachment& record, POINT* p1, POINT* p2) {
    CDC* dc = GetDC();
    const CRect plot = GetChartRect();
    const POINT q1 = *p1;
    const POINT q2 = *p2;
    const int mode = record.param3;
    const Line line(q1, q2);
    const bool levelOnly = mode >= kLevelOnly && mode <= kLevelOnly + kBothRays;
    if (levelOnly && q1.y != q2.y)
        return;
    // Takes the 4 off modes 5 to 7 to get their ray. Modes 4 and 8 stay as they are, match no ray
    // below and are not extended.
    const int kind = mode > kLevelOnly && mode <= kLevelOnly + kBothRays ? mode - kLevelOnly : mode;
    // A vertical segment has no slope to extend along; it is drawn as it stands.
    bool extended = !line.vertical && (kind == kLeftRay || kind == kRightRay || kind == kBothRays);
    POINT e1 = q1;
    POINT e2 = q2;
    if (extended) {
        // A single ray leaves from the segment's own end, the left one from q1 and the right one
        // from q2, so the other end is put on that same point. With both rays the stroke runs from
        // edge to edge across the segment.
        if (kind == kLeftRay || kind == kBothRays) {
            if (kind == kLeftRay)
                e2 = q1;
            e1 = POINT{plot.left, line.At(plot.left)};
        }
        if (kind == kRightRay || kind == kBothRays) {
            if (kind == kRightRay)
                e1 = q2;
            e2 = POINT{plot.right, line.At(plot.right)};
        }
        // If either end cannot be brought back to an edge, the whole extension is dropped and not
        // half of it.
        extended = ClampEnd(&e1, line, plot.bottom, plot.top) && ClampEnd(&e2, line, plot.bottom, plot.top);
    }
    dc->MoveTo(q1);
    dc->LineTo(q2);
    if (mode < kLevelOnly || mode > kUnmarkedLast) {
        DrawMarker(q1.x, q1.y, kFilledSquare, kEndMarkSize, CString());
        DrawMarker(q2.x, q2.y, kFilledSquare, kEndMarkSize, CString());
    }
    if (!extended)
        return;
    *p1 = e1;
    *p2 = e2;
    dc->MoveTo(e1);
    dc->LineTo(e2);
}

void CUOLinear::DrawFormulaText(const ValueAttachment& record, const ColorProperty& style, POINT at) {
    if (record.text == nullptr)
        return;
    CDC* dc = GetDC();
    const CRect plot = GetChartRect();
    const bool placed = record.kind == kDrawPlacedText;
    // A placed text ignores the line's point. Its first number is the distance in pixels from the
    // plot's left edge and the record's number the distance from the top, both held inside the
    // plot: 500 on a plot 100 wide becomes the right edge.
    if (placed) {
        if (record.count <= 0 || record.series == nullptr)
            return;
        at.x = std::clamp<LONG>(static_cast<LONG>(plot.left + record.series[0].value), plot.left, plot.right);
        at.y = std::clamp<LONG>(static_cast<LONG>(plot.top + record.number), plot.top, plot.bottom);
    }
    CFont* oldFont = dc->SelectObject(GetFont(kTextFont));
    const bool highlight = GetPublicData()->TestOptionBits(kHighlightTextOption, 0) != 0;
    const COLORREF oldColour =
        dc->SetTextColor(highlight ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : style.colour);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const std::vector<CString> lines = TextLines(*record.text);
    int widest = 0;
    for (const CString& line : lines)
        widest = std::max(widest, static_cast<int>(TextSize(dc, line).cx));
    const int height = static_cast<int>(TextSize(dc, lines.front()).cy);
    // The widest line decides where the text starts and all lines share that x, so they are flush
    // left even when the block is centred on the point.
    int x = record.param1 == kTextEndsAtPoint ? at.x - widest : at.x - widest / 2;
    int y = at.y + 1;
    if (placed) {
        // The left edge is applied last and wins, so a text wider than the plot starts at its left
        // side and runs over on the right.
        x = std::max<int>(std::min<int>(x, plot.right - widest), plot.left);
        y = std::max<int>(std::min<int>(y, plot.bottom - height), plot.top);
    }
    int bound = plot.bottom;
    if (highlight) {
        const int boxHeight = height * static_cast<int>(lines.size());
        // The box is centred on y, and an odd pixel goes below it: for a height of 39 it reaches
        // from y - 19 to y + 20.
        const CRect box(x + 5, y - boxHeight / 2, x + 5 + widest, y + boxHeight - boxHeight / 2);
        if (ColorProperty* back = FindChartColor("加亮背景颜色"))
            dc->FillSolidRect(&box, back->colour);
        // The lines are held to the box's bottom instead of the plot's, also when the background
        // colour is not found and no box is filled.
        bound = box.bottom;
    }
    for (const CString& line : lines) {
        if (placed) {
            ::TextOut(*dc, x, y, line, line.GetLength());
        } else {
            const int h = static_cast<int>(TextSize(dc, line).cy);
            // A line that would pass the bound is lifted to end on it: with the bound at 100 and a
            // height of 12, y 95 becomes 88.
            if (y + h > bound)
                y = bound - h;
            ::TextOut(*dc, x - 1, y, line, line.GetLength());
        }
        y += height + 1;
    }
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}

void CUOLinear::DrawFormulaStick(DWORD flags, const ColorProperty& style, const ValueAttachment& record,
                                 POINT p1, POINT p2, float bodyWidth) {
    CDC* dc = GetDC();
    // Starts with no width at p1's x. The smaller y becomes the top, so the two points may come in
    // either order, and p2's x is not used.
    CRect stick(p1.x, std::min(p1.y, p2.y), p1.x, std::max(p1.y, p2.y));
    if (record.param1 == kWholeBodyStick) {
        stick.InflateRect(static_cast<int>(bodyWidth / 2), 0);
    } else {
        // A number in the series comes before param1, which as a byte cannot hold a width above
        // 255.
        const double width = record.count > 0 && record.series != nullptr
                                 ? record.series[0].value
                                 : static_cast<double>(record.param1);
        if (width == 0 || IsMissing(width)) {
            dc->MoveTo(stick.left, stick.top);
            dc->LineTo(stick.left, stick.bottom);
            return;
        }
        // Width 10 with a body of 8 gives s 50, c 8 raised to 9 and g 0, so the stick reaches 4
        // pixels to either side. From width 400 on s stays at 2000. The term g widens narrow
        // sticks and turns negative once s is well above 50.
        const double s = std::clamp(width * 5, 5.0, 2000.0);
        int c = static_cast<int>(std::ceil(bodyWidth * s / 50));
        if (c > 2 && c % 2 == 0)
            ++c;
        int g = static_cast<int>(std::ceil((50 - s) * bodyWidth / 800));
        if (c < 2) {
            c = 1;
            g = static_cast<int>(bodyWidth / 2);
        }
        stick.InflateRect((c + g) / 2, 0);
    }
    // This is tested before the shading, so an outlined stick is not shaded whatever the flags
    // say.
    if (record.param2 != 0) {
        CBrush* oldBrush = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
        dc->Rectangle(&stick);
        dc->SelectObject(oldBrush);
        return;
    }
    if (flags & kShadedBars) {
        stick.OffsetRect(2, 0);
        ++stick.bottom;
        ColorProperty shade(style.colour, style.width, style.penStyle);
        FillShaded(stick.left, stick.top, stick.right, stick.bottom, &shade, (flags & kSecondShade) ? 2 : 1);
        return;
    }
    dc->Rectangle(&stick);
}

void CUOLinear::DrawFormulaSlope(const ValueAttachment& record, POINT* p1, POINT* p2) {
    CDC* dc = GetDC();
    const CRect plot = GetChartRect();
    // The mark is a bit kept inside x. It has to go before the distance to p1 is taken, or it
    // would count as pixels.
    p2->x &= ~kSpanBeforeGapMark;
    const double slope = record.number;
    // From y 40 over 20 pixels a slope of 1 ends at y 60. Just y is held to the plot while x
    // stays, so a steep line reaches the edge flatter than its slope. A slope of 0 or a missing
    // one keeps the y that p2 came with.
    if (slope != 0 && !IsMissing(slope))
        p2->y = static_cast<LONG>(std::clamp<double>(p1->y + (p2->x - p1->x) * slope, plot.top, plot.bottom));
    const auto segment = [this, dc](POINT from, POINT to, bool marked) {
        dc->MoveTo(from);
        dc->LineTo(to);
        if (!marked)
            return;
        DrawMarker(from.x, from.y, kFilledSquare, kEndMarkSize, CString());
        DrawMarker(to.x, to.y, kFilledSquare, kEndMarkSize, CString());
    };
    // Reflects p2 across the vertical through p1: 40 and 60 give 20, at the same height as p2.
    const POINT mirrored{p1->x - (p2->x - p1->x), p2->y};
    switch (record.param3) {
    case kPlainSlope:
        segment(*p1, *p2, false);
        break;
    case kMirroredSlope:
        segment(*p1, mirrored, true);
        break;
    case kBothWaysSlope:
        segment(*p1, mirrored, true);
        segment(*p1, *p2, true);
        break;
    default:
        segment(*p1, *p2, true);
        break;
    }
}

void CUOLinear::DrawFormulaCandle(DWORD flags, const ColorProperty& style, const FormulaValue& close,
                                  const ValueAttachment& record, const int* index, float bodyWidth,
                                  const SlotPos* slots) {
    // The series holds open, high and low in this order, and the close is the line's own value.
    // The slot index is checked against zero alone, so the caller must keep it within the slots.
    if (record.count < 3 || record.series == nullptr || slots == nullptr || index == nullptr || *index < 0 ||
        IsMissing(close.value))
        return;
    const double open = record.series[0].value;
    const double high = record.series[1].value;
    const double low = record.series[2].value;
    if (IsMissing(open) || IsMissing(high) || IsMissing(low))
        return;
    const double x = slots[*index].x - GetChartRect().left;
    const POINT top = DataToPointF(x, ValueToPixel(high));
    const POINT bottom = DataToPointF(x, ValueToPixel(low));
    const POINT openCorner = DataToPointF(x - bodyWidth / 2, ValueToPixel(open));
    const POINT closeCorner = DataToPointF(x + bodyWidth / 2, ValueToPixel(close.value));
    BarGeometry bar;
    bar.x = top.x;
    bar.yHigh = top.y;
    bar.yLow = bottom.y;
    // A close equal to the open counts as rising.
    bar.rising = close.value >= open;
    bar.body = CRect(openCorner, closeCorner);
    // The corners are the open on the left and the close on the right. For a rising bar the open
    // lies lower on the screen, so the rectangle comes out upside down until it is normalized.
    bar.body.NormalizeRect();
    const ColorProperty* riseLine = FindChartColor("上涨线(阳线)");
    const ColorProperty* fallLine = FindChartColor("下跌线(阴线)");
    const bool own = record.param1 >= kChartCandleColours;
    // Pen style and width come from the chart's entry even when the colour is the line's. Without
    // an entry the pen is solid, one pixel wide and in the line's colour.
    const auto pen = [&](const ColorProperty* entry) {
        return entry != nullptr ? PenFor(entry->penStyle, entry->width, own ? entry->colour : style.colour)
                                : PenFor(PS_SOLID, 1, style.colour);
    };
    CBrush* riseFill = BrushFor(ChartColor("上涨填充(阳线)"));
    CBrush* lineFill = BrushFor(style.colour);
    BarPens pens;
    pens.risePen = pen(riseLine);
    pens.fallPen = pen(fallLine);
    pens.riseBrush = record.param1 == kLineColouredBodies ? lineFill : riseFill;
    // In mode 0 rising and falling bodies share the chart's rising fill, and just the outlines
    // show the line's colour.
    pens.fallBrush = own                                    ? BrushFor(ChartColor("下跌填充(阴线)"))
                     : record.param1 == kLineColouredBodies ? lineFill
                                                            : riseFill;
    DrawCandleBar(bar, pens, static_cast<int>(flags));
}

void CUOLinear::PlayAlarmOnce() {
    if (m_alarmPlayed)
        return;
    // Set before the sound starts, so an attempt that fails counts as played too.
    m_alarmPlayed = 1;
    // The sound plays in the background while drawing goes on, and a missing file stays silent
    // instead of giving the system's default sound.
    const CString path = GetUserPath(kUserPathSettings, 0) + kAlarmSound;
    ::PlaySound(path, nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}
