#pragma once
// The addresses of the trading service's requests. The order service is reached at the order host
// and port C, the information service at the information host and port B, the password change at
// the order host and port A.
//
// The service takes every request as a GET whose query carries the login, the session key, the
// passwords of a password change and the orders, so no address is ever logged whole.
#include <string>

#include "rorovozi/trading_context.h"

std::string LoginUrl(const TradingContext& context);
std::string KeepAliveUrl(const TradingContext& context);
// The logout, also the one sent when the window closes.
std::string LogoutUrl(const TradingContext& context);
std::string UserDataUrl(const TradingContext& context);
// type 1 positions, 2 pending orders, 3 history.
std::string OrderDataUrl(const TradingContext& context, int type);
std::string PriceListUrl(const TradingContext& context);
std::string PasswordChangeUrl(const TradingContext& context, const std::string& request);
std::string PlaceOrderUrl(const TradingContext& context, const std::string& request);

// The address as a log line may show it: without its query.
std::string LoggedAddress(const std::string& url);
