#include "lmr/analysis/selection_calculator.h"

#include "lmr/analysis/alarm_calculation.h"
#include "lmr/analysis/block_statistics_run.h"
#include "lmr/analysis/formula_calc.h"
#include "lmr/analysis/grid_sel_stock_result.h"
#include "lmr/analysis/intelligent_selection.h"
#include "lmr/analysis/program_selection_sources.h"
#include "lmr/analysis/sent_message_wait.h"

#include "common/formula/alarm_records.h"
#include "common/formula/stock_area.h"
#include "common/messages/registered_messages.h"
#include "platform/window/message_api.h"

namespace {
constexpr int kSelectionStarted = 1;
constexpr int kSelectionRefused = -1;
constexpr int kSelectionWithoutStocks = -2;
constexpr UINT kSelectionGridId = 1001;
constexpr DWORD kSelectionGridStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP;

// The intelligent batch picks over the A-share markets.
std::vector<StockUserInfo*> IntelligentBatchStocks(const SelectionCalculator::RangeStocks& rangeStocks) {
    if (!rangeStocks)
        return {};
    StockArea shanghai{"上证A股", 0x1101};
    StockArea shenzhen{"深证A股", 0x1201};
    CArray<StockArea*, StockArea*> markets;
    markets.Add(&shanghai);
    markets.Add(&shenzhen);
    return rangeStocks(markets);
}
// The calculation service looks formulas up in the table it was handed.
void UseProgramFormulaTable() {
    if (CMapVariabile* table = ProgramFormulaTable())
        CFormulaCalc::SetFormulaTable(table);
}
// No page owns the report made in the library's window: it goes with its window.
class LibraryWindowGrid : public CGridSelStockResult {
protected:
    void PostNcDestroy() override { delete this; }
};

} // namespace

// Each hit goes to the page frame as "Compile Data" 27; the frame answers whether the alarm goes on.
class SelectionCalculator::AlarmHitRelay : public AlarmHitReceiver {
public:
    AlarmHitRelay(std::vector<AlarmCalcData*> records, HWND window)
        : m_records(std::move(records)), m_window(window) {}
    void OnAlarmHit(const AlarmHit& hit) override {
        if (hit.stock == nullptr)
            return;
        AlarmDisplayData shown;
        shown.code = hit.stock->code;
        shown.description = hit.description;
        shown.alarmIndex = hit.alarmIndex;
        shown.link = hit.link;
        const LRESULT answer = ::SendMessage(m_window, messages::CompileDataMessage(), kAlarmHitKind,
                                             reinterpret_cast<LPARAM>(&shown));
        const auto index = static_cast<size_t>(hit.alarmIndex);
        if ((answer & kKeepWatching) == 0 && hit.alarmIndex >= 0 && index < m_records.size() &&
            m_records[index])
            m_records[index]->active = 0;
    }

private:
    static constexpr WPARAM kAlarmHitKind = 27;
    static constexpr LRESULT kKeepWatching = 0x8;
    std::vector<AlarmCalcData*> m_records;
    HWND m_window;
};

SelectionCalculator::SelectionCalculator(SelectionBarProvider& bars, SelectionFormulas& formulas,
                                         RangeStocks rangeStocks)
    : m_bars(bars), m_formulas(formulas), m_rangeStocks(std::move(rangeStocks)) {}

SelectionCalculator::~SelectionCalculator() {
    StopCalculation();
    StopAlarms();
    if (m_run)
        m_endingRuns.push_back(std::move(m_run));
    // A worker may be waiting in a message sent to this thread's windows: serve it until it exits.
    for (const auto& run : m_endingRuns)
        ServeSentMessagesUntil([&run] { return run->Exited(); });
    if (m_statistics)
        ServeSentMessagesUntil([this] { return m_statistics->Exited(); });
    EndIntelligentBatch();
    CFormulaCalc::StopAndWaitRun();
    // The report's job and the library's table are no longer the calculation's to read.
    CFormulaCalc::SetJob(nullptr);
    if (CFormulaCalc::GetFormulaTable() == ProgramFormulaTable())
        CFormulaCalc::SetFormulaTable(nullptr);
}

bool SelectionCalculator::IsRunning() const {
    return (m_run && !m_run->Finished()) || (m_statistics && !m_statistics->Exited()) ||
           CFormulaCalc::IsRunning();
}

int SelectionCalculator::TakeRangeStocks(const StockPickRequest& request,
                                         std::vector<StockUserInfo*>& stocks) const {
    if (IsRunning() || !request.range)
        return kSelectionRefused;
    stocks = m_rangeStocks ? m_rangeStocks(*request.range) : std::vector<StockUserInfo*>();
    return stocks.empty() ? kSelectionWithoutStocks : kSelectionStarted;
}

int SelectionCalculator::StartSelection(const StockPickRequest& request, HWND reportWindow) {
    std::vector<StockUserInfo*> stocks;
    if (const int taken = TakeRangeStocks(request, stocks); taken != kSelectionStarted)
        return taken;
    // The previous run may still be sending its end (and this start may come from its handler): keep
    // it until its worker has exited rather than wait for it here.
    std::erase_if(m_endingRuns, [](const auto& run) { return run->Exited(); });
    if (m_run)
        m_endingRuns.push_back(std::move(m_run));
    m_run = std::make_unique<StockSelectionRun>(request, std::move(stocks), m_bars, m_formulas, reportWindow);
    m_run->Start();
    return kSelectionStarted;
}

int SelectionCalculator::StartBlockStatistics(const StockPickRequest& request, HWND reportWindow) {
    std::vector<StockUserInfo*> stocks;
    if (const int taken = TakeRangeStocks(request, stocks); taken != kSelectionStarted)
        return taken;
    // The last run has exited (IsRunning), so its worker is joined at once.
    m_statistics =
        std::make_unique<BlockStatisticsRun>(request, std::move(stocks), m_bars, m_formulas, reportWindow);
    m_statistics->Start();
    return kSelectionStarted;
}

int SelectionCalculator::StartAnalysisJob(CalcJobParam& job, HWND reportWindow) {
    if (IsRunning())
        return kSelectionRefused;
    UseProgramFormulaTable();
    CFormulaCalc::SetJob(&job);
    CFormulaCalc::SetReportWindow(reportWindow);
    BuildAreaCodeList(job.ranges);
    return CFormulaCalc::StartJob();
}

void SelectionCalculator::StopCalculation() {
    CFormulaCalc::RequestCancel();
    if (m_run)
        m_run->Stop();
    if (m_statistics)
        m_statistics->Stop();
}

int SelectionCalculator::StartIntelligentBatch(const StockPickRequest& request, HWND window) {
    if (m_batch && !m_batch->Exited())
        return kSelectionRefused;
    m_batch.reset();
    m_batch = std::make_unique<IntelligentSelectionRun>(request, IntelligentBatchStocks(m_rangeStocks),
                                                        m_bars, m_formulas, window);
    m_batch->Start();
    return kSelectionStarted;
}

void SelectionCalculator::EndIntelligentBatch() {
    EndRunServingSent(m_batch);
}

int SelectionCalculator::StartAlarms(const std::vector<AlarmCalcData*>& records, HWND hitWindow) {
    StopAlarms();
    m_alarmRelay = std::make_unique<AlarmHitRelay>(records, hitWindow);
    m_alarms = std::make_unique<AlarmCalculation>(records, m_bars, m_formulas, *m_alarmRelay);
    m_alarms->Start();
    return kSelectionStarted;
}

void SelectionCalculator::StopAlarms() {
    EndRunServingSent(m_alarms);
    // The relay the run hands its hits to goes only after the run.
    m_alarmRelay.reset();
}

HWND SelectionCalculator::CreateSelectionGrid(CWnd* parent, const RECT& area) {
    auto* grid = new LibraryWindowGrid;
    if (!grid->Create(area, parent, kSelectionGridId, kSelectionGridStyle)) {
        delete grid;
        return nullptr;
    }
    return grid->m_hWnd;
}

void SelectionCalculator::ShowSelectionStocks(HWND grid,
                                              const CArray<StockUserInfo*, StockUserInfo*>& stocks) {
    if (auto* report = dynamic_cast<CGridSelStockResult*>(CWnd::FromHandlePermanent(grid)))
        report->ShowStocks(stocks);
}

int SelectionCalculator::CalcTradeSignals(TExchCalcRequest& request) {
    // The trading system is looked up in the program's table, which no report may have handed over yet.
    UseProgramFormulaTable();
    return CFormulaCalc::CalcTradeSignals(&request);
}

const CArray<StockUserInfo*, StockUserInfo*>*
SelectionCalculator::AreaCodeList(const CArray<StockArea*, StockArea*>& ranges) {
    m_areaCodeList.RemoveAll();
    if (m_rangeStocks)
        for (StockUserInfo* stock : m_rangeStocks(ranges))
            m_areaCodeList.Add(stock);
    return &m_areaCodeList;
}
