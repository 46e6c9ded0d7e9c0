#include "lmr/runners/program_runners.h"

#include "lmr/runners/account_runners.h"
#include "lmr/runners/alarm_runners.h"
#include "lmr/runners/arbitrage_runners.h"
#include "lmr/runners/block_runners.h"
#include "lmr/runners/chart_runners.h"
#include "lmr/runners/compare_runners.h"
#include "lmr/runners/data_runners.h"
#include "lmr/runners/floating_runners.h"
#include "lmr/runners/info_publish_runners.h"
#include "lmr/runners/info_search_runners.h"
#include "lmr/runners/level2_runners.h"
#include "lmr/runners/multi_chart_runners.h"
#include "lmr/runners/report_paging_runners.h"
#include "lmr/runners/search_page_runners.h"
#include "lmr/runners/settings_runners.h"
#include "lmr/runners/split_page_runners.h"
#include "lmr/runners/table_setting_runners.h"
#include "lmr/runners/tool_runners.h"
#include "lmr/runners/trading_runners.h"
#include "lmr/runners/user_page_runners.h"
#include "lmr/runners/web_runners.h"

#include "lmr/analysis/dlg_mass_data.h"
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/interval_stat_record.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/trend_interval_record.h"
#include "lmr/grid/dlg_broker_list.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/blocks/dlg_sel_stock.h"
#include "lmr/tools/dialogs/area_statistics_dlg.h"
#include "lmr/tools/dialogs/dlg_go_to_schedule_time.h"
#include "lmr/tools/dialogs/replay_dlg.h"
#include "lmr/tools/dialogs/zov_day_tip.h"
#include "lmr/ui/dlg_index_user_def.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/formula/stock_link_param.h"
#include "common/stock/market_words.h"
#include "common/stock/stock_user_info.h"

namespace {

// The instrument chooser of the menu: "选择股票" opens the chosen instrument in the page, "叠加股票"
// overlays instruments of the page's market class on its chart.
CommandResult ChooseInstrument(const CommandContext& context, WORD mode) {
    StockLinkParam record{};
    const StockUserInfo* stock = context.page != nullptr ? context.page->GetCurrentStock(0) : nullptr;
    CDlgSelStock dialog(context.frame);
    dialog.selectMode = mode;
    dialog.linkParam = &record;
    if (mode == CDlgSelStock::SEL_OVERLAY)
        dialog.marketWord = stock != nullptr ? MarketClassOf(stock->code.market) : 0;
    return dialog.DoModal() == IDCANCEL ? CommandResult::Cancelled : CommandResult::Taken;
}

// "转到指定时间...": the K-line of the active page frame's current page jumps to the moment picked.
CommandResult GoToTime(const CommandContext& context) {
    CDlgGoToScheduleTime dialog(context.frame);
    if (dialog.DoModal() != IDOK)
        return CommandResult::Cancelled;
    CPageFrameBase* active = GetActiveChildFrame();
    CViewCutPage* page = active != nullptr ? active->GetCurrentPage() : nullptr;
    if (auto* pane = page != nullptr ? dynamic_cast<CCutTechAnalysis*>(page->GetCurrentCut()) : nullptr)
        pane->SearchTime(dialog.m_dwTime);
    return CommandResult::Taken;
}

// "阶段统计" and "区间统计" on any other page: the statistics of the instrument's ticks of the day,
// within the minutes last boxed on the page's trend; the whole day when none are boxed.
CommandResult TickStatistics(const CommandContext& context) {
    CAreaStatisticsDlg dialog(context.page->GetCurrentStock(0), static_cast<CZovBaseDialog**>(nullptr),
                              context.frame);
    IntervalStatRecord record;
    record.rangeStartTime = record.rangeEndTime = -1;
    if (auto* trend = dynamic_cast<CCutStockTrend*>(context.page->GetCurrentCut())) {
        TrendIntervalRecord marked;
        if (trend->GetIntervalStatistics(&marked) == 1) {
            record.rangeStartTime = static_cast<int>(marked.beginTime);
            record.rangeEndTime = static_cast<int>(marked.endTime);
        }
    }
    dialog.SetRange(record);
    dialog.DoModal();
    return CommandResult::Taken;
}

// "阶段统计" and "区间统计" on a K-line page: the statistics of the run its main chart marks (the box
// last dragged over the bars; for 区间统计 the first bars the view holds). Minute bars hand the
// dialog the dates of their stamps and keep their times of day.
CommandResult IntervalStatistics(const CommandContext& context) {
    if (context.page == nullptr)
        return CommandResult::NotMine;
    const int kind = context.page->GetViewType(nullptr);
    if (kind != 4 && kind != 5)
        return TickStatistics(context);
    auto* pane = dynamic_cast<CCutTechAnalysis*>(context.page->GetCurrentCut());
    CDrawTechKLine* figure =
        pane != nullptr ? pane->FindFigureByID(CCutTechAnalysis::kMainFigureId) : nullptr;
    if (figure == nullptr)
        return CommandResult::NotMine;
    IntervalStatRecord record;
    record.startDate = record.endDate = -1;
    record.rangeStartTime = record.rangeEndTime = -1;
    record.mode = context.id == kIntervalStatisticsCommand ? 1 : 0;
    if (!figure->FillIntervalRecord(&record))
        return CommandResult::Cancelled;
    int mode = CAreaStatisticsDlg::kDayBars;
    if (pane->IsIntradayPeriod()) {
        mode = CAreaStatisticsDlg::kMinuteBars;
        const DWORD start = static_cast<DWORD>(record.startDate);
        const DWORD end = static_cast<DWORD>(record.endDate);
        record.startDate = CViewCutPage::MinuteStampToDate(start);
        record.endDate = CViewCutPage::MinuteStampToDate(end);
        record.startTime = static_cast<int>(start % 10000);
        record.endTime = static_cast<int>(end % 10000);
    }
    CAreaStatisticsDlg dialog(context.page->GetCurrentStock(0), pane->m_pMainData, mode, context.frame);
    dialog.SetRange(record);
    dialog.DoModal();
    return CommandResult::Taken;
}

// The K-line figures among the object and its children, in their order.
void CollectKLineFigures(CUOBase* object, std::vector<CReplayer*>* figures) {
    if (auto* figure = dynamic_cast<CDrawTechKLine*>(object))
        figures->push_back(figure);
    for (int i = 0; i < object->GetChildCount(); ++i)
        if (CUOBase* child = object->GetChild(i))
            CollectKLineFigures(child, figures);
}

// "历史播放": the current page's K-line figures play their history in the replay dialog.
CommandResult Replay(const CommandContext& context) {
    if (context.page == nullptr)
        return CommandResult::NotMine;
    std::vector<CReplayer*> figures;
    UOObjectList* objects = context.page->GetObjectList();
    for (POSITION at = objects->GetHeadPosition(); at != nullptr;)
        if (CUOBase* object = objects->GetNext(at))
            CollectKLineFigures(object, &figures);
    const int kind = context.page->GetViewType(nullptr);
    CReplayDlg dialog(std::move(figures), kind == 4 || kind == 5, context.frame);
    dialog.DoModal();
    return CommandResult::Taken;
}

} // namespace

void RegisterProgramRunners(CommandRunnerSet& runners) {
    // Instruments.
    runners.Add(kChooseInstrumentCommand, [](const CommandContext& context) {
        return ChooseInstrument(context, CDlgSelStock::SEL_OPEN_IN_PAGE);
    });
    runners.Add(kOverlayInstrumentCommand, [](const CommandContext& context) {
        return ChooseInstrument(context, CDlgSelStock::SEL_OVERLAY);
    });
    runners.Add(kUserIndexCommand, [](const CommandContext& context) {
        CDlgIndexUserDef dialog(context.frame);
        return dialog.DoModal() == IDCANCEL ? CommandResult::Cancelled : CommandResult::Taken;
    });
    // The Hong Kong brokers: one list window for the process, centred each time it is asked for.
    runners.Add(kBrokerTrackCommand, [](const CommandContext& context) {
        CDlgBrokerList* brokers = CDlgBrokerList::Instance();
        if (brokers == nullptr)
            brokers = new CDlgBrokerList(context.frame); // freed with its window
        brokers->CenterWindow();
        brokers->ShowDialogWindow(SW_SHOW);
        return CommandResult::Taken;
    });
    runners.Add(kGoToTimeCommand, GoToTime);
    runners.Add(kStageStatisticsCommand, IntervalStatistics);
    runners.Add(kIntervalStatisticsCommand, IntervalStatistics);
    runners.Add(kReplayCommand, Replay);
    RegisterBlockRunners(runners);
    RegisterAlarmRunners(runners);
    RegisterAccountRunners(runners);
    RegisterInfoPublishRunners(runners);
    RegisterInfoSearchRunners(runners);
    RegisterMultiChartRunners(runners);
    RegisterChartRunners(runners);
    RegisterSplitPageRunners(runners);
    RegisterSearchPageRunners(runners);
    RegisterCompareRunners(runners);
    RegisterSettingsRunners(runners);
    RegisterTableSettingRunners(runners);
    RegisterDataRunners(runners);
    RegisterTradingRunners(runners);
    RegisterFloatingRunners(runners);
    RegisterLevel2Runners(runners);
    RegisterArbitrageRunners(runners);
    RegisterToolRunners(runners);
    RegisterUserPageRunners(runners);
    RegisterWebRunners(runners);
    RegisterReportPagingRunners(runners);
    // The tip of the day on demand, whatever the user chose for the start.
    runners.Add(kTipOfTheDayCommand, [](const CommandContext&) {
        RunDayTip(false);
        return CommandResult::Taken;
    });
    // The large-order filter of the trend menu: one window for the process, shown again when asked
    // for; the window clears the slot as it goes.
    runners.Add(kLargeOrdersCommand, [](const CommandContext& context) {
        static CZovBaseDialog* largeOrders = nullptr;
        CDlgMassData::Open(&largeOrders, context.frame);
        return CommandResult::Taken;
    });
}
