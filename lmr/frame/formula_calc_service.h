#pragma once
// The batch calculators as the page frame reaches them: the calculations and the result report live
// above the frame, and the program installs them when it starts.
#include "lmr/services/service_slot.h"
#include "platform/base/carray.h"
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

#include <vector>

class CWnd;
class TExchCalcRequest;
struct AlarmCalcData;
struct CalcJobParam;
struct StockArea;
struct StockPickRequest;
struct StockUserInfo;

class CFormulaCalcService {
public:
    virtual ~CFormulaCalcService() = default;
    // Starts the selection run of the request on a worker thread, reporting its progress and its end
    // with "Compile Data" to reportWindow. 1 when started; -1 while a calculation runs or when the
    // request names no range; -2 when the range holds no instrument.
    virtual int StartSelection(const StockPickRequest& request, HWND reportWindow) = 0;
    // Starts the block statistics of the request's items over the instruments of its range on a
    // worker thread, each instrument's values going to reportWindow as "Compile Data" 15. The request
    // is read only here. The answers of StartSelection.
    virtual int StartBlockStatistics(const StockPickRequest& request, HWND reportWindow) = 0;
    // Starts an analysis report's job over the instruments of its ranges on a worker thread, the
    // results, the progress and the end going to reportWindow as "Compile Data". The job belongs to
    // the report and outlives the run. The answers of StartSelection.
    virtual int StartAnalysisJob(CalcJobParam& job, HWND reportWindow) = 0;
    // Asks the running calculation to end after its current step; a selection still reports its end.
    virtual void StopCalculation() = 0;
    // Runs every condition of the request's combined condition over the A-share markets on a worker
    // thread, records the picks in "IntelligentSelect.ini" and tells window with "Compile Data" 4
    // when the batch has ended. 1 when started; -1 while a batch runs.
    virtual int StartIntelligentBatch(const StockPickRequest& request, HWND window) = 0;
    // Stops the batch and returns once its worker has exited: the request it reads belongs to the
    // picking window, which is going.
    virtual void EndIntelligentBatch() = 0;
    // The alarm worker passes over the records until stopped and hands each hit to hitWindow as
    // "Compile Data" 27 with an AlarmDisplayData; an answer without bit 8 takes that alarm out of the
    // passes. A running worker is stopped first. 1 when the worker runs.
    virtual int StartAlarms(const std::vector<AlarmCalcData*>& records, HWND hitWindow) = 0;
    // Returns once the alarm worker no longer touches its records.
    virtual void StopAlarms() = 0;
    // The selection-result report made inside parent over area (child id 1001); null when it cannot
    // be made. The parent owns it.
    virtual HWND CreateSelectionGrid(CWnd* parent, const RECT& area) = 0;
    // The report made by CreateSelectionGrid shows these instruments, one row each.
    virtual void ShowSelectionStocks(HWND grid, const CArray<StockUserInfo*, StockUserInfo*>& stocks) = 0;
    // One instrument's signal series for the trading-system test, over the local day data: the
    // calculation's code (0 stored, 100 no bars, 101 a bad request).
    virtual int CalcTradeSignals(TExchCalcRequest& request) = 0;
    // The instruments of the ranges, each once; the list is the calculator's and valid until the next
    // such call.
    virtual const CArray<StockUserInfo*, StockUserInfo*>*
    AreaCodeList(const CArray<StockArea*, StockArea*>& ranges) = 0;
};

// The installed calculator, or null.
inline ServiceSlot<CFormulaCalcService> FormulaCalculator{"FormulaCalculator"};
