#pragma once
// The driver of a trading-system test: it holds the five settings records, runs the test on a
// worker thread of its own (once, or once per parameter combination when optimising), asks the host
// for each instrument's bars and signal series, simulates the deals bar by bar and keeps one result
// per run. Progress and the end reach the owner window as notifications sent from the worker.
//
// The run state is atomic; a stop waits for the worker while serving the messages it sends, so the
// worker never runs under a destroyed driver. A run never writes parameter values into the formula:
// each request carries the values of its combination and the host applies them for that evaluation.
#include "common/tradetest/exch_calc_request.h"
#include "common/tradetest/exch_optimize.h"
#include "common/tradetest/exch_settings.h"
#include "common/tradetest/stock_result.h"
#include "formix/systest/exch_host.h"
#include "platform/base/cstring.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CImageList;
class CListCtrl;
class CWnd;

// Notifications (wParam) sent to the owner.
constexpr WPARAM kExchNotifyProgress = 7770;
constexpr WPARAM kExchNotifyStarted = 7771;
constexpr WPARAM kExchNotifyFailed = 7773;
constexpr WPARAM kExchNotifyFinished = 7774;

// End codes sent with kExchNotifyFailed.
constexpr int kExchEndValues = 1;
constexpr int kExchEndNoData = 100;
constexpr int kExchEndNoDays = 101;
constexpr int kExchEndNoRecord = 104;
constexpr int kExchEndNoSummary = 105;
constexpr int kExchEndStopped = 106;

// The buy line name that means the formula's first line.
#define EXCH_FIRST_LINE_NAME "第1条指标线"

class CExchCalcMain {
public:
    // Reads the settings file at settingsPath (none for an empty path).
    CExchCalcMain(ExchHost& host, LPCSTR settingsPath);
    // "exchsetting.cfg" in the settings folder.
    static CString DefaultSettingsPath();
    // The process's current test: the driver made or started last, null once it is destroyed.
    static CExchCalcMain* Current();
    CExchCalcMain(const CExchCalcMain&) = delete;
    CExchCalcMain& operator=(const CExchCalcMain&) = delete;
    // Stops and waits for the worker, writes the settings file and drops the results.
    ~CExchCalcMain();

    // Copies a settings record into the member of its kind; 0 for an unknown kind. Ignored (1) while
    // accepting is switched off.
    int SetParam(const TExchHead& record);
    void EnableSetParam(int enable) { m_acceptSettings = enable != 0; }
    int SetFormula(CExpression* formula);
    int SetOptimizeFromFormula(CExpression* formula, int optimiseAll);

    // 0 started, 1 not.
    int Start();
    // Asks a running worker to stop and waits until it has ended, serving the messages it sends.
    int StopWorker();
    bool IsIdle() const { return m_runState.load() == -1; }
    int ClearData();

    // id -1 is the current (last) result.
    TExchCaclResult* GetResult(int id) const;
    TCaclAllStockResult* GetSummary(int id) const;
    TDealFlowList* GetDealFlows(int id) const;
    int ResultCount() const { return static_cast<int>(m_results.size()); }
    TExchCaclResult* GetBestResult(int criterion) const;
    int CompareResults(int id1, int id2, int criterion) const;
    StockUserInfo* GetInstrument(int index) const;
    int GetInstrumentCount() const { return static_cast<int>(m_model.stocks.GetSize()); }

    int ReadParams(CExpression* formula);
    int WriteParams(CExpression* formula);
    int ApplyResultParams(const TExchCaclResult* result);

    int SetupResultList(CListCtrl* list, CImageList* imageList);
    // The 16-pixel pictures the result list views show; empty when the picture file is missing.
    CImageList* GetResultImages() const { return m_resultImages.get(); }
    int FillResultList(CListCtrl* list) const;

    // The last test's settings; 1 done, 0 not.
    int ReadSetting();
    int WriteSetting();
    // Asks for a file name and writes the current result; 0 saved, 1 not.
    int SaveResult(CWnd* parent);
    // The current result file at path; 0 written, 1 not.
    int WriteResultFile(LPCSTR path);

    TExchExp& Formula() { return m_exp; }
    TExchModel& Model() { return m_model; }
    TExchBuy& Buy() { return m_buy; }
    TExchSell& Sell() { return m_sell; }
    TExchOptimize& Optimize() { return m_optimize; }
    TExchNotify& Notifier() { return m_notify; }

protected:
    LRESULT Notify(WPARAM code, LPARAM value) const;

private:
    struct Walk;
    // The buy condition's two values: a constant, or a line the host computed.
    struct BuyOperands {
        bool firstConstant = false;
        double first = 0;
        bool secondConstant = false;
        double second = 0;
    };

    static DWORD WINAPI WorkerEntry(LPVOID self);
    static StockUserInfo* FindStockOfCurrent(const CodeInfo* code);
    void RunWorker();
    // Sets the state idle, drops the results and sends the failure; the worker's last act.
    void EndCalc(int code);
    void ReportProgress(double percent);
    bool StopRequested() const { return m_runState.load(std::memory_order_relaxed) == 0; }
    void JoinRetiredWorkers(bool wait);

    TExchCaclResult* NewResult(int id, const TExchCaclResult* previous);
    // The parameter values of combination i into the result; false when they cannot be set.
    bool SetCombination(TExchCaclResult& result, int combination) const;
    // The request shared by every instrument of one run; false without series arrays.
    bool PrepareRequest(TExchCalcRequest& request, const TExchCaclResult& result) const;
    // Asks the host for the instrument's bars and series; false when the instrument is skipped.
    bool RequestInstrument(TExchCalcRequest& request, const StockUserInfo& stock);
    TDealFlowStock* GetFlowFromCode(const StockUserInfo& stock);
    // Asks the host for each instrument of the model in turn (RequestInstrument) and hands it to
    // visit(index, instrument, its deal flow, whether it was requested), which answers 0 to go on or
    // the run's end code; kExchEndStopped when the user stops the run on the way, else 0.
    template <class Visit> int RequestEachInstrument(TExchCalcRequest& request, Visit visit);
    int CalcEachStock(int combination, int combinations);
    int CalcWholeMarket(int combination, int combinations);
    int SumResult();

    bool IsBuy(const TExchCalcRequest& request, int k) const;
    // IsBuy of bars 0 to count - 1 into marks.
    void MarkBuySignals(const TExchCalcRequest& request, int count, std::vector<char>& marks) const;
    // The walk over the instrument's bars in request; the flow is told their first and last close
    // and how many there are.
    Walk StartWalk(TDealFlowStock* flow, const TExchCalcRequest& request, const StockUserInfo& stock,
                   const LONG* closes);
    int IsSell(const Walk& walk, int k) const;
    // The statistics of every buy signal of the walk (marks from MarkBuySignals), whether a buy
    // follows or not: they depend on the closes alone.
    void CountSignals(TDealFlowStock& flow, const Walk& walk, const std::vector<char>& buys);
    void UpdateHolding(TDealFlowStock& flow, const StockDay& bar, int unit) const;
    // Shares bought; 0 when nothing was bought.
    int BuyStock(Walk& walk, int k, bool firstSignal);
    void SellStock(Walk& walk, int k, int reason);
    void ChangeMoney(TDealFlowStock& flow, double amount, bool buying) const;
    double GetUsableMoney(const TDealFlowStock& flow) const;
    bool CanBuyInMarket(const TDealFlowStock& flow, int boughtThisBar) const;

    ExchHost& m_host;
    CString m_settingsPath;
    TExchExp m_exp;
    TExchModel m_model;
    TExchBuy m_buy;
    TExchSell m_sell;
    TExchOptimize m_optimize;
    std::vector<std::unique_ptr<TExchCaclResult>> m_results;
    CArray<double, double> m_paramSnapshot;
    TExchNotify m_notify;
    bool m_acceptSettings = true;
    // Whole-market model: the instruments held now, by their six code characters.
    std::map<std::string, int> m_held;
    // The pictures of the result list views, made with the object.
    std::unique_ptr<CImageList> m_resultImages;

    // -1 idle, 0 start or stop requested, 1 running.
    std::atomic<int> m_runState{-1};
    HANDLE m_worker = nullptr;
    DWORD m_workerId = 0;
    // Workers that sent their last notification and end on their own: joined at the next start or
    // at destruction, never while one of them may still be waiting for this thread.
    std::vector<HANDLE> m_retired;
    int m_lastPercent = -1;
    BuyOperands m_operands;
    // The buy signals of the instrument being walked, one a bar: a buy depends on the series alone,
    // so they are found in one pass before the walk.
    std::vector<char> m_buySignals;
    // The closes of the instrument being walked, kept from one instrument to the next.
    std::vector<LONG> m_closes;
    // The bars of the buy signals of the instrument being counted.
    std::vector<int> m_signalBars;
    // A trading system sells on its own line (value 1).
    bool m_formulaSells = false;
};
