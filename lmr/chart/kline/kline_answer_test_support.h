#pragma once
// Test support of the K-line pane's answers: answer and quote-list bytes as a server or the local
// store sends them, the notification that carries them to the pane, and a pane fixture whose page
// frame tells local answers from server ones.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/answer_test_support.h"
#include "lmr/chart/framework/cut_pane_test_support.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/kline_answer_reader.h"
#include "lmr/chart/kline/kline_figure_test_support.h"

#include "common/config/byte_string_test_support.h"
#include "common/config/comm_notify_test_support.h"
#include "common/stock/real_time_record.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kline_answers {

// The short name the answer builders of the chart and info tests write their fields with.
template <typename T> void Put(std::string& bytes, size_t offset, const T& value) {
    PutBytesField(bytes, offset, value);
}

struct AnswerFields {
    WORD type = kKLineAnswerType;
    DWORD key = 0;
    CodeInfo code{};
    int newest = 0;
    int start = 0;
    int period = 6;
    // INT_MIN: the number of bars given.
    int count = INT_MIN;
};

// The answer's head, count and its fields by layout, then each bar's first 32 bytes.
inline std::string KLineAnswerBytes(const AnswerFields& fields, const std::vector<StockDay>& bars) {
    std::string bytes;
    Put(bytes, 0, fields.type);
    Put(bytes, 4, fields.key);
    Put(bytes, 8, fields.code);
    Put(bytes, 16, fields.count == INT_MIN ? static_cast<int>(bars.size()) : fields.count);
    size_t barsAt = 20;
    if (fields.type == kTimedBarAnswerType || fields.type == kKLineAnswerType) {
        Put(bytes, 20, fields.newest);
        Put(bytes, 24, fields.start);
        Put(bytes, 28, fields.period);
        barsAt = 32;
    } else if (fields.type == kPagedBarAnswerType) {
        Put(bytes, 20, fields.start);
        barsAt = 24;
    }
    bytes.resize(barsAt, '\0');
    for (const StockDay& bar : bars)
        bytes.append(reinterpret_cast<const char*>(&bar), kSentBarSize);
    return bytes;
}

struct QuoteFields {
    CodeInfo code{};
    SHORT minute = 0;
    LONG open = 0, high = 0, low = 0, latest = 0;
    DWORD volume = 0;
    float amount = 0;
    // Seconds past the quote's minute.
    WORD seconds = 0;
};

// A 0x0A01 list of the quotes: each a 32-byte head and the real-time record of its market class.
inline std::string QuoteListBytes(const std::vector<QuoteFields>& quotes) {
    std::string bytes;
    Put(bytes, 0, kQuoteListAnswerType);
    Put(bytes, 16, static_cast<int>(quotes.size()));
    for (const QuoteFields& q : quotes) {
        const size_t at = bytes.size();
        Put(bytes, at, q.code);
        Put(bytes, at + 8, q.minute);
        Put(bytes, at + 10, q.seconds);
        const size_t record = at + kQuoteEntryHeadSize;
        Put(bytes, record, q.open);
        Put(bytes, record + 4, q.high);
        Put(bytes, record + 8, q.low);
        Put(bytes, record + 12, q.latest);
        Put(bytes, record + 16, q.volume);
        Put(bytes, record + 20, q.amount);
        bytes.resize(record + static_cast<size_t>(GetRealTimeRecordSize(&q.code, 0)), '\0');
    }
    return bytes;
}

inline StockDay Bar(DWORD date, LONG close, DWORD volume = 100) {
    StockDay bar{};
    bar.date = date;
    bar.open = bar.high = bar.low = bar.close = close;
    bar.volume = volume;
    bar.amount = static_cast<LONG>(volume);
    return bar;
}

// Consecutive calendar days (weekends included) from 2023-01-02 on, closes 10000 + index.
inline std::vector<StockDay> DailyBars(int n, DWORD firstDate = 20230102) {
    std::vector<StockDay> bars;
    std::tm day{};
    day.tm_year = static_cast<int>(firstDate / 10000) - 1900;
    day.tm_mon = static_cast<int>(firstDate / 100 % 100) - 1;
    day.tm_mday = static_cast<int>(firstDate % 100);
    day.tm_hour = 12;
    for (int i = 0; i < n; ++i) {
        std::tm t = day;
        t.tm_mday += i;
        std::mktime(&t);
        StockDay bar = Bar(static_cast<DWORD>((t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday),
                           10000 + i * 3);
        bar.high = bar.close + 50;
        bar.low = bar.close - 50;
        bar.open = bar.close - 10;
        bars.push_back(bar);
    }
    return bars;
}

// The pane's figure that draws the formula of that name; null when none does.
inline CDrawTechKLine* FigureOfFormula(CCutTechAnalysis& pane, const char* formula) {
    for (CUODrawObj* object : pane.m_arFigures) {
        auto* figure = dynamic_cast<CDrawTechKLine*>(object);
        if (figure != nullptr && figure->GetIndicator() != nullptr &&
            figure->GetIndicator()->GetLineDef().CompareName(formula) == 0)
            return figure;
    }
    return nullptr;
}

class LocalAwareFrame : public pane_testing::AskRecordingFrame {
public:
    BOOL IsLocalAnswer(const void*) override { return local; }
    BOOL local = FALSE;
};

class KLineAnswerTest : public pane_testing::PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        view.SetMainFrame(&localFrame);
        bank = Stock(0x1101, "600036");
        airport = Stock(0x1101, "600004");
        ASSERT_NE(nullptr, bank);
        ASSERT_NE(nullptr, airport);
    }
    std::unique_ptr<CCutTechAnalysis> MakePane(StockUserInfo* stock, int period = 6, int charts = 3,
                                               RECT rect = RECT{0, 0, 800, 600}) {
        auto pane = std::make_unique<CCutTechAnalysis>(rect, &view, stock, charts, period, 0, 0, nullptr);
        pane->SetRect(rect, &view);
        return pane;
    }
    // Hands the bytes to the pane as a whole packet, from the local store when local is set.
    void Deliver(CCutTechAnalysis& pane, const std::string& bytes, BOOL local = FALSE) {
        localFrame.local = local;
        CommNotifyRecord record = WholePacketRecord(bytes);
        record.dwHandle = 1;
        DeliverAnswer(pane, &record, &view);
    }
    // An answer of the pane's own request for the stock.
    void Answer(CCutTechAnalysis& pane, const StockUserInfo* stock, const std::vector<StockDay>& bars,
                AnswerFields fields = {}, BOOL local = FALSE) {
        fields.key = AskRequesterId(&pane);
        fields.code = stock->code;
        Deliver(pane, KLineAnswerBytes(fields, bars), local);
    }
    void PaintAsView(CCutTechAnalysis& pane, CDC& dc) { kline_testing::PaintPaneAsView(pane, dc, view); }
    static std::vector<DWORD> Dates(const OverlayStockData& holder) {
        std::vector<DWORD> dates;
        for (int i = 0; i < holder.GetCount(); ++i)
            dates.push_back(holder.GetBar(i).date);
        return dates;
    }
    static std::vector<StockDay> Raw(const OverlayStockData& holder) {
        const StockDay* raw = holder.GetSourceBars();
        return raw != nullptr ? std::vector<StockDay>(raw, raw + holder.GetRawCount())
                              : std::vector<StockDay>();
    }

    LocalAwareFrame localFrame;
    StockUserInfo* bank = nullptr;
    StockUserInfo* airport = nullptr;
};

} // namespace kline_answers
