#pragma once
// Test support of the analysis runs over the demo market: the demo store written in the test's
// program folder, the shared formula tables, a main window with a page frame that stands in for the
// program's in starting and stopping a grid's calculation, and the page hooks recorded.
#include "lmr/analysis/analysis_page_hooks.h"
#include "lmr/analysis/dlg_mass_setting.h"
#include "lmr/analysis/formula_calc.h"
#include "lmr/analysis/grid_report_analysis_base.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/views/page_frame_base.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/formula_value.h"
#include "common/formula/host_memory.h"
#include "common/formula/scoped_formula_tables.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "tools/demo_market/demo_store_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace analysis_testing {

// The page frame's share of an analysis job: asked by a grid for its job kind, it asks the grid for
// the job (passing on the data, or the formula a chooser gives for the indicator kinds), fills the
// code list from the job's ranges and starts it; asked to stop (72), it stops the run.
class CalcFrame : public CPageFrameBase {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage() && lParam != 0) {
            dragged.push_back({wParam, *reinterpret_cast<const PageOpenParam*>(lParam)});
            return 1;
        }
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        if (message != messages::CompileDataMessage())
            return CPageFrameBase::WindowProc(message, wParam, lParam);
        requests.push_back(wParam);
        if (wParam == 72) {
            CFormulaCalc::RequestCancel();
            return 1;
        }
        if (grid == nullptr)
            return 0;
        if (lParam == 0 && chooser)
            lParam = reinterpret_cast<LPARAM>(chooser(wParam));
        auto* job = reinterpret_cast<CalcJobParam*>(
            grid->SendMessage(messages::CompileDataMessage(), wParam, lParam));
        if (job == nullptr)
            return 0;
        CFormulaCalc::SetJob(job);
        CFormulaCalc::SetReportWindow(grid->GetSafeHwnd());
        BuildAreaCodeList(job->ranges);
        started.push_back(CFormulaCalc::StartJob());
        return started.back();
    }
    // The request containers handed to the servers.
    void SendPacket(const BYTE* packet, int length, DWORD, int) override {
        containers.emplace_back(packet, packet + length);
    }
    CWnd* grid = nullptr;
    std::vector<std::vector<BYTE>> containers;
    std::vector<std::pair<WPARAM, PageOpenParam>> dragged;
    std::vector<UINT> commands;
    // The formula chooser of the indicator kinds; null when the user cancels.
    std::function<CExpression*(WPARAM kind)> chooser;
    std::vector<WPARAM> requests;
    std::vector<int> started;
};

class AnalysisDemoTest : public GridTableTest {
protected:
    void SetUp() override {
        GridTableTest::SetUp();
        // Series come from the program's heap, as the main window arranges when it starts.
        HostAlloc = &HostMemoryAlloc;
        HostFree = &HostMemoryFree;
        DemoPrepareStoreFolder();
        ASSERT_TRUE(PlaceDemoStore(model));
        CFormulaCalc::SetFormulaTable(tables[kFormulaTable]);
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        frame = new CalcFrame;
        ASSERT_TRUE(frame->Create(nullptr, "分析", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 780, 560), main));
        SetLastActiveChildFrame(frame);
        AnalysisPageHooks& hooks = GetAnalysisPageHooks();
        services.Fill(hooks.setTitleText, [this](int item, const CString& text) { titles[item] = text; });
        services.Fill(hooks.showProgress, [this](const CString& text, float) { progress.push_back(text); });
        services.Fill(hooks.closeProgress, [this] { ++progressClosed; });
    }
    void TearDown() override {
        CFormulaCalc::StopAndWaitRun();
        SetLastActiveChildFrame(nullptr);
        if (main != nullptr && ::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        platform::testing::RunUntilIdle();
        CFormulaCalc::SetJob(nullptr);
        CFormulaCalc::SetFormulaTable(nullptr);
        CFormulaCalc::CodeList().RemoveAll();
        DemoForgetStore();
        HostAlloc = nullptr;
        HostFree = nullptr;
        GridTableTest::TearDown();
    }

    // The grid as a child of the page frame, which starts its jobs.
    void Place(CGridReportAnalysisBase& grid) {
        ASSERT_NE(0, grid.Create(CRect(0, 0, 760, 520), frame, 0xE901, WS_CHILD | WS_VISIBLE));
        frame->grid = &grid;
    }
    // Serves the thread's messages, those the run sends included, until the condition holds. It is
    // asked after every message: the run sends its results one at a time, and a test that acts at
    // the second one must not find that the loop served the whole run meanwhile. The bound is only
    // for a run that never ends.
    static void ServeUntil(const std::function<bool()>& done) {
        constexpr int kRunBoundMs = 600000;
        ASSERT_TRUE(platform::testing::ServeUntil(done, kRunBoundMs));
    }
    StockUserInfo* Stock(const DemoInstrument& instrument) {
        return FindStockByCode(instrument.code.c_str(), instrument.market, SearchByCode, FALSE);
    }
    // The instrument's day bars of the model up to the date.
    std::vector<StockDay> BarsUpTo(int instrument, LONG date) {
        std::vector<StockDay> bars;
        for (const StockDay& bar : model.DayBars(instrument))
            if (static_cast<LONG>(bar.date) <= date)
                bars.push_back(bar);
        return bars;
    }
    // A formula of the kind compiled from text into the shared formula table under name.
    CExpression* AddTableFormula(const char* name, BYTE kind, const char* text) {
        auto* formula = new CExpression;
        formula->SetName(name);
        formula->kind = kind;
        EXPECT_EQ(0, formula->Compile(text)) << text;
        EXPECT_NE(nullptr, AddFormula(tables[kFormulaTable], name, new CExpValue(formula)));
        return formula;
    }
    // The grid painted, the pixels of the cell that differ from its top-left corner (its paper).
    static int InkInCell(CGridReportAnalysisBase& grid, int row, int col) {
        grid.Invalidate(FALSE);
        platform::testing::RunUntilIdle();
        RECT rect;
        if (!grid.GetCellRect(row, col, &rect))
            return -1;
        const COLORREF paper = platform::WindowPixel(grid.m_hWnd, {rect.left + 1, rect.top + 1});
        int ink = 0;
        for (int y = rect.top + 1; y < rect.bottom - 1; ++y)
            for (int x = rect.left + 1; x < rect.right - 1; ++x)
                ink += platform::WindowPixel(grid.m_hWnd, {x, y}) != paper;
        return ink;
    }
    static double Stored(CGridReportAnalysisBase& grid, StockUserInfo* stock, int id) {
        const ZovOneRowData* data = grid.GetRowData(stock);
        const ZovDataItem* item = data != nullptr ? data->GetItem(id) : nullptr;
        return item != nullptr ? item->GetNumber() : -1e300;
    }

    DemoModel model{7, kDemoTradeDate};
    ScopedFormulaTables tables;
    CMDIFrameWnd* main = nullptr;
    CalcFrame* frame = nullptr;
    std::map<int, CString> titles;
    std::vector<CString> progress;
    int progressClosed = 0;
    ServiceSet services;
};

// A demo test of one report kind, placed under the page frame as the analysis host places it; a report
// still open when the test ends goes before the frame.
template <typename Report> class ReportDemoTest : public AnalysisDemoTest {
protected:
    void TearDown() override {
        CloseReport();
        AnalysisDemoTest::TearDown();
    }
    // A new report in the place of any before it.
    void PlaceNewReport() {
        CloseReport();
        report = std::make_unique<Report>();
        Place(*report);
    }
    void CloseReport() {
        if (report && report->GetSafeHwnd() != nullptr)
            report->DestroyWindow();
        report.reset();
    }
    // The report's run goes over these markets, named as the range list names them, and ends on the
    // demo market's trade day.
    void RunOverDemoMarkets(std::initializer_list<std::pair<const char*, LONG>> markets) {
        report->FreeRanges();
        for (const auto& [name, market] : markets)
            report->AddRange(name, market);
        report->Job().beginDate = 0;
        report->Job().endDate = kDemoTradeDate;
    }

    std::unique_ptr<Report> report;
};

// The band dialog, when it shows, gets the band typed in and OK pressed; a dialog left open ends at
// the loop's next idle turn.
inline void AnswerBandDialog(platform::testing::ModalAnswers& modals, const char* lower, const char* upper) {
    modals.Act(platform::ModalKind::Dialog, [lower, upper](HWND window) {
        SetDlgItemText(window, CDlgMassSetting::kLowerEdit, lower);
        SetDlgItemText(window, CDlgMassSetting::kUpperEdit, upper);
        SendMessage(window, WM_COMMAND, IDOK, 0);
        PostMessage(window, WM_APP, 0, 0);
    }, IDCANCEL, CDlgMassSetting::kTemplateId);
}

} // namespace analysis_testing
