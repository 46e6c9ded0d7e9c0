#include "rorovozi/service_requests.h"

#include "common/config/url_coding.h"
#include "rorovozi/request_text.h"

namespace {

std::string orderService(const TradingContext& context, const std::string& query) {
    return "https://" + context.OrderHost + ":" + context.PortC + "/index.aspx?" + query;
}

std::string infoService(const TradingContext& context, const std::string& pathAndQuery) {
    return "https://" + context.InfoHost + ":" + context.PortB + "/" + pathAndQuery;
}

// The account name is the user's own text: percent-encoded, it cannot add or end a field of the
// query. The encoded request texts need no more: their letters, digits, "+", "/" and "=" are read
// by the service as they stand.
std::string userIdValue(const TradingContext& context) {
    return UrlEncode(CString(context.UserId.c_str())).str();
}

} // namespace

std::string LoggedAddress(const std::string& url) {
    return url.substr(0, url.find('?'));
}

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
    return infoService(context, "GetUserData.aspx?userid=" + userIdValue(context));
}

std::string OrderDataUrl(const TradingContext& context, int type) {
    return infoService(context, "GetOrderData.aspx?userid=" + userIdValue(context) +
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
