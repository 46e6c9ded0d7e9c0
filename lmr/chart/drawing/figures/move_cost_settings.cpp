// The chip-distribution settings record and its band colours.
#include "lmr/chart/drawing/figures/move_cost_settings.h"

#include "lmr/chart/framework/chart_entries.h"

#include "common/formula/output_line.h"
#include "platform/window/win_app.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr char kMoveCostSection[] = "UserData";
constexpr char kMoveCostEntry[] = "MoveCostData";
// Must match the length of the day arrays in MoveCostData, which are indexed up to it.
constexpr int kMoveCostSlots = 10;

// A stored count outside the ten slots would lead the drawing past its day lists.
void KeepWithinSlots(LONG& count, LONG* days) {
    // A stored -3 becomes 0 and 11 becomes 10. The loop then covers all ten slots, not just those
    // under the count; negative entries stay as they are.
    count = std::clamp<LONG>(count, 0, kMoveCostSlots);
    for (int i = 0; i < kMoveCostSlots; ++i)
        if (days[i] == 0)
            days[i] = -1;
}

// Gives steps 5 to 50 and day counts 10 to 100. No day count is zero, so both counts come out as
// 10; the reserved fields stay zero.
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

// The address stays the same for the whole process. Loading overwrites the record in place, so a
// pointer held by a caller sees the new settings.
MoveCostData* GetMoveCostGlobal() {
    static MoveCostData data = DefaultMoveCostData();
    return &data;
}

int LoadMoveCostData() {
    CWinApp* app = AfxGetApp();
    BYTE* stored = nullptr;
    UINT bytes = 0;
    if (app == nullptr || !app->GetProfileBinary(kMoveCostSection, kMoveCostEntry, &stored, &bytes))
        return 0;
    // The buffer is the caller's to release with delete[]. Taking it over before the size check
    // frees it on the mismatch return too.
    const std::unique_ptr<BYTE[]> owned(stored);
    if (bytes != sizeof(MoveCostData))
        return 0;
    // The repair is done on a local copy, so the shared record changes only once the value has
    // been accepted.
    MoveCostData data;
    std::memcpy(&data, stored, sizeof data);
    KeepWithinSlots(data.countBefore, data.daysBefore);
    KeepWithinSlots(data.countAfter, data.daysAfter);
    *GetMoveCostGlobal() = data;
    return 1;
}

int SaveMoveCostData() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return 0;
    return app->WriteProfileBinary(kMoveCostSection, kMoveCostEntry,
                                   reinterpret_cast<LPBYTE>(GetMoveCostGlobal()), sizeof(MoveCostData))
               ? 1
               : 0;
}

// Each channel keeps its low eight bits, so 260 becomes 4 instead of stopping at 255.
void SetBandColor(MoveCostParam* p, int red, int green, int blue) {
    if (p != nullptr)
        p->color = RGB(red & 0xFF, green & 0xFF, blue & 0xFF);
}

MoveCostParam* GetMoveCostParam(int index) {
    return index >= 0 && index < kMoveCostBands ? MoveCostBands()[index].get() : nullptr;
}

const MoveCostBaseStyle& GetMoveCostBaseStyle() {
    return BaseStyle();
}

// May run again after the form or the scheme changes. Existing bands are recoloured, not replaced,
// so pointers from GetMoveCostParam stay valid.
void InitMoveCostParams() {
    const char* baseName = IsChartOption(kChipFlameForm)      ? "火焰山"
                           : IsChartOption(kChipActivityForm) ? "活跃度"
                                                              : "成本分布";
    // When the scheme has no such entry, the style chosen before stays in force.
    if (const ColorProperty* entry = FindChartColor(baseName))
        BaseStyle() = MoveCostBaseStyle{entry->colour, EntryPenStyle(*entry), static_cast<int>(entry->width)};
    auto& bands = MoveCostBands();
    for (int i = 0; i < kMoveCostBands; ++i)
        if (!bands[i])
            bands[i] = std::make_unique<MoveCostParam>(MoveCostParam{static_cast<BYTE>(i), 0});
    for (auto& band : bands)
        ColorMoveCostBand(band.get(), BaseStyle().color);
}

// The forms are tested in the same order as in InitMoveCostParams, so the base colour and the band
// rule belong to the same form when several bits are set.
void ColorMoveCostBand(MoveCostParam* p, COLORREF base) {
    if (p == nullptr)
        return;
    const int i = p->index;
    const int r = GetRValue(base), g = GetGValue(base), b = GetBValue(base);
    if (IsChartOption(kChipFlameForm)) {
        // Bands 1 to 10 get green 0, 28, up to 252, which just fits a byte.
        if (i == 0)
            SetBandColor(p, r, 255, 0);
        else
            SetBandColor(p, r, 28 * (i - 1), b);
    } else if (IsChartOption(kChipActivityForm)) {
        // Bands 0 to 9 run green from 0 to 252 while blue falls from 255 to 3.
        if (i == 10)
            SetBandColor(p, r, 255, 0);
        else
            SetBandColor(p, r, 28 * i, 255 - 28 * i);
    } else if (IsChartOption(kChipPlainForm)) {
        // The last band takes the background colour; the others add 20 per step to each channel,
        // 180 for band 9.
        if (i == 10)
            p->color = ChartColor("背景");
        else
            SetBandColor(p, r + 20 * i, g + 20 * i, b + 20 * i);
    }
}
