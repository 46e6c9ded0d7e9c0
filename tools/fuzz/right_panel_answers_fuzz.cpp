// The answers the right-hand quote panels read, over an arbitrary packet: the item lookup of a
// real-time list, and the title, the quote forms of every kind, the index form and the tick list of
// every column set, the ten-level order book, the partner's mini table, and the Hong Kong, foreign and
// futures tables taking it for the packet's instrument; and the same bytes as a Hong Kong static record.
#include "lmr/chart/framework/answer_test_support.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_quote_form.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/chart/tables/draw_r_foreign_form.h"
#include "lmr/chart/tables/draw_r_futures_form.h"
#include "lmr/chart/tables/draw_r_futures_total_table.h"
#include "lmr/chart/tables/draw_r_futures_value.h"
#include "lmr/chart/tables/draw_r_hk_form.h"
#include "lmr/chart/tables/draw_r_hk_table_borker.h"
#include "lmr/chart/tables/draw_r_hk_table_line.h"
#include "lmr/chart/tables/draw_r_hk_table_order.h"
#include "lmr/chart/tables/draw_r_hk_table_quote.h"
#include "lmr/chart/tables/draw_r_hk_table_static.h"
#include "lmr/chart/tables/draw_r_hk_value.h"
#include "lmr/chart/tables/draw_r_index_form.h"
#include "lmr/chart/tables/draw_r_stock_bs_ten.h"
#include "lmr/chart/tables/draw_r_stock_ext_info.h"
#include "lmr/chart/tables/draw_stock_title.h"
#include "lmr/chart/tables/draw_tick_list.h"
#include "lmr/chart/tables/ravo_draw_r_table.h"

#include "common/stock/stock_user_info.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class FuzzPanelView : public CUOView {};

// Takes one table through the setup order shared by the panels: view first, then its cells, then
// the instrument, then the packet. The builder comes in as a callback because the tables name it
// differently (BuildRows, Build, BuildCells) and give it different arguments; being a template,
// this hands the callback the concrete type.
template <typename Table, typename Build>
void FeedTable(Table& table, const StockUserInfo& stock, CUOView& view, const ChartAnswerEvent& event,
               bool pastDay, Build build) {
    table.SetView(&view);
    build(table);
    table.SetStocks(&stock, 1, &view);
    // The style goes on after the cells are built and the instrument is set, so building never
    // sees it and the delivery does. Nothing here takes it off again, which is why callers make a
    // new table for each pastDay value.
    if (pastDay)
        table.AddStyle(CDrawRTable::kPastDay);
    DeliverAnswer(table, &event, &view);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the packet's bytes, so any read past it is caught.
    std::vector<BYTE> packet(data, data + size);
    const int length = static_cast<int>(packet.size());
    StockUserInfo stock;
    // The code is taken from bytes 8 to 15 of the packet, so 16 bytes are needed before it may be
    // copied. With a 10-byte input the code stays as StockUserInfo's constructor leaves it, and
    // the tables still run with it.
    if (size >= 16)
        std::memcpy(&stock.code, data + 8, sizeof(stock.code));
    // An empty packet is passed as an explicit null with length 0, since data() of an empty vector
    // may or may not be null. The result is dropped; the walk through the list is what counts.
    FindQuoteItem(packet.empty() ? nullptr : packet.data(), length, stock.code, nullptr);

    // One frame serves all runs of the process, while the view is new for each input. Being
    // static, the frame outlives every view that points to it.
    static CUOBaseMainFrame frame;
    FuzzPanelView view;
    view.SetMainFrame(&frame);
    // The event holds a pointer into packet, not a copy, so packet must live until the last
    // delivery below. The same event goes to each table.
    const ChartAnswerEvent event{ChartAnswerEvent::kPacket, packet.empty() ? nullptr : packet.data(), length};
    // Both ends are included, so a kind numbered outside kForeign to kEtf would not be reached.
    // Each kind gets two new forms, one for the current day and one for a past day.
    for (int kind = CDrawRStockForm::kForeign; kind <= CDrawRStockForm::kEtf; ++kind) {
        for (bool pastDay : {false, true}) {
            CDrawRStockForm form(RECT{0, 0, 200, 400}, kind);
            FeedTable(form, stock, view, event, pastDay, [&](CDrawRStockForm& t) { t.BuildRows(&view); });
        }
    }
    CDrawRStockTitle title(RECT{0, 0, 200, 30});
    FeedTable(title, stock, view, event, false, [&](CDrawRStockTitle& t) { t.Build(&view); });
    CRavoDrawRTable mini(RECT{0, 0, 360, 240});
    // This table gets no build step, so the callback is empty.
    FeedTable(mini, stock, view, event, false, [](CRavoDrawRTable&) {});
    for (bool pastDay : {false, true}) {
        CDrawRIndexForm index(RECT{0, 0, 200, 300});
        FeedTable(index, stock, view, event, pastDay, [&](CDrawRIndexForm& t) { t.Build(&view); });
    }
    for (bool pastDay : {false, true}) {
        CDrawRStockBSTen book(RECT{0, 0, 200, 500}, 0);
        FeedTable(book, stock, view, event, pastDay, [&](CDrawRStockBSTen& t) { t.BuildCells(&view); });
    }
    for (bool pastDay : {false, true}) {
        for (int variant : {0, 1}) {
            CDrawRHKTableQuote quote(RECT{0, 0, 200, 400}, variant);
            FeedTable(quote, stock, view, event, pastDay,
                      [&](CDrawRHKTableQuote& t) { t.BuildCells(&view); });
        }
        CDrawRHKTableOrder order(RECT{0, 0, 200, 300});
        FeedTable(order, stock, view, event, pastDay, [&](CDrawRHKTableOrder& t) { t.BuildCells(&view); });
        CDrawRHKForm hkForm(RECT{0, 0, 200, 400});
        FeedTable(hkForm, stock, view, event, pastDay, [&](CDrawRHKForm& t) { t.BuildRows(&view); });
        CDrawRForeignForm foreign(RECT{0, 0, 200, 200});
        FeedTable(foreign, stock, view, event, pastDay,
                  [&](CDrawRForeignForm& t) { t.BuildCells(&view, 0); });
        // The side goes to both the constructor and BuildCells, and the two must stay the same
        // value.
        for (int side : {0, 1}) {
            CDrawRHKTableBorker brokers(RECT{0, 0, 200, 300}, side);
            FeedTable(brokers, stock, view, event, pastDay,
                      [&](CDrawRHKTableBorker& t) { t.BuildCells(&view, side); });
        }
        CDrawRHKTableStatic statics(RECT{0, 0, 200, 300}, 1);
        FeedTable(statics, stock, view, event, pastDay, [&](CDrawRHKTableStatic& t) { t.BuildCells(&view); });
        // Here the variant is an argument of BuildCells, unlike the quote table above, which takes
        // it in its constructor.
        for (int variant : {0, 1}) {
            CDrawRHKValue values(RECT{0, 0, 200, 400});
            FeedTable(values, stock, view, event, pastDay,
                      [&](CDrawRHKValue& t) { t.BuildCells(&view, variant); });
        }
        CDrawRStockExtInfo extended(RECT{0, 0, 200, 400}, 0);
        FeedTable(extended, stock, view, event, pastDay, [&](CDrawRStockExtInfo& t) { t.BuildCells(&view); });
        CDrawRFuturesValue statistics(RECT{0, 0, 200, 200});
        FeedTable(statistics, stock, view, event, pastDay,
                  [&](CDrawRFuturesValue& t) { t.BuildCells(&view); });
        CDrawRFuturesTotalTable positions(RECT{0, 0, 200, 200});
        FeedTable(positions, stock, view, event, pastDay,
                  [&](CDrawRFuturesTotalTable& t) { t.BuildCells(&view); });
        CDrawRFuturesForm futures(RECT{0, 0, 200, 500});
        // The builder also needs the instrument, and gets the same one that FeedTable sets
        // afterwards.
        FeedTable(futures, stock, view, event, pastDay,
                  [&](CDrawRFuturesForm& t) { t.BuildCells(&view, &stock); });
    }
    // The bytes as a record of "hkstatic.dat": its footer and related codes.
    CDrawRHKTableLine related(RECT{0, 0, 200, 200});
    related.SetView(&view);
    related.BuildCells(&view, 3);
    // The bytes go straight to the table as a record, with no event and no instrument set, so
    // FeedTable is not used.
    related.ShowRelatedCodes(packet.empty() ? nullptr : packet.data(), length);
    for (int set = 0; set <= 5; ++set) {
        // The step of 2 gives detail modes 0 and 2 and skips 1; with the six column sets that
        // makes 12 lists.
        for (int detailMode = 0; detailMode <= 2; detailMode += 2) {
            CDrawRStockTick list(RECT{0, 0, 200, 300});
            list.SetView(&view);
            list.SetColumnSet(&view, set);
            list.SetStocks(&stock, 1, &view);
            // The detail mode is set between the instrument and the delivery, a place where
            // FeedTable has no callback, so the steps are written out here.
            list.SetDetailMode(detailMode);
            DeliverAnswer(list, &event, &view);
        }
    }
    return 0;
}
