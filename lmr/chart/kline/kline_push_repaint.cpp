#include "lmr/chart/kline/kline_push_repaint.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"

#include "common/formula/output_line.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Room around what a slot's candle and lines reach: pen widths and the antialiased edge.
constexpr int kSlotRoom = 2;
// How far a mark's price label reaches beside its bar, on either side.
constexpr int kMarkLabelReach = 120;

bool SameBars(const std::vector<StockDay>& a, const std::vector<StockDay>& b, size_t i) {
    return std::memcmp(&a[i], &b[i], sizeof(StockDay)) == 0;
}

bool SameSample(const FigureDrawState::LineSample& a, const FigureDrawState::LineSample& b) {
    return std::memcmp(&a.value, &b.value, sizeof a.value) == 0 && a.flags == b.flags;
}

bool SameSlots(const std::vector<SlotPos>& a, const std::vector<SlotPos>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(SlotPos)) == 0);
}

bool SameMark(const CDispMaxMinValue& a, const CDispMaxMinValue& b) {
    return a.index == b.index && a.value == b.value;
}

// Everything that places what the figure draws: any change of it moves every pixel.
bool SameFrame(const FigureDrawState& a, const FigureDrawState& b) {
    return a.figure == b.figure && ::EqualRect(&a.rect, &b.rect) && ::EqualRect(&a.chartRect, &b.chartRect) &&
           a.min == b.min && a.max == b.max && a.step == b.step && a.base == b.base && a.first == b.first &&
           a.visible == b.visible && a.count == b.count && a.blank == b.blank && a.shift == b.shift &&
           a.barWidth == b.barWidth && a.bodyWidth == b.bodyWidth && SameSlots(a.slots, b.slots) &&
           a.lines.size() == b.lines.size() && a.lineFlags == b.lineFlags && a.slotBound && b.slotBound;
}

// Whether the window's bar i draws differently: its bar or a line's value there.
bool BarChanged(const FigureDrawState& a, const FigureDrawState& b, size_t i) {
    if (i < a.bars.size() && !SameBars(a.bars, b.bars, i))
        return true;
    for (size_t line = 0; line < a.lines.size(); ++line)
        if (i < a.lines[line].size() && !SameSample(a.lines[line][i], b.lines[line][i]))
            return true;
    return false;
}

// The x of the slot of the window's bar i; past the slots laid out (the last record holds only the
// chart's edge), a bar width beyond the nearest one.
float SlotX(const FigureDrawState& state, int i) {
    const int last = static_cast<int>(state.slots.size()) - 2;
    const int slot = i - state.blank;
    if (last < 0)
        return 0;
    if (slot < 0)
        return state.slots.front().x + static_cast<float>(slot) * state.barWidth;
    if (slot > last)
        return state.slots[static_cast<size_t>(last)].x + static_cast<float>(slot - last) * state.barWidth;
    return state.slots[static_cast<size_t>(slot)].x;
}

// The columns of bars i - 1 to i + 1 over the chart: a candle, the line segments joining bar i to
// its neighbours, and the neighbour a candle equal to its own hides.
RECT SlotBand(const FigureDrawState& state, int i) {
    const int reach = static_cast<int>(state.barWidth) + kSlotRoom;
    return RECT{static_cast<LONG>(SlotX(state, i - 1)) - reach, state.chartRect.top - kSlotRoom,
                static_cast<LONG>(SlotX(state, i + 1)) + reach + 1, state.chartRect.bottom + kSlotRoom};
}

RECT TitleStrip(const FigureDrawState& state) {
    return RECT{state.rect.left, state.chartRect.top - CUOMinuteFigure::kTitleStrip - 1, state.rect.right,
                state.chartRect.top + 1};
}

// The spots of the marks one list has and the other has not.
void AddMovedMarks(const FigureDrawState& state, const std::vector<CDispMaxMinValue>& marks,
                   const std::vector<CDispMaxMinValue>& others, std::vector<RECT>* parts) {
    for (const CDispMaxMinValue& mark : marks) {
        if (std::any_of(others.begin(), others.end(),
                        [&](const CDispMaxMinValue& o) { return SameMark(mark, o); }))
            continue;
        const int x = static_cast<int>(SlotX(state, mark.index - state.first));
        parts->push_back(RECT{x - kMarkLabelReach, state.chartRect.top - kSlotRoom, x + kMarkLabelReach,
                              state.chartRect.bottom + kSlotRoom});
    }
}

} // namespace

FigureDrawState TakeFigureDrawState(CDrawTechKLine& figure) {
    FigureDrawState state;
    state.figure = &figure;
    figure.GetRect(&state.rect);
    state.chartRect = figure.chartRect;
    figure.RangeToDraw(&state.min, &state.max);
    state.step = figure.scaleStep;
    state.base = figure.GetBaseValue();
    state.first = figure.firstVisible;
    state.visible = figure.visibleCount;
    state.count = figure.dataCount;
    state.blank = figure.rightBlankBars;
    state.shift = figure.shiftBars;
    state.cursor = figure.cursorIndex;
    state.barWidth = figure.barWidth;
    state.bodyWidth = figure.bodyWidth;
    state.slots = figure.slotX;
    state.slotBound = (figure.figureType & CUOMinuteFigure::kMoveCost) == 0 && state.slots.size() >= 2;
    const int from = std::max(figure.firstVisible, 0);
    const int to =
        std::clamp(figure.firstVisible + figure.visibleCount, from, std::max(figure.dataCount, from));
    if (figure.bars != nullptr)
        state.bars.assign(figure.bars + from, figure.bars + to);
    for (const auto& mark : figure.GetLocalHighs())
        state.highs.push_back(*mark);
    for (const auto& mark : figure.GetLocalLows())
        state.lows.push_back(*mark);
    const CTechAnalysisObj* indicator = figure.GetIndicator();
    if (indicator == nullptr)
        return state;
    state.slotBound = state.slotBound && !indicator->HasOwnOutDisp();
    for (int i = 0; i < indicator->GetLinePropertyCount(); ++i) {
        const CLineProperty* line = indicator->GetLineProperty(i);
        std::vector<FigureDrawState::LineSample> samples;
        state.lineFlags.push_back(line != nullptr ? line->drawFlags : 0);
        for (int bar = from;
             line != nullptr && line->series != nullptr && bar < std::min<int>(to, line->count); ++bar) {
            const FormulaValue& value = line->series[bar];
            // A text or a picture at a bar reaches past its slot.
            if (value.attachment != nullptr)
                state.slotBound = false;
            samples.push_back({value.value, value.flags});
        }
        state.lines.push_back(std::move(samples));
    }
    return state;
}

std::optional<std::vector<RECT>> ChangedFigureParts(const std::vector<FigureDrawState>& before,
                                                    const std::vector<FigureDrawState>& after) {
    if (before.size() != after.size())
        return std::nullopt;
    std::vector<RECT> parts;
    for (size_t f = 0; f < before.size(); ++f) {
        const FigureDrawState& a = before[f];
        const FigureDrawState& b = after[f];
        if (!SameFrame(a, b) || a.bars.size() != b.bars.size())
            return std::nullopt;
        for (size_t line = 0; line < a.lines.size(); ++line)
            if (a.lines[line].size() != b.lines[line].size())
                return std::nullopt;
        bool changed = a.cursor != b.cursor;
        for (size_t i = 0; i < a.bars.size(); ++i) {
            if (!BarChanged(a, b, i))
                continue;
            changed = true;
            parts.push_back(SlotBand(b, static_cast<int>(i)));
        }
        const size_t partsBefore = parts.size();
        AddMovedMarks(b, a.highs, b.highs, &parts);
        AddMovedMarks(b, b.highs, a.highs, &parts);
        AddMovedMarks(b, a.lows, b.lows, &parts);
        AddMovedMarks(b, b.lows, a.lows, &parts);
        // The title shows the values of the cursor's bar, the newest without a cursor.
        if (changed || parts.size() != partsBefore)
            parts.push_back(TitleStrip(b));
    }
    return parts;
}

HeldFigureRedraws::HeldFigureRedraws(std::vector<CDrawTechKLine*> figures) : m_figures(std::move(figures)) {
    for (CDrawTechKLine* figure : m_figures)
        figure->redrawsHeld = 1;
}

HeldFigureRedraws::~HeldFigureRedraws() {
    for (CDrawTechKLine* figure : m_figures)
        figure->redrawsHeld = 0;
}
