/*
 * Checks how the web views reach secure pages, using a local TLS peer and certificate authorities
 * made for the test. The fetch takes its extra authority from SetTrustedCaFile, while the
 * certificate check reads the environment at each call, so the two tests set trust in different
 * ways.
 */
#include "platform/backend/headless_web_view.h"
#include "platform/net/wininet.h"
#include "platform/testing/test_environment.h"
#include "platform/window/web_view.h"
#include "tools/peers/http_peer.h"
#include "tools/peers/test_ca.h"

#include <gtest/gtest.h>

#include <cstdlib>

using peers::HttpPeer;
using peers::HttpReply;

namespace {

class WebPageFetchTest : public ::testing::Test {
protected:
    // Both settings belong to the process and would otherwise carry over into the next test.
    void TearDown() override {
        platform::SetTrustedCaFile("");
        unsetenv("LMR_TRUSTED_CA_FILE");
    }
};

TEST_F(WebPageFetchTest, TheHeadlessViewFetchesSecurePagesWithItsCookiesFromTheTrustedPeer) {
    peers::TestCa ca(platform::testing::TestProgramFolder(), "ours");
    HttpPeer secure(HttpPeer::Tls, &ca);
    secure.Serve("/news", HttpReply::Page("<html><head><title>资讯</title></head><body>新闻</body></html>"));
    platform::SetTrustedCaFile(ca.CaFile());
    platform::HeadlessWebView view(nullptr, nullptr);
    view.SetCookie({"ticket", "t1", "127.0.0.1", "/", true});
    view.SetCookie({"username", "%E5%BC%A0", "127.0.0.1", "/", true});
    view.Navigate(secure.Url("/news"));
    ASSERT_EQ(secure.Requests().size(), 1u);
    EXPECT_EQ(secure.Requests()[0].Header("Cookie"), "ticket=t1; username=%E5%BC%A0");
    EXPECT_EQ(view.Title(), "资讯");
    // A status of 400 or more makes the fetcher return nothing, so the view keeps its earlier
    // location.
    view.Navigate(secure.Url("/absent"));
    EXPECT_EQ(view.Location(), secure.Url("/news")) << "a page the server does not have is not shown";
}

TEST_F(WebPageFetchTest, TheDisplaysViewTrustsOnlyTheExtraAuthoritysCertificateOfTheHost) {
    peers::TestCa ca(platform::testing::TestProgramFolder(), "ours");
    peers::TestCa stranger(platform::testing::TestProgramFolder(), "stranger");
    const std::string pem = platform::testing::ReadTestFile(ca.ServerCertFile());
    const platform::WebCertificateCheck& check = platform::GetWebCertificateCheck();
    ASSERT_TRUE(check);
    EXPECT_FALSE(check(pem, "127.0.0.1")) << "no extra authority named";
    // The check reads the variable anew each time, so the reference taken above sees the change.
    setenv("LMR_TRUSTED_CA_FILE", ca.CaFile().c_str(), 1);
    EXPECT_TRUE(check(pem, "127.0.0.1"));
    EXPECT_FALSE(check(pem, "127.0.0.2")) << "the certificate is not that host's";
    EXPECT_FALSE(check("not a certificate", "127.0.0.1"));
    // The host still matches here; only the authority differs, which isolates the chain check.
    setenv("LMR_TRUSTED_CA_FILE", stranger.CaFile().c_str(), 1);
    EXPECT_FALSE(check(pem, "127.0.0.1"));
}

} // namespace
