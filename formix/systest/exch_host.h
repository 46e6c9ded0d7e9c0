#pragma once
// What the trading-system test asks of its host: the instrument of a stored code, the bars and
// signal series of one instrument, the price unit of a market, the instrument the user is looking
// at, and for the wizard's test group the instruments of a range and the host's choice of a group. The
// program's host answers through the registered message "Compile Data" sent to its window; tests answer in
// memory.
#include "common/stock/code_info.h"
#include "platform/base/carray.h"
#include "platform/base/win_types.h"

class TExchCalcRequest;
struct StockArea;
struct StockUserInfo;

using ExchStockList = CArray<StockUserInfo*, StockUserInfo*>;
using ExchRangeList = CArray<StockArea*, StockArea*>;

// Request codes of "Compile Data".
constexpr WPARAM kExchRequestChooseGroup = 2;
constexpr WPARAM kExchRequestFindStock = 19;
constexpr WPARAM kExchRequestStockName = 29;
constexpr WPARAM kExchRequestSignals = 66;
constexpr WPARAM kExchRequestRangeStocks = 67;
constexpr WPARAM kExchRequestPriceUnit = 68;
constexpr WPARAM kExchRequestCurrentStock = 71;
// What the host's group choice sends the window it was opened over: the chosen group (lParam an
// ExchRangeList), and the question for the current one (answered with an ExchRangeList or 0).
constexpr WPARAM kExchGroupChosen = 1;
constexpr WPARAM kExchGroupAsked = 3;

// Answers of the signal request.
constexpr int kExchSignalsStored = 0;
constexpr int kExchSignalsRefused = 1;
constexpr int kExchSignalsNoBars = 100;
constexpr int kExchSignalsBadPeriod = 101;
constexpr int kExchSignalsNotEvaluable = 103;

class ExchHost {
public:
    virtual ~ExchHost() = default;
    // Null for an unknown instrument.
    virtual StockUserInfo* FindStock(const CodeInfo& code) = 0;
    // The instrument's name as the host knows it; empty when the host names none.
    virtual CString StockName(const CodeInfo& /*code*/) { return CString(); }
    // Points the request at the instrument's bars and fills its three series; kExchSignalsStored when
    // done. Called on the test's worker thread; the bars stay readable until the next request.
    virtual int CalcSignals(TExchCalcRequest& request) = 0;
    // The divisor of the market's integer prices.
    virtual int PriceUnit(WORD market) = 0;
    // The instrument of the main program's current view; null without one.
    virtual StockUserInfo* CurrentStock() { return nullptr; }
    // The instruments of the ranges, the host's own list valid until the next such request; null
    // for none.
    virtual const ExchStockList* RangeStocks(const ExchRangeList& /*ranges*/) { return nullptr; }
    // Opens the host's choice of a test group over the window, which is asked for its current group
    // and handed the chosen one. A host without one does nothing.
    virtual void ChooseGroup(HWND /*window*/) {}
};

// The program's host window. A window that is gone answers no instrument, no name, a refusal and
// unit 1.
class CompileDataHost : public ExchHost {
public:
    explicit CompileDataHost(HWND hostWindow) : m_window(hostWindow) {}

    StockUserInfo* FindStock(const CodeInfo& code) override;
    CString StockName(const CodeInfo& code) override;
    int CalcSignals(TExchCalcRequest& request) override;
    int PriceUnit(WORD market) override;
    StockUserInfo* CurrentStock() override;
    const ExchStockList* RangeStocks(const ExchRangeList& ranges) override;
    void ChooseGroup(HWND window) override;

private:
    HWND m_window;
};
