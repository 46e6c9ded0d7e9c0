/*
 * Opens analysis reports in a host window that holds one grid at a time. CreateReportGrid closes
 * the present grid, makes the next from the kind registered for the report's type, gives it to the
 * host, titles and lays out the page and then starts the report. A grid that refuses to close ends
 * that path before anything has changed. The titles are worked out from the grid's own record, so
 * that record has to be set before a caption is refreshed.
 */
#include "lmr/grid/table_base_wnd_report_analysis.h"

#include "common/controls/zov_dialog_template.h"
#include "common/controls/zov_message_box.h"
#include "lmr/grid/report_grid_types.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/frame_sub_title.h"
#include "lmr/views/page_title_bar.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/base/bounded_bytes.h"
#include "platform/window/message_box.h"

IMPLEMENT_DYNCREATE(CTableBaseWndReportAnalysis, CTableBaseWnd)

namespace {

constexpr char kHistoryWarning[] =
    "为保证计算结果的正确，请确保历史数据的完整。\n如无完整历史数据，则先用数据下载功能下载历史数据!";
constexpr char kHistoryWarningCaption[] = "提示";
// A warning with OK and a don't-show-again box.
constexpr UINT kHistoryWarningType = kZovRemindAgainBox | MB_ICONWARNING | MB_OK;
// Fields of the analysis page's title strip.
constexpr UINT kTitleNameField = 10058;
// This field and the state field are blanked for each new grid, so that an earlier run's texts do
// not stay beside the new name.
constexpr UINT kTitleDateField = 10223;
constexpr UINT kTitleStateField = 10225;

struct IntervalTitle {
    DWORD command;
    const char* title;
};
// The interval measures share one report type and differ by command. A command without an entry
// here gets the general title from AnalysisReportTitle.
const IntervalTitle kIntervalTitles[] = {
    {kIntervalRiseCommand, "区间分析-涨跌幅度"},
    {kIntervalTurnoverCommand, "区间分析-换手率排名"},
    {kIntervalVolumeRatioCommand, "区间分析-量比幅度"},
    {kIntervalSwingCommand, "区间分析-震荡幅度"},
};

// The range test relies on the types from indicator ranking to selection result being consecutive,
// 134 to 137. Hot blocks, 144, lies apart and is tested by itself.
bool IsAnalysisType(int type) {
    return (type >= kAnalysisIndicatorRanking && type <= kAnalysisSelectionResult) ||
           type == kAnalysisHotBlocks;
}

} // namespace

// For example, type 136 with command 29914 gives the turnover title, and 136 with 29999 the
// general one. Other types never look at the command.
CString AnalysisReportTitle(const StockLinkParam& param) {
    switch (param.type) {
    case kAnalysisIndicatorRanking:
        return "指标排列分析";
    case kAnalysisStrength:
        return "强弱报表分析";
    case kAnalysisInterval: {
        // The interval report's command id is written over the start of the instrument field.
        const DWORD command = BoundedBytes(&param.code, sizeof param.code).Field<DWORD>(0);
        for (const IntervalTitle& entry : kIntervalTitles)
            if (entry.command == command)
                return entry.title;
        return "阶段排序";
    }
    case kAnalysisSelectionResult:
        return "条件选股结果";
    case kAnalysisHotBlocks:
        return "热门板块分析";
    default:
        // GetTitle takes the empty text as the sign to use the base class's title.
        return CString();
    }
}

CTableBaseWndReportAnalysis::CTableBaseWndReportAnalysis() {
    m_marketTabMask = kInitialTabMask;
}

void CTableBaseWndReportAnalysis::GetReportTitle(CString& title, const StockLinkParam* param,
                                                 CString& marketName) {
    title = param != nullptr ? AnalysisReportTitle(*param) : CString();
    // Emptied because the caller's string may still hold an earlier name.
    marketName.Empty();
}

CString CTableBaseWndReportAnalysis::GetTitle() {
    const CString title = m_pGrid != nullptr ? AnalysisReportTitle(m_pGrid->GetTableParam()) : CString();
    return title.IsEmpty() ? CTableBaseWnd::GetTitle() : title;
}

void CTableBaseWndReportAnalysis::UpdateTabCaption(const StockLinkParam* param, int index) {
    CTableBaseWnd::UpdateTabCaption(param, index);
    if (param == nullptr || m_pGrid == nullptr || !IsAnalysisType(param->type))
        return;
    // The grid takes the record before the subtitle is refreshed, so GetTitle already answers with
    // the new measure.
    m_pGrid->SetTableParam(param);
    UpdateFrameSubTitle(CString(), 0);
}

int CTableBaseWndReportAnalysis::ShowRecord(const StockLinkParam* record) {
    if (record == nullptr || !IsAnalysisType(record->type))
        return 0;
    // OpenReport takes a pointer it may write through, so it gets a copy and the caller's record
    // stays as it was.
    StockLinkParam param = *record;
    const int shown = OpenReport(&param, nullptr, 1);
    RecalcLayout();
    return shown;
}

void CTableBaseWndReportAnalysis::OnReportOpened(const StockLinkParam* param, int) {
    if (param == nullptr)
        return;
    // The mask is cleared even when the tab bar has no window yet, so tabs added later follow it
    // too.
    if (IsAnalysisType(param->type))
        m_marketTabMask = 0;
    if (m_tabMain.GetSafeHwnd() == nullptr)
        return;
    m_tabItems.clear();
    m_tabMain.DeleteAllItems();
    m_tabMain.AddMarketTabs(static_cast<DWORD>(m_marketTabMask), nullptr);
    RecalcLayout();
}

int CTableBaseWndReportAnalysis::RefreshLayout(int a, int b) {
    if (m_pGrid == nullptr)
        return 0;
    // A copy, so the record stays valid whatever the relayout does to the grid. The base layout
    // runs only for a grid that has a window.
    const StockLinkParam param = m_pGrid->GetTableParam();
    OnReportOpened(&param, 0);
    return m_pGrid->GetSafeHwnd() != nullptr ? CTableBaseWnd::RefreshLayout(a, b) : 0;
}

TabItemData* CTableBaseWndReportAnalysis::ShowSingleTab(const CString& name, const StockLinkParam* param,
                                                        int* index, TabItemData* key) {
    ClearTabs(FALSE);
    return FindOrAddTab(name, param, index, key);
}

// True means that no grid is left. A type that is not registered, or a kind without canClose,
// raises no objection to closing.
bool CTableBaseWndReportAnalysis::ReleaseGrid() {
    if (m_pGrid == nullptr)
        return true;
    const ReportGridKind* kind = FindReportGridKind(m_pGrid->GetTableParam().type);
    if (kind != nullptr && kind->canClose && !kind->canClose(m_pGrid))
        return false;
    DeleteGrid();
    return true;
}

CUOGridTable* CTableBaseWndReportAnalysis::CreateReportGrid(const CString& name, StockLinkParam* param,
                                                            TabItemData* item, UINT id) {
    // The present grid goes before the new kind is looked up, so a type that is no analysis gives
    // null and leaves the host without a grid.
    if (param == nullptr || !ReleaseGrid())
        return nullptr;
    const ReportGridKind* kind = IsAnalysisType(param->type) ? FindReportGridKind(param->type) : nullptr;
    CUOGridTable* grid = kind != nullptr && kind->make ? kind->make() : nullptr;
    if (grid == nullptr)
        return nullptr;
    if (!CreateGridWindow(grid, id))
        return nullptr;
    TableUpdateParam update;
    // From here on the host has the grid; RefreshLayout below returns early without one.
    TakeGrid(grid, param, name, item, &update);

    CViewCutPage* page = GetParentPage();
    if (PageTitleBar* bar = page != nullptr ? page->GetTitleBar() : nullptr) {
        // The strip shows the analysis; the grid's run fills in its dates and state.
        bar->SetItemText(kTitleDateField, CString());
        bar->SetItemText(kTitleStateField, CString());
        bar->SetItemText(kTitleNameField, AnalysisReportTitle(*param));
        // kind cannot be null here, since the grid was made by it.
        bar->ShowButtons(kind->titleButtons);
    }
    if (page != nullptr && kind->showInTitle)
        kind->showInTitle(grid, AnalysisReportTitle(*param));
    RefreshLayout(0, 0);
    if (page != nullptr)
        page->SetPageRect(RECT{}, -1);
    // Comes after titling and layout because a warning may hold the call in a message box, with
    // the finished page behind it.
    StartReport(*kind, grid, param->type);
    UpdateFrameSubTitle(CString(), 0);
    return grid;
}

// The key tells the reports' don't-show-again marks apart, so ticking the box for one leaves the
// warnings of the others.
void CTableBaseWndReportAnalysis::WarnOfHistory(const char* key) {
    ZovMessageBox(GetSafeHwnd(), kHistoryWarning, kHistoryWarningCaption, kHistoryWarningType, 0, FALSE, key);
}

void CTableBaseWndReportAnalysis::StartReport(const ReportGridKind& kind, CUOGridTable* grid, int type) {
    switch (type) {
    case kAnalysisIndicatorRanking:
        WarnOfHistory("指标排序报价分析");
        // Posted after the warning has been answered, so the calculation begins from the message
        // loop and not inside CreateReportGrid. WindowProc passes it to the grid; wParam is 0 for
        // a kind without calcKind.
        PostMessage(kStartCalcMessage, kind.calcKind ? kind.calcKind(grid) : 0, 0);
        break;
    case kAnalysisStrength:
        WarnOfHistory("强弱排序报价分析");
        break;
    case kAnalysisInterval:
        WarnOfHistory("阶段排序报价分析");
        break;
    case kAnalysisHotBlocks:
        if (kind.startUpdate)
            kind.startUpdate(grid);
        break;
    // A selection result arrives here and needs neither a warning nor a start.
    default:
        break;
    }
}

LRESULT CTableBaseWndReportAnalysis::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The message is posted, so the grid may be gone when it arrives; the answer is then 0.
    if (message == kStartCalcMessage)
        return m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr
                   ? m_pGrid->SendMessage(message, wParam, lParam)
                   : 0;
    return CTableBaseWnd::WindowProc(message, wParam, lParam);
}
