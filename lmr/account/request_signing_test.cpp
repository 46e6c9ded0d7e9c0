#include "lmr/account/request_signing.h"

#include "lmr/account/account_page_test_support.h"

#include <gtest/gtest.h>

namespace {

using RequestSigningTest = AccountPageTest;

TEST_F(RequestSigningTest, TheSignatureCoversTheFirstNineDigitsOfTheTime) {
    // MD5 of "k-ey-123456" "13812345678" "177240" + "500" worked out apart.
    EXPECT_EQ(CString("275ab4bbc331562c8d1f1b057ab79719"), SignRequest(kSigningKey, "13812345678", kFakeUnixTime));
    EXPECT_EQ(SignRequest(kSigningKey, "13812345678", "1772415009"),
              SignRequest(kSigningKey, "13812345678", kFakeUnixTime))
        << "the tenth digit is not signed";
}

TEST_F(RequestSigningTest, APhoneTextCarriesItsOwnAreaOnlyWithADashInside) {
    const struct {
        const char* phone;
        const char* area;
        const char* signArea;
        const char* number;
    } cases[] = {
        {"852-612345", "00852", "852", "612345"},
        {"612345", "00852", "00852", "612345"},
        {"-612345", "00852", "00852", "-612345"},
        {"852-", "00852", "00852", "852-"},
        {"13812345678", "", "", "13812345678"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        CString area, number;
        SplitSigningPhone(c.phone, c.area, area, number);
        EXPECT_EQ(CString(c.signArea), area);
        EXPECT_EQ(CString(c.number), number);
    }
}

TEST_F(RequestSigningTest, TheTimeIsLocalUntilTheServiceRefusesItThenTheServers) {
    peer->Serve("/timestamp.txt", peers::HttpReply::Page("17724160001234567890123\r\n"));
    EXPECT_EQ(CString(kFakeUnixTime), GetSignTime());

    const struct {
        const char* message;
        int switched;
    } cases[] = {
        {"时间不合法", 0},
        {"请求时间不合法", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        GetWebLoginState().useServerTime = 0;
        ApplyServerTimeRule(c.message);
        EXPECT_EQ(c.switched, GetWebLoginState().useServerTime);
    }
    EXPECT_EQ(CString("1772416000123456789"), GetSignTime()) << "the server's text, cut to 19 characters";
    EXPECT_EQ(1u, peer->Requests().size());
}

} // namespace
