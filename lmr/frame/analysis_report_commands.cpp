// The analysis-report commands: each opens the report page frame and shows its report there, named
// by a link record whose type is the report's page kind and whose code carries the command; the
// report host makes the report's grid, and the command then starts the grid's calculation.
#include "lmr/frame/analysis_report_grid.h"
#include "lmr/frame/frame_commands.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_report.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"

#include <cstring>

namespace {

constexpr int kNoReport = -1;
// "Compile Data" with a negative lParam starts a report's calculation; -2 orders an interval report's
// values by another interval measure.
constexpr LPARAM kStartReport = -1;
constexpr LPARAM kResortIntervalReport = -2;
constexpr int kIntervalReportPage = 136;
// How a report grid takes a command, as its page's title strip hands it the strip's buttons.
constexpr UINT kReportCommandMessage = WM_USER + 10;

// The report page kind of a command: ranking, hot blocks, strength, the interval reports.
int ReportPageKind(UINT id) {
    switch (id) {
    case kIndicatorRankingCommand:
        return 134;
    case kTradingSystemRatingCommand:
    case kHotBlocksCommand:
        return 144;
    case kStrengthReportCommand:
        return 135;
    default:
        // The user-defined interval (29917) has no page of its own: its dialog hands the interval
        // report its condition.
        return id >= kIntervalRiseCommand && id < kIntervalByConditionCommand ? kIntervalReportPage
                                                                              : kNoReport;
    }
}

// An interval report the page shows already is ordered by the new measure and its tab retitled: its
// values stay, nothing is worked out again. False when the page shows no interval report.
bool ResortShownIntervalReport(CViewCutPage& page, UINT command, const StockLinkParam& link) {
    const StockLinkParam* shown = page.GetPageRecord();
    HWND grid = AnalysisReportGrid(&page);
    auto* host = dynamic_cast<ReportTableHost*>(page.m_pTableWnd);
    if (shown == nullptr || shown->type != kIntervalReportPage || grid == nullptr || host == nullptr)
        return false;
    ::SendMessage(grid, messages::CompileDataMessage(), command, kResortIntervalReport);
    host->UpdateTabCaption(&link, -1);
    return true;
}

CommandResult OpenAnalysisReport(const CommandContext& context) {
    if (context.page == nullptr)
        return CommandResult::Taken;
    CUOChildFrame* report = OpenPageFrame(kReportAnalysisPageId, 1);
    CViewCutPage* page = report != nullptr ? report->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return CommandResult::Taken;
    StockLinkParam link;
    link.Init();
    if (const StockLinkParam* own = context.page->GetPageRecord())
        link = *own;
    const int kind = ReportPageKind(context.id);
    if (kind == kNoReport)
        return CommandResult::Taken;
    // The command rides in the code's first four bytes: the report host tells the interval reports
    // apart by it.
    const DWORD command = context.id;
    std::memcpy(&link.code, &command, sizeof command);
    link.type = kind;
    if (kIntervalReportCommands.Contains(context.id) && ResortShownIntervalReport(*page, context.id, link))
        return CommandResult::Taken;
    // The trading-system rating opens no report of its own: the report the page shows is brought
    // forward and starts again, the hot blocks computing afresh ("重新计算").
    if (context.id != kTradingSystemRatingCommand)
        page->OpenRecordInPage(&link, kReportAnalysisPageId, 1);
    report->ActivateFrame(-1);
    // The report on the page starts its calculation: the strength and interval reports wait for this.
    // The hot blocks' host has started their update already; a second start could only race it.
    HWND grid = AnalysisReportGrid(report->GetCurrentPage());
    if (grid != nullptr && context.id != kHotBlocksCommand)
        ::SendMessage(grid, messages::CompileDataMessage(), context.id, kStartReport);
    return CommandResult::Taken;
}

// A report's settings command, given to the report the analysis page shows; the report refuses it
// while its calculation runs.
CommandResult PassToAnalysisReport(const CommandContext& context) {
    CUOChildFrame* report = OpenPageFrame(kReportAnalysisPageId, 1);
    if (HWND grid = report != nullptr ? AnalysisReportGrid(report->GetCurrentPage()) : nullptr)
        ::SendMessage(grid, kReportCommandMessage, context.id, 0);
    return CommandResult::Taken;
}

constexpr FrameCommand kAnalysisReportCommands[] = {
    {kIndicatorRankingCommand, kIndicatorRankingCommand, &OpenAnalysisReport},
    {kTradingSystemRatingCommand, kTradingSystemRatingCommand, &OpenAnalysisReport},
    {kHotBlocksCommand, kStrengthReportCommand, &OpenAnalysisReport},
    {kIntervalReportCommands.first, kIntervalReportCommands.last, &OpenAnalysisReport},
    {kReportSettingCommands.first, kReportSettingCommands.last, &PassToAnalysisReport},
    {kBlockReportSettingCommands.first, kBlockReportSettingCommands.last, &PassToAnalysisReport},
};

} // namespace

std::span<const FrameCommand> AnalysisReportCommands() {
    return kAnalysisReportCommands;
}
