// The page frame's share of the batch calculations: it starts a stock selection and the intelligent
// batch for the formula library, stops them, passes the run's results on to the library's
// stock-selection window and makes and fills the report of picks inside the library's window. It
// also starts the analysis reports' jobs: the report page's grid answers its job, which the
// calculator runs, reporting to the grid.
#include "lmr/frame/analysis_report_grid.h"
#include "lmr/frame/api_compile.h"
#include "lmr/frame/block_statistics_relay.h"
#include "lmr/frame/calculation_progress.h"
#include "lmr/frame/compile_data_block.h"
#include "lmr/frame/formula_alarm_relay.h"
#include "lmr/frame/formula_calc_service.h"
#include "lmr/frame/formula_host_data.h"
#include "lmr/frame/formula_library_windows.h"
#include "lmr/frame/library_dialogs.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"

#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_report.h"

#include "lmr/chart/framework/ask_records.h"

#include "common/controls/progress_dlg.h"
#include "common/formula/calc_job_param.h"
#include "common/formula/express_request.h"
#include "common/formula/select_progress.h"
#include "common/formula/selection_conditions.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/data_head.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// "Compile Data" kinds of the calculations.
constexpr WPARAM kCalcResult = 4;
constexpr WPARAM kCalcEnd = 5;
constexpr WPARAM kCalcStop = 9;
constexpr WPARAM kStartCalculation = 16;
constexpr WPARAM kCalcProgress = 17;
constexpr WPARAM kCloseCalcProgress = 18;
constexpr WPARAM kCancelCalcProgress = 72;
// A formula's second-period source asks for its bars, and for its first trading session.
constexpr WPARAM kRefreshReference = 82;
constexpr WPARAM kReferenceSession = 83;
// The analysis reports come with the kind of the command that asked for them; the indicator ranking
// also with this one, an indicator added to those it ranks.
constexpr WPARAM kAddRankingIndicator = 29871;
// The intelligent picking window's batch of every condition over the market.
constexpr WPARAM kIntelligentBatch = 48;
// A picking window has gone.
constexpr WPARAM kPickerClosed = 20;

constexpr int kRangeWithoutStocks = -2;
constexpr WORD kQuietWhenEmpty = 0x0001;

void RelayToSelectionWindow(WPARAM kind, LPARAM data) {
    // Results for a window that has gone are dropped.
    if (HWND window = LiveWindowOf(StockSelectionWindowSlot()))
        ::SendMessage(window, messages::CompileDataMessage(), kind, data);
}

// The report goes into the library's window, as large as the picking window's client area.
LRESULT MakeSelectionGrid(CWnd* parent) {
    CFormulaCalcService* calculator = FormulaCalculator.Get();
    HWND picking = LiveWindowOf(StockSelectionWindowSlot());
    if (parent == nullptr || calculator == nullptr || picking == nullptr)
        return 0;
    CRect area;
    ::GetClientRect(picking, &area);
    SelectionGridSlot() = calculator->CreateSelectionGrid(parent, area);
    return 0;
}

void ShowSelectionStocks(const CArray<StockUserInfo*, StockUserInfo*>* stocks) {
    CFormulaCalcService* calculator = FormulaCalculator.Get();
    if (HWND grid = LiveWindowOf(SelectionGridSlot());
        grid != nullptr && stocks != nullptr && calculator != nullptr)
        calculator->ShowSelectionStocks(grid, *stocks);
}

constexpr WORD kQuoteListAsk = 0x0201;
constexpr DWORD kRangeQuotesOptions = 2;
// The head's count is 16-bit: a longer range asks for its first instruments.
constexpr INT_PTR kMostCodesPerAsk = SHRT_MAX;

// One quote request for the instruments of the picking window's range, in the window's name, so
// the window follows the answers' progress.
std::vector<BYTE> RangeQuotesAsk(const CArray<StockUserInfo*, StockUserInfo*>& stocks, DWORD requester) {
    const INT_PTR count = std::min(stocks.GetSize(), kMostCodesPerAsk);
    std::vector<BYTE> ask(sizeof(AskDataHead) + static_cast<size_t>(count) * sizeof(CodeInfo), 0);
    AskDataHead head{};
    head.type = kQuoteListAsk;
    head.serial = NextAskSerial(1);
    head.key = requester;
    head.count = static_cast<SHORT>(count);
    std::memcpy(ask.data(), &head, sizeof head);
    for (INT_PTR i = 0; i < count; ++i)
        if (const StockUserInfo* stock = stocks[i])
            std::memcpy(ask.data() + sizeof head + static_cast<size_t>(i) * sizeof(CodeInfo), &stock->code,
                        sizeof(CodeInfo));
    return ask;
}

// The library's formula chooser in pick mode, handing the chosen formula (or -12 for none) back to
// the frame as "Compile Data" of the kind that asked.
void ChooseRankingIndicator(WPARAM kind, HWND frame) {
    const bool adding = kind == kAddRankingIndicator;
    ExpressRequest request;
    request.Init(adding ? 0x731 : 0x721);
    // The library reads the record's first word as the address of the title's pointer.
    const char* title = adding ? "请选择添加技术指标" : "请选择技术指标";
    request.data = static_cast<void*>(&title);
    // The library keeps the handle in a word of the record, as the record's 32-bit form has it.
    request.args[1] = static_cast<int>(reinterpret_cast<INT_PTR>(frame));
    GetApiCompile().OpenExpress(0, &request);
}

LRESULT StartIntelligentBatch(const StockPickRequest* request) {
    CFormulaCalcService* calculator = FormulaCalculator.Get();
    HWND picking = LiveWindowOf(StockSelectionWindowSlot());
    if (request == nullptr || calculator == nullptr || picking == nullptr)
        return 0;
    return calculator->StartIntelligentBatch(*request, picking) == 1 ? 1 : 0;
}
// A calculation the library asks for on its own, reported to the frame.
LRESULT StartCalculation(const StockPickRequest* request, HWND frame) {
    if (request != nullptr && FormulaCalculator.Get() != nullptr &&
        FormulaCalculator.Get()->StartSelection(*request, frame) == 1) {
        OpenCalculationProgress(CProgressDlg::kModeBatch);
        return 1;
    }
    // A calculation that did not start leaves no waiting window behind, a stale one included.
    CloseCalculationProgress();
    return 0;
}
} // namespace

HWND AnalysisReportGrid(CViewCutPage* page) {
    if (dynamic_cast<CViewReportAnalysis*>(page) == nullptr)
        return nullptr;
    auto* host = dynamic_cast<ReportTableHost*>(page->m_pTableWnd);
    CWnd* grid = host != nullptr ? host->GetContentGrid() : nullptr;
    return grid != nullptr && ::IsWindow(grid->m_hWnd) ? grid->m_hWnd : nullptr;
}

LRESULT CUOChildFrame::OnCompileData(WPARAM kind, LPARAM data) {
    switch (kind) {
    // The library opened from this frame knows it as its host and asks it for the shared tables.
    case compile_code::HostContext:
        return GetCompileDataBlock();
    case kCalcResult:
        RelayToSelectionWindow(kind, data);
        return 0;
    case kCalcEnd:
        RelayToSelectionWindow(kind, data);
        CloseCalculationProgress();
        return 0;
    case kStartCalculation:
        return StartCalculation(reinterpret_cast<const StockPickRequest*>(data), m_hWnd);
    case kCalcProgress:
        if (const auto* progress = reinterpret_cast<const SelectProgress*>(data))
            ShowCalculationProgress(progress->done, progress->total);
        return 0;
    case kCloseCalcProgress:
        CloseCalculationProgress();
        return 0;
    case kCancelCalcProgress:
        return CancelCalculationProgress() ? 1 : 0;
    case kCalcStop:
        if (FormulaCalculator.Get() != nullptr)
            FormulaCalculator.Get()->StopCalculation();
        return 0;
    case kRefreshReference:
        if (CCutTechAnalysis* pane = CurrentTechPane())
            pane->RequestReferencePeriod();
        return 0;
    case kReferenceSession: {
        CCutTechAnalysis* pane = CurrentTechPane();
        return pane != nullptr ? pane->GetReferenceFirstSession() : -1;
    }
    case compile_code::SelectionGrid:
        return MakeSelectionGrid(reinterpret_cast<CWnd*>(data));
    case compile_code::RefillSelection:
        ShowSelectionStocks(reinterpret_cast<const CArray<StockUserInfo*, StockUserInfo*>*>(data));
        return 0;
    case kIndicatorRankingCommand:
    case kAddRankingIndicator:
    case kHotBlocksCommand:
    case kStrengthReportCommand:
        return StartAnalysisReport(kind, data);
    case kIntelligentBatch:
        return StartIntelligentBatch(reinterpret_cast<const StockPickRequest*>(data));
    case kPickingToolCommand:
        return UpdateRangeQuotes(reinterpret_cast<const StockPickRequest*>(data));
    case kPickerClosed:
        if (FormulaCalculator.Get() != nullptr)
            FormulaCalculator.Get()->EndIntelligentBatch();
        return 0;
    case kStockPickingCommand:
    case kCustomPickingCommand:
    case kIndicatorPickingCommand:
    case kPickingResultsCommand:
        return StartSelection(kind, reinterpret_cast<const StockPickRequest*>(data));
    case compile_code::BlockManager:
        RunLibraryDialog(LibraryDialog::BlockManager, data);
        return 0;
    case compile_code::IncludeStock:
        RunLibraryDialog(LibraryDialog::IncludeStock, data);
        return 0;
    case compile_code::AddToChosenBlock:
        if (data != 0)
            RunLibraryDialog(LibraryDialog::AddToChosenBlock, data);
        return 0;
    case compile_code::SelectionToBlock:
        if (HWND grid = LiveWindowOf(SelectionGridSlot()))
            RunLibraryDialog(LibraryDialog::SelectionToBlock, reinterpret_cast<LPARAM>(grid));
        return 0;
    case compile_code::AlarmListCommand:
    case compile_code::AlarmList:
    case compile_code::AlarmSettings:
    case compile_code::AlarmQuotes:
    case compile_code::AlarmQuotesNow:
    case compile_code::KeepAlarmText:
        return OnAlarmWindowData(kind, data);
    default: {
        if (kind >= kIntervalReportCommands.first && kind <= kIntervalReportCommands.last)
            return StartAnalysisReport(kind, data);
        LRESULT answer = 0;
        if (AnswerFormulaAlarm(*this, kind, data, &answer) ||
            AnswerBlockStatistics(m_hWnd, kind, data, &answer) || AnswerFormulaHostData(kind, data, &answer))
            return answer;
        return AnswerLibraryLookup(kind, data, &answer) ? answer : 0;
    }
    }
}

CCutTechAnalysis* CUOChildFrame::CurrentTechPane() {
    CViewCutPage* page = GetCurrentPage();
    if (page == nullptr)
        return nullptr;
    if (auto* pane = dynamic_cast<CCutTechAnalysis*>(page->GetCurrentCut()))
        return pane;
    return page->m_pInnerView != nullptr
               ? dynamic_cast<CCutTechAnalysis*>(page->m_pInnerView->GetCurrentCut())
               : nullptr;
}

LRESULT CUOChildFrame::UpdateRangeQuotes(const StockPickRequest* request) {
    CFormulaCalcService* calculator = FormulaCalculator.Get();
    if (request == nullptr || calculator == nullptr)
        return 0;
    const CArray<StockUserInfo*, StockUserInfo*>* stocks =
        request->range != nullptr ? calculator->AreaCodeList(*request->range) : nullptr;
    if (stocks == nullptr || stocks->GetSize() == 0) {
        AfxMessageBox("股票范围里没有股票列表，不能更新行情数据！", MB_OK);
        return 0;
    }
    const auto requester = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(StockSelectionWindowSlot()));
    const std::vector<BYTE> ask = RangeQuotesAsk(*stocks, requester);
    SendRequest(ask.data(), static_cast<int>(ask.size()), kRangeQuotesOptions, 0);
    return 1;
}

LRESULT CUOChildFrame::StartSelection(WPARAM kind, const StockPickRequest* request) {
    if (request == nullptr || FormulaCalculator.Get() == nullptr)
        return 0;
    const int started = FormulaCalculator.Get()->StartSelection(*request, m_hWnd);
    if (started == kRangeWithoutStocks && (request->quietWhenEmpty & kQuietWhenEmpty) == 0)
        AfxMessageBox("股票范围里没有股票列表，不能选股！", MB_OK);
    if (started != 1)
        return 0;
    // The comprehensive selection runs without a waiting window; stopping the others part-way
    // leaves their picks incomplete, which the user is warned of.
    if (kind != kStockPickingCommand)
        OpenCalculationProgress(CProgressDlg::kModeBatchPartialWrong);
    return 1;
}

LRESULT CUOChildFrame::StartAnalysisReport(WPARAM kind, LPARAM data) {
    // The indicator ranking asks for its indicators first; the chosen one comes back here.
    if ((kind == kIndicatorRankingCommand || kind == kAddRankingIndicator) && data == 0) {
        ChooseRankingIndicator(kind, m_hWnd);
        return 0;
    }
    CViewCutPage* page = GetCurrentPage();
    if (dynamic_cast<CViewReportAnalysis*>(page) == nullptr) {
        SendMessage(WM_COMMAND, kind, 0);
        CUOChildFrame* report = OpenPageFrame(kReportAnalysisPageId, 1);
        page = report != nullptr ? report->GetCurrentPage() : nullptr;
    }
    HWND grid = AnalysisReportGrid(page);
    CFormulaCalcService* calculator = FormulaCalculator.Get();
    if (grid == nullptr || calculator == nullptr)
        return 0;
    auto* job =
        reinterpret_cast<CalcJobParam*>(::SendMessage(grid, messages::CompileDataMessage(), kind, data));
    if (job == nullptr || calculator->StartAnalysisJob(*job, grid) != 1)
        return 0;
    OpenCalculationProgress(CProgressDlg::kModeBatchPartialWrong);
    return 1;
}
