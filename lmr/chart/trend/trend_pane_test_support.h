#pragma once
// Test support of the intraday trend pane: a pane on a demo stock in a view whose page frame records
// the sent containers, the trend answers as a server sends them, and the records found in the sent
// containers.
#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/framework/answer_test_support.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/cut_pane_test_support.h"
#include "lmr/chart/framework/queued_messages_test_support.h"
#include "lmr/chart/kline/kline_answer_test_support.h"
#include "lmr/chart/tables/info_mine_list.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"

#include "common/config/comm_notify_record.h"
#include "platform/base/byte_fields.h"

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace trend_testing {

using kline_answers::Put;

// One minute of a day answer: price and cumulative volume.
struct Item {
    LONG price;
    DWORD volume;
};

struct DayQuote {
    LONG open = 10000;
    LONG high = 0;
    LONG low = 0;
    LONG latest = 10000;
    DWORD volume = 0;
};

// The head of an answer to the pane's last ask: the type, the ask's serial, the pane as the
// requester and the code at 8.
inline std::string PaneAnswerHead(WORD type, const CUOBase* pane, const CodeInfo& code) {
    std::string bytes;
    Put(bytes, 0, type);
    Put(bytes, 2, CurrentAskSerial());
    Put(bytes, 4, AskRequesterId(pane));
    Put(bytes, 8, code);
    return bytes;
}

// A pushed quote list of one instrument's quote at a minute of the day.
inline std::string QuotePush(const CodeInfo& code, SHORT minute, LONG latest, DWORD volume,
                             LONG open = 10000) {
    kline_answers::QuoteFields q;
    q.code = code;
    q.minute = minute;
    q.open = open;
    q.latest = latest;
    q.volume = volume;
    return kline_answers::QuoteListBytes({q});
}

// A day trend answer (0x0301, 0x0E06, 0x0302) for the pane: head, the day block led by the trade
// date, the quote and the items; count INT_MIN writes the number of items.
inline std::string DayAnswer(WORD type, const CUOBase* pane, const CodeInfo& code,
                             const std::vector<Item>& items, const DayQuote& quote = {},
                             LONG tradeDate = 20240105, int count = INT_MIN) {
    std::string bytes = PaneAnswerHead(type, pane, code);
    Put(bytes, 16, count == INT_MIN ? static_cast<int>(items.size()) : count);
    Put(bytes, 20, tradeDate);
    Put(bytes, 44, quote.open);
    Put(bytes, 48, quote.high);
    Put(bytes, 52, quote.low);
    Put(bytes, 56, quote.latest);
    Put(bytes, 60, quote.volume);
    bytes.resize(156, '\0');
    for (const Item& item : items) {
        Put(bytes, bytes.size(), item.price);
        Put(bytes, bytes.size(), item.volume);
    }
    return bytes;
}

// A series answer of 32-bit values after a head with the count at 16 (0x0303 pairs, 0x060B values).
inline std::string SeriesAnswer(WORD type, const CUOBase* pane, const CodeInfo& code,
                                const std::vector<LONG>& values, int count) {
    std::string bytes = PaneAnswerHead(type, pane, code);
    if (type == 0x060B)
        Put(bytes, 16, static_cast<SHORT>(count));
    else
        Put(bytes, 16, count);
    bytes.resize(20, '\0');
    for (LONG value : values)
        Put(bytes, bytes.size(), value);
    return bytes;
}

// One minute of a history-day answer: price, cumulative volume and the lead (or holding).
struct HistoryItem {
    LONG price;
    DWORD volume;
    float lead;
};

// A history-day answer (0x0304, 0x0309) for the pane: the day's date and previous close, a quote
// opening at open and the items.
inline std::string HistoryDayAnswer(WORD type, const CUOBase* pane, const CodeInfo& code, LONG date,
                                    LONG prevClose, const std::vector<HistoryItem>& items,
                                    LONG open = 10000) {
    std::string bytes = PaneAnswerHead(type, pane, code);
    Put(bytes, 16, date);
    Put(bytes, 20, prevClose);
    Put(bytes, 24, open);
    Put(bytes, 36, open);
    Put(bytes, 136, static_cast<int>(items.size()));
    bytes.resize(140, '\0');
    for (const HistoryItem& item : items) {
        Put(bytes, bytes.size(), item.price);
        Put(bytes, bytes.size(), item.volume);
        Put(bytes, bytes.size(), item.lead);
        bytes.resize(bytes.size() + 8, '\0');
    }
    return bytes;
}

// The sent records but the automatic quote subscriptions.
inline std::vector<std::vector<BYTE>> SentTrendRecords(const pane_testing::AskRecordingFrame& frame) {
    std::vector<std::vector<BYTE>> records;
    for (std::vector<BYTE>& record : pane_testing::SentPackets(frame)) {
        const auto type = ReadField<WORD>(record.data(), 0);
        if (type != 0x0A01 && type != 0x0A0A)
            records.push_back(std::move(record));
    }
    return records;
}

// A slot's price, read by value: the packed records are not aligned.
inline int Price(const CCutStockTrend& pane, int slot) {
    const int price = pane.minutes[static_cast<size_t>(slot)].price;
    return price;
}

class TrendPaneTest : public pane_testing::PaneTest {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    void SetUp() override {
        PaneTest::SetUp();
        stock = Stock(0x1101, "600036");
        view.GetPageRecord()->flags = 49;
    }
    std::unique_ptr<CCutStockTrend> MakePane(DWORD style = 0x3000, StockUserInfo* on = nullptr) {
        auto pane = std::make_unique<CCutStockTrend>(CRect(0, 0, kWidth, kHeight), &view,
                                                     on != nullptr ? on : stock, style);
        pane->SetRect(CRect(0, 0, kWidth, kHeight), &view);
        return pane;
    }
    // The answer is to the pane's own last request: its serial is the one noted as sent for the pane,
    // whatever an earlier test sent for an object of the same id.
    void Deliver(CUOBase& pane, const std::string& bytes) {
        NoteAskSerialSent(AskRequesterId(&pane), CurrentAskSerial());
        pane_testing::DeliverAnswer(pane, bytes, &view);
    }
    void AdvanceAndPump(unsigned ms) {
        clock.Advance(ms);
        DispatchQueuedMessages();
    }

    StockUserInfo* stock = nullptr;
};

// The items the information window was asked to open, each as its title, key format and path file.
inline std::vector<std::string>& OpenedItems() {
    static std::vector<std::string> opened;
    return opened;
}

inline int NoteOpenedItem(const InfoPopupRequest& request) {
    OpenedItems().push_back(std::string(request.item->szTitle) + "|" + request.keyFormat + "|" +
                            request.pathFile);
    return 1;
}

// A page that notes the tips its panes ask for, each as its title, a colon and its text.
class TipNotingView : public pane_testing::SplitPageView {
public:
    int OnPaneMessage(int type, void* record) override {
        if (type == 30010) {
            const auto* tip = static_cast<const TextPair*>(record);
            tips.push_back(std::string(tip->title) + ":" + std::string(tip->text));
        }
        return 1;
    }
    std::vector<std::string> tips;
};

// The index panes of the index pages, on the Shanghai composite closed at 3000 the day before.
class TrendIndexPaneTest : public TrendPaneTest {
protected:
    void SetUp() override {
        TrendPaneTest::SetUp();
        index = Stock(0x1100, "1A0001");
        ASSERT_NE(index, nullptr);
        index->prevClose = 3000;
    }

    StockUserInfo* index = nullptr;
};

} // namespace trend_testing
