// The grids of the multi-chart pages and the days of the trend chart. A layout command stores the
// rows and columns of its group's option as the option writer keeps options, then asks the active
// page frame to build the group's multi-chart page afresh with them. A multi-day command gives the
// trend pane of the default page frame the number of days, unless the page's own trend pane shows
// them already.
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/frame/frame_commands.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/window_class_name.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kMultiStockGridOption = 26187;
constexpr int kMultiPeriodGridOption = 26196;

struct LayoutChoice {
    UINT id;
    int option;
    const char* grid;
    UINT pageCommand;
};
constexpr LayoutChoice kLayoutChoices[] = {
    {kFourStocksLayoutCommand, kMultiStockGridOption, "2*2", kMultiStockCommand},
    {kNineStocksLayoutCommand, kMultiStockGridOption, "3*3", kMultiStockCommand},
    {kSixteenStocksLayoutCommand, kMultiStockGridOption, "4*4", kMultiStockCommand},
    {kFourPeriodsLayoutCommand, kMultiPeriodGridOption, "2*2", kMultiPeriodCommand},
    {kSixPeriodsLayoutCommand, kMultiPeriodGridOption, "2*3", kMultiPeriodCommand},
    {kEightPeriodsLayoutCommand, kMultiPeriodGridOption, "2*4", kMultiPeriodCommand},
    // "更多..." keeps the grid the settings sheet left in the option.
    {kMoreStocksLayoutCommand, kMultiStockGridOption, nullptr, kMultiStockCommand},
    {kMorePeriodsLayoutCommand, kMultiPeriodGridOption, nullptr, kMultiPeriodCommand},
};

} // namespace

CommandResult ChooseLayout(const CommandContext& context) {
    const auto choice = std::find_if(std::begin(kLayoutChoices), std::end(kLayoutChoices),
                                     [&](const LayoutChoice& entry) { return entry.id == context.id; });
    ZovSettingProperty* option =
        choice != std::end(kLayoutChoices) ? GetPublicData()->FindSettingProperty(choice->option) : nullptr;
    if (option == nullptr)
        return CommandResult::Taken;
    if (choice->grid != nullptr)
        option->m_value = choice->grid;
    WriteConfigFileKey(ConfigEntryKey(option->m_name, option->m_id), OptionLineOf(*option, kConfigOptions),
                       kConfigOptions);
    if (CPageFrameBase* active = GetActiveChildFrame())
        active->SendMessage(WM_COMMAND, choice->pageCommand, 0);
    return CommandResult::Taken;
}

namespace {

// The trend panes take their commands as key 18.
constexpr UINT kPaneCommandKey = 18;
// The command of n extra days is the first multi-day command before it plus n.
constexpr UINT kNoExtraDaysBase = kTwoDaysCommand - 1;

CCutStockTrend* TrendPaneOf(CViewCutPage* page) {
    return page != nullptr ? dynamic_cast<CCutStockTrend*>(page->GetCurrentCut()) : nullptr;
}

bool ShowsDays(CCutStockTrend* pane, UINT id) {
    return pane != nullptr && id > kNoExtraDaysBase &&
           pane->multiDays == static_cast<int>(id - kNoExtraDaysBase) &&
           pane->HasStyle(CCutStockTrend::TrendStyleMultiDay) != 0;
}

CommandResult ShowTrendDays(const CommandContext& context) {
    CViewCutPage* page = context.page;
    if (page != nullptr && page->StepCellsMultiDay(kPaneCommandKey, context.id))
        return CommandResult::Taken;
    if (page == nullptr || IsWindowOfClassNamed(page, "CViewInfo") ||
        IsWindowOfClassNamed(page, "CUOHtmlView") || ShowsDays(TrendPaneOf(page), context.id))
        return CommandResult::Taken;
    // The page first shows its instrument's own page: for an instrument outside the stock markets
    // that is its trend, which then takes the days; one of the stock markets keeps its K-line.
    page->OpenCode(page->GetCurrentStock(0), 0, nullptr);
    CUOChildFrame* frame = ::OpenPageFrame(-1, 1);
    CViewCutPage* target = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (target == nullptr)
        return CommandResult::Taken;
    if (CCutStockTrend* trend = TrendPaneOf(target))
        trend->RemoveStyle(CCutStockTrend::TrendStyleMultiDay);
    if (auto* pane = dynamic_cast<CCutBase*>(target->GetCurrentCut()))
        pane->OnKeyDown(kPaneCommandKey, context.id, 0);
    return CommandResult::Taken;
}

constexpr FrameCommand kMultiChartCommands[] = {
    {kDayTrendCommand, kDayTrendCommand, &ShowTrendDays},
    {kTwoDaysCommand, kTwelveDaysCommand, &ShowTrendDays},
    {kFourStocksLayoutCommand, kSixteenStocksLayoutCommand, &ChooseLayout},
    {kFourPeriodsLayoutCommand, kEightPeriodsLayoutCommand, &ChooseLayout},
};

} // namespace

std::span<const FrameCommand> MultiChartCommands() {
    return kMultiChartCommands;
}
