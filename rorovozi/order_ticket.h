#pragma once
// The record that opens the order dialog: which order, of which kind, on which symbol and side.
#include <string>

enum TicketKind : int { MarketOpen = 0, MarketClose = 1, LimitOpen = 2, LimitClose = 3, Cancelled = 4 };

struct OrderTicket {
    std::string OrderNo = "0";
    int Kind = MarketOpen;
    std::string Symbol;
    int Direction = 0; // 0 buy, 1 sell
    std::string Price;
    std::string Lots = "1";
    std::string StopLoss = "0.00";
    std::string TakeProfit = "0.00";
};
