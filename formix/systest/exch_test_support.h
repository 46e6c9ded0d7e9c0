#pragma once
// Helpers of the trading-system test driver's tests: a host that serves instruments from memory, a
// window that records the driver's notifications, and a fixture that runs a test to its end while
// serving the messages the worker sends.
#include <gtest/gtest.h>

#include "common/formula/formula_definition.h"
#include "common/formula/formula_value.h"
#include "common/formula/value_kinds.h"
#include "common/stock/stock_user_info.h"
#include "common/tradetest/exch_values.h"
#include "common/tradetest/tradetest_test_support.h"
#include "formix/systest/exch_calc_main.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace systest_testing {

constexpr int kFirstBarDate = 20240102;

struct MemoryInstrument {
    StockUserInfo info;
    // What the host answers when asked for the instrument's name.
    CString hostName;
    std::vector<StockDay> bars;
    // The buy line, value 1 and value 2 series; missing bars read as the invalid value.
    std::vector<double> lines[3];
    int answer = kExchSignalsStored;
    bool withoutBars = false;
    // More values than the request can hold.
    bool oversized = false;
};

class MemoryExchHost : public ExchHost {
public:
    // Closes in price units; dates count up from kFirstBarDate, highs and lows 10 units around.
    MemoryInstrument& Add(WORD market, const char* code, const std::vector<LONG>& closes) {
        auto one = std::make_unique<MemoryInstrument>();
        one->info.code.market = market;
        std::memcpy(one->info.code.code, code, std::min<size_t>(std::strlen(code), 6));
        for (size_t k = 0; k < closes.size(); ++k) {
            StockDay bar{};
            bar.date = static_cast<DWORD>(kFirstBarDate + k);
            bar.open = bar.close = closes[k];
            bar.high = closes[k] + 10;
            bar.low = closes[k] - 10;
            one->bars.push_back(bar);
        }
        instruments.push_back(std::move(one));
        return *instruments.back();
    }
    // Buy line 1 at the given bars, 0 elsewhere.
    static void SignalAt(MemoryInstrument& one, std::initializer_list<int> bars, int line = 0) {
        one.lines[line].assign(one.bars.size(), 0.0);
        for (int k : bars)
            one.lines[line][static_cast<size_t>(k)] = 1.0;
    }

    StockUserInfo* FindStock(const CodeInfo& code) override {
        for (auto& one : instruments) {
            if (one->info.code == code)
                return &one->info;
        }
        return nullptr;
    }
    CString StockName(const CodeInfo& code) override {
        for (auto& one : instruments) {
            if (one->info.code == code)
                return one->hostName;
        }
        return CString();
    }
    int CalcSignals(TExchCalcRequest& request) override {
        ++signalRequests;
        paramsSeen.emplace_back(request.paramValues, request.paramValues + request.paramCount);
        MemoryInstrument* one = nullptr;
        for (auto& candidate : instruments) {
            if (request.code && candidate->info.code == *request.code)
                one = candidate.get();
        }
        if (!one)
            return kExchSignalsRefused;
        if (one->answer != kExchSignalsStored)
            return one->answer;
        if (!one->withoutBars) {
            request.dayRecords = one->bars.data();
            request.dayRecordCount = static_cast<int>(one->bars.size());
        }
        for (int line = 0; line < 3; ++line) {
            std::vector<FormulaValue> values;
            for (size_t k = 0; k < one->bars.size(); ++k)
                values.emplace_back(k < one->lines[line].size() ? one->lines[line][k] : double(MissingValue));
            const int count = std::min<int>(static_cast<int>(values.size()), request.signals->capacity);
            request.signals->SetSeries(values.data(), count, line == 0 ? 0 : line);
        }
        if (one->oversized)
            request.signals->counts[0] = request.signals->capacity + 1;
        return kExchSignalsStored;
    }
    int PriceUnit(WORD market) override {
        ++priceUnitRequests;
        auto found = units.find(market);
        return found == units.end() ? 100 : found->second;
    }

    std::vector<std::unique_ptr<MemoryInstrument>> instruments;
    std::map<WORD, int> units;
    std::vector<std::vector<double>> paramsSeen;
    int signalRequests = 0;
    int priceUnitRequests = 0;
};

struct Notification {
    WPARAM code;
    LPARAM value;
};

// A window that records the notifications of the driver and may act on them.
class NotifyRecorder {
public:
    static constexpr UINT kMessage = WM_USER + 77;

    NotifyRecorder() {
        hwnd = platform::testing::CreateOwnedTestWindow(this, "LmrExchRecorder", &NotifyRecorder::Proc,
                                                        WS_POPUP, {0, 0, 10, 10});
    }
    ~NotifyRecorder() {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    }
    bool Ended() const {
        return !log.empty() &&
               (log.back().code == kExchNotifyFinished || log.back().code == kExchNotifyFailed);
    }
    // Serves the messages of this thread until the driver's run has finished or failed.
    void ServeUntilEnded() const {
        while (!Ended()) {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            if (!Ended())
                MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
        }
    }

    HWND hwnd = nullptr;
    std::vector<Notification> log;
    std::function<void(const Notification&)> onNotify;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = platform::testing::TestWindowOwner<NotifyRecorder>(hwnd, "LmrExchRecorder");
        if (message == kMessage && self) {
            self->log.push_back({wParam, lParam});
            if (self->onNotify)
                self->onNotify(self->log.back());
            // A message served inside a wait does not end the wait: the end wakes the test's loop.
            if (wParam == kExchNotifyFinished || wParam == kExchNotifyFailed)
                PostMessage(hwnd, WM_NULL, 0, 0);
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
};

// A driver over the memory host with a recorder; the settings default to a day test of 30 days
// whose buy line crosses 0.5, closing after 3 periods.
class ExchDriverTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        formula.SetName("SYSTEM");
        formula.kind = FormulaKindSystem;
        ResetDriver();
    }
    void TearDown() override {
        driver.reset();
        ExchValues() = ExchEngineValues();
    }

    // A new driver with the default settings of these tests.
    void ResetDriver() {
        driver.reset();
        ExchValues() = ExchEngineValues();
        buy = TExchBuy();
        sell = TExchSell();
        driver = std::make_unique<CExchCalcMain>(host, "");
        driver->Notifier().window = recorder.hwnd;
        driver->Notifier().message = NotifyRecorder::kMessage;
        TExchExp exp;
        exp.formula = &formula;
        driver->SetParam(exp);
        TExchModel model;
        driver->SetParam(model);
        buy.barCount = 30;
        buy.compare.kind = kBuyGreater;
        buy.compare.operand1 = "0.5";
        driver->SetParam(buy);
        sell.closeAfterPeriods = 3;
        driver->SetParam(sell);
    }

    // Adds the instruments of the host to the model (whole market when asked) and runs to the end.
    void Run(bool wholeMarket = false) {
        TExchModel model;
        model.Assign(driver->Model());
        model.perStockModel = wholeMarket ? 0 : 1;
        model.stocks.RemoveAll();
        for (auto& one : host.instruments)
            model.stocks.Add(&one->info);
        driver->SetParam(model);
        driver->SetParam(buy);
        driver->SetParam(sell);
        recorder.log.clear();
        ASSERT_EQ(driver->Start(), 0);
        recorder.ServeUntilEnded();
    }
    // The deals of an instrument of the current result, one text each.
    std::vector<std::string> Deals(int instrument = 0) const {
        std::vector<std::string> texts;
        TDealFlowList* flows = driver->GetDealFlows(-1);
        TDealFlowStock* flow = flows ? flows->At(instrument) : nullptr;
        for (int i = 0; flow && i < flow->DealCount(); ++i) {
            const TDealFlowItem& d = *flow->DealAt(i);
            char text[128];
            std::snprintf(text, sizeof text, "%d %d %.2f %d %.2f %d", d.dealType, d.date - kFirstBarDate,
                          +d.price, d.volume, +d.profit, d.periods);
            texts.push_back(text);
        }
        return texts;
    }
    TDealFlowStock* Flow(int instrument = 0) const {
        TDealFlowList* flows = driver->GetDealFlows(-1);
        return flows ? flows->At(instrument) : nullptr;
    }

    MemoryExchHost host;
    NotifyRecorder recorder;
    CExpression formula;
    TExchBuy buy;
    TExchSell sell;
    std::unique_ptr<CExchCalcMain> driver;
};

} // namespace systest_testing
