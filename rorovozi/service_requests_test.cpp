#include "rorovozi/service_requests.h"

#include <gtest/gtest.h>

#include "common/config/url_coding.h"
#include "rorovozi/request_text.h"
#include "rorovozi/rorovozi_test_support.h"

namespace {

class ServiceRequestsTest : public ::testing::Test {
protected:
    void TearDown() override { rorovozi_test::FreshContext(); }
};

TradingContext& contextFor(const std::string& userId) {
    TradingContext& context = rorovozi_test::FreshContext();
    context.OrderHost = context.InfoHost = "127.0.0.1";
    context.PortA = "8078";
    context.PortB = "8186";
    context.PortC = "8178";
    context.UserId = userId;
    context.Password = userId;
    context.SessionKey = "K1";
    return context;
}

// The secrets travel in POSTed forms whose values are percent-encoded whole, the service's own
// "+", "/" and "=" included; no address holds one, and the account name cannot add a field to a
// query or end it.
TEST_F(ServiceRequestsTest, SecretsGoInEncodedFormsAndAddressesHoldOnlyTheAccountName) {
    const TradingContext& context = contextFor("li&type=3#x 李");
    const auto formOf = [](const char* field, const std::string& text) {
        return std::string(field) + "=" + UrlEncode(CString(EncodeRequestText(text).c_str())).str();
    };
    const std::string user = "li&type=3#x 李";
    const struct {
        DownloadRequest request;
        DownloadRequest expected;
    } cases[] = {
        {LoginRequest(context), {"https://127.0.0.1:8178/index.aspx", formOf("login", user + "|" + user)}},
        {KeepAliveRequest(context), {"https://127.0.0.1:8178/index.aspx", formOf("active", user + "|K1")}},
        {LogoutRequest(context), {"https://127.0.0.1:8178/index.aspx", formOf("logout", user)}},
        {PasswordChangeRequest(context, "a|new pass|K1"),
         {"https://127.0.0.1:8078/index.aspx", formOf("chpass", "a|new pass|K1")}},
        {PlaceOrderRequest(context, "MarketOpen|XAUUSD|1|0|0|u|K1"),
         {"https://127.0.0.1:8178/index.aspx", formOf("placeorder", "MarketOpen|XAUUSD|1|0|0|u|K1")}},
        {UserDataRequest(context),
         {"https://127.0.0.1:8186/GetUserData.aspx?userid=li%26type%3D3%23x+%C0%EE", ""}},
        {OrderDataRequest(context, 2),
         {"https://127.0.0.1:8186/GetOrderData.aspx?userid=li%26type%3D3%23x+%C0%EE&type=2&from=1", ""}},
        {PriceListRequest(context), {"https://127.0.0.1:8186/getnewpriceall.aspx", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected.url, c.request.url);
        EXPECT_EQ(c.expected.form, c.request.form) << c.request.url;
        // Nothing of the service's encoding is left for a form reader to take apart.
        EXPECT_EQ(std::string::npos, c.request.form.find_first_of("+/", c.request.form.find('=')));
    }
}

TEST_F(ServiceRequestsTest, ALoggedAddressKeepsNoQuery) {
    const TradingContext& context = contextFor("trader01");
    EXPECT_EQ(LoggedAddress(UserDataRequest(context).url), "https://127.0.0.1:8186/GetUserData.aspx");
    EXPECT_EQ(LoggedAddress(LoginRequest(context).url), "https://127.0.0.1:8178/index.aspx");
}

} // namespace
