#pragma once
// Test support of the right-hand panels: a day's quote with the previous close at 10.00, answers as
// the servers send them, the request packets found in the sent containers, and a view that records
// the panels' notices.
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/answer_test_support.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/cut_pane_test_support.h"
#include "lmr/chart/right/draw_bottom_panel.h"
#include "lmr/chart/tables/draw_quote_form.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/chart/tables/trend_pane_link.h"

#include "platform/base/byte_fields.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace right_panel_testing {

// A quote record with the previous close at 10.00 (prices in thousandths).
struct QuoteBytes {
    BYTE bytes[CDrawRStockForm::kQuoteSize] = {};
    void Put(int offset, LONG value) { std::memcpy(bytes + offset, &value, sizeof(value)); }
    void PutFloat(int offset, float value) { std::memcpy(bytes + offset, &value, sizeof(value)); }
};

inline QuoteBytes DayQuote() {
    QuoteBytes q;
    q.Put(0, 10000);
    q.Put(4, 10600);
    q.Put(8, 9900);
    q.Put(12, 10500);
    q.Put(16, 1000100);
    q.PutFloat(20, 10500000.0f);
    for (int k = 0; k < 5; ++k) {
        q.Put(24 + 8 * k, 10020 - 20 * k);
        q.Put(28 + 8 * k, 100 * (k + 1));
        q.Put(64 + 8 * k, 10510 + 10 * k);
        q.Put(68 + 8 * k, 100 * (5 - k));
    }
    const WORD hand = 100;
    std::memcpy(q.bytes + 104, &hand, sizeof(hand));
    return q;
}

inline std::vector<BYTE> Answer(WORD type, const CodeInfo& code, SHORT count, const std::vector<BYTE>& body,
                                DWORD key = 0) {
    AskDataHead head{};
    head.type = type;
    head.serial = CurrentAskSerial();
    head.key = key;
    head.code = code;
    head.count = count;
    std::vector<BYTE> packet(sizeof(head));
    std::memcpy(packet.data(), &head, sizeof(head));
    packet.insert(packet.end(), body.begin(), body.end());
    return packet;
}

inline std::vector<BYTE> Item(const CodeInfo& code, const QuoteSupplement& supplement,
                              const QuoteBytes& quote) {
    std::vector<BYTE> item(8 + sizeof(supplement) + sizeof(quote.bytes));
    std::memcpy(item.data(), &code, 8);
    std::memcpy(item.data() + 8, &supplement, sizeof(supplement));
    std::memcpy(item.data() + 32, quote.bytes, sizeof(quote.bytes));
    return item;
}

inline void Deliver(CUOBase& object, const std::vector<BYTE>& packet, CUOView* view) {
    ChartAnswerEvent event{ChartAnswerEvent::kPacket, packet.data(), static_cast<int>(packet.size())};
    DeliverAnswer(object, &event, view);
}

using pane_testing::SentPackets;

inline WORD PacketType(const std::vector<BYTE>& packet) {
    return ReadField<WORD>(packet.data(), 0);
}

// A page view as the right-hand panels meet it: it records notices and tab-area rectangles, can show
// a past day, be a split view, and have a main pane.
class PanelView : public pane_testing::SplitPageView {
public:
    void* OnPanelNotice(int id, PanelNotice* notice) override {
        notices.push_back({id, notice != nullptr ? notice->kind : -1});
        return nullptr;
    }
    void PanelRectChanged(int flag, const RECT& rect) override {
        tabAreaFlag = flag;
        tabArea = rect;
    }
    void ShowRightTabBar(BOOL show) override { tabBarShown = show; }
    CUOView* GetMainView() override { return this; }
    CUODrawObj* GetMainPane() override { return mainPane; }
    int GetViewType(const StockLinkParam*) override { return pageKind; }
    BOOL IsUpdateMarkOn() override { return updateMark; }

    struct Notice {
        int id;
        int kind;
    };
    std::vector<Notice> notices;
    int tabAreaFlag = -1;
    RECT tabArea{};
    BOOL tabBarShown = -1;
    CUODrawObj* mainPane = nullptr;
    int pageKind = 0;
    BOOL updateMark = FALSE;
};

// The page's main trend pane as the past-day tables ask it: the day it shows, 0 for none.
class StubMainTrend : public CCutBase, public TrendPaneLink {
public:
    DWORD GetShownDate() override { return shownDate; }
    void NotifyActive(BOOL) override {}
    DWORD shownDate = 0;
};

// A past day's trend answer of the code: the day, its previous close and the day's quote, which
// reached minute 0.
inline std::vector<BYTE> PastDayTrendAnswer(const CodeInfo& code, const BYTE* quote, size_t quoteSize,
                                            DWORD day, LONG pastClose) {
    std::vector<BYTE> packet = Answer(0x0304, code, 1, std::vector<BYTE>(120));
    std::memcpy(packet.data() + 24, quote, quoteSize);
    std::memcpy(packet.data() + 16, &day, sizeof day);
    std::memcpy(packet.data() + 20, &pastClose, sizeof pastClose);
    return packet;
}

// A pane test with the chart settings prepared and a panel view on the test's frame for its panes.
class PanelPaneTest : public pane_testing::PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        PrepareChartSettings();
        panelView.SetMainFrame(&frame);
    }

    PanelView panelView;
};

// The table shown in the panel view for the stock: its cells built with the arguments, the stock given
// and the rectangle placed, the view's redraws so far forgotten.
template <typename Table, typename... Build>
std::unique_ptr<Table> ShownTable(std::unique_ptr<Table> table, PanelView& view, StockUserInfo* stock,
                                  const RECT& rect, Build... build) {
    table->SetView(&view);
    table->BuildCells(&view, build...);
    table->SetStocks(stock, 1, &view);
    table->SetRect(rect, &view);
    view.redrawn.clear();
    return table;
}

// The texts of a table's first column, row by row: the first rows, or every row it has.
inline std::vector<std::string> FirstColumnTexts(const CDrawRTable& table, int rows) {
    std::vector<std::string> texts;
    for (int row = 0; row < rows; ++row)
        texts.emplace_back(table.GetCellText(0, row).GetString());
    return texts;
}
inline std::vector<std::string> FirstColumnTexts(const CDrawRTable& table) {
    return FirstColumnTexts(table, table.GetItemCount());
}

// Paints the shown objects of the view in their order, as the view does.
inline void PaintShownObjects(CUOView& view, CDC* dc) {
    UOObjectList* list = view.GetObjectList();
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        auto* drawn = dynamic_cast<CUODrawObj*>(list->GetNext(pos));
        if (drawn != nullptr && drawn->IsVisible())
            drawn->Draw(dc, &view);
    }
}

// The pixels of a colour inside a rectangle of a painted canvas.
template <typename Canvas> int CountColourIn(const Canvas& canvas, const RECT& r, COLORREF colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += canvas.At(x, y) == colour;
    return n;
}

} // namespace right_panel_testing
