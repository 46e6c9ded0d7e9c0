#pragma once
// Test fixture of a selection run: instruments, bars and formulas held in memory, the request, and the
// hidden window the run reports to, served on the test's thread while the run works on its own.
#include "lmr/analysis/formula_tables_fixture.h"
#include "lmr/analysis/selection_test_support.h"

#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <functional>
#include <memory>
#include <vector>

namespace analysis_testing {

class SelectionRunTest : public FormulaTablesTest {
protected:
    void TearDown() override {
        DestroyWindow(window);
        formulas.formulas.clear();
        FormulaTablesTest::TearDown();
    }
    // The window the run reports to, of the test's own class.
    void OpenReportWindow(const char* className, WNDPROC proc) {
        window = platform::testing::CreateHiddenLoggingWindow(className, proc);
    }
    // The run's instruments, kept for the test.
    void HoldStocks(std::vector<std::unique_ptr<StockUserInfo>> made) {
        for (auto& stock : made) {
            stocks.push_back(stock.get());
            owned.push_back(std::move(stock));
        }
    }
    // Starts the run on its worker thread and serves this thread's messages, those the run sends
    // included, until ended holds; then waits for the worker.
    template <typename Run> static void RunToEnd(Run& run, const std::function<bool()>& ended) {
        run.Start();
        MSG msg;
        while (!ended() && GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        run.Wait();
    }

    HWND window = nullptr;
    std::vector<std::unique_ptr<StockUserInfo>> owned;
    std::vector<StockUserInfo*> stocks;
    MemoryBars bars;
    MemoryFormulas formulas;
    StockPickRequest request;
};

} // namespace analysis_testing
