#include "common/config/web_text.h"

#include "tools/peers/http_peer.h"
#include "tools/peers/tcp_peer.h"

#include <gtest/gtest.h>

#include <string>

using peers::HttpPeer;
using peers::HttpReply;

TEST(WebTextTest, APageComesBackAsOneLine) {
    HttpPeer peer;
    peer.Serve("/page", HttpReply::Page("first\nsecond line\nthird\n"));
    peer.Serve("/chunked", HttpReply::Page("a\nb\nc", HttpReply::Chunked));
    EXPECT_EQ(CString("firstsecond linethird"), HttpGetText(peer.Url("/page").c_str()));
    EXPECT_EQ(CString("abc"), HttpGetText(peer.Url("/chunked").c_str()));
    ASSERT_EQ(2u, peer.Requests().size());
    EXPECT_EQ("GET", peer.Requests()[0].method);
}

TEST(WebTextTest, InternetErrorsAndErrorPagesGiveEmptyText) {
    HttpPeer peer;
    peer.Serve("/broken", HttpReply::Hangup());
    peer.Serve("/missing", HttpReply::Status(404, "Not Found", "1|error page"));
    const std::string refused = "http://127.0.0.1:" + std::to_string(peers::RefusingPort()) + "/";
    for (const std::string& address : {refused, peer.Url("/broken"), peer.Url("/missing"), std::string("not an address")}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(CString(), HttpGetText(address.c_str()));
    }
}
