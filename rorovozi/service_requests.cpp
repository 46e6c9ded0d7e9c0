#include "rorovozi/service_requests.h"

#include "rorovozi/request_text.h"

namespace {

std::string orderService(const TradingContext& context, const std::string& query) {
    return "https://" + context.OrderHost + ":" + context.PortC + "/index.aspx?" + query;
}

std::string infoService(const TradingContext& context, const std::string& pathAndQuery) {
    return "https://" + context.InfoHost + ":" + context.PortB + "/" + pathAndQuery;
}

} // namespace

std::string LoginUrl(const TradingContext& context) {
    return orderService(context, "login=" + EncodeRequestText(context.UserId + "|" + context.Password));
}

std::string KeepAliveUrl(const TradingContext& context) {
    return orderService(context, "active=" + EncodeRequestText(context.UserId + "|" + context.SessionKey));
}

std::string LogoutUrl(const TradingContext& context) {
    return orderService(context, "logout=" + EncodeRequestText(context.UserId));
}

std::string UserDataUrl(const TradingContext& context) {
    return infoService(context, "GetUserData.aspx?userid=" + context.UserId);
}

std::string OrderDataUrl(const TradingContext& context, int type) {
    return infoService(context, "GetOrderData.aspx?userid=" + context.UserId +
                                    "&type=" + std::to_string(type) + "&from=1");
}

std::string PriceListUrl(const TradingContext& context) {
    return infoService(context, "getnewpriceall.aspx");
}

std::string PasswordChangeUrl(const TradingContext& context, const std::string& request) {
    return "https://" + context.OrderHost + ":" + context.PortA +
           "/index.aspx?chpass=" + EncodeRequestText(request);
}

std::string PlaceOrderUrl(const TradingContext& context, const std::string& request) {
    return orderService(context, "placeorder=" + EncodeRequestText(request));
}
