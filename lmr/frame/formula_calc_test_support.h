#pragma once
// A stand-in for the program's calculators: it answers starts as told and remembers what it was
// asked.
#include "lmr/frame/formula_calc_service.h"

#include "common/formula/selection_conditions.h"
#include "platform/window/wnd.h"

#include <utility>
#include <vector>

namespace frame_testing {

class RecordingCalculator : public CFormulaCalcService {
public:
    int StartSelection(const StockPickRequest& request, HWND reportWindow) override {
        started.push_back(&request);
        reportTo = reportWindow;
        return answer;
    }
    int StartBlockStatistics(const StockPickRequest& request, HWND reportWindow) override {
        started.push_back(&request);
        statisticsItems.clear();
        if (request.combined != nullptr && request.combined->subs.GetSize() > 0)
            for (INT_PTR i = 0; i < request.combined->subs[0]->conditions.GetSize(); ++i)
                statisticsItems.push_back(request.combined->subs[0]->conditions[i]->formulaName);
        statisticsOptions = request.options;
        reportTo = reportWindow;
        return answer;
    }
    int StartAnalysisJob(CalcJobParam& job, HWND reportWindow) override {
        jobs.push_back(&job);
        reportTo = reportWindow;
        return answer;
    }
    void StopCalculation() override { ++stops; }
    int StartIntelligentBatch(const StockPickRequest& request, HWND window) override {
        started.push_back(&request);
        reportTo = window;
        return answer;
    }
    void EndIntelligentBatch() override { ++batchEnds; }
    int StartAlarms(const std::vector<AlarmCalcData*>& records, HWND hitWindow) override {
        alarmSets.push_back(&records);
        reportTo = hitWindow;
        return answer;
    }
    void StopAlarms() override { ++alarmStops; }
    HWND CreateSelectionGrid(CWnd* parent, const RECT& area) override {
        gridParent = parent->m_hWnd;
        gridArea = area;
        return parent->m_hWnd;
    }
    void ShowSelectionStocks(HWND grid, const CArray<StockUserInfo*, StockUserInfo*>& stocks) override {
        shown.emplace_back(grid, stocks.GetSize());
    }
    int CalcTradeSignals(TExchCalcRequest& request) override {
        signalRequests.push_back(&request);
        return signalsAnswer;
    }
    const CArray<StockUserInfo*, StockUserInfo*>*
    AreaCodeList(const CArray<StockArea*, StockArea*>& ranges) override {
        areaRequests.push_back(&ranges);
        return &areaList;
    }
    int answer = 1;
    // The items and options of the last block statistics started.
    std::vector<CString> statisticsItems;
    WORD statisticsOptions = 0;
    int signalsAnswer = 100;
    std::vector<const TExchCalcRequest*> signalRequests;
    std::vector<const CArray<StockArea*, StockArea*>*> areaRequests;
    CArray<StockUserInfo*, StockUserInfo*> areaList;
    int batchEnds = 0;
    std::vector<const std::vector<AlarmCalcData*>*> alarmSets;
    int alarmStops = 0;
    HWND gridParent = nullptr;
    RECT gridArea{};
    std::vector<std::pair<HWND, INT_PTR>> shown;
    std::vector<const StockPickRequest*> started;
    std::vector<const CalcJobParam*> jobs;
    HWND reportTo = nullptr;
    int stops = 0;
};

} // namespace frame_testing
