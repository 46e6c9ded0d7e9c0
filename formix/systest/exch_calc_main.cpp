/*
 * Runs a trading-system test on a worker thread and keeps its results for the owner to query, list
 * or write back into the formula. The settings and the formula are set first; Start then creates
 * the worker, and RunWorker makes one result per parameter combination and reports through Notify.
 * m_runState links the two threads: Start sets 1, StopWorker turns 1 into 0, and the worker sets
 * -1 before its last notification. m_results has no lock, so the owner should read it when the
 * driver is idle.
 */
#include "formix/systest/exch_calc_main.h"

#include "common/formula/formula_definition.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/tradetest/exch_values.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/threads.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/image_list.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr UINT kResultImagesBitmap = 7121;
constexpr int kResultImageSide = 16;
constexpr int kResultImagesGrow = 2;
constexpr COLORREF kResultImagesMask = RGB(255, 255, 255);

// The driver that the instrument look-up of a settings stream answers for: only one test runs at a
// time in a process.
CExchCalcMain* g_currentCalculation = nullptr;

// Waits for the thread to end while serving the messages sent to this thread, so a worker waiting
// in SendMessage for this thread can go on to its end.
void WaitForThreadServingMessages(HANDLE thread) {
    for (;;) {
        // WAIT_OBJECT_0 means the thread has ended and the next value that a sent message is
        // waiting. Anything else, a failed wait included, ends the loop.
        const DWORD woken = ::MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE);
        if (woken != WAIT_OBJECT_0 + 1)
            return;
        // PeekMessage delivers waiting sent messages even with PM_NOREMOVE, while posted messages
        // stay queued for the normal message loop.
        MSG msg;
        ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
}

// A settings record is kept only when its object is of the class its kind names: a kind field that
// disagrees with the object refuses the record.
template <class Record> bool KeepIfOfClass(const TExchHead& record, Record& kept) {
    const auto* same = dynamic_cast<const Record*>(&record);
    if (same)
        kept = *same;
    return same != nullptr;
}

// A value text beginning with a decimal digit is a constant; anything else names a line.
bool ReadConstant(const CString& text, double& value) {
    // Only the first character decides: "0.5" gives 0.5, while "-1", ".5" and an empty text return
    // false and leave value unchanged.
    if (text.IsEmpty() || text[0] < '0' || text[0] > '9')
        return false;
    value = std::atof(text);
    return true;
}

} // namespace

CExchCalcMain::CExchCalcMain(ExchHost& host, LPCSTR settingsPath)
    : m_host(host), m_settingsPath(settingsPath), m_resultImages(std::make_unique<CImageList>()) {
    m_resultImages->Create(kResultImagesBitmap, kResultImageSide, kResultImagesGrow, kResultImagesMask);
    // Set before ReadSetting, so that an instrument look-up made while the settings are read
    // reaches this driver's host.
    g_currentCalculation = this;
    ReadSetting();
}

CExchCalcMain::~CExchCalcMain() {
    StopWorker();
    if (m_worker) {
        // Inside the worker's own last notification the worker cannot end before this returns; it
        // touches nothing of the driver after that notification.
        if (!::InSendMessage())
            WaitForThreadServingMessages(m_worker);
        ::CloseHandle(m_worker);
    }
    JoinRetiredWorkers(true);
    // A driver made or started later may have taken this place, and then it must keep it.
    if (g_currentCalculation == this)
        g_currentCalculation = nullptr;
    WriteSetting();
    ClearData();
}

CExchCalcMain* CExchCalcMain::Current() {
    return g_currentCalculation;
}

// Static, so it can serve where no driver can be passed along; it answers null without a current
// driver or a code.
StockUserInfo* CExchCalcMain::FindStockOfCurrent(const CodeInfo* code) {
    return g_currentCalculation && code ? g_currentCalculation->m_host.FindStock(*code) : nullptr;
}

int CExchCalcMain::SetParam(const TExchHead& record) {
    if (!m_acceptSettings)
        return 1;
    ExchEngineValues& values = ExchValues();
    switch (record.kind) {
    case kExchKindExp:
        return KeepIfOfClass(record, m_exp) ? 1 : 0;
    case kExchKindModel:
        if (!KeepIfOfClass(record, m_model))
            return 0;
        // The initial capital is kept twice: initialCapitalValue holds the starting amount, from
        // which a whole-market run resets workingCapital for each combination.
        values.initialCapitalValue = m_model.initialCapital;
        values.workingCapital = m_model.initialCapital;
        return 1;
    case kExchKindBuy:
        if (!KeepIfOfClass(record, m_buy))
            return 0;
        // The record's flag is turned round: excludeForcedClose 0 gives countForcedClose 1.
        values.countForcedClose = m_buy.excludeForcedClose == 0 ? 1 : 0;
        return 1;
    case kExchKindSell:
        return KeepIfOfClass(record, m_sell) ? 1 : 0;
    case kExchKindOptimize:
        return KeepIfOfClass(record, m_optimize) ? 1 : 0;
    default:
        return 0;
    }
}

// Keeps the pointer, so the formula must stay alive while the driver uses it. Null is refused and
// the former formula stays.
int CExchCalcMain::SetFormula(CExpression* formula) {
    if (!formula)
        return 0;
    m_exp.formula = formula;
    return 1;
}

int CExchCalcMain::SetOptimizeFromFormula(CExpression* formula, int optimiseAll) {
    return m_optimize.InitFromFormula(formula, optimiseAll != 0);
}

int CExchCalcMain::Start() {
    StopWorker();
    JoinRetiredWorkers(false);
    // Start may be called from the old worker's last notification, as a batch does. That worker
    // cannot end until the call returns, so waiting here would block both threads; its handle is
    // put aside and closed later.
    if (m_worker) {
        m_retired.push_back(m_worker);
        m_worker = nullptr;
    }
    g_currentCalculation = this;
    // Running from here on: a stop asked before the worker's first look is not lost.
    m_runState.store(1);
    m_worker = ::CreateThread(nullptr, 0, &CExchCalcMain::WorkerEntry, this, 0, &m_workerId);
    if (!m_worker) {
        // Without a worker nothing else would set the state back to idle.
        m_runState.store(-1);
        return 1;
    }
    return 0;
}

int CExchCalcMain::StopWorker() {
    int running = 1;
    // Only 1 is exchanged for 0, so an idle driver stays at -1 and a second stop request returns
    // at once. The handle stays in m_worker for Start or the destructor to deal with.
    if (!m_runState.compare_exchange_strong(running, 0) || !m_worker)
        return 0;
    // Asked inside one of the worker's notifications, the worker waits for this thread: it sees the
    // stop as soon as the notification returns.
    if (!::InSendMessage())
        WaitForThreadServingMessages(m_worker);
    return 0;
}

void CExchCalcMain::JoinRetiredWorkers(bool wait) {
    // The list is compacted in place. If A and C still run and B has ended, A and C move to the
    // front, B's handle is closed and the erase drops the leftover slot.
    auto keep = m_retired.begin();
    for (HANDLE worker : m_retired) {
        if (::WaitForSingleObject(worker, wait ? INFINITE : 0) == WAIT_TIMEOUT) {
            *keep++ = worker;
            continue;
        }
        ::CloseHandle(worker);
    }
    m_retired.erase(keep, m_retired.end());
}

DWORD WINAPI CExchCalcMain::WorkerEntry(LPVOID self) {
    static_cast<CExchCalcMain*>(self)->RunWorker();
    return 0;
}

void CExchCalcMain::RunWorker() {
    int code = 0;
    // An exception leaving a thread's entry function would end the process, so it becomes the
    // failure code kExchEndValues.
    try {
        ClearData();
        m_lastPercent = -1;
        m_held.clear();
        if (!m_exp.formula)
            return EndCalc(kExchEndNoData);
        if (m_buy.barCount < 1)
            return EndCalc(kExchEndNoDays);
        m_operands.firstConstant = ReadConstant(m_buy.compare.operand1, m_operands.first);
        m_operands.secondConstant = ReadConstant(m_buy.compare.operand2, m_operands.second);
        m_formulaSells = m_exp.formula->GetType() == FormulaKindSystem;
        Notify(kExchNotifyStarted, 0);
        const int combinations = m_optimize.CombinationCount();
        // Without combinations there is still one run, with the formula's own parameter values.
        const int runs = std::max(combinations, 1);
        const bool wholeMarket = m_model.perStockModel == 0;
        for (int i = 0; i < runs && code == 0; ++i) {
            // A stop between two combinations ends the run as finished, with the results so far.
            if (combinations >= 1 && StopRequested())
                break;
            // Except in the whole-market model, a new result takes its values from the one before;
            // SetCombination then decodes this combination into them.
            const TExchCaclResult* previous =
                wholeMarket || m_results.empty() ? nullptr : m_results.back().get();
            TExchCaclResult* result = NewResult(combinations < 1 ? -1 : i, previous);
            if (!result) {
                code = kExchEndNoRecord;
                break;
            }
            if (combinations >= 1 && !SetCombination(*result, i)) {
                code = kExchEndValues;
                break;
            }
            if (wholeMarket) {
                // Each combination starts with the full capital and nothing held, so its outcome
                // does not depend on the one before.
                ExchValues().workingCapital = ExchValues().initialCapitalValue;
                m_held.clear();
            }
            code = wholeMarket ? CalcWholeMarket(i, runs) : CalcEachStock(i, runs);
        }
    } catch (...) {
        code = kExchEndValues;
    }
    if (code != 0)
        return EndCalc(code);
    // Idle is set before the notification, so the owner can start the next run or fill the list
    // from inside it. After it the worker must not touch the driver, which may be gone.
    m_runState.store(-1);
    Notify(kExchNotifyFinished, 0);
}

// The results are dropped before the owner hears of the failure, so its handler finds none.
void CExchCalcMain::EndCalc(int code) {
    m_runState.store(-1);
    ClearData();
    Notify(kExchNotifyFailed, code);
}

LRESULT CExchCalcMain::Notify(WPARAM code, LPARAM value) const {
    return m_notify.Notify(code, value);
}

void CExchCalcMain::ReportProgress(double percent) {
    // The fraction is cut off, so 33.2 and 33.9 both give 33 and send one notification. RunWorker
    // resets m_lastPercent to -1, which lets 0 through.
    const int whole = std::clamp(static_cast<int>(percent), 0, 100);
    if (whole == m_lastPercent)
        return;
    m_lastPercent = whole;
    Notify(kExchNotifyProgress, whole);
}

// Pointers obtained from GetResult, GetSummary, GetDealFlows or GetBestResult are invalid after
// this.
int CExchCalcMain::ClearData() {
    m_results.clear();
    return 1;
}

// An id of -1 marks a run without optimising: it skips the check of the ranges and is stored as id
// 0. The result belongs to m_results, and the returned pointer is valid until ClearData.
TExchCaclResult* CExchCalcMain::NewResult(int id, const TExchCaclResult* previous) {
    if (id != -1 && !m_optimize.IsValid())
        return nullptr;
    auto result = std::make_unique<TExchCaclResult>();
    if (previous) {
        result->reserved = previous->reserved;
        if (!result->SetValueCount(previous->valueCount))
            return nullptr;
        std::copy(previous->values, previous->values + previous->valueCount, result->values);
        result->id = id;
    } else {
        result->id = id == -1 ? 0 : id;
        CMapVariabile* params = m_exp.formula ? m_exp.formula->GetParamMap() : nullptr;
        const int count = params ? static_cast<int>(params->GetOrderCount()) : 0;
        if (!result->SetValueCount(count))
            return nullptr;
        for (int i = 0; i < count; ++i) {
            CValue* param = params->GetOrderAt(i);
            auto* numeric = dynamic_cast<CNumericValue*>(param);
            // A selected numeric parameter starts at its minimum, any other keeps the value the
            // formula gives it, and an empty place counts as 0.
            result->values[i] = m_optimize.IsSelected(i) && numeric ? numeric->GetMinimum()
                                : param                             ? param->GetValue(nullptr)
                                                                    : 0.0;
        }
    }
    m_results.push_back(std::move(result));
    return m_results.back().get();
}

bool CExchCalcMain::SetCombination(TExchCaclResult& result, int combination) const {
    // The ranges belong to the formula's parameters by position: a list of another length is refused.
    return result.valueCount == m_optimize.count &&
           m_optimize.Decode(combination, result.values, result.valueCount);
}

TExchCaclResult* CExchCalcMain::GetResult(int id) const {
    if (m_results.empty())
        return nullptr;
    if (id == -1)
        return m_results.back().get();
    for (const auto& result : m_results) {
        if (result->id == id)
            return result.get();
    }
    return nullptr;
}

TCaclAllStockResult* CExchCalcMain::GetSummary(int id) const {
    TExchCaclResult* result = GetResult(id);
    return result ? &result->result : nullptr;
}

TDealFlowList* CExchCalcMain::GetDealFlows(int id) const {
    TExchCaclResult* result = GetResult(id);
    return result ? &result->dealFlows : nullptr;
}

TExchCaclResult* CExchCalcMain::GetBestResult(int criterion) const {
    TExchCaclResult* best = nullptr;
    double bestValue = -1000000;
    for (const auto& result : m_results) {
        const double value = result->Criterion(criterion);
        // The first of equal values stays.
        if (!best || value > bestValue) {
            best = result.get();
            bestValue = std::max(value, bestValue);
        }
    }
    return best;
}

// Missing results are settled before any value is read: 1 without the first, -1 when just the
// second is missing. Otherwise 12 against 8 gives 1, 8 against 12 gives -1 and equal values give
// 0.
int CExchCalcMain::CompareResults(int id1, int id2, int criterion) const {
    const TExchCaclResult* first = GetResult(id1);
    const TExchCaclResult* second = GetResult(id2);
    if (!first)
        return 1;
    if (!second)
        return -1;
    const double a = first->Criterion(criterion);
    const double b = second->Criterion(criterion);
    return a > b ? 1 : a < b ? -1 : 0;
}

StockUserInfo* CExchCalcMain::GetInstrument(int index) const {
    return index >= 0 && index < GetInstrumentCount() ? m_model.stocks[index] : nullptr;
}

// Takes a snapshot that WriteParams can put back later; a null formula means the driver's own.
int CExchCalcMain::ReadParams(CExpression* formula) {
    return ReadFormulaParameters(formula ? formula : m_exp.formula, m_paramSnapshot) ? 1 : 0;
}

namespace {

// Value i into the formula's i-th parameter; false when the counts differ.
bool WriteFormulaParameters(CExpression* formula, const double* values, int count) {
    CMapVariabile* params = formula ? formula->GetParamMap() : nullptr;
    // The counts are compared before the first write, so a mismatch leaves the formula untouched.
    if (!params || params->GetOrderCount() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        // A parameter that is not numeric is passed over but still uses up its position in values.
        if (auto* numeric = dynamic_cast<CNumericValue*>(params->GetOrderAt(i)))
            numeric->SetCurrent(values[i]);
    }
    return true;
}

} // namespace

int CExchCalcMain::WriteParams(CExpression* formula) {
    return WriteFormulaParameters(formula ? formula : m_exp.formula, m_paramSnapshot.GetData(),
                                  static_cast<int>(m_paramSnapshot.GetSize()))
               ? 1
               : 0;
}

// Puts the values of a chosen run into the driver's formula; 0 without a result or when the
// parameter count has changed.
int CExchCalcMain::ApplyResultParams(const TExchCaclResult* result) {
    return result && WriteFormulaParameters(m_exp.formula, result->values, result->valueCount) ? 1 : 0;
}

int CExchCalcMain::SetupResultList(CListCtrl* list, CImageList* imageList) {
    if (!list)
        return 0;
    list->SetImageList(imageList != nullptr ? imageList : m_resultImages.get(), LVSIL_SMALL);
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    ClearListView(*list);
    list->InsertColumn(0, "参数", LVCFMT_LEFT, 100);
    const char* const titles[] = {"利润率", "年回报", "胜率", "交易数", "成功率"};
    // Titles go one column to the right of their index, as column 0 holds the parameters.
    for (int i = 0; i < 5; ++i)
        list->InsertColumn(i + 1, titles[i], LVCFMT_RIGHT, 60);
    return 1;
}

int CExchCalcMain::FillResultList(CListCtrl* list) const {
    // The worker adds to m_results during a run, so the rows are read only when idle. That already
    // holds inside the finished notification.
    if (!list || !IsIdle())
        return 0;
    for (const auto& result : m_results)
        result->AddRow(*list);
    return 1;
}
