#pragma once
// What the trading-system test asks of its host: the instrument of a stored code, the bars and
// signal series of one instrument, and the price unit of a market. The program's host answers
// through the registered message "Compile Data" sent to its window; tests answer in memory.
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

class TExchCalcRequest;
struct StockUserInfo;

// Request codes of "Compile Data".
constexpr WPARAM kExchRequestFindStock = 19;
constexpr WPARAM kExchRequestSignals = 66;
constexpr WPARAM kExchRequestPriceUnit = 68;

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
    // Points the request at the instrument's bars and fills its three series; kExchSignalsStored when
    // done. Called on the test's worker thread; the bars stay readable until the next request.
    virtual int CalcSignals(TExchCalcRequest& request) = 0;
    // The divisor of the market's integer prices.
    virtual int PriceUnit(WORD market) = 0;
};

// The program's host window. A window that is gone answers no instrument, a refusal and unit 1.
class CompileDataHost : public ExchHost {
public:
    explicit CompileDataHost(HWND hostWindow) : m_window(hostWindow) {}

    StockUserInfo* FindStock(const CodeInfo& code) override;
    int CalcSignals(TExchCalcRequest& request) override;
    int PriceUnit(WORD market) override;

private:
    HWND m_window;
};
