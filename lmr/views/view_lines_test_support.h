#pragma once
// A headless view whose current pane holds a K-line figure of seeded bars, with the drawing-line
// commands sent to it as a user's clicks and menu picks would, for the tests of the line commands and
// of the dialogs behind them.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_warning.h"
#include "lmr/chart/drawing/lines/order_tool.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/chart/kline/kline_pane_test_support.h"
#include "lmr/views/line_property_sheet.h"
#include "lmr/views/uo_base_view.h"
#include "lmr/views/views_test_support.h"

#include "common/config/config_test_support.h"
#include "common/controls/zov_news_pre_view.h"
#include "common/controls/zov_print_wnd.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/store/local_data_path.h"
#include "platform/base/file.h"
#include "platform/base/profile.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/frame_ids.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/print_info.h"

#include <cstring>

namespace view_lines_testing {

using namespace views_testing;

// The pen colour a segment placed by the fixture is drawn in.
constexpr COLORREF kSegmentColour = RGB(255, 0, 0);

class LineView : public CUOBaseView {
public:
    void DrawViewContent(CDC* dc) override {
        CRect area;
        GetDrawRect(&area);
        dc->FillSolidRect(&area, RGB(0, 0, 0));
    }
    StockUserInfo* GetCurrentStock(int) override { return stock; }
    StockUserInfo* stock = nullptr;
};

// The frame's window receives the figure's commands.
class WindowedFrame : public CUOBaseMainFrame {
public:
    HWND GetFrameWindow() override { return window; }
    HWND window = nullptr;
};

std::string FileBytes(const CString& path) {
    std::string bytes;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return bytes;
    bytes.resize(static_cast<size_t>(file.GetLength()));
    bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    return bytes;
}

class ViewLinesTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        UseTestProgramFolder();
        app = std::make_unique<StandInApp>();
        ResetDataFolders();
        RegisterDemoMarkets();
        PrepareChartSettings();
        GetDrawLineSwitches() = DrawLineSwitches{};
        mainFrame.window = frame->m_hWnd;
        view = MakeView<LineView>(CRect(0, 0, 800, 400));
        view->m_bActive = 1;
        view->SetMainFrame(&mainFrame);
        CodeInfo key{0x1101, {'6', '0', '0', '0', '3', '6'}};
        view->stock = GetStockUserInfo(&key, FALSE);
        ASSERT_NE(view->stock, nullptr);
        figure.AssignObjectID(KLinePane::kMainFigureId, 2);
        figure.AddStyle(0x20000);
        figure.SetStockData(&series.holder);
        figure.SetDataSource(series.source.get());
        figure.SetValueLimits(1, 2, TRUE);
        figure.pane = &pane;
        pane.main = &figure;
        figure.SetData(series.Update(0), view, FALSE, -1);
        figure.SetName("KLINE0");
        figure.priceUnit = 1000;
        cut.m_arFigures.push_back(&figure);
        cut.AddChild(&figure);
        cut.AttachToView(view, TRUE);
        view->SetCurrentCut(&cut);
        ChartCanvas canvas(800, 400);
        figure.Draw(&canvas.dc, view);
        lines = figure.GetLineHost();
    }
    void TearDown() override {
        view->RemoveAllObjects();
        figure.lineHost.reset();
        PageFrameTest::TearDown();
        FreeAllBourseInfo();
        app.reset();
    }
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id, 0); }
    POINT At(int offset, double share) const {
        const int bar = figure.firstVisible + offset;
        return POINT{
            static_cast<int>(figure.GetBarX(bar)),
            figure.ValueToY(static_cast<int>(figure.valueMin + (figure.valueMax - figure.valueMin) * share))};
    }
    // A segment placed through the pane, which hands the mouse on to the figure under it.
    CDrawLine* PlaceSegment() {
        Command(CDrawLTrendLine::kToolId);
        const POINT a = At(20, 0.3), b = At(60, 0.7);
        EXPECT_EQ(cut.HitTestHandles(a.x, a.y, view, WM_LBUTTONDOWN, 0), DrawLineHost::kTaken);
        cut.HitTestHandles(b.x, b.y, view, WM_MOUSEMOVE, 0);
        cut.HitTestHandles(b.x, b.y, view, WM_LBUTTONDOWN, 0);
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
        cut.MoveHandle(DrawLineHost::kTaken, b.x, b.y, view, 0);
        return lines->lines.empty() ? nullptr : lines->lines.back();
    }
    CString LinesFile() const { return lines->BuildFilePath(view->stock); }

    std::unique_ptr<StandInApp> app;
    WindowedFrame mainFrame;
    LineView* view = nullptr;
    kline_testing::FormulaEngine engine;
    kline_testing::BarSeries series{kline_testing::SeededBars(300)};
    FakeKLinePane pane;
    CCutBase cut;
    // The pane owns its figures.
    CDrawTechKLine& figure =
        *new CDrawTechKLine(CRect(0, 0, 800, 400), CRect(0, 0, 60, 20), "KLINE", 8, nullptr, nullptr);
    DrawLineHost* lines = nullptr;
    platform::testing::ModalAnswers answers;
};

} // namespace view_lines_testing
