/*
 * Turns a command id into the rows, columns and kind of the chart page it lays out.
 * MultiChartGridFromSettings finds the option that belongs to the command's kind and hands its
 * text, or null, to MultiChartGridFor, which does the parsing without touching global state. Both
 * rely on MultiChartKindOf, and kind 0 leaves the 3 by 3 default untouched.
 */
#include "lmr/views/multi_chart_grid.h"

#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tables/command_ids.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kStocksGridOption = 26187;
constexpr int kPeriodsGridOption = 26196;
constexpr char kEmptyOptionGrid[] = "2*2";

int WithinGrid(int count) {
    return std::clamp(count, 1, kMultiChartMaxCount);
}
} // namespace

int MultiChartKindOf(int command) {
    switch (command) {
    case static_cast<int>(kContractSelectionCommand):
    case static_cast<int>(kRankingPageCommand):
        return kMultiChartRankingKind;
    case static_cast<int>(kMultiStockCommand):
        return kMultiChartStocksKind;
    case static_cast<int>(kMultiPeriodCommand):
        return kMultiChartPeriodsKind;
    default:
        return 0;
    }
}

MultiChartGrid MultiChartGridFor(int command, const CString* option) {
    MultiChartGrid grid{3, 3, MultiChartKindOf(command)};
    if (grid.kind == 0 || grid.kind == kMultiChartRankingKind)
        return grid;
    if (grid.kind == kMultiChartPeriodsKind)
        grid.rows = 2;
    if (option == nullptr)
        return grid;
    const CString text = option->IsEmpty() ? CString(kEmptyOptionGrid) : *option;
    const int star = text.Find('*');
    if (star < 0) {
        grid.rows = 2;
        grid.columns = 3;
        return grid;
    }
    // atoi stops at the first character that is no digit and gives 0 when there is none, so "*4"
    // reads as 0 rows and ends as 1 by 2.
    grid.rows = std::atoi(text.Left(star));
    grid.columns = std::atoi(text.Mid(star + 1));
    // The product is taken in 64 bits: an option of huge counts must not wrap into a small grid.
    if (static_cast<long long>(grid.rows) * grid.columns <= 1) {
        grid.rows = 1;
        grid.columns = 2;
    }
    // Clamping has to follow the product test: clamped first, "0*4" would become 1 by 4 instead of
    // 1 by 2.
    grid.rows = WithinGrid(grid.rows);
    grid.columns = WithinGrid(grid.columns);
    return grid;
}

MultiChartGrid MultiChartGridFromSettings(int command) {
    const int kind = MultiChartKindOf(command);
    const int optionId = kind == kMultiChartStocksKind    ? kStocksGridOption
                         : kind == kMultiChartPeriodsKind ? kPeriodsGridOption
                                                          : 0;
    ZovSettingProperty* option = optionId != 0 && GetPublicData() != nullptr
                                     ? GetPublicData()->FindSettingProperty(optionId)
                                     : nullptr;
    const CString value = option != nullptr ? option->m_value : CString();
    // Null and empty text differ: a missing option keeps the kind's default grid, an empty one
    // gives 2 by 2.
    return MultiChartGridFor(command, option != nullptr ? &value : nullptr);
}
