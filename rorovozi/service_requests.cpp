#include "rorovozi/service_requests.h"

#include "common/config/url_coding.h"
#include "rorovozi/request_text.h"

namespace {

std::string encoded(const std::string& value) {
    return UrlEncode(CString(value.c_str())).str();
}

// A form of one field holding the text in the service's own encoding; its "+", "/" and "=" are
// percent-encoded like everything else, so the service reads the value as it was made.
std::string orderForm(const std::string& field, const std::string& text) {
    return field + "=" + encoded(EncodeRequestText(text));
}

DownloadRequest orderService(const TradingContext& context, const std::string& port,
                             const std::string& form) {
    return {"https://" + context.OrderHost + ":" + port + "/index.aspx", form};
}

DownloadRequest infoService(const TradingContext& context, const std::string& pathAndQuery) {
    return {"https://" + context.InfoHost + ":" + context.PortB + "/" + pathAndQuery, {}};
}

} // namespace

std::string LoggedAddress(const std::string& url) {
    return url.substr(0, url.find('?'));
}

DownloadRequest LoginRequest(const TradingContext& context) {
    return orderService(context, context.PortC, orderForm("login", context.UserId + "|" + context.Password));
}

DownloadRequest KeepAliveRequest(const TradingContext& context) {
    return orderService(context, context.PortC,
                        orderForm("active", context.UserId + "|" + context.SessionKey));
}

DownloadRequest LogoutRequest(const TradingContext& context) {
    return orderService(context, context.PortC, orderForm("logout", context.UserId));
}

DownloadRequest UserDataRequest(const TradingContext& context) {
    return infoService(context, "GetUserData.aspx?userid=" + encoded(context.UserId));
}

DownloadRequest OrderDataRequest(const TradingContext& context, int type) {
    return infoService(context, "GetOrderData.aspx?userid=" + encoded(context.UserId) +
                                    "&type=" + std::to_string(type) + "&from=1");
}

DownloadRequest PriceListRequest(const TradingContext& context) {
    return infoService(context, "getnewpriceall.aspx");
}

DownloadRequest PasswordChangeRequest(const TradingContext& context, const std::string& request) {
    return orderService(context, context.PortA, orderForm("chpass", request));
}

DownloadRequest PlaceOrderRequest(const TradingContext& context, const std::string& request) {
    return orderService(context, context.PortC, orderForm("placeorder", request));
}
