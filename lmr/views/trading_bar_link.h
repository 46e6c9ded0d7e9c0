#pragma once
// How a page reaches the main window's trading bar, which lives in a folder above the pages: its
// trade button hands the instrument's code over as a trade request, and a code change of its
// charts asks the trading program to select the code. The program fills the link while the bar
// can be made; without it both do nothing.
#include "lmr/services/service_slot.h"

struct TradingBarLink {
    ServiceSlot<void(const char* code)> sendTradeCode{"TradingBarLink.sendTradeCode"};
    ServiceSlot<void(const char* code)> selectCode{"TradingBarLink.selectCode"};
};

TradingBarLink& GetTradingBarLink();
