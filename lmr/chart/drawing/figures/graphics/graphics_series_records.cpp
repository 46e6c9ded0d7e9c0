// The records that drawing functions of the formula language attach to values of an output line:
// for each the line drawer works out the pixel points its kind needs and hands them, with the
// record, to the coordinate system's record drawing; the kinds that draw once for the whole line go
// to the whole-line drawing instead.
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "lmr/chart/drawing/figures/uo_minute_figure.h"

#include "common/formula/formula_value.h"
#include "common/formula/output_line.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"

namespace {

// A kind without a name here takes the default case of DrawRecordOfSample, which leads from the
// previous point to this one.
enum RecordKind : BYTE {
    kRecordPolyline = 4,
    kRecordLine = 2,
    kRecordStick = 5,
    kRecordSpanLine = 8,
    kRecordRowProfile = 9,
    kRecordRay = 10,
    kRecordNoPoints = 11,
    kRecordPicture = 13,
    kRecordBackground = 14,
    kRecordBand = 16,
    kRecordAt = 17,
    kRecordCandle = 18,
    kRecordOrderBars = 19,
    kRecordBack = 22,
};
constexpr LONG kKeepPenColour = 0x7FFFFFFF;

bool IsWholeLineKind(BYTE kind) {
    return kind == kRecordRowProfile || kind == kRecordRay || kind == kRecordPicture ||
           kind == kRecordBackground || kind == kRecordOrderBars;
}

// param1 is the low byte and param2 the high one: 44 and 1 give 300 samples.
int Span(const ValueAttachment& record) {
    return record.param2 * 256 + record.param1;
}

} // namespace

// The sample must have a record. The result is 1 only when a whole-line drawing returns non-zero,
// which tells the caller to stop its walk; a single record, drawn or left out, gives 0. Points
// that a kind does not set go out as (0, 0).
int CUOLinear::DrawRecordOfSample(DWORD style, const SlotPos* points, FormulaValue* values, int count, int i,
                                  POINT previous, float barWidth, const ColorProperty& linePen, CRect band,
                                  bool& firstPolyline) {
    ValueAttachment* record = values[i].attachment;
    if (record->extra != kKeepPenColour)
        GetDC()->SelectObject(PenFor(linePen.penStyle, linePen.width, static_cast<COLORREF>(record->extra)));
    // The drawing functions get the address of this copy, so whatever they write there does not
    // move the caller's sample.
    int index = i;
    if (IsWholeLineKind(record->kind))
        return DrawFormulaSeries(style, linePen, points, values, count, &index, barWidth, &band) != 0 ? 1 : 0;
    const CRect plot = GetChartRect();
    const auto pointOf = [&](int sample, double value) {
        return DataToPointF(points[sample].x - plot.left, ValueToPixel(value));
    };
    const double v = values[i].value;
    const double parameter = record->number;
    // A single sample has no neighbour to measure from, so the bar width stands for the distance.
    const float slotWidth = count > 1 ? points[1].x - points[0].x : barWidth;
    POINT p1 = pointOf(i, v);
    POINT p2{};
    POINT l{};
    POINT m{};
    switch (record->kind) {
    case kRecordLine: {
        const int n = Span(*record);
        if (n == 0)
            return 0;
        if (i + n < count) {
            p2 = pointOf(i + n, parameter);
        } else {
            if (IsMissing(parameter))
                return 0;
            // The end lies past the last sample, so its column is reckoned: from x 50 with slots
            // 20 wide, n = 4 gives 130. An end that falls in the starting pixel column draws
            // nothing.
            p2 = POINT{static_cast<LONG>(p1.x + n * slotWidth), pointOf(i, parameter).y};
            if (p2.x == p1.x)
                return 0;
        }
        break;
    }
    case kRecordSpanLine: {
        const int n = Span(*record);
        // Unlike kRecordLine, a level that would end past the last sample is left out.
        if (i + n >= count)
            return 0;
        p2 = pointOf(i + n, v);
        // The mark travels inside the coordinate, so p2.x is no longer a plain pixel for the
        // receiver. A level ending on the last sample stays unmarked.
        if (i + n + 1 < count && IsMissing(values[i + n + 1].value))
            p2.x |= kSpanBeforeGapMark;
        break;
    }
    case kRecordBand: {
        if (record->count < 4 || record->series == nullptr)
            return 0;
        // The first two series values belong to the sample before and the last two to this one. On
        // sample 0 both pairs fall in the same column.
        const int before = i > 0 ? i - 1 : i;
        p1 = pointOf(before, record->series[0].value);
        p2 = pointOf(before, record->series[1].value);
        l = pointOf(i, record->series[2].value);
        m = pointOf(i, record->series[3].value);
        break;
    }
    case kRecordStick:
        p2 = pointOf(i, parameter);
        break;
    case kRecordBack:
        p2 = i > 0 ? pointOf(i - 1, parameter) : p1;
        break;
    case kRecordAt:
        break;
    case kRecordPolyline:
        // The flag is the caller's, so one walk marks a single record as its first.
        if (firstPolyline) {
            record->param1 = 1;
            firstPolyline = false;
        }
        break;
    case kRecordNoPoints:
        p1 = POINT{};
        break;
    case kRecordCandle: {
        p2 = p1;
        m = pointOf(i, parameter);
        // Pairs value and parameter of the sample before (p1, l) with those of this one (p2, m).
        // On sample 0 both pairs are equal; if only the earlier record is absent, l takes this
        // sample's parameter.
        const ValueAttachment* before = i > 0 ? values[i - 1].attachment : nullptr;
        p1 = i > 0 ? pointOf(i - 1, values[i - 1].value) : p2;
        l = i > 0 && before != nullptr ? pointOf(i - 1, before->number) : m;
        break;
    }
    default:
        p2 = p1;
        p1 = previous;
        break;
    }
    DrawFormulaPoint(style, linePen, &p1, &p2, values[i], record, &index, barWidth, slotWidth, points, &l, &m,
                     &band);
    return 0;
}
