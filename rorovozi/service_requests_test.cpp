#include "rorovozi/service_requests.h"

#include <gtest/gtest.h>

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

// An account name cannot add a field to the query or end it; the replies are still told apart by
// their words.
TEST_F(ServiceRequestsTest, TheAccountNameIsEncodedInEveryQuery) {
    const TradingContext& context = contextFor("li&type=3#x 李");
    EXPECT_EQ(UserDataUrl(context),
              "https://127.0.0.1:8186/GetUserData.aspx?userid=li%26type%3D3%23x+%C0%EE");
    EXPECT_EQ(OrderDataUrl(context, 2),
              "https://127.0.0.1:8186/GetOrderData.aspx?userid=li%26type%3D3%23x+%C0%EE&type=2&from=1");
    EXPECT_EQ(LoginUrl(context), "https://127.0.0.1:8178/index.aspx?login=" +
                                     EncodeRequestText("li&type=3#x 李|li&type=3#x 李"));
}

TEST_F(ServiceRequestsTest, ALoggedAddressKeepsNoQuery) {
    const TradingContext& context = contextFor("trader01");
    for (const std::string& url :
         {LoginUrl(context), KeepAliveUrl(context), PasswordChangeUrl(context, "a|b|K1")})
        EXPECT_EQ(LoggedAddress(url).find('?'), std::string::npos) << url;
    EXPECT_EQ(LoggedAddress(LoginUrl(context)), "https://127.0.0.1:8178/index.aspx");
}

} // namespace
