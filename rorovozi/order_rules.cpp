/*
 * Turns what the order dialog shows into a request line or a refusal message. DecideOrder checks
 * symbol, price, stop texts and lots in that order, then picks the kind by its text, applies that
 * kind's own checks and joins the fields with bars. The first failed check ends the work, so a
 * decision holds either a message or a request line. The ticket is both input and output: it
 * supplies the order number and the held lots, and takes over the user's values.
 */
#include "rorovozi/order_rules.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "rorovozi/instrument_list.h"
#include "rorovozi/list_tables.h"
#include "rorovozi/text_fields.h"

// The kind texts are compared as well as shown: DecideOrder recognises the kind of order by them.
const char kKindMarketOpenText[] = "即时执行";
const char kKindMarketCloseText[] = "市价平仓";
const char kKindLimitOpenText[] = "挂单";
const char kKindLimitCloseText[] = "指价平仓";
const char kKindCancelledText[] = "撤销委托单";
// The position is the pendingType value: 0 and 2 are buys, 1 and 3 sells.
const char* const kPendingTypeTexts[4] = {"buy limit", "sell limit", "buy stop", "sell stop"};

namespace {

// Serves two tests: an order price must be at least this, and a stop must be above it to count as
// set.
constexpr double kLeastPrice = 0.000001;
constexpr double kLeastLots = 0.01;
constexpr char kSymbolRefused[] = "指定交易品种不符合条件！";
constexpr char kPriceRefused[] = "指定交易价格不符合条件！";
constexpr char kStopLossRefused[] = "止损价格不符合条件！";
constexpr char kTakeProfitRefused[] = "止盈价格不符合条件！";
constexpr char kLotsMalformed[] = "交易手数必须为数字且最多只能有两位小数！";
constexpr char kLotsTooFew[] = "交易交易手数必须大于等于0.01！";
constexpr char kCloseLotsRefused[] = "平仓手数不符合条件！";
constexpr char kKindRefused[] = "订单类型有误，请重新输入！";

OrderDecision refused(const char* message, bool resetLots = false) {
    OrderDecision decision;
    decision.message = message;
    decision.resetLots = resetLots;
    return decision;
}

bool sameKind(const std::string& text, const char* kind) {
    return strcasecmp(text.c_str(), kind) == 0;
}

// The stop-loss and take-profit checks; a value of 0.000001 or less is not set and not checked.
const char* stopsRefusal(bool newPending, int direction, double price, double stopLoss, double takeProfit,
                         const InstrumentEntry& entry) {
    const double level = entry.StopLevel;
    const double spread = newPending ? entry.Spread : 0.0;
    const bool buy = direction == 0;
    // For a new buy at 1900 with stop level 2 and spread 1, a stop-loss of 1897 or more is
    // refused; for a sell, 1903 or less.
    if (stopLoss > kLeastPrice &&
        (buy ? stopLoss >= price - level - spread : stopLoss <= price + level + spread))
        return kStopLossRefused;
    // With the same numbers a buy's take-profit must be above 1901 and a sell's below 1899.
    if (takeProfit > kLeastPrice &&
        (buy ? takeProfit <= price + level - spread : takeProfit >= price - level + spread))
        return kTakeProfitRefused;
    return nullptr;
}

// The bar is added once the line has text, so a later empty field still keeps its place; the first
// field has to be non-empty.
std::string joined(std::initializer_list<std::string> fields) {
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "" : "|") + field;
    return line;
}

} // namespace

bool IsValidPriceText(const std::string& text) {
    // The empty test must come first, as front() and back() need at least one character.
    if (text.empty() || text.front() == '.' || text.back() == '.')
        return false;
    return std::count(text.begin(), text.end(), '.') <= 1;
}

bool IsValidLots(const std::string& text) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
        return false;
    const size_t point = text.find('.');
    if (point == std::string::npos)
        return true;
    if (text.find('.', point + 1) != std::string::npos)
        return false;
    // Decimals are the characters after the point: "1.5" has 3 - 1 - 1 = 1, while "1.234" has 5 -
    // 1 - 1 = 3 and fails.
    return point != 0 && point + 1 != text.size() && text.size() - point - 1 <= 2;
}

OrderDecision DecideOrder(const OrderInputs& inputs, OrderTicket& ticket, const std::string& userId,
                          const std::string& sessionKey) {
    const std::string symbol = inputs.symbolText.substr(0, inputs.symbolText.find(','));
    int direction = inputs.buyChecked ? 0 : 1;
    const bool pending = inputs.kindText == kKindLimitOpenText;
    if (pending)
        direction = (inputs.pendingType == 0 || inputs.pendingType == 2) ? 0 : 1;
    // These are stored before any check, so a refusal still leaves the user's texts in the ticket.
    ticket.Price = inputs.price;
    ticket.StopLoss = inputs.stopLoss;
    ticket.TakeProfit = inputs.takeProfit;
    const InstrumentEntry* entry = FindInstrumentBySymbol(symbol.substr(0, 10));
    if (!entry)
        return refused(kSymbolRefused);
    if (ReadDecimal(ticket.Price) < kLeastPrice || !IsValidPriceText(ticket.Price))
        return refused(kPriceRefused);
    if (!IsValidPriceText(ticket.StopLoss))
        return refused(kStopLossRefused);
    if (!IsValidPriceText(ticket.TakeProfit))
        return refused(kTakeProfitRefused);
    // The form is checked before the size, so "0.00" passes here and fails at the next test.
    if (!IsValidLots(inputs.lotsText))
        return refused(kLotsMalformed, true);
    if (ReadDecimal(inputs.lotsText) < kLeastLots)
        return refused(kLotsTooFew, true);

    const std::string& L = inputs.lotsText;
    const std::string D = std::to_string(direction);
    const double price = ReadDecimal(ticket.Price);
    std::string line;
    if (sameKind(inputs.kindText, kKindMarketOpenText)) {
        line = joined({OrderTypeNames[MarketOpen], symbol, L, ticket.Price, D, userId, sessionKey});
    } else if (sameKind(inputs.kindText, kKindMarketCloseText)) {
        // ticket.Lots still holds the position's size here: with "0.50" held, "0.6" is refused and
        // "0.10" closes a part.
        if (ReadDecimal(L) > ReadDecimal(ticket.Lots))
            return refused(kCloseLotsRefused);
        line = joined(
            {OrderTypeNames[MarketClose], symbol, L, ticket.Price, D, ticket.OrderNo, userId, sessionKey});
    } else if (sameKind(inputs.kindText, kKindLimitOpenText)) {
        if (const char* refusal = stopsRefusal(true, direction, price, ReadDecimal(ticket.StopLoss),
                                               ReadDecimal(ticket.TakeProfit), *entry))
            return refused(refusal);
        line = joined({OrderTypeNames[LimitOpen], symbol, L, ticket.Price, D, ticket.StopLoss,
                       ticket.TakeProfit, userId, sessionKey});
    } else if (sameKind(inputs.kindText, kKindLimitCloseText)) {
        if (const char* refusal = stopsRefusal(false, ticket.Direction, price, ReadDecimal(ticket.StopLoss),
                                               ReadDecimal(ticket.TakeProfit), *entry))
            return refused(refusal);
        line = joined({OrderTypeNames[LimitClose], symbol, L, ticket.Price, D, ticket.StopLoss,
                       ticket.TakeProfit, ticket.OrderNo, userId, sessionKey});
    } else if (sameKind(inputs.kindText, kKindCancelledText)) {
        line = joined(
            {OrderTypeNames[Cancelled], symbol, L, ticket.Price, D, ticket.OrderNo, userId, sessionKey});
    } else {
        return refused(kKindRefused);
    }
    // Stored only once a line exists, so a refused close can be tried again against the size still
    // held.
    ticket.Lots = L;
    OrderDecision decision;
    decision.requestLine = line;
    return decision;
}

std::string OrderSuccessText(const OrderTicket& ticket) {
    // An unknown kind gives an empty name instead of an index outside the table.
    const char* name =
        ticket.Kind >= MarketOpen && ticket.Kind <= Cancelled ? OrderTypeNames[ticket.Kind] : "";
    char text[256];
    if (strcasecmp(ticket.OrderNo.c_str(), "0") == 0)
        std::snprintf(text, sizeof text, "新订单 %s    成功！", name);
    else
        std::snprintf(text, sizeof text, "订单%s %s    成功！", ticket.OrderNo.c_str(), name);
    return text;
}
