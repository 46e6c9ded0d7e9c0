#pragma once
// The Hong Kong index list of the quote menu: the instruments of the index kind of the Hong Kong
// market, one menu item each, the first from the kind's first position on for as many as the kind
// counts, never past the market's instrument list.
#include <vector>

struct StockUserInfo;

std::vector<StockUserInfo*> HongKongIndexInstruments();
