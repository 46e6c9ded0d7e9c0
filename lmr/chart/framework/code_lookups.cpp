/*
 * Turns a code's market and text into decimals and divisors, and builds the code-table request.
 * Decimals come from fixed text exceptions first, then from rules for one range of markets, and
 * otherwise from GetPriceDecimals. Price units ignore the text and depend on the market's entry
 * alone. The request is laid out by hand in one packet and handed to the ask dispatcher.
 */
#include "lmr/chart/framework/code_lookups.h"

#include "lmr/chart/framework/ask_dispatch.h"

#include "common/stock/code_info.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"

#include <cstring>
#include <string_view>

namespace {

// The scan stops at the end of the field, so a code filling every byte needs no terminator. The
// view points into the code and must not outlive it.
std::string_view CodeTextOf(const CodeInfo& code) {
    const size_t length = strnlen(code.code, sizeof(code.code));
    return std::string_view(code.code, length);
}

bool IsTwoDecimalCoinPair(std::string_view text) {
    static constexpr std::string_view kCoinPairs[] = {"BTCUSD", "BFNUSD", "BSTUSD", "COIUSD", "IBIUSD",
                                                      "KRKUSD", "LTCUSD", "ETHUSD", "BCHUSD"};
    for (std::string_view pair : kCoinPairs)
        if (text.find(pair) != std::string_view::npos)
            return true;
    return false;
}

} // namespace

int GetCodeDecimals(const CodeInfo* code) {
    if (code == nullptr)
        return GetPriceDecimals(code);
    const std::string_view text = CodeTextOf(*code);
    // Tested before the market, so these texts give 0 everywhere: "AG15" in market 0x1101 never
    // reaches GetPriceDecimals.
    if (text.starts_with("AGT+D") || text == "XAGUSD" || text == "AG1" || text == "AG15")
        return 0;
    // Only the top hex digit counts: 0x8000 to 0x8FFF go on, while 0x1101 leaves 0x1000 and takes
    // the general rule.
    if ((code->market & 0xF000) != 0x8000)
        return GetPriceDecimals(code);
    if (text == "USD")
        return 4;
    if (text.find("USDJPY") != std::string_view::npos)
        return 3;
    return IsTwoDecimalCoinPair(text) ? 2 : 4;
}

int GetMarketPriceUnit(WORD market) {
    const MarketKindEntry* entry = GetMarketTypeEntry(market);
    if (entry == nullptr)
        return GetPriceUnit(market);
    const int unit = static_cast<SHORT>(entry->priceUnit);
    // Ten to the tenth does not fit a divisor; a value of 10 can only mean itself.
    if (unit >= 10)
        return unit;
    // A unit of 3 gives 1000; zero or a negative value skips the loop and gives 1.
    int divisor = 1;
    for (int i = 0; i < unit; ++i)
        divisor *= 10;
    return divisor;
}

int GetCodePriceUnit(const CodeInfo* code) {
    return code == nullptr ? GetPriceUnit(code) : GetMarketPriceUnit(code->market);
}

void RequestCodeTable(const CodeInfo* code, int value) {
    const BYTE serial = NextAskSerial(1);
    // 20 head bytes, the 269-byte block and 8 more make 297; whatever is not copied in below stays
    // zero.
    AskPacket packet(sizeof(AskDataHead) + kCodeTableBlockSize + 8, 0);
    AskDataHead head{};
    head.type = kAskCodeTable;
    head.serial = serial;
    if (code != nullptr)
        head.code = *code;
    else
        head.code.market = 0x1000;
    head.count = 34;
    std::memcpy(packet.data(), &head, sizeof(head));
    std::memcpy(packet.data() + sizeof(head) + kCodeTableValueOffset, &value, sizeof(value));
    std::vector<AskPacket> packets{std::move(packet)};
    SendAskBatch(serial, packets, {}, 1);
}

LONG ListedPreviousClose(const StockUserInfo& stock) {
    const StockUserInfo* listed = FindStockByCode(CodeInfoToText(&stock.code), 0, 1, FALSE);
    return listed != nullptr ? listed->prevClose : stock.prevClose;
}
