#include "lmr/runners/settings_runners.h"

#include "lmr/analysis/grid_phase_report.h"
#include "lmr/frame/analysis_report_grid.h"
#include "lmr/frame/frame_commands.h"
#include "lmr/runners/ownerless_dialog.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/chart/move_cost_dlg.h"
#include "lmr/tools/settings/info_provider_dlg.h"
#include "lmr/tools/settings/memo_info_data_browse_dlg.h"
#include "lmr/tools/settings/phase_sort_item.h"
#include "lmr/tools/settings/shortcut_dlg.h"
#include "lmr/tools/settings/system_set_pro_sheet.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/messages/registered_messages.h"

namespace {

// The page each command opens the sheet on; a page the sheet does not hold opens its first one.
constexpr struct {
    UINT command;
    int page;
} kSheetCommands[] = {
    {kColourSettingsCommand, 130},    {kFontSettingsCommand, 30853},     {kScreenSettingsCommand, 10091},
    {kParameterSettingsCommand, 294}, {kAdvancedSettingsCommand, 10102}, {kCommonIndicatorsCommand, 30849},
};
// The sheet's basic parameters, where the grids of the multi-chart layouts are edited.
constexpr int kBasicParametersPage = 294;

// An interval report on the page hands the ranking its instrument ranges, so that the ranking starts
// from the instruments the report worked on.
void TakeOverIntervalReportRanges(CViewCutPage* page) {
    HWND grid = AnalysisReportGrid(page);
    if (grid == nullptr || dynamic_cast<CGridPhaseReport*>(CWnd::FromHandlePermanent(grid)) == nullptr)
        return;
    const auto* ranges = reinterpret_cast<const StockAreaArray*>(
        ::SendMessage(grid, messages::CompileDataMessage(), CPhaseSortItem::kRangesAsked, 0));
    if (ranges != nullptr)
        CPhaseSortItem::ReplaceRanges(ranges);
}

} // namespace

void RegisterSettingsRunners(CommandRunnerSet& runners) {
    runners.Add(kHotKeyHelpCommand, RunOwnerlessDialog<CShortcut>);
    // Every edit of the chip settings is applied as it is made.
    runners.Add(kMoveCostSettingsCommand, RunOwnerlessDialog<CMoveCostDlg>);
    runners.Add(kInfoSettingsCommand, [](const CommandContext& context) {
        return ShowInfoSettingDialog(context.frame) ? CommandResult::Taken : CommandResult::Cancelled;
    });
    // The notebook opens on the instrument of the page the command came from; a text the command
    // carries becomes a new memo.
    runners.Add(kMemoCommand, [](const CommandContext& context) {
        const StockUserInfo* stock = context.page != nullptr ? context.page->GetCurrentStock(0) : nullptr;
        CMemoInfoDataBrowseDlg* notebook =
            OpenMemoNotebook(context.frame, stock != nullptr ? &stock->code : nullptr, false);
        if (notebook != nullptr && context.text != nullptr && !context.text->IsEmpty())
            notebook->AddMemoWithText("", *context.text);
        return CommandResult::Taken;
    });
    // The interval ranking from the analysis menu looks at the last 30 days over the ranges of the
    // interval report the page shows; the bare command opens on today.
    for (const UINT command : {kIntervalAnalysisCommand, kIntervalDialogCommand})
        runners.Add(command, [](const CommandContext& context) {
            CPhaseSortItem ranking(context.frame);
            if (context.id == kIntervalAnalysisCommand) {
                const CTime today = CTime::GetCurrentTime();
                ranking.SetDates(today - CTimeSpan(30, 0, 0, 0), today);
                TakeOverIntervalReportRanges(context.page);
            }
            return ranking.DoModal() == IDOK ? CommandResult::Taken : CommandResult::Cancelled;
        });
    for (const auto& entry : kSheetCommands)
        runners.Add(entry.command, [page = entry.page](const CommandContext& context) {
            return ShowSystemSettings(context.frame, page) == IDOK ? CommandResult::Taken
                                                                   : CommandResult::Cancelled;
        });
    // "更多..." of the multi-chart layouts: the grid is chosen on the sheet, then the page is built.
    for (const UINT command : {kMoreStocksLayoutCommand, kMorePeriodsLayoutCommand})
        runners.Add(command, [](const CommandContext& context) {
            ShowSystemSettings(context.frame, kBasicParametersPage);
            return ChooseLayout(context);
        });
}
