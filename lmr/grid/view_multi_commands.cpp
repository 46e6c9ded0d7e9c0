// The commands a multi-chart page carries out for its cells at once: a chart period chosen in the
// menu or stepped with F7 and F8, 技术分析 and 分时走势, the price adjustment for ex-rights and the
// chart menu's axis and scale commands, the common indicators and 删除所有指标.
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/frame/ex_rights_install.h"
#include "lmr/grid/view_multi.h"
#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/st_splitter_wnd.h"

#include "common/messages/registered_messages.h"
#include "platform/window/message_box.h"

#include <algorithm>

namespace view_multi_commands {
constexpr int kTechAnalysisView = 4;
constexpr int kTrendView = 3;
// The period a period grid keeps for a cell that shows its trend.
constexpr int kTrendCellPeriod = -1;
// The trends of more charts than a 3 × 3 grid holds would ask for too many days of data.
constexpr size_t kMostMultiDayCells = 9;

// A trend cell goes back to the trend of one day.
void ShowOneDay(CViewCutPage* cell) {
    // A cell whose trend view is absent or of another class fails the cast and is left as it is.
    if (auto* trend = dynamic_cast<CCutStockTrend*>(cell->GetMainCut(kTrendView)))
        trend->ResetMultiDay();
}

// Null when the cell's K-line view is absent or of another class, so callers test the result. It
// asks for the K-line view by number and does not tell whether the cell shows it now; IsCellKLine
// answers that from the cell's record.
CCutTechAnalysis* KLinePaneOf(CViewCutPage* cell) {
    return dynamic_cast<CCutTechAnalysis*>(cell->GetMainCut(kTechAnalysisView));
}

int PeriodOf(const CCutTechAnalysis* pane) {
    SHORT periodAndCount[2] = {};
    pane->GetPeriodAndCount(periodAndCount);
    return periodAndCount[1];
}

// The cell's record takes the period as the page's F8 with a given period does.
void GiveCellPeriod(CViewCutPage* cell, int period) {
    cell->OnKeyNextPeriod(nullptr, messages::ParentMessage(), static_cast<UINT>(period));
}

// The chart menu commands a grid carries out for all its charts.
bool IsGridChartCommand(UINT command) {
    switch (command) {
    case kRightValueAxisToggleCommand:
    case kFlipAxisCommand:
    case kLogScaleCommand:
    case kIntervalLinesCommand:
    case kGridLinesCommand:
        return true;
    default:
        // Both ends are included, so the menu ids from the candle chart to the percent scale have
        // to stay one unbroken run: an id placed between them is sent to the cells as well.
        return command >= kCandleChartCommand && command <= kPercentScaleCommand;
    }
}

// The cell's chart runs the menu command as its own menu would.
void RunCellChartCommand(CViewCutPage* cell, UINT command) {
    // The pane the cell shows now decides who gets the command, and a pane that is neither a
    // K-line nor a trend ignores it.
    if (auto* kLine = dynamic_cast<CCutTechAnalysis*>(cell->GetCurrentCut()))
        kLine->OnMenu(command, nullptr);
    else if (auto* trend = dynamic_cast<CCutStockTrend*>(cell->GetCurrentCut()))
        trend->OnMenu(command, 0);
}

void ChangeCellKLine(CViewCutPage* cell, CCutTechAnalysis* pane, int period) {
    if (pane != nullptr)
        pane->ChangePeriod(period, cell->GetCurrentStock(0), cell, 1);
}
} // namespace view_multi_commands

void CViewMulti::ShareBoardMainIndicators() {
    if (!IsInSuspensionPage())
        return;
    // Saving comes first because the cells then load what was just stored; in the other order they
    // would read back the previous indicators.
    SaveCurrentTechPane();
    SyncMultiChartTechPanes();
}

void CViewMulti::SaveCurrentTechPane() {
    if (CViewCutPage* cell = FindCurrentCell())
        if (CCutTechAnalysis* pane = view_multi_commands::KLinePaneOf(cell))
            pane->SaveMultiData();
}

// Works on the grid filled last and needs no page of its own. Cells showing a trend are passed
// over, and each reloaded cell is invalidated so that it repaints with the indicators it has just
// read.
void CViewMulti::SyncMultiChartTechPanes() {
    for (CViewCutPage* cell : GetCellList())
        if (IsCellKLine(cell))
            if (CCutTechAnalysis* pane = view_multi_commands::KLinePaneOf(cell)) {
                pane->LoadMultiData();
                cell->Invalidate();
            }
}

BOOL CViewMulti::IsCellKLine(CViewCutPage* cell) {
    // The record the cell shows names its chart.
    const int kind = cell->GetViewType(cell->GetPageRecord());
    return kind == kViewTypeKLine || kind == kViewTypeIndexKLine;
}

CViewCutPage* CViewMulti::FindCurrentCell() {
    const std::vector<CViewCutPage*> cells = GetCellList();
    if (cells.empty())
        return nullptr;
    CPageFrameBase* frame = GetPageChildFrame();
    CWnd* active = frame != nullptr ? frame->GetActivePane() : nullptr;
    // The first match in row order wins, whether it is the active pane or this page itself. Called
    // on the third cell while the first is active, this gives the first; called on the third while
    // the fifth is active, it gives the third. A grid page is not in its own cell list, so there
    // only the active pane can match, and otherwise the first cell is taken.
    for (CViewCutPage* cell : cells)
        if (cell == active || cell == this)
            return cell;
    return cells.front();
}

int CViewMulti::StepCellsPeriod(BOOL forward) {
    using namespace view_multi_commands;
    CViewCutPage* current = FindCurrentCell();
    if (current == nullptr)
        return 0;
    const bool board = IsInSuspensionPage() != FALSE;
    // On a board the step starts from the board page's own period.
    const int own = board ? GetPeriod() : 0;
    // A board steps a list holding just the current cell, while a grid of instruments walks all
    // its cells. Each grid cell steps from its own period, so cells on different periods stay
    // different after the key.
    for (CViewCutPage* cell : board ? std::vector<CViewCutPage*>{current} : GetCellList()) {
        if (!IsCellKLine(cell)) {
            // Showing the K-line uses up this key press for the cell; its period moves only with
            // the next one.
            ToggleCellChart(cell);
            continue;
        }
        const int from = board ? own : cell->GetPeriod();
        const int period = forward ? cell->NextPeriod(from) : cell->PrevPeriod(from);
        // The cell's record takes the new period before the pane changes to it, so that page and
        // chart agree when the requests are sent after the loop.
        GiveCellPeriod(cell, period);
        ChangeCellKLine(cell, KLinePaneOf(cell), period);
    }
    SendRequests();
    return 1;
}

int CViewMulti::SetCellsPeriod(int period) {
    using namespace view_multi_commands;
    CViewCutPage* current = FindCurrentCell();
    if (current == nullptr)
        return 0;
    const bool alone = IsInSuspensionPage() || HasMultiStyle(kPeriodsMode);
    CPageFrameBase* frame = GetPageChildFrame();
    CWnd* active = frame != nullptr ? frame->GetActivePane() : nullptr;
    bool toggled = false;
    for (CViewCutPage* cell : GetCellList()) {
        // On a period grid or a board the current cell is picked, which falls back to the first
        // cell. On a grid of instruments only the frame's active pane counts, so when that is no
        // cell the loop changes nothing and the method still sends the requests and returns 1.
        if (alone ? cell != current : cell != active)
            continue;
        if (!IsCellKLine(cell)) {
            ToggleCellChart(cell);
            toggled = true;
        }
        GiveCellPeriod(cell, period);
        CCutTechAnalysis* pane = KLinePaneOf(cell);
        // A K-line already in the chosen period needs no new data, so the method ends without a
        // request. A cell just switched from its trend goes on even if its pane already reports
        // that period, because its K-line still has to be loaded.
        if (pane != nullptr && !toggled && PeriodOf(pane) == period)
            return 1;
        ChangeCellKLine(cell, pane, period);
        KeepCellPeriod(cell, period);
    }
    SendRequests();
    return 1;
}

// Writes only on a period grid and only for a cell that is a direct child of the splitter; other
// calls return without a trace, so callers need not test the mode. The key is the cell's place in
// row order: in a 2 × 2 grid the first cell of the second row is stored under index 2. The section
// comes from the grid page, since this method may run on a cell.
void CViewMulti::KeepCellPeriod(CViewCutPage* cell, int period) {
    CViewMulti* grid = GetGridPage();
    if (!HasMultiStyle(kPeriodsMode) || grid == nullptr ||
        dynamic_cast<ST_SplitterWnd*>(cell->GetParent()) == nullptr)
        return;
    const std::vector<CViewCutPage*> cells = GetCellList();
    const auto at = std::find(cells.begin(), cells.end(), cell) - cells.begin();
    WriteCellPeriod(grid->PeriodsSection(), static_cast<int>(at), period);
}

int CViewMulti::ShowCellsKLine() {
    CViewCutPage* current = FindCurrentCell();
    if (current == nullptr)
        return 0;
    // A grid of instruments switches all its trend cells together. A period grid shares the path
    // of the board below, where only the current cell changes.
    if (!IsInSuspensionPage() && !HasMultiStyle(kPeriodsMode)) {
        for (CViewCutPage* cell : GetCellList())
            if (!IsCellKLine(cell))
                ToggleCellChart(cell);
        SendRequests();
        return 1;
    }
    // The board's chart keeps what its cell now shows.
    if (!IsCellKLine(current))
        ToggleBoardCell(dynamic_cast<CViewMulti*>(current));
    SendRequests();
    return 1;
}

int CViewMulti::ShowCellsTrend() {
    using namespace view_multi_commands;
    CViewCutPage* current = FindCurrentCell();
    if (current == nullptr)
        return 0;
    if (!IsInSuspensionPage() && !HasMultiStyle(kPeriodsMode)) {
        for (CViewCutPage* cell : GetCellList()) {
            if (IsCellKLine(cell))
                ToggleCellChart(cell);
            else
                ShowOneDay(cell);
        }
        SendRequests();
        return 1;
    }
    if (!IsCellKLine(current)) {
        ShowOneDay(current);
    } else {
        ToggleBoardCell(dynamic_cast<CViewMulti*>(current));
        // Keeps -1 in place of a K-line period, which marks the cell as a trend in the period
        // grid's settings.
        KeepCellPeriod(current, kTrendCellPeriod);
    }
    SendRequests();
    return 1;
}

BOOL CViewMulti::StepCellsMultiDay(UINT key, UINT repeat) {
    using namespace view_multi_commands;
    if (GetGridPage() == nullptr || HasMultiStyle(kRankingMode))
        return FALSE;
    CViewCutPage* current = FindCurrentCell();
    if (current == nullptr)
        return FALSE;
    const std::vector<CViewCutPage*> cells = GetCellList();
    // The limit counts cells and not rows or columns: 3 × 3 gives 9 and passes, 2 × 5 gives 10 and
    // is refused. The refusal returns TRUE, as the message already answers the command.
    if (cells.size() >= kMostMultiDayCells + 1) {
        AfxMessageBox("超过3*3提示无法进行多日分时切换");
        return TRUE;
    }
    // The current cell is switched through the board's path so that a board chart keeps its new
    // kind. The loop below then finds it on its trend and does not toggle it back.
    if (IsCellKLine(current))
        ToggleBoardCell(dynamic_cast<CViewMulti*>(current));
    const BOOL everyCell = IsSynchronised(1);
    for (CViewCutPage* cell : everyCell ? cells : std::vector<CViewCutPage*>{current}) {
        if (IsCellKLine(cell))
            ToggleCellChart(cell);
        // The cast is made after the toggle, on the pane now shown, so the key reaches a cell only
        // once its trend is up.
        if (auto* trend = dynamic_cast<CCutStockTrend*>(cell->GetCurrentCut()))
            trend->OnKeyDown(key, repeat, 0);
    }
    return TRUE;
}

void CViewMulti::OnCellsKLineCommand() {
    // The ranking grids open the chosen row's chart as any page does.
    if (HasMultiStyle(kRankingMode))
        CViewCutPage::OnTechAnalysisCommand();
    else
        ShowCellsKLine();
}

void CViewMulti::OnCellsTrendCommand() {
    if (HasMultiStyle(kRankingMode))
        OnTrendCommand();
    else
        ShowCellsTrend();
}

BOOL CViewMulti::ForwardChartCommand(UINT command) {
    using namespace view_multi_commands;
    if (!IsGridChartCommand(command))
        return FALSE;
    CViewCutPage* current = FindCurrentCell();
    if (current == nullptr)
        return FALSE;
    // Flipping the axis on a period grid follows the kind of the current cell. With one trend and
    // three K-lines, a flip from the trend turns that one chart, and a flip from a K-line turns
    // the three and leaves the trend alone.
    if (command == kFlipAxisCommand && HasMultiStyle(kPeriodsMode)) {
        if (!IsCellKLine(current)) {
            RunCellChartCommand(current, command);
            return TRUE;
        }
        for (CViewCutPage* cell : GetCellList())
            if (IsCellKLine(cell))
                RunCellChartCommand(cell, command);
        return TRUE;
    }
    for (CViewCutPage* cell : GetCellList())
        RunCellChartCommand(cell, command);
    return TRUE;
}

BOOL CViewMulti::IsSynchronised(int what) {
    // Only the question 1 can be answered with FALSE; any other value gives TRUE, even on a board
    // or a period grid.
    return !(what == 1 && (IsInSuspensionPage() || HasMultiStyle(kPeriodsMode)));
}

BOOL CViewMulti::RunCurrentIndicatorCommand(UINT command) {
    if (IsInSuspensionPage())
        return FALSE;
    CViewCutPage* current = FindCurrentCell();
    CCutTechAnalysis* pane = current != nullptr ? view_multi_commands::KLinePaneOf(current) : nullptr;
    if (pane == nullptr)
        return FALSE;
    // The order matters: the command changes the current pane, the save makes its indicators the
    // shared settings, and the sync spreads them to the K-line cells. A sync before the save would
    // put the old indicators back, in the current cell too.
    pane->OnMenu(command, nullptr);
    pane->SaveMultiData();
    SyncMultiChartTechPanes();
    return TRUE;
}

BOOL CViewMulti::DeleteAllIndicators(UINT command) {
    if (IsInSuspensionPage() || FindCurrentCell() == nullptr)
        return FALSE;
    if (command == kRemoveAllIndicatorsCommand)
        for (CViewCutPage* cell : GetCellList())
            if (CCutTechAnalysis* pane = view_multi_commands::KLinePaneOf(cell)) {
                // Both words 0xFFFF: every sub-chart goes.
                pane->OnKeyDown(VK_DELETE, 0xFFFF, 0xFFFF, cell);
                cell->Invalidate();
            }
    // Runs after the removal, so the settings are taken from the pane as the command left it. For
    // any other command this save is all that happens.
    SaveCurrentTechPane();
    return TRUE;
}

BOOL CViewMulti::ApplyExRightsMode(UINT command) {
    // Two option bits hold three states: both clear is no adjustment, the automatic bit alone is
    // forward, both set is backward. Choosing forward while backward is on therefore clears only
    // the backward bit and stays adjusted, and choosing forward once more clears both.
    CPublicData& settings = *GetPublicData();
    BYTE applied = 0;
    switch (command) {
    case kNoAdjustCommand:
        settings.ClearOptionBits(kAutoExRightsOption | kBackwardExRightsOption, 0);
        break;
    case kForwardAdjustCommand:
        // Forward adjustment chosen again switches the adjustment off.
        if (settings.TestOptionBits(kAutoExRightsOption, 0) &&
            !settings.TestOptionBits(kBackwardExRightsOption, 0)) {
            settings.ClearOptionBits(kAutoExRightsOption | kBackwardExRightsOption, 0);
        } else {
            settings.SetOptionBits(kAutoExRightsOption, 0);
            settings.ClearOptionBits(kBackwardExRightsOption, 0);
            applied = 1;
        }
        break;
    case kBackwardAdjustCommand:
        settings.SetOptionBits(kAutoExRightsOption | kBackwardExRightsOption, 0);
        applied = 1;
        break;
    default:
        return FALSE;
    }
    // The options are changed before the cells are visited, and each cell is handled with its own
    // instrument. Without cells the new setting still stands and the command counts as done.
    for (CViewCutPage* cell : GetCellList())
        InstallExRightsData(cell, cell->GetCurrentStock(0), applied);
    return TRUE;
}
