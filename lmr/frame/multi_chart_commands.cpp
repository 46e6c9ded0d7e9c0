// The grids of the multi-chart pages and the days of the trend chart. A layout command stores the
// rows and columns of its group's option as the option writer keeps options, then asks the active
// page frame to build the group's multi-chart page afresh with them. A multi-day command gives a
// trend pane the number of days: the chart beside a watch list or under a report switches to its
// trend in place, a layout of pages uses its first trend page, any other page the trend pane of
// the default page frame, unless the page's own trend pane shows those days already.
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/frame/frame_commands.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/window_class_name.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_define_item.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/uo_split_view_base.h"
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

// The page a split unit shows stands for the unit.
CViewCutPage* ShownPageOf(CViewCutPage* page) {
    auto* unit = dynamic_cast<CUOSplitViewBase*>(page);
    CViewCutPage* shown = unit != nullptr ? unit->GetShownView() : nullptr;
    return shown != nullptr ? shown : page;
}

// The first page inside a page: the chart of a comprehensive page, the first unit of a split page.
CViewCutPage* FirstSubPageOf(CViewCutPage* page) {
    if (page->IsComprehensivePage())
        return page->m_pMainView;
    return page->GetSubPage1() != nullptr ? ShownPageOf(page->GetSubPage1()) : nullptr;
}

// The page that takes the days where it stands: the chart of a page that holds a watch list, or the
// lower unit of a report split over a chart.
CViewCutPage* DaysTargetInPlace(CViewCutPage* page) {
    if (page->HoldsWatchList()) {
        CViewCutPage* inner = FirstSubPageOf(page);
        return inner != nullptr ? inner : page;
    }
    if (page->GetSubPage2() != nullptr && page->m_pTableWnd != nullptr)
        return ShownPageOf(page->GetSubPage2());
    return nullptr;
}

// The index page of the floating watch board keeps to its own lists.
bool IsFloatingBoardIndexPage(CViewCutPage* page) {
    CPageFrameBase* frame = page->GetPageChildFrame();
    return IsWindowOfClassNamed(page, "CViewUserDefIndex") && frame != nullptr &&
           frame->GetPageDefinition().shortcut == PageDefineItem::kFloatingBoardTag &&
           IsWindowOfClassNamed(page->GetParent(), "CViewMutiInfo");
}

void GiveDays(CViewCutPage* page, UINT id) {
    if (auto* pane = dynamic_cast<CCutBase*>(page->GetCurrentCut()))
        pane->OnKeyDown(kPaneCommandKey, id, 0);
}

CommandResult ShowTrendDays(const CommandContext& context) {
    CViewCutPage* page = context.page;
    if (page == nullptr || IsWindowOfClassNamed(page, "CViewInfo") ||
        IsWindowOfClassNamed(page, "CUOHtmlView"))
        return CommandResult::Taken;
    if (CViewCutPage* direct = DaysTargetInPlace(page)) {
        direct->SwitchInPlaceTo(CUOView::kViewTypeTrend);
        GiveDays(direct, context.id);
        return CommandResult::Taken;
    }
    if (page->StepCellsMultiDay(kPaneCommandKey, context.id) || IsFloatingBoardIndexPage(page))
        return CommandResult::Taken;
    // Among the pages of a layout the first trend takes the days.
    CViewCutPage* trendPage =
        page->InMultiPageLayout() ? CViewCutPage::FindSplitPageOfType(CUOView::kViewTypeTrend) : nullptr;
    CViewCutPage* target = trendPage;
    if (trendPage != nullptr) {
        page->ShowPageInSplit(CUOView::kViewTypeTrend);
    } else {
        if (ShowsDays(TrendPaneOf(page), context.id))
            return CommandResult::Taken;
        // The page first shows its instrument's own page: for an instrument outside the stock
        // markets that is its trend, which then takes the days; one of the stock markets keeps its
        // K-line.
        page->OpenCode(page->GetCurrentStock(0), 0, nullptr);
        CUOChildFrame* frame = ::OpenPageFrame(-1, 1);
        target = frame != nullptr ? frame->GetCurrentPage() : nullptr;
        if (target == nullptr)
            return CommandResult::Taken;
        if (CCutStockTrend* trend = TrendPaneOf(target))
            trend->RemoveStyle(CCutStockTrend::TrendStyleMultiDay);
    }
    if (CViewCutPage* inner = FirstSubPageOf(target))
        target = inner;
    GiveDays(target, context.id);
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
