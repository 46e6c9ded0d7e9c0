// The trading service's replies and the records of the main program, as the trading program reads
// them: price lists, order data of the three lists, the account summary, instrument entries, reply
// bodies in either character set, stored account texts and WM_COPYDATA blocks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/messages/rorovozi_records.h"
#include "rorovozi/download_worker.h"
#include "rorovozi/instrument_list.h"
#include "rorovozi/request_text.h"
#include "rorovozi/trade_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TradingContext& context = GetTradingContext();
    if (context.Instruments.empty()) {
        for (const char* value : {"XAUUSD,Gold,0.5", "AUDUSD", "EURUSD,Euro"})
            context.Instruments.push_back(
                std::make_unique<InstrumentEntry>(ParseInstrumentEntry("600000", value)));
    }
    ApplyPriceList(context, text);
    for (int tab = 0; tab < 3; ++tab)
        ParseTradeRows(tab, text);
    AccountSummaryValues(&text, "nick");
    ParseInstrumentEntry(text.substr(0, 6), text);
    BodyAsProgramText(text);
    DecodeRequestText(text);
    PriceUpdateRecord prices;
    ReadCopiedRecord(data, size, &prices);
    QuoteTicketRecord ticket;
    ReadCopiedRecord(data, size, &ticket);
    CopiedText(data, size);
    return 0;
}
