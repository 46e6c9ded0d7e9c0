#pragma once
// Test support of the drawing lines: a K-line figure of seeded day bars laid out in a canvas, with
// a pane answering its period, a view that records redraws and lets the test say which mouse
// message it is handling, a main frame whose window records the commands the figure sends, the
// demo markets and the test's own program folder. Mouse input goes to the figure as the pane hands
// it on: presses and moves to HitTestHandles, drags and releases to MoveHandle.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/drawing/lines/order_tool.h"
#include "lmr/chart/framework/cut_pane_test_support.h"
#include "lmr/chart/framework/queued_messages_test_support.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/chart/kline/kline_pane_test_support.h"

#include "platform/backend/headless_testing.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/window/message_api.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace line_testing {

// Remembers every command sent to it.
using CommandWindow = platform::testing::CommandKeepingWindow<CWnd>;

class LineTestView : public RecordingUOView {
public:
    StockUserInfo* GetStock() override { return stock; }
    CWnd* GetWnd() override { return wnd; }
    StockUserInfo* GetCurrentStock(int) override { return stock; }
    void GetDrawRect(RECT* out) override { *out = drawRect; }
    void SetMessage(UINT message) { lastMouseMessage = message; }
    using RecordingUOView::EditLineProperties;
    // The property sheets as stand-ins: an order-tool item goes to the bridge's factory as the real
    // view sends it; any other sheet runs the test's hook when there is one and is cancelled else.
    int EditLineProperties(const LinePropertyTags& tags) override {
        if (int result = 0; AnswerOrderToolItem(this, tags, &result))
            return result;
        return sheet ? sheet(tags) : kLineSheetCancelled;
    }
    int EditLevelLineProperties(int* a, int* b, const LinePropertyTags& tags) override {
        return levelSheet ? levelSheet(a, b, tags) : kLineSheetCancelled;
    }
    StockUserInfo* stock = nullptr;
    // The view's window, for the tools that put a control on it; none unless a test gives one.
    CWnd* wnd = nullptr;
    RECT drawRect{0, 0, 800, 400};
    std::function<int(const LinePropertyTags&)> sheet;
    std::function<int(int*, int*, const LinePropertyTags&)> levelSheet;
};

// Bytes of a file (a program path), empty when it cannot be read.
inline std::string ReadBytes(const CString& path) {
    std::string bytes;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return bytes;
    bytes.resize(static_cast<size_t>(file.GetLength()));
    bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    return bytes;
}

inline void WriteBytes(const CString& path, const std::string& bytes) {
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

inline bool FileExists(const CString& path) {
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

// The pane of the figure, on whose axes the lines' anchor labels are drawn; the figure is both its
// main and its bottom figure and stays the test's.
class AxisLabelPane : public CCutBase {
public:
    explicit AxisLabelPane(CDrawTechKLine* figure) : CCutBase(RECT{}, nullptr), figure(figure) {}
    CUOMinuteFigure* GetMainFigure() override { return figure; }
    CUOMinuteFigure* GetBottomFigure() override { return figure; }
    CDrawTechKLine* figure;
};

class LineFigureTest : public pane_testing::PaneTest {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 400;

    void SetUp() override {
        PaneTest::SetUp();
        PrepareChartSettings();
        ASSERT_TRUE(frameWindow.CreateEx(0, nullptr, "frame", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        frame.window = frameWindow.m_hWnd;
        lineView.SetMainFrame(&frame);
        lineView.stock = Stock(0x1101, "600036");
        ASSERT_NE(lineView.stock, nullptr);
        GetDrawLineSwitches() = DrawLineSwitches{};
        figure.AssignObjectID(KLinePane::kMainFigureId, 2);
        figure.SetView(&lineView);
        figure.SetStockData(&series.holder);
        figure.SetDataSource(series.source.get());
        figure.SetValueLimits(1, 2, TRUE);
        figure.pane = &pane;
        figure.SetParent(&axisPane);
        pane.main = &figure;
        pane.period = 6;
        figure.SetData(series.Update(0), &lineView, FALSE, -1);
        figure.SetName("KLINE0");
        figure.priceUnit = 1000;
        figure.Draw(&canvas.dc, &lineView);
        host = figure.GetLineHost();
    }
    void TearDown() override {
        figure.lineHost.reset();
        frameWindow.DestroyWindow();
        PaneTest::TearDown();
    }

    // The pixel of a bar and a price in price units.
    POINT At(int bar, double price) const {
        return POINT{static_cast<int>(figure.GetBarX(bar)), figure.ValueToY(static_cast<int>(price))};
    }
    int Bar(int offset) const { return figure.firstVisible + offset; }
    // The mouse as the pane hands it to the figure.
    int Press(POINT p) {
        lineView.SetMessage(WM_LBUTTONDOWN);
        return figure.HitTestHandles(p.x, p.y, &lineView, WM_LBUTTONDOWN, 0);
    }
    int Hover(POINT p) {
        lineView.SetMessage(WM_MOUSEMOVE);
        return figure.HitTestHandles(p.x, p.y, &lineView, WM_MOUSEMOVE, 0);
    }
    void DragTo(POINT p) {
        lineView.SetMessage(WM_MOUSEMOVE);
        figure.MoveHandle(DrawLineHost::kTaken, p.x, p.y, &lineView, 0);
    }
    void Release(POINT p) {
        lineView.SetMessage(WM_LBUTTONUP);
        figure.MoveHandle(DrawLineHost::kTaken, p.x, p.y, &lineView, 0);
    }
    // What a key press answers with Ctrl held in the shown and focused frame window, where the lines
    // read the key state.
    template <typename KeyPress> auto WithCtrlHeld(KeyPress press) {
        frameWindow.ShowWindow(SW_SHOW);
        frameWindow.SetFocus();
        platform::testing::KeyDown(VK_CONTROL);
        DispatchQueuedMessages();
        const auto answer = press();
        platform::testing::KeyUp(VK_CONTROL);
        DispatchQueuedMessages();
        return answer;
    }
    // Arms the tool and places a two-point line from a to b: press, move, press, release.
    CDrawLine* Draw(int tool, POINT a, POINT b) {
        lineView.SetDrawState(tool);
        Press(a);
        Hover(b);
        Press(b);
        Release(b);
        return host->lines.empty() ? nullptr : host->lines.back();
    }
    CString LinesFile() const { return host->BuildFilePath(lineView.stock); }
    // The figure and its lines painted afresh: bars, then the buffered and the screen pass.
    void Paint(int pass = 0) {
        canvas.dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(0, 0, 0));
        figure.DrawOverlay(&canvas.dc, pass);
    }
    bool ColourNear(POINT p, COLORREF colour, int reach = 1) const {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (canvas.At(p.x + dx, p.y + dy) == colour)
                    return true;
        return false;
    }

    kline_testing::FormulaEngine engine;
    kline_testing::BarSeries series{kline_testing::SeededBars(300)};
    FakeKLinePane pane;
    LineTestView lineView;
    CommandWindow frameWindow;
    CDrawTechKLine figure{CRect(0, 0, kWidth, kHeight), CRect(0, 0, 60, 20), "KLINE", 8, nullptr, nullptr};
    AxisLabelPane axisPane{&figure};
    ChartCanvas canvas{kWidth, kHeight, RGB(0, 0, 0)};
    DrawLineHost* host = nullptr;
};

} // namespace line_testing
