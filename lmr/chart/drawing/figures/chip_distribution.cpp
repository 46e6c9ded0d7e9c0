// The chip distribution: computed into fixed process-wide layers so that no paint allocates, and
// drawn as one horizontal line per plot row and layer.
#include "lmr/chart/drawing/figures/chip_distribution.h"

#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/move_cost_settings.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"

#include "common/formula/formula_value.h"
#include "common/formula/uo_data_source.h"
#include "common/stock/bar_records.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

// The share capital in units of 10000 shares.
constexpr int kShareCapitalField = 11151;
// Settings option: the distribution stands in the right third of the K-line figure itself.
constexpr DWORD kChipInsideFigure = 0x200000;
// Rows of a distribution of its own start below the figure's title.
constexpr int kSeparateFigureRowOffset = 9;
// Written as a difference because the literal 2147483648 does not fit in an int.
constexpr LONG kMissingCapital = -2147483647 - 1;

enum class ChipForm { kNone, kFlame, kPlain, kActivity };

// Of the three form options the activity form wins, then the plain form.
ChipForm CurrentChipForm() {
    if (IsChartOption(kChipActivityForm))
        return ChipForm::kActivity;
    if (IsChartOption(kChipPlainForm))
        return ChipForm::kPlain;
    if (IsChartOption(kChipFlameForm))
        return ChipForm::kFlame;
    return ChipForm::kNone;
}

double g_chipLayers[kChipLayers][kChipRows];
ChipResult g_chipResult;

// The layer of bar i by its age within the day lists: 0 the newest band, count the oldest; -1 when
// no band holds it.
int LayerByDays(const LONG* days, int count, int endIndex, int first, int i) {
    // Expects the days in rising order. With days 10, 20, ..., 100 and endIndex 199, bar 194 is
    // newer than 189 and gets 0, bar 184 lies in 179..189 and gets 1, and bar 49 lies below 99 and
    // gets 10. Bar 179, on the border of two bands, matches the lower k first and goes to the
    // newer one.
    for (int k = 0; k < count; ++k) {
        if (k < count - 1 && endIndex - days[k + 1] <= i && i <= endIndex - days[k])
            return k + 1;
        if (endIndex - days[0] < i && i <= endIndex)
            return 0;
        if (first <= i && i < endIndex - days[count - 1])
            return count;
    }
    return -1;
}

// The layer that holds the whole distribution once SumLayers has run: the last band for the
// activity form, which sums from new to old, and layer 0 for the others.
int TotalLayer(ChipForm form, const MoveCostData& settings) {
    return form == ChipForm::kActivity ? std::clamp<int>(settings.countAfter, 0, kChipLayers - 1) : 0;
}

double LayerSum(int z) {
    double sum = 0;
    for (double v : g_chipLayers[z])
        sum += v;
    return sum;
}

// Adds one bar to layer z over the rows from top up to but not including bottom. Top indexes the
// layer directly and must not be negative; the lower end is cut at kChipRows here. In mode 1 v is
// the bar's whole volume, in mode 2 the share of a single row.
void SpreadBar(int z, int top, int bottom, int64_t v, int mode) {
    const int rowEnd = std::min(bottom, kChipRows);
    if (mode == 1) {
        // A triangle whose rows add up to about v. With v = 1000, top 40 and bottom 60, row 41
        // gets 4 * 1000 * 1 / 20 / 20 = 10 and the middle row 50 gets 100. When top equals bottom
        // neither loop runs, so the division by a zero height is not reached.
        const int64_t height = bottom - top;
        const int middle = (top + bottom) / 2;
        for (int r = top; r < std::min(middle, rowEnd); ++r)
            g_chipLayers[z][r] += static_cast<double>(4 * v * (r - top) / height / height);
        for (int r = middle; r < rowEnd; ++r)
            g_chipLayers[z][r] += static_cast<double>(4 * v * (bottom - r) / height / height);
    } else if (mode == 2) {
        for (int r = top; r < rowEnd; ++r)
            g_chipLayers[z][r] += static_cast<double>(v);
    }
}

// Turns separate bands into running totals, in place. The direction of z matters, since a step
// must add a neighbour that is already summed. Bands of 10, 20 and 30 become 60, 50 and 30 in the
// flame form, and 10, 30 and 60 in the activity form with countAfter 2. A second call on the same
// layers would count chips repeatedly.
void SumLayers(ChipForm form, const MoveCostData& settings, int rows) {
    for (int r = 0; r < rows; ++r) {
        if (form == ChipForm::kFlame) {
            for (int z = std::min<int>(settings.countBefore, kChipLayers - 1); z >= 1; --z)
                g_chipLayers[z - 1][r] += g_chipLayers[z][r];
        } else if (form == ChipForm::kPlain) {
            for (int z = 4; z >= 1; --z)
                g_chipLayers[z - 1][r] += g_chipLayers[z][r];
        } else if (form == ChipForm::kActivity) {
            for (int z = 0; z < std::min<int>(settings.countAfter, kChipLayers - 1); ++z)
                g_chipLayers[z + 1][r] += g_chipLayers[z][r];
        }
    }
}

void FillPercentages(ChipForm form, const MoveCostData& settings) {
    if (form == ChipForm::kFlame) {
        const float total = static_cast<float>(LayerSum(0));
        for (int z = 1; z <= std::min<int>(settings.countBefore, 10); ++z) {
            const float s = static_cast<float>(LayerSum(z));
            // Older totals cannot grow, so after the first empty one the rest stay 0. Leaving here
            // also keeps an empty distribution from dividing 0 by 0.
            if (s == 0)
                return;
            g_chipResult.farPercent[z - 1] = s / total * 100;
        }
    } else if (form == ChipForm::kActivity) {
        const float total = static_cast<float>(LayerSum(TotalLayer(form, settings)));
        for (int z = 0; z < std::min<int>(settings.countAfter, 10); ++z) {
            const float s = static_cast<float>(LayerSum(z));
            // A layer equal to the total already holds all chips, so later day counts would add
            // nothing. An empty distribution leaves here too, before the division.
            if (s == total)
                return;
            g_chipResult.nearPercent[z] = s / total * 100;
        }
    }
}

} // namespace

// The divisors take a hand as 100 shares: 5000 hands give 50.00万 and 20000 give 0.02亿.
CString CirculatingCapitalText(double hands) {
    CString text;
    if (hands == kMissingCapital)
        text = "流通盘：-";
    else if (hands > 10000)
        text.Format("流通盘：%.2f亿", hands / 1000000);
    else
        text.Format("流通盘：%.2f万", hands / 100);
    return text;
}

ChipState& SharedChipState() {
    static ChipState state;
    return state;
}

const ChipResult& GetChipResult() {
    return g_chipResult;
}

void ClearMoveCostBuffer() {
    std::fill(&g_chipLayers[0][0], &g_chipLayers[0][0] + kChipLayers * kChipRows, 0.0);
}

double GetChipLayerValue(int z, int r) {
    return z >= 0 && z < kChipLayers && r >= 0 && r < kChipRows ? g_chipLayers[z][r] : 0;
}

// Clears the valid flag before checking anything, so a call that returns 0 leaves a state that
// DrawChipDistribution refuses. A successful call replaces the layers and result for the whole
// process.
int ComputeChipDistribution(const CGraphics& coordinates, CUODataSource* source, const StockDay* bars,
                            int count, ChipState* state, int endIndex) {
    if (state != nullptr)
        state->valid = 0;
    if (bars == nullptr || count <= 0 || source == nullptr || state == nullptr || endIndex < 0 ||
        endIndex >= count)
        return 0;
    const MoveCostData& settings = *GetMoveCostGlobal();
    const ChipForm form = CurrentChipForm();

    const double capital = source->GetFinanceItem(kShareCapitalField).value * 10000;
    int n = 0;
    if (capital >= 0) {
        // Back from the day until one full turnover of the capital is reached.
        int i = endIndex;
        // Volumes of 60 a day against a capital of 100 stop after two bars, so n = 2. A capital of
        // 0 stops at once and leaves the day alone.
        double sum = 0;
        while (i > 0 && sum < capital)
            sum += bars[i--].volume;
        n = endIndex - i;
    } else {
        n = std::max<LONG>(state->fallbackBars, 0);
    }
    // n counts the bars behind the day, so n = 2 covers three bars.
    const int first = std::max(endIndex - n, 0);

    state->maxValue = 1;
    ClearMoveCostBuffer();

    const CRect plot = coordinates.GetChartRect();
    const int height = std::min<int>(plot.Height(), kChipRows);
    const double rangeMax = coordinates.GetRangeMax();
    const double rawSpan = rangeMax - coordinates.GetRangeMin();
    const double span = rawSpan > 1 ? rawSpan : 1;
    // A missing price lies far outside any range: its row saturates rather than wrapping.
    const auto rowOf = [&](double price) {
        const double row = plot.Height() * (rangeMax - price) / span;
        return static_cast<int>(
            std::clamp(row, static_cast<double>(INT_MIN / 2), static_cast<double>(INT_MAX / 2)));
    };

    int z = -1;
    for (int i = endIndex; i >= first; --i) {
        int top = rowOf(bars[i].high);
        int bottom = rowOf(bars[i].low);
        int64_t v = bars[i].volume;
        // Divided before the clipping below, so a bar partly outside the plot keeps its share per
        // row. The sum is 64-bit because two saturated rows can lie INT_MAX apart, and adding 1
        // would overflow an int.
        if (settings.mode == 2)
            v /= std::max<int64_t>(static_cast<int64_t>(bottom) - top + 1, 1);
        if (top > plot.Height() || bottom < 0)
            continue;
        top = std::max(top, 0);
        bottom = std::min<int>(bottom, plot.Height());
        if (form == ChipForm::kFlame) {
            if (settings.countBefore <= 0)
                return 0;
            z = LayerByDays(settings.daysBefore, std::min<int>(settings.countBefore, 10), endIndex, first, i);
        } else if (form == ChipForm::kPlain) {
            // The newest bars get layer 4. With n = 12 a band spans 12 / 5 + 1 = 3 bars, so
            // offsets 0 to 2 give 4 and offset 12 gives 0. The + 1 keeps the divisor above 0 and
            // the result from falling below 0.
            z = 4 - (endIndex - i) / (n / 5 + 1);
        } else if (form == ChipForm::kActivity) {
            if (settings.countAfter <= 0)
                return 0;
            z = LayerByDays(settings.daysAfter, std::min<int>(settings.countAfter, 10), endIndex, first, i);
        }
        if (z < 0 || z >= kChipLayers)
            break;
        SpreadBar(z, top, bottom, v, settings.mode);
    }

    SumLayers(form, settings, height);
    const int total = TotalLayer(form, settings);
    for (int r = 0; r < height; ++r)
        state->maxValue = std::max(state->maxValue, g_chipLayers[total][r]);

    g_chipResult = ChipResult{};
    g_chipResult.date = static_cast<LONG>(bars[endIndex].date);
    const int closeRow = std::max(rowOf(bars[endIndex].close), 0);
    g_chipResult.closeRow = static_cast<float>(closeRow);
    if (form == ChipForm::kFlame || form == ChipForm::kActivity) {
        double above = 0, below = 0;
        // Rows above the close hold chips at higher prices. Sums of 250 above and 50 from the
        // close row down give 50 / 300, about 0.167.
        for (int r = 0; r < height; ++r)
            (r < closeRow ? above : below) += g_chipLayers[total][r];
        g_chipResult.profitRatio = above + below != 0 ? static_cast<float>(below / (above + below)) : 0;
    }
    FillPercentages(form, settings);
    state->valid = 1;
    return 1;
}

namespace {

// The pens of the eleven bands and the outline pen, made once per drawing.
struct ChipPens {
    ChipPens() {
        const MoveCostBaseStyle& base = GetMoveCostBaseStyle();
        for (int z = 0; z < kMoveCostBands; ++z) {
            const MoveCostParam* band = GetMoveCostParam(z);
            const COLORREF colour = band != nullptr ? band->color : base.color;
            bands[z].CreatePen(base.penStyle, z == 10 ? 1 : base.penWidth, colour);
        }
        outline.CreatePen(PS_SOLID, 1, InverseColor(ChartColor("背景")));
    }
    CPen bands[kMoveCostBands];
    CPen outline;
};

// Builds upwards from the bottom of captionRect: four text lines, a gap of 3 pixels, then one
// filled box per band. The line height is measured from a glyph, so the font has to be selected
// first.
void DrawCaption(CDC* dc, const RECT& captionRect, CUODataSource* source, ChipForm form) {
    const MoveCostData& settings = *GetMoveCostGlobal();
    ScopedFont font(*dc, FindChartFont("成本分布云文本"));
    SIZE glyph{};
    GetTextExtentPoint32(*dc, "0", 1, &glyph);
    const int lineHeight = glyph.cy + 2;
    const int blockLeft = std::max<int>(captionRect.right - 5 - 16 * glyph.cx, 0);
    const COLORREF frame = InverseColor(ChartColor("背景"));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    ScopedTextColor ink(*dc, RGB(0, 0, 0));
    const auto bandLine = [&](int k, int band, const CString& text) {
        // With a line height of 14 and a bottom of 240, box 0 ends at 181 and box 1 at 167, while
        // the text lines start at 184.
        const int bottom = captionRect.bottom - k * lineHeight - 4 * lineHeight - 3;
        CRect line(blockLeft, bottom - lineHeight, captionRect.right - 5, bottom);
        const MoveCostParam* entry = GetMoveCostParam(band);
        dc->FillSolidRect(&line, entry != nullptr ? entry->color : GetMoveCostBaseStyle().color);
        CBrush border(frame);
        dc->FrameRect(&line, &border);
        CRect textRect(line.left + 2, line.top, line.right, line.bottom);
        DrawText(*dc, text, -1, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    };
    CString text;
    if (form == ChipForm::kFlame) {
        // FillPercentages leaves 0 after its last entry, which ends the list. Entry k belongs to
        // layer k + 1, as layer 0 is the total.
        for (int k = 0; k < std::min<int>(settings.countBefore, 10) && g_chipResult.farPercent[k] != 0; ++k) {
            text.Format("%d天前%.2f%%", static_cast<int>(settings.daysBefore[k]), g_chipResult.farPercent[k]);
            bandLine(k, k + 1, text);
        }
    } else if (form == ChipForm::kActivity) {
        for (int k = 0; k < std::min<int>(settings.countAfter, 10) && g_chipResult.nearPercent[k] != 0; ++k) {
            text.Format("%d天内%.2f%%", static_cast<int>(settings.daysAfter[k]), g_chipResult.nearPercent[k]);
            bandLine(k, k, text);
        }
    }
    SetTextColor(*dc, frame);
    CString lines[4];
    lines[0].Format("成本分布日期：%d", static_cast<int>(g_chipResult.date));
    lines[1].Format("获利盘：%.2f%%", g_chipResult.profitRatio * 100.0);
    lines[2].Format("套牢盘：%.2f%%", (1 - g_chipResult.profitRatio) * 100.0);
    lines[3] = CirculatingCapitalText(source->GetCapital().value);
    for (int k = 0; k < 4; ++k) {
        CRect line(captionRect.left, captionRect.bottom - (4 - k) * lineHeight, captionRect.right - 5,
                   captionRect.bottom - (3 - k) * lineHeight);
        DrawText(*dc, lines[k], -1, &line, DT_LEFT | DT_TOP | DT_SINGLELINE);
    }
    dc->SetBkMode(oldMode);
    SetTextColor(*dc, ChartColor("背景"));
}

} // namespace

// Paints what the last computation left in the shared layers but reads the form afresh, so a
// change of the form option needs a new ComputeChipDistribution before the next drawing.
int DrawChipDistribution(const CGraphics& coordinates, CDC* dc, const ChipState* state,
                         const RECT* captionRect, CUODataSource* source) {
    if (dc == nullptr || state == nullptr || !state->valid || source == nullptr)
        return 0;
    const ChipForm form = CurrentChipForm();
    const CRect plot = coordinates.GetChartRect();
    const bool inside = IsChartOption(kChipInsideFigure);
    // The sign of the width picks the side the lines grow to. Inside the figure they run leftwards
    // from the right edge; otherwise the negative width turns the subtraction in xOf around: edge
    // 0, width -200 and half the largest value give x = 100.
    const int width = inside ? plot.Width() / 3 : -plot.Width();
    const int edge = inside ? plot.right : plot.left;
    const int rowTop = plot.top + (inside ? 0 : kSeparateFigureRowOffset);
    const int rows = std::min<int>(plot.Height(), kChipRows);
    const double maxValue = state->maxValue > 0 ? state->maxValue : 1;
    const auto xOf = [&](double u) { return edge - static_cast<int>(width * u / maxValue); };

    ChipPens pens;
    const HGDIOBJ oldPen = SelectObject(*dc, static_cast<HPEN>(pens.outline));
    const auto rowLine = [&](CPen& pen, int z, int r) {
        SelectObject(*dc, static_cast<HPEN>(pen));
        dc->MoveTo(xOf(g_chipLayers[z][r]), rowTop + r);
        dc->LineTo(edge, rowTop + r);
    };
    for (int r = 0; r < rows; ++r) {
        if (form == ChipForm::kFlame || form == ChipForm::kPlain) {
            // Totals do not grow with z here, so painting upwards lays the shorter lines of old
            // bands over the longer ones. Layer 0 takes one row in three and changes pen at the
            // row of the close.
            for (int z = 0; z < kChipLayers; ++z) {
                if (z >= 1)
                    rowLine(pens.bands[z], z, r);
                else if (r % 3 == 0)
                    rowLine(r < g_chipResult.closeRow ? pens.bands[10] : pens.outline, 0, r);
            }
        } else if (form == ChipForm::kActivity) {
            // Here the totals grow with z up to the last band, so the order is reversed to keep
            // the short lines visible.
            for (int z = kChipLayers - 1; z >= 0; --z)
                if (z < 10 || r % 3 == 0)
                    rowLine(pens.bands[z], z, r);
        }
    }
    if (form != ChipForm::kPlain) {
        // The outline of each layer; rows where the layer is empty break it.
        SelectObject(*dc, static_cast<HPEN>(pens.outline));
        std::vector<POINT> run;
        for (int z = 9; z >= 0; --z) {
            run.clear();
            // One step past the last row flushes the final run. r == rows is tested first, so the
            // layer is not read there, which at 1000 rows would be outside it.
            for (int r = 0; r <= rows; ++r) {
                if (r == rows || g_chipLayers[z][r] == 0) {
                    if (run.size() > 1)
                        dc->Polyline(run.data(), static_cast<int>(run.size()));
                    run.clear();
                    continue;
                }
                run.push_back(POINT{xOf(g_chipLayers[z][r]), rowTop + r});
            }
        }
        if (g_chipResult.date != 0 && captionRect != nullptr)
            DrawCaption(dc, *captionRect, source, form);
    }
    // The pens are destroyed on return, so the old one must be selected back first.
    SelectObject(*dc, oldPen);
    return 1;
}
