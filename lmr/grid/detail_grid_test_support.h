#pragma once
// Test support of the detail grids: the demo markets' instruments, a detail grid shown in a window
// of its own, and the answers a server sends it (requested answers under the serial the grid last
// sent, pushed quotes of the stock layout).
#include "common/config/comm_notify_test_support.h"
#include "common/config/config_test_support.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/intraday_records.h"
#include "common/stock/stock_lookup.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/grid_table_detail_base.h"
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/grid/real_time_quote_records.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"
#include "platform/base/byte_fields.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The test's own program folder with the demo markets, the stock quote fields and the settings'
// default colours (set once for the process).
inline void UseDemoQuoteMarkets() {
    UseTestProgramFolder();
    UseBuiltInSettingsOnce();
    SetCurrentColGroup("股票行情字段");
    RegisterDemoMarkets();
}

inline CodeInfo DetailCode(WORD market, const char* text) {
    CodeInfo code{};
    code.market = market;
    std::memset(code.code, ' ', sizeof(code.code));
    std::memcpy(code.code, text, std::min(std::strlen(text), sizeof(code.code)));
    return code;
}

// A page record of the detail kind for the instrument.
inline StockLinkParam DetailParam(int type, WORD market, const char* text) {
    StockLinkParam param{};
    param.type = type;
    param.code = DetailCode(market, text);
    return param;
}

inline StockTick DetailTick(int minute, int second, LONG price, DWORD volume, LONG bid = 0, LONG ask = 0,
                            DWORD count = 0, BYTE kind = 0) {
    StockTick tick{};
    tick.minute = static_cast<WORD>(minute);
    tick.second = static_cast<signed char>(second);
    tick.price = price;
    tick.volume = volume;
    tick.bid = bid;
    tick.ask = ask;
    tick.count = count;
    tick.kind = kind;
    return tick;
}

// A stock body of a pushed quote: latest price, day total and the best bid and ask.
struct DetailQuote {
    WORD minute = 0;
    BYTE second = 0;
    DWORD lastVolume = 100;
    LONG latest = 0;
    DWORD totalVolume = 0;
    LONG bid = 0;
    LONG ask = 0;
    LONG hand = 100;
};

// A pushed 0x0A01 with one stock-layout entry of the instrument.
inline std::vector<BYTE> StockPush(const StockUserInfo* about, const DetailQuote& quote) {
    std::vector<BYTE> packet(20 + sizeof(RealTimeEntryHead) + sizeof(StockQuoteRecord), 0);
    const WORD type = 0x0A01;
    std::memcpy(packet.data(), &type, 2);
    const SHORT count = 1;
    std::memcpy(packet.data() + 16, &count, 2);
    RealTimeEntryHead head{};
    head.code = about->code;
    head.tally.minuteIndex = quote.minute;
    head.tally.reserved = quote.second;
    head.tally.lastVolume = quote.lastVolume;
    std::memcpy(packet.data() + 20, &head, sizeof(head));
    StockQuoteRecord body{};
    body.prices.latest = quote.latest;
    body.totalVolume = quote.totalVolume;
    body.bids[0].price = quote.bid;
    body.asks[0].price = quote.ask;
    body.hand = quote.hand;
    std::memcpy(packet.data() + 20 + sizeof(head), &body, sizeof(body));
    return packet;
}

// Counted records behind an answer's head: the count at 16 (of the answer's own width) and the
// records from 20; the packet ends with them.
template <typename Count, typename Record>
void PutCountedRecords(std::vector<BYTE>& packet, Count count, const std::vector<Record>& records) {
    packet.resize(20 + records.size() * sizeof(Record), 0);
    std::memcpy(packet.data() + 16, &count, sizeof(count));
    if (!records.empty())
        std::memcpy(packet.data() + 20, records.data(), records.size() * sizeof(Record));
}

// An answer of the type holding the counted records, its head otherwise zero.
template <typename Count, typename Record>
std::vector<BYTE> CountedRecordsAnswer(WORD type, Count count, const std::vector<Record>& records) {
    std::vector<BYTE> packet(20, 0);
    std::memcpy(packet.data(), &type, sizeof(type));
    PutCountedRecords(packet, count, records);
    return packet;
}

// The grid hears a whole packet as the page frame hands it over.
inline void Deliver(CUOGridTable* grid, const std::vector<BYTE>& packet) {
    CommNotifyRecord record = WholePacketRecord(packet);
    grid->TakeAnswerRecord(&record);
}

class DetailGridTest : public GridTableTest {
protected:
    void SetUp() override {
        GridTableTest::SetUp();
        RegisterDemoMarkets();
        stock = Instrument(0x1101, "600000");
        stock->prevClose = 10000;
    }
    void TearDown() override {
        for (auto [id, colour] : savedColours)
            GetPublicData()->m_colors[id].colour = colour;
        GridTableTest::TearDown();
        FreeAllBourseInfo();
    }
    // The settings' colours of those ids become the test's own until it ends.
    void UseColours(std::initializer_list<std::pair<short, COLORREF>> colours) {
        for (auto [id, colour] : colours) {
            savedColours.emplace_back(id, GetPublicData()->m_colors[id].colour);
            GetPublicData()->m_colors[id].colour = colour;
        }
    }
    static StockUserInfo* Instrument(WORD market, const char* text) {
        const CodeInfo code = DetailCode(market, text);
        return GetStockUserInfo(&code, FALSE);
    }
    // The grid for the instrument and detail kind, in a window of the size given, with its columns.
    template <typename Grid>
    Grid* ShowDetail(StockUserInfo* on, int type, int width = 600, int height = 300) {
        auto owned = std::make_unique<Grid>();
        StockLinkParam param{};
        param.type = type;
        param.code = on->code;
        owned->SetTableParam(&param);
        table = std::move(owned);
        ShowTable(width, height);
        TableUpdateParam update;
        Table()->ApplyTableUpdate(&update);
        return static_cast<Grid*>(Table());
    }
    // The serial the grid's requests carry, as if a request had just been sent.
    BYTE Sent(CUOGridTable* grid) {
        const BYTE serial = NextAskSerial(1);
        NoteAskSerialSent(grid->GetRequesterToken(), serial);
        return serial;
    }
    // An answer head addressed to the grid about its instrument, with body bytes after 16.
    std::vector<BYTE> AnswerTo(CUOGridTable* grid, WORD type, const StockUserInfo* about, size_t size) {
        std::vector<BYTE> packet(size, 0);
        std::memcpy(packet.data(), &type, 2);
        packet[2] = Sent(grid);
        const DWORD key = grid->GetRequesterToken();
        std::memcpy(packet.data() + 4, &key, 4);
        std::memcpy(packet.data() + 8, &about->code, sizeof(CodeInfo));
        return packet;
    }
    std::vector<BYTE> TickAnswer(CUOGridTable* grid, const std::vector<StockTick>& ticks) {
        std::vector<BYTE> packet = AnswerTo(grid, 0x0601, stock, 20);
        PutCountedRecords(packet, static_cast<LONG>(ticks.size()), ticks);
        return packet;
    }
    // The texts of a data row's cells, by column id, "-" for a column not shown.
    std::vector<std::string> RowTexts(int row, std::initializer_list<WORD> ids) {
        std::vector<std::string> texts;
        for (WORD id : ids) {
            const int col = Table()->FindColumnIndex(id);
            texts.emplace_back(col < 0 ? "-" : static_cast<LPCSTR>(Table()->GetItemText(row, col)));
        }
        return texts;
    }

    StockUserInfo* stock = nullptr;

private:
    std::vector<std::pair<short, COLORREF>> savedColours;
};
