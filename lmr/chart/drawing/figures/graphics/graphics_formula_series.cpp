// The formula drawings made once for a whole output line: a row profile across the plot, a slope
// ray from the line's first point, a picture over the plot, a gradient background and the bars of
// small, large and all orders. The answer tells the line drawer whether to stop walking the line.
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "lmr/chart/drawing/figures/trend_pictures.h"
#include "lmr/chart/drawing/figures/uo_minute_figure.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/settings/public_data.h"

#include "common/config/program_logs.h"
#include "common/config/user_path.h"
#include "common/formula/formula_value.h"
#include "common/formula/output_line.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <cstdio>

namespace {

// The numbers are compared with ValueAttachment::kind, so they have to match what the attachments
// carry.
enum WholeLineKind : BYTE {
    kWholeRowProfile = 9,
    kWholeRay = 10,
    kWholePicture = 13,
    kWholeBackground = 14,
    kWholeOrderBars = 19,
};
constexpr int kOrderValues = 6;
constexpr COLORREF kOrderTextColour = 0xFFFF;
constexpr const char* kOrderPairNames[3] = {"小单", "大单", "全部"};
// Each form takes two numbers, the value and then its share in percent. The index is j / 2, so the
// six values must arrive as a small pair, a large pair and a pair of all orders.
constexpr const char* kOrderLegendForms[3] = {"小 %.f %.f%%", "大 %.f %.f%%", "全 %.f %.f%%"};

bool IsWholeLine(BYTE kind) {
    return kind == kWholeRowProfile || kind == kWholeRay || kind == kWholePicture ||
           kind == kWholeBackground || kind == kWholeOrderBars;
}

// A format with a single conversion ignores b. Text beyond 63 bytes is cut off by snprintf.
CString Printed(const char* format, double a, double b = 0) {
    char text[64];
    std::snprintf(text, sizeof(text), format, a, b);
    return text;
}

} // namespace

// Answers 1 when the line is finished, also when null or empty input or a missing first value
// leaves nothing to draw, and 0 when the caller should go on to the next element. The index is
// read and not moved. For six order values the calls with *index 0 to 4 answer 0, and the call
// with 5 draws all the bars.
int CUOLinear::DrawFormulaSeries(DWORD, const ColorProperty& style, const SlotPos* slots,
                                 const FormulaValue* values, int count, int* index, float, CRect*) {
    if (values == nullptr || slots == nullptr || count <= 0 || index == nullptr || GetDC() == nullptr)
        return 1;
    // Rows and rays take the record of the line's last element, the rest that of their own.
    const ValueAttachment* own = *index >= 0 && *index < count ? values[*index].attachment : nullptr;
    const ValueAttachment* last = values[count - 1].attachment;
    // An element without a whole-line record of its own falls back on the last one, so a ray
    // recorded just at the end of the line is already drawn at the first element.
    const ValueAttachment* record = own != nullptr && IsWholeLine(own->kind) ? own : last;
    if (record == nullptr || !IsWholeLine(record->kind))
        return 0;
    if (IsMissing(values[0].value))
        return 1;
    const bool lastPoint = *index == count - 1;
    CDC* dc = GetDC();
    // Only the brush follows the style. The profile and the ray are stroked with the pen the
    // context already holds.
    CBrush brush(style.colour);
    CBrush* oldBrush = dc->SelectObject(&brush);
    int answer = 1;
    switch (record->kind) {
    case kWholeRowProfile:
        DrawRowProfile(*last);
        break;
    case kWholeRay:
        DrawFirstPointRay(*last, values[0].value, slots);
        break;
    case kWholePicture:
    case kWholeBackground:
    case kWholeOrderBars:
        // These wait for the last element, where own and last are the same record, so they are
        // drawn once after the walk has passed the others.
        if (!lastPoint || own == nullptr)
            answer = 0;
        else if (own->kind == kWholePicture)
            DrawPlotPicture(*own);
        else if (own->kind == kWholeBackground)
            answer = DrawPlotBackground(*own);
        else
            answer = DrawOrderBars(values, count);
        break;
    default:
        break;
    }
    // The old brush goes back before the local one is destroyed, because GDI cannot delete an
    // object that is still selected.
    dc->SelectObject(oldBrush);
    return answer;
}

// Element r of the series belongs to pixel row r below the plot's top, and record.number is the
// value that reaches a third of the plot's width. With a plot 300 wide, number 200 and value 50
// the row is 100 * 50 / 200 = 25 pixels long. A nonzero param1 hangs the rows on the right edge
// instead of the left.
void CUOLinear::DrawRowProfile(const ValueAttachment& record) {
    if (record.series == nullptr || record.count <= 0 || record.number == 0 || IsMissing(record.number))
        return;
    CDC* dc = GetDC();
    const CRect plot = GetChartRect();
    const double w = plot.Width() / 3.0;
    for (int r = 0; r < plot.Height() && r < record.count; ++r) {
        const int y = plot.top + r;
        const int length = static_cast<int>(w * record.series[r].value / record.number);
        if (record.param1 != 0) {
            dc->MoveTo(plot.right - length, y);
            dc->LineTo(plot.right, y);
        } else {
            dc->MoveTo(plot.left + length, y);
            dc->LineTo(plot.left, y);
        }
    }
}

// The slope in record.number is in pixels of y per pixel of x, and y grows downwards, so a
// positive slope falls. A missing slope counts as 0 and gives a level line.
void CUOLinear::DrawFirstPointRay(const ValueAttachment& record, double firstValue, const SlotPos* slots) {
    CDC* dc = GetDC();
    const CRect plot = GetChartRect();
    const int h = ValueToPixel(firstValue);
    const POINT start = DataToPointF(slots[0].x - plot.left, h);
    POINT end = DataToPointF(plot.Width(), h);
    const double v = IsMissing(record.number) ? 0 : record.number;
    int n = 0;
    if (v != 0) {
        // The ray is cut where it leaves the plot, one pixel of x at a time from the right edge.
        const auto yAt = [&](int back) { return static_cast<LONG>(start.y + (end.x - start.x - back) * v); };
        end.y = yAt(0);
        const int most = std::max<int>(end.x - start.x, 0);
        // Starting at (100, 50) with slope 1, right edge 300 and bottom 120, y is 250 at first.
        // After n = 130 steps it is 120, and the ray ends at x = 170. The bound on n ends the
        // search at the start point even if that lies outside the plot.
        while (n < most && ((v > 0 && end.y > plot.bottom) || (v < 0 && end.y < plot.top)))
            end.y = yAt(++n);
    }
    dc->MoveTo(start);
    dc->LineTo(end.x - n, end.y);
}

void CUOLinear::DrawPlotPicture(const ValueAttachment& record) {
    if (record.text == nullptr)
        return;
    // The text is joined to the application folder below, so this test has to stay ahead of the
    // join. A refused name still ends the line, as the caller keeps its answer of 1.
    if (!IsSafeFormulaPicture(*record.text)) {
        WriteRunLog("formula picture refused: " + *record.text);
        return;
    }
    const CRect plot = GetChartRect();
    DrawPictureAt(GetAppPath() + *record.text, GetDC(), plot.left, plot.top, plot.Width(), plot.Height(), 0);
}

int CUOLinear::DrawPlotBackground(const ValueAttachment& record) {
    if (record.series == nullptr || record.count != 3)
        return 0;
    // The series holds the arguments in reverse: element 2 is passed first and the colour, element
    // 0, last. The colour goes through long long because converting a negative double straight to
    // an unsigned type is undefined.
    GetPublicData()->FillGradientRect(*GetDC(), GetChartRect(), static_cast<int>(record.series[2].value),
                                      static_cast<float>(record.series[1].value),
                                      static_cast<COLORREF>(static_cast<long long>(record.series[0].value)),
                                      nullptr);
    return 1;
}

int CUOLinear::DrawOrderBars(const FormulaValue* values, int count) {
    if (count != kOrderValues)
        return 0;
    CDC* dc = GetDC();
    CRect plot = GetChartRect();
    const int plotHeight = plot.Height();
    // Starting one pixel in keeps the plot's left and top border lines.
    dc->FillSolidRect(CRect(plot.left + 1, plot.top + 1, plot.right, plot.bottom), ChartColor("背景"));
    double most = -2147483648.0;
    double least = 2147483647.0;
    for (int j = 0; j < kOrderValues; ++j) {
        most = std::max(most, values[j].value);
        least = std::min(least, values[j].value);
    }
    double shares[kOrderValues] = {};
    // Shares are taken within a pair: 30 and 70 give 0.3 and 0.7. A sum of 0 is replaced by 1 to
    // avoid dividing by zero, so two zeros get shares of 0.
    for (int pair = 0; pair < 3; ++pair) {
        double sum = values[2 * pair].value + values[2 * pair + 1].value;
        if (sum == 0)
            sum = 1;
        shares[2 * pair] = values[2 * pair].value / sum;
        shares[2 * pair + 1] = values[2 * pair + 1].value / sum;
    }
    CRect half = plot;
    half.right = half.left + plot.Width() / 2;
    const int third = half.Width() / 3;
    // The pairs start one third apart, with 12 pixels between the two bars of a pair. In a plot
    // 600 wide the bars stand at 100, 112, 200, 212, 300 and 312 from the left.
    int x = half.left + third;
    CFont* font = FindChartFont("成本分布云文本");
    CFont* oldFont = font != nullptr ? dc->SelectObject(font) : nullptr;
    const COLORREF oldText = dc->SetTextColor(kOrderTextColour);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    for (int j = 0; j < kOrderValues; ++j) {
        const bool firstOfPair = j % 2 == 0;
        const ValueAttachment* bar = values[j].attachment;
        if (bar != nullptr) {
            const double v = values[j].value;
            double h = 0;
            // Heights run from the least value, not from zero: with a plot 200 high and values
            // from 10 to 50, a 30 gives h = 100 and the 10 gives 0. The test keeps six equal
            // values from dividing by zero.
            if (most != least)
                h = plotHeight * (v - least) / (most - least);
            else
                h = least == 2147483647.0 ? plotHeight * v + 0.5 : plotHeight * (v - least) + 0.5;
            const CRect column(x, half.bottom - static_cast<int>(h) + 1, x + 10, half.bottom);
            dc->FillSolidRect(&column, static_cast<COLORREF>(static_cast<long long>(bar->number)));
            if (shares[j] != 0) {
                const CString share = Printed("%.f%%", shares[j] * 100);
                ::TextOut(*dc, firstOfPair ? x - 23 : x + 10, column.top, share, share.GetLength());
            }
            if (firstOfPair) {
                CRect label(x - 30, half.bottom - 15, x + 10, half.bottom);
                ::DrawText(*dc, kOrderPairNames[j / 2], -1, &label, DT_BOTTOM);
            }
        }
        // The step is taken for an element without an attachment too, so the bars after it keep
        // their places.
        x += firstOfPair ? 12 : third - 12;
    }
    const int width = half.Width();
    const CRect legend(half.right + 90, half.top + 20, half.right + 90 + width, half.bottom - 20);
    // The legend has a column for each side of a pair and a row for each pair. A plot 600 wide
    // gives columns (300 + 90) / 2 = 195 pixels apart.
    const int column = (width + 90) / 2;
    const int row = plotHeight / 3;
    for (int j = 0; j < kOrderValues; ++j) {
        const ValueAttachment* bar = values[j].attachment;
        if (bar == nullptr)
            continue;
        const CRect square(legend.left + (j % 2) * column, legend.top + (j / 2) * row,
                           legend.left + (j % 2) * column + 10, legend.top + (j / 2) * row + 10);
        dc->FillSolidRect(&square, static_cast<COLORREF>(static_cast<long long>(bar->number)));
        const CString text = Printed(kOrderLegendForms[j / 2], values[j].value, shares[j] * 100);
        CRect place(square.right + 3, square.top - 4, square.right + 3 + column, square.top + 46);
        ::DrawText(*dc, text, text.GetLength(), &place, DT_BOTTOM);
    }
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
    if (oldFont != nullptr)
        dc->SelectObject(oldFont);
    return 1;
}
