#pragma once
// The checks of an order the user submits and the request line it becomes. Everything is decided
// from what the dialog's controls show, so the rules can be read and tested apart from the window.
#include <string>

#include "rorovozi/order_ticket.h"

// The texts of the kind list.
extern const char kKindMarketOpenText[];       // "即时执行"
extern const char kKindMarketCloseText[];      // "市价平仓"
extern const char kKindLimitOpenText[];        // "挂单"
extern const char kKindLimitCloseText[];       // "指价平仓"
extern const char kKindCancelledText[];        // "撤销委托单"
extern const char* const kPendingTypeTexts[4]; // "buy limit", "sell limit", "buy stop", "sell stop"

// A price text: not empty, not beginning or ending with ".", at most one ".".
bool IsValidPriceText(const std::string& text);
// Lots: digits and at most one "." that is neither first nor last, with at most two decimals.
bool IsValidLots(const std::string& text);

// What the controls show when an order is submitted.
struct OrderInputs {
    std::string kindText;   // K
    std::string symbolText; // "SYMBOL, Name"
    std::string lotsText;   // L
    bool buyChecked = true;
    int pendingType = -1; // the pending type list's entry, -1 none
    std::string price;
    std::string stopLoss;
    std::string takeProfit;
};

struct OrderDecision {
    std::string message;     // shown in a message box when not empty; no request then
    bool resetLots = false;  // the lots list goes back to "0.01"
    std::string requestLine; // the order request before encoding
};

// Runs the submission's checks in their order. The ticket takes the price, stop-loss and
// take-profit texts, and the lots when the request is made.
OrderDecision DecideOrder(const OrderInputs& inputs, OrderTicket& ticket, const std::string& userId,
                          const std::string& sessionKey);

// The outcome text of an accepted order.
std::string OrderSuccessText(const OrderTicket& ticket);
