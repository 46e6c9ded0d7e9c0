#include "lmr/views/trading_bar_link.h"

#include "platform/base/resting_state.h"

#include <string>
#include <utility>

namespace {

TradingBarLink& Link() {
    static TradingBarLink link;
    return link;
}

const platform::RestingState kTradingBarLinkState(
    "trading bar link",
    [] { return Link().sendTradeCode || Link().selectCode ? std::string("installed") : std::string(); },
    [] { Link() = {}; });

} // namespace

void InstallTradingBarLink(TradingBarLink link) {
    Link() = std::move(link);
}

const TradingBarLink& GetTradingBarLink() {
    return Link();
}
