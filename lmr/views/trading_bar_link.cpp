/*
 * Holds the one trading bar link that its callers share.
 */
#include "lmr/views/trading_bar_link.h"

namespace {

TradingBarLink g_link;

} // namespace

TradingBarLink& GetTradingBarLink() {
    return g_link;
}
