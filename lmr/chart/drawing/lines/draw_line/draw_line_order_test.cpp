// The order-entry line on the K-line figure with a recording order tool in place of the trading
// bridge's window: where a click puts it, its price box, the tool beside it, the locked line made
// from an order record, and a lines file that keeps nothing of it.
#include "lmr/chart/drawing/lines/draw_line/draw_line_level_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_order.h"
#include "lmr/chart/drawing/lines/order_tool.h"
#include "lmr/tables/command_ids.h"

#include "platform/window/window_api.h"

#include <cstring>
#include <string>

using line_testing::LevelToolTest;

namespace {

// Lives in the fixture and not in the tool, since the tool deletes itself in Close and the counts
// are read after that.
struct ToolLog {
    int made = 0;
    int closed = 0;
    std::vector<int> ops;
    std::string status;
    OrderToolRequest request;
};
// The factory is a plain function with no context argument, so it finds the current test's log
// here. SetUp sets it before any click and TearDown clears it.
ToolLog* g_toolLog = nullptr;
constexpr int kTopBand = 16;

class RecordingOrderTool : public CNotiFyBase {
public:
    explicit RecordingOrderTool(ToolLog* log) : m_log(log) {
        // A popup of 120 by 30 created without the visible style, so a visible window later in a
        // test proves that the line showed it.
        m_window.CreateEx(0, nullptr, "order tool", WS_POPUP, 0, 0, 120, 30, nullptr, nullptr);
    }
    // Ends the tool's life: after this call the caller's pointer is dead, which is why the line
    // clears its field first.
    void Close() override {
        ++m_log->closed;
        m_window.DestroyWindow();
        delete this;
    }
    HWND GetWindow() override { return m_window.m_hWnd; }
    // Each op is recorded in order. Op 0 answers with a pointer into the log's status string,
    // which holds until that string is changed; other ops answer null.
    const char* Command(int op, const void* /*data*/) override {
        m_log->ops.push_back(op);
        return op == 0 ? m_log->status.c_str() : nullptr;
    }

private:
    ToolLog* m_log;
    CWnd m_window;
};

CNotiFyBase* MakeRecordingTool(CUOView* /*view*/, const OrderToolRequest& request) {
    ++g_toolLog->made;
    // Copied, because the original is a local of GetOrderTool and is gone when the test looks at
    // it.
    g_toolLog->request = request;
    return new RecordingOrderTool(g_toolLog);
}

class OrderLineTest : public LevelToolTest {
protected:
    void SetUp() override {
        LevelToolTest::SetUp();
        g_toolLog = &log;
        services.Fill(OrderToolFactory, &MakeRecordingTool);
        ASSERT_TRUE(figure.HasKLineIndicator());
        // A band over the chart, whose height the price box takes.
        CGraphics* graphics = figure.GetGraphics();
        graphics->AddStyle(CGraphics::kTopArea);
        const CRect margins = graphics->GetAxisMargins();
        // The other three margins are kept, so the top band alone changes, and with it the height
        // of the price box.
        graphics->SetAxisMargins(margins.left, kTopBand, margins.right, margins.bottom);
        figure.Draw(&canvas.dc, &lineView);
    }
    void TearDown() override {
        // Deleting a line closes its tool, which writes to the log, so the lines go before the
        // base fixture is torn down.
        host->DeleteAllLines();
        g_toolLog = nullptr;
        LevelToolTest::TearDown();
    }
    CDrawLRorovoziLine* Click(POINT p) {
        lineView.SetDrawState(kTradeLineToolCommand);
        Press(p);
        Release(p);
        // New lines are appended, so the last one is the line just placed; null tells the caller
        // that the click made none.
        return host->lines.empty() ? nullptr : static_cast<CDrawLRorovoziLine*>(host->lines.back());
    }
    static RECT WindowRect(HWND window) {
        RECT r{};
        ::GetWindowRect(window, &r);
        return r;
    }
    ToolLog log;
    ServiceSet services;
};

TEST_F(OrderLineTest, AClickPlacesTheLineInsideTheBarsAndClearOfTheRightEdge) {
    const int first = static_cast<int>(figure.GetSlotX(0));
    const int y = At(Bar(10), PriceAt(0.5)).y;
    // A click 3 pixels left of the first bar is brought onto that bar, and one 60 pixels from the
    // right edge ends up 160 pixels from it. A click in the middle stays where it is.
    struct Case {
        const char* what;
        int x;
        int left;
    } cases[] = {
        {"left of the first bar", first - 3, first},
        {"in the middle", At(Bar(40), 0).x, At(Bar(40), 0).x},
        {"near the right edge", host->GetDataRect().right - 60, host->GetDataRect().right - 160},
    };
    for (const Case& c : cases) {
        host->DeleteAllLines();
        CDrawLRorovoziLine* line = Click(POINT{c.x, y});
        ASSERT_NE(line, nullptr) << c.what;
        EXPECT_EQ(lineView.GetDrawState(), 0);
        RECT r{};
        line->GetRect(&r);
        // Five pixels are allowed because the position is snapped to a bar; the date below must
        // match exactly.
        EXPECT_NEAR(r.left, c.left, 5) << c.what;
        EXPECT_EQ(line->anchors.first.x, host->PixelToData(c.left, y).x) << c.what;
        EXPECT_NE(line->anchors.first.x, line->anchors.second.x);
    }
}

TEST_F(OrderLineTest, TheLineShowsItsPriceBoxAndKeepsItsToolBesideItUntilItGoes) {
    const POINT p = At(Bar(40), PriceAt(0.5));
    CDrawLRorovoziLine* line = Click(p);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(log.made, 1) << "the tool is asked for at once";
    EXPECT_EQ(log.request.line, line);
    EXPECT_EQ(log.request.figure, &figure);
    ASSERT_NE(line->orderTool, nullptr);
    HWND window = line->orderTool->GetWindow();
    Paint();
    const RECT box = line->priceBox;
    ASSERT_GT(box.right, box.left);
    ASSERT_EQ(box.bottom - box.top, kTopBand);
    EXPECT_EQ(box.left, host->GetChartRect().right) << "at the line's right end";
    EXPECT_EQ(box.top, p.y);
    EXPECT_EQ(canvas.At(box.left + 1, box.top + 1), CDrawLRorovoziLine::kPriceBox);
    bool red = false;
    for (int yy = box.top; yy < box.bottom; ++yy)
        red = red || RowHas(yy, box.left, box.right - 1, RGB(255, 0, 0));
    EXPECT_TRUE(red) << "the price in red";
    EXPECT_TRUE(::IsWindowVisible(window));
    // The click in the middle reaches neither horizontal limit of PlaceOrderTool, so the window's
    // left is the click's x, and its top is 2 pixels below the line.
    const RECT placed = WindowRect(window);
    EXPECT_EQ(placed.left, p.x);
    EXPECT_EQ(placed.top, p.y + 2);

    // Both anchors get the same price far above the axis, so the line stays level but its clipped
    // segment is empty and DrawShape hides the tool.
    line->anchors.first.y = line->anchors.second.y = figure.valueMax * 4;
    Paint();
    EXPECT_FALSE(::IsWindowVisible(window)) << "hidden once the line leaves the chart";

    host->selLine = line;
    EXPECT_EQ(host->OnKeyDown(VK_DELETE, 1, 0, &lineView), 1);
    EXPECT_EQ(log.closed, 1) << "closed with the line";
    EXPECT_TRUE(host->lines.empty());
}

TEST_F(OrderLineTest, TheLinesFileKeepsOnlyTheIdAndAReloadRestoresNothing) {
    ASSERT_NE(Click(At(Bar(40), PriceAt(0.5))), nullptr);
    host->GetDrawLineFileName(nullptr, 1);
    const std::string file = line_testing::ReadBytes(LinesFile());
    // The count sits at offset 16 and the id at 20, and 20 + 4 is the whole 24 bytes: the line's
    // own Serialize adds nothing.
    ASSERT_EQ(file.size(), 24u);
    int id = 0, count = 0;
    std::memcpy(&count, file.data() + 16, 4);
    std::memcpy(&id, file.data() + 20, 4);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(id, kTradeLineToolCommand);
    host->DeleteAllLines();
    EXPECT_EQ(log.closed, 1);
    host->GetDrawLineFileName(nullptr, 0);
    EXPECT_TRUE(host->lines.empty());
    EXPECT_EQ(log.made, 1) << "nothing made again";
}

TEST_F(OrderLineTest, AnOrderRecordMakesALockedLineThatShowsItsStatusAndIgnoresDrags) {
    std::string record(17564, '\0');
    // The geometry is four doubles, 32 bytes from 17008 up to 17040. The length of 17000 passed
    // first ends before them and must be refused.
    const double price = PriceAt(0.4);
    // The line as it was placed: 25 pixels of five bars.
    const double geometry[4] = {BarTime(Bar(40)), price, BarTime(Bar(45)), price};
    std::memcpy(record.data() + 16992 + 16, geometry, sizeof(geometry));
    EXPECT_EQ(figure.CreateTradeLine(reinterpret_cast<const BYTE*>(record.data()), 17000), 0)
        << "a short record";
    ASSERT_EQ(figure.CreateTradeLine(reinterpret_cast<const BYTE*>(record.data()), 17564), 1);
    ASSERT_EQ(host->lines.size(), 1u);
    auto* line = static_cast<CDrawLRorovoziLine*>(host->lines[0]);
    EXPECT_TRUE(line->HasFlag(CDrawLine::kLocked));
    EXPECT_EQ(host->selLine, line);
    // Making the line from a record sends these two ops before any paint; the list is cleared
    // further down so that the paint's own ops stand alone.
    EXPECT_EQ(log.ops, (std::vector<int>{2, 3}));
    RECT r{};
    line->GetRect(&r);
    const POINT at = At(Bar(40), price);
    EXPECT_EQ(r.left, at.x);
    EXPECT_EQ(r.right - r.left, CDrawLRorovoziLine::kWidth);
    EXPECT_EQ(r.top, at.y);

    log.status = "已挂单";
    log.ops.clear();
    Paint();
    const RECT box = line->priceBox;
    bool white = false;
    // The status text is drawn from kStatusGap, 3 pixels, below the price box, so the search
    // starts there.
    for (int yy = box.bottom + 3; yy < box.bottom + 20; ++yy)
        white = white || RowHas(yy, 0, 200, RGB(255, 255, 255));
    EXPECT_TRUE(white) << "the status text in white below the box";
    EXPECT_EQ(log.ops, (std::vector<int>{0, 1})) << "while selected the tool takes its placed layout";

    const DrawLineAnchors before = line->anchors;
    host->selLine = nullptr;
    // The press is 100 pixels right of the line's start, beyond its 25-pixel rectangle, and still
    // selects it because the line is open to the right.
    Press(POINT{at.x + 100, at.y});
    ASSERT_EQ(host->selLine, line);
    DragTo(POINT{at.x + 100, at.y - 60});
    Release(POINT{at.x + 100, at.y - 60});
    // Compared exactly: MoveHandle returns at the locked flag before any displacement is worked
    // out.
    EXPECT_EQ(line->anchors.first.y, before.first.y) << "a locked line stays";
}

} // namespace
