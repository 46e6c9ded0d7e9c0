#pragma once
// The requests of the trading service. The order service is reached at the order host and port C,
// the information service at the information host and port B, the password change at the order
// host and port A.
//
// The login, the session key, the passwords of a password change and the orders go to the order
// service as POSTed forms, every value percent-encoded, so no address holds them; the information
// service is asked by GETs whose only value is the account name, encoded too. A logged address
// still leaves its query out.
#include <string>

#include "rorovozi/download_request.h"
#include "rorovozi/trading_context.h"

DownloadRequest LoginRequest(const TradingContext& context);
DownloadRequest KeepAliveRequest(const TradingContext& context);
// The logout, also the one sent when the window closes.
DownloadRequest LogoutRequest(const TradingContext& context);
DownloadRequest UserDataRequest(const TradingContext& context);
// type 1 positions, 2 pending orders, 3 history.
DownloadRequest OrderDataRequest(const TradingContext& context, int type);
DownloadRequest PriceListRequest(const TradingContext& context);
DownloadRequest PasswordChangeRequest(const TradingContext& context, const std::string& request);
DownloadRequest PlaceOrderRequest(const TradingContext& context, const std::string& request);

// The address as a log line may show it: without its query.
std::string LoggedAddress(const std::string& url);
