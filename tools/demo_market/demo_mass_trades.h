#pragma once
// The demo server's large-order answer: the trade date's trades of the request's market, from the
// tick model, whose volume lies in the request's band, in time order.
#include "tools/demo_market/demo_model.h"

#include <string>

constexpr WORD kDemoMassTradesType = 0x0901;

// One trade of the day: its minute index, the instrument, price, lots and single trades.
struct DemoTrade {
    int minute;
    int instrument;
    LONG price;
    int lots;
    int trades;
};

// Every trade of the trade date of the stocks of the market (its bourse bits), in time order.
std::vector<DemoTrade> DemoDayTrades(const DemoModel& model, WORD market);
// The answer to a 164-byte request: the answer head, the server area, the count at 144 and 24-byte
// entries from 148 (at most 65535). Empty for a request too short to hold the band and the market.
std::string DemoMassTradesAnswer(const DemoModel& model, const BYTE* request, size_t length);
