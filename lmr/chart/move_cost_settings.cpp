// The chip-distribution settings record and its band colours.
#include "lmr/chart/move_cost_settings.h"

#include "lmr/chart/chart_entries.h"

#include "common/formula/output_line.h"

#include <array>
#include <memory>

namespace {

// Steps run 5, 10 up to 50 and both day lists 10, 20 up to 100. The counts are the number of
// non-zero days, here 10 each; they start from the zeros of data{}.
MoveCostData DefaultMoveCostData() {
    MoveCostData data{};
    data.mode = 1;
    for (int i = 0; i < 10; ++i) {
        data.steps[i] = (i + 1) * 5;
        data.daysBefore[i] = (i + 1) * 10;
        data.daysAfter[i] = (i + 1) * 10;
    }
    for (int i = 0; i < 10; ++i) {
        data.countBefore += data.daysBefore[i] != 0;
        data.countAfter += data.daysAfter[i] != 0;
    }
    return data;
}

// Built once and kept to the end of the process: the drawing reads them on every paint.
std::array<std::unique_ptr<MoveCostParam>, kMoveCostBands>& MoveCostBands() {
    static std::array<std::unique_ptr<MoveCostParam>, kMoveCostBands> bands;
    return bands;
}

MoveCostBaseStyle& BaseStyle() {
    static MoveCostBaseStyle style;
    return style;
}

} // namespace

// Hands out the one shared record, not a copy, so a change made through the pointer is seen by all
// later callers.
MoveCostData* GetMoveCostGlobal() {
    static MoveCostData data = DefaultMoveCostData();
    return &data;
}

void SetBandColor(MoveCostParam* p, int red, int green, int blue) {
    if (p != nullptr)
        p->color = RGB(red & 0xFF, green & 0xFF, blue & 0xFF);
}

MoveCostParam* GetMoveCostParam(int index) {
    // Gives null for an index out of range and also for each band before InitMoveCostParams has
    // first run.
    return index >= 0 && index < kMoveCostBands ? MoveCostBands()[index].get() : nullptr;
}

const MoveCostBaseStyle& GetMoveCostBaseStyle() { return BaseStyle(); }

// May be run again after the options or colours change. Existing bands are recoloured in place, so
// pointers from GetMoveCostParam stay valid.
void InitMoveCostParams() {
    const char* baseName = IsChartOption(kChipFlameForm)      ? "火焰山"
                           : IsChartOption(kChipActivityForm) ? "活跃度"
                                                              : "成本分布";
    // Without a matching entry the previous base style stays. It must be settled before the bands,
    // whose colours are computed from it.
    if (const ColorProperty* entry = FindChartColor(baseName))
        BaseStyle() = MoveCostBaseStyle{entry->colour, EntryPenStyle(*entry), static_cast<int>(entry->width)};
    auto& bands = MoveCostBands();
    for (int i = 0; i < kMoveCostBands; ++i)
        if (!bands[i])
            bands[i] = std::make_unique<MoveCostParam>(MoveCostParam{static_cast<BYTE>(i), 0});
    const COLORREF base = BaseStyle().color;
    const int r = GetRValue(base), g = GetGValue(base), b = GetBValue(base);
    for (int i = 0; i < kMoveCostBands; ++i) {
        MoveCostParam* p = bands[i].get();
        // In the flame form band 0 stands apart and green climbs from band 1: band 5 gets 112. In
        // the activity form green rises as blue falls: band 3 gets 84 and 171. If no form is
        // chosen, the bands keep their colours.
        if (IsChartOption(kChipFlameForm)) {
            if (i == 0)
                SetBandColor(p, r, 255, 0);
            else
                SetBandColor(p, r, 28 * (i - 1), b);
        } else if (IsChartOption(kChipActivityForm)) {
            if (i == 10)
                SetBandColor(p, r, 255, 0);
            else
                SetBandColor(p, r, 28 * i, 255 - 28 * i);
        } else if (IsChartOption(kChipPlainForm)) {
            if (i == 10)
                p->color = ChartColor("背景");
            else
                SetBandColor(p, r + 20 * i, g + 20 * i, b + 20 * i);
        }
    }
}
