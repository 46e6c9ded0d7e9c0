#pragma once
// Test support of the selection runs: bars and compiled formulas held in memory.
#include "common/formula/formula_definition.h"
#include "common/stock/stock_user_info.h"
#include "lmr/analysis/stock_selection.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace analysis_testing {

// Instrument k (the sixth code character 'A' + k) closes at k+1, k+2, ... k+5 over five day bars; the
// last close is k+5. The counts are read once the run's workers have ended.
class MemoryBars : public SelectionBarProvider {
public:
    bool LoadBars(const StockUserInfo& stock, int period, LONG endDate,
                  std::vector<StockDay>& bars) override {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            ++loads;
            lastPeriod = period;
            lastEnd = endDate;
        }
        const int k = stock.code.code[5] - 'A';
        for (int i = 0; i < 5; ++i) {
            StockDay day{};
            day.date = static_cast<DWORD>(20260302 + i);
            day.open = day.high = day.low = day.close = k + 1 + i;
            bars.push_back(day);
        }
        return true;
    }
    int loads = 0;
    int lastPeriod = 0;
    LONG lastEnd = 0;

private:
    std::mutex m_lock;
};

// Every instrument closes at 5 on its one bar.
class FiveBars : public SelectionBarProvider {
public:
    bool LoadBars(const StockUserInfo&, int, LONG, std::vector<StockDay>& bars) override {
        StockDay day{};
        day.date = 20260302;
        day.close = 5;
        bars.push_back(day);
        return true;
    }
};

class MemoryFormulas : public SelectionFormulas {
public:
    CExpression* FindFormula(const CString& name) override {
        ++lookups;
        auto found = formulas.find(static_cast<LPCSTR>(name));
        return found == formulas.end() ? nullptr : found->second.get();
    }
    void Add(const char* name, const char* text) {
        auto formula = std::make_unique<CExpression>();
        EXPECT_EQ(formula->Compile(text), 0) << text;
        formulas[name] = std::move(formula);
    }
    std::map<std::string, std::unique_ptr<CExpression>> formulas;
    int lookups = 0;
};

// One compiled formula for every name: its line X is the close.
class CloseLineFormulas : public SelectionFormulas {
public:
    CloseLineFormulas() { EXPECT_EQ(formula.Compile("X:C;"), 0); }
    CExpression* FindFormula(const CString&) override { return &formula; }
    CExpression formula;
};

// An alarm's request on one condition: line X of "CLOSES" above 4. The request points at the condition.
inline void SetCloseAboveFourAlarm(SingleSelCondition& condition, StockPickRequest& request) {
    condition.formulaName = "CLOSES";
    condition.type = 1;
    condition.lineName = "X";
    condition.compare.kind = 0;
    condition.compare.operand1 = "4";
    request.options = PickByAlarm | PickSingleCondition;
    request.single = &condition;
}

// count instruments "60000A", "60000B", ... of the Shanghai market.
inline std::vector<std::unique_ptr<StockUserInfo>> MemoryStocks(int count) {
    std::vector<std::unique_ptr<StockUserInfo>> stocks;
    for (int k = 0; k < count; ++k) {
        auto stock = std::make_unique<StockUserInfo>();
        stock->code.market = 0x1101;
        std::memcpy(stock->code.code, "60000", 5);
        stock->code.code[5] = static_cast<char>('A' + k);
        stocks.push_back(std::move(stock));
    }
    return stocks;
}

} // namespace analysis_testing
