/*
 * Drives the HTTP client functions against peers the tests run themselves on the loopback address,
 * and checks both what the peer received and what the caller got back. Many tests go through
 * Exchange, which takes one request through session, connection, request, send, query, read and
 * close and folds the outcome into a Reply; tests about a handle state or a particular error make
 * the calls themselves. The last error belongs to the latest failing call, so it is read before
 * other calls can replace it. The trusted authority file and the registry's proxy settings are
 * shared by the process, so tests that depend on them set them first.
 */
#include "platform/net/wininet.h"

#include "platform/base/registry.h"
#include "platform/net/internet_proxy.h"
#include "platform/testing/test_environment.h"
#include "tools/peers/fake_network.h"
#include "tools/peers/http_peer.h"
#include "tools/peers/tcp_peer.h"
#include "tools/peers/test_ca.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

using peers::HttpPeer;
using peers::HttpReply;

namespace {

// One GET or POST through the handle functions, as the web-service code makes it.
struct Reply {
    BOOL sent = FALSE;
    // Stays 0 when the send succeeds, so a table of cases can compare it whether or not an error
    // is expected.
    DWORD sendError = 0;
    DWORD status = 0;
    std::string body;
    // Starts as TRUE because a failed send skips the read loop; such a Reply shows sent FALSE, an
    // empty body and no read error.
    BOOL readOk = TRUE;
    DWORD readError = 0;
};

// Fixture for the tests that talk to a peer. Its helpers are static and keep nothing between
// calls: each exchange opens and closes its own three handles, so two exchanges in one test share
// no session.
class WinInetTest : public ::testing::Test {
protected:
    // The authority file is a process-wide setting; without this reset, an authority named by one
    // test would still be trusted in the next.
    void TearDown() override { platform::SetTrustedCaFile(""); }

    // Opens session, connection and request, sends, reads everything in small pieces.
    static Reply Exchange(const std::string& host, INTERNET_PORT port, const char* verb,
                          const std::string& object, DWORD flags = 0, const std::string& headers = "",
                          const std::string& body = "", DWORD accessType = INTERNET_OPEN_TYPE_DIRECT,
                          DWORD receiveTimeout = 5000) {
        Reply reply;
        HINTERNET session = InternetOpen("TestAgent/1.0", accessType, nullptr, nullptr, 0);
        EXPECT_NE(session, nullptr);
        // This must come before InternetConnect and HttpOpenRequest: children copy their parent's
        // time-outs when they are opened, so a value set on the session later would not reach this
        // request.
        InternetSetOption(session, INTERNET_OPTION_RECEIVE_TIMEOUT, &receiveTimeout, sizeof receiveTimeout);
        HINTERNET connection =
            InternetConnect(session, host.c_str(), port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 1);
        HINTERNET request =
            HttpOpenRequest(connection, verb, object.c_str(), nullptr, host.c_str(), nullptr, flags, 1);
        EXPECT_NE(request, nullptr);
        // Lengths are passed explicitly, so neither string is measured by its terminator. An empty
        // body goes out as a null pointer with length 0. The cast is needed only because the
        // parameter is a plain LPVOID.
        reply.sent = HttpSendRequest(request, headers.c_str(), static_cast<DWORD>(headers.size()),
                                     body.empty() ? nullptr : const_cast<char*>(body.data()),
                                     static_cast<DWORD>(body.size()));
        // The error is saved here, before the three closes below, since a later call may overwrite
        // it. Without a reply there is no status or body to ask for.
        if (!reply.sent) {
            reply.sendError = GetLastError();
        } else {
            // The size goes in as the room available, four bytes for a DWORD, and the call may
            // write to it, so it has to be a variable.
            DWORD size = sizeof reply.status;
            EXPECT_TRUE(HttpQueryInfo(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &reply.status,
                                      &size, nullptr));
            // Five bytes is deliberately less than most bodies here, so the reply has to be handed
            // out across calls: "new page" arrives as 5 bytes, then 3, then a successful read of 0
            // that ends the loop.
            char piece[5];
            DWORD n = 0;
            // The loop stops on FALSE or on a successful read of 0 bytes, and the assignment keeps
            // which of the two it was. Bytes from earlier reads stay in the body, so a reply that
            // breaks off shows both its first part and its error.
            while ((reply.readOk = InternetReadFile(request, piece, sizeof piece, &n)) && n > 0) {
                // The piece carries no terminator, so exactly n bytes are appended.
                reply.body.append(piece, n);
            }
            if (!reply.readOk) {
                reply.readError = GetLastError();
            }
        }
        // Children are closed before their parents, and each close must report success, so every
        // exchange also checks that its handles were still valid at the end.
        EXPECT_TRUE(InternetCloseHandle(request));
        EXPECT_TRUE(InternetCloseHandle(connection));
        EXPECT_TRUE(InternetCloseHandle(session));
        return reply;
    }

    static Reply Get(const HttpPeer& peer, const std::string& object, DWORD flags = 0) {
        return Exchange("127.0.0.1", peer.Port(), "GET", object, flags);
    }
};

TEST_F(WinInetTest, GetSendsTheAgentReferrerAndHeadersAndReadsTheReply) {
    HttpPeer peer;
    peer.Serve("/quote?code=600000", HttpReply::Page("<html>行情</html>"));
    Reply reply = Exchange("127.0.0.1", peer.Port(), "GET", "/quote?code=600000", INTERNET_FLAG_RELOAD,
                           "X-Client: 7\r\nAccept-Language: zh-cn\r\n");
    EXPECT_TRUE(reply.sent);
    EXPECT_EQ(reply.status, 200u);
    EXPECT_EQ(reply.body, "<html>行情</html>");
    auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/quote?code=600000");
    EXPECT_EQ(requests[0].Header("User-Agent"), "TestAgent/1.0");
    EXPECT_EQ(requests[0].Header("Referer"), "127.0.0.1");
    EXPECT_EQ(requests[0].Header("X-Client"), "7");
    EXPECT_EQ(requests[0].Header("Accept-Language"), "zh-cn");
    // A GET without a body must not gain a content type that the caller did not give.
    EXPECT_FALSE(requests[0].HasHeader("Content-Type"));
}

TEST_F(WinInetTest, PostSendsTheBodyAndOnlyTheCallersContentType) {
    HttpPeer peer;
    peer.Serve("/login", HttpReply::Page("{\"ok\":1}"));
    const std::string form = "user=abc&pwd=%E4%B8%AD";
    // The first header has no space after its colon and the last has no line end; both forms must
    // be accepted and reach the peer as ordinary headers.
    Reply reply = Exchange("127.0.0.1", peer.Port(), "POST", "/login", 0,
                           "Content-Type:application/x-www-form-urlencoded\r\nUser-Agent:Mozilla/4.0", form);
    EXPECT_EQ(reply.status, 200u);
    EXPECT_EQ(reply.body, "{\"ok\":1}");
    // A POST without a body is still a POST: it has to announce length 0, and no content type may
    // be filled in for it. libcurl by itself would label a POST as form data.
    Reply empty = Exchange("127.0.0.1", peer.Port(), "POST", "/login");
    EXPECT_EQ(empty.status, 200u);

    auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, form);
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    // A header the caller gives replaces the session's agent.
    EXPECT_EQ(requests[0].Header("User-Agent"), "Mozilla/4.0");
    // libcurl can add an Expect header to a POST on its own and then wait for the server's
    // go-ahead; none may appear here.
    EXPECT_FALSE(requests[0].HasHeader("Expect"));
    EXPECT_EQ(requests[1].Header("Content-Length"), "0");
    EXPECT_FALSE(requests[1].HasHeader("Content-Type"));
}

TEST_F(WinInetTest, ReadsEveryFramingAndReportsStatusAndLength) {
    // The text holds an empty line like the one that ends a header block, so splitting the reply
    // at the wrong blank line would show up as a shortened body.
    const std::string body = "line one\r\n\r\nline three, a little longer than the rest";
    // One body is sent under three framings and two error statuses. Only the replies framed by a
    // Content-Length can answer the length query; the chunked and until-close ones must say the
    // header is missing, although the body is read in full.
    struct Case {
        const char* path;
        HttpReply reply;
        DWORD status;
        bool hasContentLength;
    } cases[] = {
        {"/length", HttpReply::Page(body), 200, true},
        {"/chunked", HttpReply::Page(body, HttpReply::Chunked), 200, false},
        {"/until-close", HttpReply::Page(body, HttpReply::UntilClose), 200, false},
        {"/missing", HttpReply::Status(404, "Not Found", body), 404, true},
        {"/broken", HttpReply::Status(500, "Internal Server Error", body), 500, true},
    };
    HttpPeer peer;
    for (const Case& c : cases) {
        peer.Serve(c.path, c.reply);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HINTERNET session = InternetOpen("t", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
        HINTERNET file =
            InternetOpenUrl(session, peer.Url(c.path).c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 1);
        // A 404 or 500 is a delivered reply, so the handle must exist for these cases too; a null
        // handle is reserved for failures to get a reply.
        ASSERT_NE(file, nullptr) << GetLastError();
        char text[64];
        DWORD size = sizeof text;
        ASSERT_TRUE(HttpQueryInfo(file, HTTP_QUERY_STATUS_CODE, text, &size, nullptr));
        EXPECT_EQ(std::stoul(text), c.status);
        // On success the size is the length of the text without its terminator: 3 for "200". When
        // the buffer is too small, the size asked for does include the terminator.
        EXPECT_EQ(size, 3u);
        size = sizeof text;
        BOOL hasLength = HttpQueryInfo(file, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr);
        if (c.hasContentLength) {
            EXPECT_TRUE(hasLength);
            EXPECT_EQ(text, std::to_string(body.size()));
        } else {
            EXPECT_FALSE(hasLength);
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HTTP_HEADER_NOT_FOUND));
        }
        std::string read;
        DWORD n = 0;
        // Seven bytes at a time, so the body spans several reads. The buffer is the one the
        // queries wrote to, which is fine because their text has been compared by now.
        while (InternetReadFile(file, text, 7, &n) && n > 0) {
            read.append(text, n);
        }
        EXPECT_EQ(read, body);
        InternetCloseHandle(file);
        InternetCloseHandle(session);
    }
}

TEST_F(WinInetTest, QueryInfoAsksForRoomAndFindsHeadersByName) {
    HttpPeer peer;
    HttpReply page = HttpReply::Page("x");
    // Two headers of the same name, in this order, so that the index parameter has something to
    // step through.
    page.headers.emplace_back("Set-Cookie", "a=1");
    page.headers.emplace_back("Set-Cookie", "b=2");
    peer.Serve("/", page);
    HINTERNET session = InternetOpen("t", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    HINTERNET file = InternetOpenUrl(session, peer.Url("/").c_str(), nullptr, 0, 0, 1);
    ASSERT_NE(file, nullptr);

    // "text/html" needs ten bytes and only four are offered. The call must fail and leave the
    // needed size behind, so that a caller can allocate and ask again.
    char small[4];
    DWORD size = sizeof small;
    EXPECT_FALSE(HttpQueryInfo(file, HTTP_QUERY_CONTENT_TYPE, small, &size, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(size, 10u); // "text/html" and its terminator

    // The buffer carries the header name in and the value out, so a successful call destroys the
    // name and it has to be written again before the next one. The lower-case spelling shows that
    // names match in any case.
    char name[64] = "set-cookie";
    // The index selects among headers of the same name and moves on after each hit: 0 gives "a=1"
    // and becomes 1, 1 gives "b=2" and becomes 2, and 2 finds nothing. That failure is how a
    // caller knows the list has ended.
    DWORD index = 0;
    size = sizeof name;
    ASSERT_TRUE(HttpQueryInfo(file, HTTP_QUERY_CUSTOM, name, &size, &index));
    EXPECT_STREQ(name, "a=1");
    EXPECT_EQ(index, 1u);
    std::strcpy(name, "Set-Cookie");
    // The size was overwritten with the length of the last value, 3, so the full room has to be
    // restored before each call.
    size = sizeof name;
    ASSERT_TRUE(HttpQueryInfo(file, HTTP_QUERY_CUSTOM, name, &size, &index));
    EXPECT_STREQ(name, "b=2");
    std::strcpy(name, "Set-Cookie");
    size = sizeof name;
    EXPECT_FALSE(HttpQueryInfo(file, HTTP_QUERY_CUSTOM, name, &size, &index));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HTTP_HEADER_NOT_FOUND));

    size = sizeof name;
    ASSERT_TRUE(HttpQueryInfo(file, HTTP_QUERY_STATUS_TEXT, name, &size, nullptr));
    EXPECT_STREQ(name, "OK");
    InternetCloseHandle(file);
    InternetCloseHandle(session);
}

TEST_F(WinInetTest, QueryInfoRefusesWhatItCannotAnswer) {
    HttpPeer peer;
    peer.Serve("/old", HttpReply::Redirect(302, "/new"));
    HINTERNET session = InternetOpen("t", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    HINTERNET connection =
        InternetConnect(session, "127.0.0.1", peer.Port(), nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 1);
    // Without automatic redirects the 302 itself is the reply, which leaves its status and
    // Location header to be queried.
    HINTERNET request = HttpOpenRequest(connection, "GET", "/old", nullptr, nullptr, nullptr,
                                        INTERNET_FLAG_NO_AUTO_REDIRECT, 1);
    char text[64];
    DWORD size = sizeof text;
    EXPECT_FALSE(HttpQueryInfo(request, HTTP_QUERY_STATUS_CODE, text, &size, nullptr));
    EXPECT_EQ(GetLastError(), 12019u); // not sent yet
    ASSERT_TRUE(HttpSendRequest(request, nullptr, 0, nullptr, 0));

    size = sizeof text;
    ASSERT_TRUE(HttpQueryInfo(request, HTTP_QUERY_LOCATION, text, &size, nullptr));
    EXPECT_STREQ(text, "/new");
    EXPECT_FALSE(HttpQueryInfo(request, HTTP_QUERY_STATUS_CODE, text, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    size = sizeof text;
    // A lookup by name takes the name from the buffer, so a null buffer is an invalid call and not
    // a request for the needed size.
    EXPECT_FALSE(HttpQueryInfo(request, HTTP_QUERY_CUSTOM, nullptr, &size, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    size = sizeof text;
    // 0xFFFF equals HTTP_QUERY_CUSTOM (65535), so this is a lookup by the name found in text. That
    // is still "/new" from the Location query, and no header is called that.
    EXPECT_FALSE(HttpQueryInfo(request, 0xFFFF, text, &size, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HTTP_HEADER_NOT_FOUND));

    DWORD index = 0;
    // A numeric answer needs a whole DWORD. Two bytes are refused and the size comes back as 4;
    // the value must not be cut to fit.
    WORD small = 0;
    size = sizeof small;
    EXPECT_FALSE(
        HttpQueryInfo(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &small, &size, &index));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(size, sizeof(DWORD));
    EXPECT_EQ(index, 0u); // a refused answer does not move on to the next header
    DWORD status = 0;
    size = sizeof status;
    ASSERT_TRUE(
        HttpQueryInfo(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, &index));
    EXPECT_EQ(status, 302u);
    EXPECT_EQ(index, 1u);
    InternetCloseHandle(request);
    InternetCloseHandle(connection);
    InternetCloseHandle(session);
}

TEST_F(WinInetTest, FollowsRedirectsUnlessTheFlagsSayNot) {
    HttpPeer peer;
    peer.Serve("/old", HttpReply::Redirect(302, "/new"));
    peer.Serve("/form", HttpReply::Redirect(303, "/done"));
    peer.Serve("/new", HttpReply::Page("new page"));
    peer.Serve("/done", HttpReply::Page("done"));

    Reply followed = Get(peer, "/old");
    EXPECT_EQ(followed.status, 200u);
    EXPECT_EQ(followed.body, "new page");

    Reply kept = Get(peer, "/old", INTERNET_FLAG_NO_AUTO_REDIRECT);
    EXPECT_EQ(kept.status, 302u);

    // The 303 turns the POST into a GET for the second step. Counting every step, the peer has
    // then seen /old, /new, /old, /form and /done, so the last is at index 4.
    Reply posted = Exchange("127.0.0.1", peer.Port(), "POST", "/form", 0, "", "a=1");
    EXPECT_EQ(posted.body, "done");
    auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[4].method, "GET");
    EXPECT_EQ(requests[4].target, "/done");
}

// A redirect that leaves the scheme, host and port the caller named takes neither the caller's
// authorization and cookie headers nor the connection's user and password with it.
TEST_F(WinInetTest, CredentialsStayWithTheOriginAcrossRedirects) {
    HttpPeer home;
    // Both peers share the address and differ only in port, which is already enough to make them
    // different origins.
    HttpPeer elsewhere;
    // The 401 with a Basic challenge invites the client to answer with the connection's user and
    // password, so the check also covers credentials sent only on demand and not just those sent
    // up front.
    HttpReply challenge = HttpReply::Status(401, "Unauthorized");
    challenge.headers.emplace_back("WWW-Authenticate", "Basic realm=\"x\"");
    home.Serve("/leave", HttpReply::Redirect(302, elsewhere.Url("/land")));
    home.Serve("/stay", HttpReply::Redirect(302, "/here"));
    home.Serve("/here", HttpReply::Page("home"));
    elsewhere.Serve("/land", challenge);
    // The result of the send is ignored on purpose: the checks look at what each peer received.
    auto send = [&](const char* object) {
        HINTERNET session = InternetOpen("t", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
        HINTERNET connection =
            InternetConnect(session, "127.0.0.1", home.Port(), "li", "pw-77", INTERNET_SERVICE_HTTP, 0, 1);
        HINTERNET request = HttpOpenRequest(connection, "GET", object, nullptr, nullptr, nullptr, 0, 1);
        const std::string headers =
            "Authorization: Basic b3duZXI6c2VjcmV0\r\nCookie: session=42\r\nX-Trace: 7";
        HttpSendRequest(request, headers.c_str(), static_cast<DWORD>(headers.size()), nullptr, 0);
        InternetCloseHandle(request);
        InternetCloseHandle(connection);
        InternetCloseHandle(session);
    };

    send("/leave");
    const auto landed = elsewhere.Requests();
    // Without this the loop below would pass with nothing checked if the redirect had not been
    // followed at all.
    ASSERT_FALSE(landed.empty());
    for (const auto& request : landed) {
        EXPECT_EQ(request.target, "/land");
        EXPECT_FALSE(request.HasHeader("Authorization")) << request.Header("Authorization");
        EXPECT_FALSE(request.HasHeader("Cookie"));
        // Only the credentials are held back; other headers of the caller still travel to the new
        // origin.
        EXPECT_EQ(request.Header("X-Trace"), "7");
    }

    send("/stay");
    const auto stayed = home.Requests();
    // The home peer has seen /leave, /stay and /here, so the redirected request is at index 2.
    ASSERT_EQ(stayed.size(), 3u);
    EXPECT_EQ(stayed[2].target, "/here");
    // The caller's own header arrives unchanged, although the connection also has a user and
    // password from which one could be made.
    EXPECT_EQ(stayed[2].Header("Authorization"), "Basic b3duZXI6c2VjcmV0");
    EXPECT_EQ(stayed[2].Header("Cookie"), "session=42");
}

// A 307 or 308 would send the body again; to another origin it is not followed, so a secret in the
// body never reaches whoever the redirect names. Within the origin, and once a 303 has dropped the
// body, it is.
TEST_F(WinInetTest, ABodyIsNeverSentAgainToAnotherOrigin) {
    HttpPeer home;
    HttpPeer elsewhere;
    home.Serve("/token", HttpReply::Redirect(307, elsewhere.Url("/steal")));
    home.Serve("/moved", HttpReply::Redirect(308, elsewhere.Url("/steal")));
    home.Serve("/inside", HttpReply::Redirect(307, "/here"));
    home.Serve("/seeother", HttpReply::Redirect(303, elsewhere.Url("/after")));
    home.Serve("/here", HttpReply::Page("home"));
    elsewhere.Serve("/after", HttpReply::Page("after"));
    elsewhere.Serve("/steal", HttpReply::Page("stolen"));
    const std::string body = "grant_type=password&client_secret=s3cr3t";
    for (const char* object : {"/token", "/moved"}) {
        SCOPED_TRACE(object);
        Reply refused = Exchange("127.0.0.1", home.Port(), "POST", object, 0, "", body);
        // The refusal comes from the send itself, so the caller gets an error and not the 307 or
        // 308 as a reply.
        EXPECT_FALSE(refused.sent);
        EXPECT_EQ(refused.sendError, static_cast<DWORD>(ERROR_HTTP_REDIRECT_FAILED));
    }
    EXPECT_EQ(Exchange("127.0.0.1", home.Port(), "POST", "/inside", 0, "", body).body, "home");
    // The last request at the home peer is the one for /here, and it must carry the whole body
    // again: a 307 keeps both method and body.
    EXPECT_EQ(home.Requests().back().body, body);
    EXPECT_EQ(Exchange("127.0.0.1", home.Port(), "POST", "/seeother", 0, "", body).body, "after");
    const auto landed = elsewhere.Requests();
    // The one request that landed is the GET for /after. A request for /steal from either refused
    // case would raise the count.
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0].method, "GET");
    EXPECT_EQ(landed[0].body, "");
}

TEST_F(WinInetTest, HttpsIsVerifiedAgainstTheTrustedAuthority) {
    peers::TestCa ca(platform::testing::TestProgramFolder(), "ours");
    // A second, unrelated authority. The peer's certificate comes from the first one, so trusting
    // only this one must make the connection fail.
    peers::TestCa stranger(platform::testing::TestProgramFolder(), "stranger");
    HttpPeer secure(HttpPeer::Tls, &ca);
    HttpPeer plain;
    secure.Serve("/account", HttpReply::Page("secret page"));
    secure.Serve("/down", HttpReply::Redirect(302, plain.Url("/")));
    plain.Serve("/", HttpReply::Page("plain"));

    platform::SetTrustedCaFile(ca.CaFile());
    Reply ok = Exchange("127.0.0.1", secure.Port(), "POST", "/account", INTERNET_FLAG_SECURE, "", "q=1");
    EXPECT_TRUE(ok.sent);
    EXPECT_EQ(ok.body, "secret page");
    ASSERT_EQ(secure.Requests().size(), 1u);
    EXPECT_EQ(secure.Requests()[0].body, "q=1");

    // The redirect leads from HTTPS to plain HTTP. The send must fail before the plain peer is
    // contacted, which is why its request list has to stay empty.
    Reply downgraded = Exchange("127.0.0.1", secure.Port(), "GET", "/down", INTERNET_FLAG_SECURE);
    EXPECT_FALSE(downgraded.sent);
    EXPECT_EQ(downgraded.sendError, static_cast<DWORD>(ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR));
    EXPECT_TRUE(plain.Requests().empty());

    // This replaces the earlier file and does not add to it. The new exchange must then reject a
    // server that was accepted a moment ago.
    platform::SetTrustedCaFile(stranger.CaFile());
    Reply refused = Exchange("127.0.0.1", secure.Port(), "GET", "/account", INTERNET_FLAG_SECURE);
    EXPECT_FALSE(refused.sent);
    EXPECT_EQ(refused.sendError, static_cast<DWORD>(ERROR_INTERNET_INVALID_CA));
    // The count stays at 2 because the last exchange fails on the certificate, before its request
    // is sent.
    EXPECT_EQ(secure.Requests().size(), 2u); // the account page and the refused redirect
}

TEST_F(WinInetTest, BrokenRepliesAreErrorsAndNothingPastTheReplyIsRead) {
    // Errors show up at one of two stages. With no usable status line the send fails. Once the
    // headers are in, the send succeeds and the read reports the trouble: 4 of 10 announced bytes
    // give "abcd" and then an aborted connection, while a length of 99999999999, far above the
    // 67108864-byte cap, gives an error and no bytes. Bytes beyond the announced length are
    // dropped without an error: 3 of "abcdef" leave "abc".
    struct Case {
        const char* name;
        HttpReply reply;
        BOOL sent;
        DWORD sendError;
        const char* body;
        DWORD readError;
    } cases[] = {
        {"no status line", HttpReply::Raw("just some bytes\r\n\r\n"), FALSE,
         ERROR_HTTP_INVALID_SERVER_RESPONSE, "", 0},
        {"closed at once", HttpReply::Hangup(), FALSE, ERROR_HTTP_INVALID_SERVER_RESPONSE, "", 0},
        {"closed mid-body", HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabcd"), TRUE, 0,
         "abcd", ERROR_INTERNET_CONNECTION_ABORTED},
        {"more than announced", HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef"), TRUE, 0,
         "abc", 0},
        {"beyond any cap", HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\nabc"), TRUE,
         0, "", ERROR_NOT_ENOUGH_MEMORY},
        {"silence", HttpReply::Silent(), FALSE, ERROR_INTERNET_TIMEOUT, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpPeer peer;
        peer.Serve("/", c.reply);
        auto start = std::chrono::steady_clock::now();
        // The 300 ms receive time-out is what ends the silent case. With the default of 5000 ms it
        // would overrun the three-second limit checked next.
        Reply reply =
            Exchange("127.0.0.1", peer.Port(), "GET", "/", 0, "", "", INTERNET_OPEN_TYPE_DIRECT, 300);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        EXPECT_EQ(reply.sent, c.sent);
        EXPECT_EQ(reply.sendError, c.sendError);
        EXPECT_EQ(reply.body, c.body);
        EXPECT_EQ(reply.readError, c.readError);
    }
}

TEST_F(WinInetTest, ConnectFailuresAreReportedWithinTheTimeOut) {
    peers::SilentListener silent;
    struct Case {
        const char* name;
        INTERNET_PORT port;
        DWORD error;
    } cases[] = {
        {"refused", peers::RefusingPort(), ERROR_INTERNET_CANNOT_CONNECT},
        {"never accepted", silent.Port(), ERROR_INTERNET_TIMEOUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HINTERNET session = InternetOpen("t", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
        // Set on the session, because InternetOpenUrl makes its own request from it and leaves no
        // other handle on which to set a time-out before the connect.
        DWORD timeout = 400;
        ASSERT_TRUE(InternetSetOption(session, INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout));
        auto start = std::chrono::steady_clock::now();
        std::string url = "http://127.0.0.1:" + std::to_string(c.port) + "/";
        // On failure there is no handle to close, only the session.
        EXPECT_EQ(InternetOpenUrl(session, url.c_str(), nullptr, 0, 0, 1), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        InternetCloseHandle(session);
    }
}

TEST_F(WinInetTest, NamesGoThroughTheLayersResolver) {
    peers::FakeNetwork network;
    network.AddHost("quotes.example", {"127.0.0.1"});
    HttpPeer peer;
    peer.Serve("/", HttpReply::Page("named"));
    EXPECT_EQ(Exchange("quotes.example", peer.Port(), "GET", "/").body, "named");
    ASSERT_EQ(peer.Requests().size(), 1u);
    // The Host header keeps the name the caller used, not the address it resolved to, and includes
    // the port because it is not the default one.
    EXPECT_EQ(peer.Requests()[0].Header("Host"), "quotes.example:" + std::to_string(peer.Port()));

    Reply unknown = Exchange("nowhere.example", peer.Port(), "GET", "/");
    EXPECT_FALSE(unknown.sent);
    EXPECT_EQ(unknown.sendError, static_cast<DWORD>(ERROR_INTERNET_NAME_NOT_RESOLVED));
    // Each name is asked for exactly once and in order, including the one that fails.
    EXPECT_EQ(network.Lookups(), (std::vector<std::string>{"quotes.example", "nowhere.example"}));
}

// Writes all three proxy values on every call, so a test does not depend on what an earlier one
// left in the registry. The ASSERT inside ends only this function: the calling test carries on
// with its failure recorded.
void WriteInternetSettings(DWORD enable, const char* server, const char* bypass) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER,
                             "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(key, "ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&enable), sizeof enable);
    // String values are stored with their terminator, hence the extra byte in the length.
    RegSetValueEx(key, "ProxyServer", 0, REG_SZ, reinterpret_cast<const BYTE*>(server),
                  static_cast<DWORD>(std::strlen(server) + 1));
    RegSetValueEx(key, "ProxyOverride", 0, REG_SZ, reinterpret_cast<const BYTE*>(bypass),
                  static_cast<DWORD>(std::strlen(bypass) + 1));
    RegCloseKey(key);
}

TEST_F(WinInetTest, ThePreconfiguredProxyFromTheRegistryIsHonoured) {
    peers::FakeNetwork network;
    network.AddHost("direct.example", {"127.0.0.1"});
    HttpPeer proxy;
    proxy.Serve("/page", HttpReply::Page("through the proxy"));
    // The list names one proxy per scheme. The socks entry points to a different port, so the
    // request reaches this peer only if the http entry is chosen.
    std::string server = "http=127.0.0.1:" + std::to_string(proxy.Port()) + ";socks=127.0.0.1:1";
    WriteInternetSettings(1, server.c_str(), "*.local.example;<local>");

    // web.example is not known to the fake network, so the page can arrive only through the proxy.
    Reply viaProxy = Exchange("web.example", 80, "GET", "/page", 0, "", "", INTERNET_OPEN_TYPE_PRECONFIG);
    EXPECT_EQ(viaProxy.body, "through the proxy");
    ASSERT_EQ(proxy.Requests().size(), 1u);
    // A proxy is sent the full address instead of just the path; the default port 80 is left out
    // of it.
    EXPECT_EQ(proxy.Requests()[0].target, "http://web.example/page");
    // The proxy resolves the name, not us.
    EXPECT_TRUE(network.Lookups().empty());

    // A session opened for direct access ignores the settings.
    HttpPeer direct;
    direct.Serve("/page", HttpReply::Page("direct"));
    EXPECT_EQ(Exchange("direct.example", direct.Port(), "GET", "/page").body, "direct");

    // The server entry stays in place and only the switch is off, so the exchange must go direct
    // even though a usable proxy is still named.
    WriteInternetSettings(0, server.c_str(), "");
    EXPECT_EQ(
        Exchange("direct.example", direct.Port(), "GET", "/page", 0, "", "", INTERNET_OPEN_TYPE_PRECONFIG)
            .body,
        "direct");
    EXPECT_EQ(proxy.Requests().size(), 1u);
}

// Through an HTTP proxy only the proxy's own name is ours to resolve; when it is unknown the
// request fails as an unresolved name and the server's name is never looked up.
TEST_F(WinInetTest, AnUnknownProxyNameIsAnUnresolvedName) {
    // No hosts are added, so every lookup fails and the recorded list shows which names were
    // tried.
    peers::FakeNetwork network;
    WriteInternetSettings(1, "http=proxy.example:8080", "");
    Reply reply = Exchange("web.example", 80, "GET", "/page", 0, "", "", INTERNET_OPEN_TYPE_PRECONFIG);
    EXPECT_FALSE(reply.sent);
    EXPECT_EQ(reply.sendError, static_cast<DWORD>(ERROR_INTERNET_NAME_NOT_RESOLVED));
    EXPECT_EQ(network.Lookups(), (std::vector<std::string>{"proxy.example"}));
}

TEST_F(WinInetTest, HeadAsksForTheHeadersOnly) {
    HttpPeer peer;
    peer.Serve("/page", HttpReply::Page("a body the reply must not carry"));
    // A HEAD reply ends with its headers, whatever length they announce. The first read must
    // report the end at once; a client waiting for a body would run into the receive time-out.
    Reply reply = Exchange("127.0.0.1", peer.Port(), "HEAD", "/page");
    EXPECT_TRUE(reply.sent);
    EXPECT_EQ(reply.status, 200u);
    EXPECT_EQ(reply.body, "");
    ASSERT_EQ(peer.Requests().size(), 1u);
    EXPECT_EQ(peer.Requests()[0].method, "HEAD");
}

TEST(InternetProxy, ChoosesTheProxyForTheSchemeAndHost) {
    // Entries have the form scheme=host:port, separated by semicolons; the second string lists the
    // hosts to reach directly. The socks entry is not used for http or https here, because both
    // have entries of their own.
    platform::ProxyConfig config{"http=web:8080;https=secure:8443;socks=sock:1080", "*.corp.example;<local>"};
    // An entry without a scheme serves every scheme, so https goes through it as well.
    platform::ProxyConfig single{"gate:3128", ""};
    // With only a socks entry, http falls back to it and the result carries the socks4 scheme.
    platform::ProxyConfig socksOnly{"socks=sock:1080", ""};
    // A scheme and trailing slash around the proxy's name are dropped, and a missing port becomes
    // 80. The default follows the proxy's own scheme, so it is 80 for https pages too.
    platform::ProxyConfig noPort{"http://gate/", ""};
    // An empty proxy means a direct connection. The bypass pattern has to match the end of the
    // host: "*.corp.example" covers hq.CORP.example but not corp.example.org.
    struct Case {
        const platform::ProxyConfig* config;
        const char* scheme;
        const char* host;
        const char* proxy;
    } cases[] = {
        {&config, "http", "quotes.example", "http://web:8080"},
        {&config, "https", "quotes.example", "http://secure:8443"},
        {&config, "http", "intranet", ""},        // <local>: no dot
        {&config, "http", "hq.CORP.example", ""}, // pattern, any case
        {&config, "http", "corp.example.org", "http://web:8080"},
        {&config, "http", "127.0.0.1", ""}, // loopback never goes through a proxy
        {&config, "http", "localhost", ""},
        {&single, "https", "quotes.example", "http://gate:3128"},
        {&socksOnly, "http", "quotes.example", "socks4://sock:1080"},
        {&noPort, "http", "quotes.example", "http://gate:80"},
        {&noPort, "https", "quotes.example", "http://gate:80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ProxyFor(*c.config, c.scheme, c.host), c.proxy) << c.scheme << " " << c.host;
    }
    EXPECT_EQ(platform::ProxyFor({}, "http", "quotes.example"), "");
}

TEST(WinInet, HandlesAreCheckedForKindAndLife) {
    HINTERNET session = InternetOpen("t", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    ASSERT_NE(session, nullptr);
    DWORD read = 0;
    char buffer[4];
    EXPECT_FALSE(InternetReadFile(session, buffer, sizeof buffer, &read));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_INCORRECT_HANDLE_TYPE));
    // A request can only be opened on a connection; giving the session itself is refused as the
    // wrong kind of handle.
    EXPECT_EQ(HttpOpenRequest(session, "GET", "/", nullptr, nullptr, nullptr, 0, 1), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_INCORRECT_HANDLE_TYPE));
    DWORD value = 1;
    EXPECT_FALSE(InternetSetOption(session, 9999, &value, sizeof value));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_INVALID_OPTION));
    // The option is a DWORD, so a length of 2 is rejected before the value can be used.
    EXPECT_FALSE(InternetSetOption(session, INTERNET_OPTION_CONNECT_TIMEOUT, &value, 2));
    EXPECT_EQ(InternetOpenUrl(session, "not a url", nullptr, 0, 0, 1), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_INVALID_URL));
    // This address is well formed, so it gets past the check that stopped the one before and fails
    // on its scheme instead.
    EXPECT_EQ(InternetOpenUrl(session, "ftp://127.0.0.1/x", nullptr, 0, 0, 1), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_UNRECOGNIZED_SCHEME));

    HINTERNET connection =
        InternetConnect(session, "127.0.0.1", 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 1);
    HINTERNET request = HttpOpenRequest(connection, "GET", "/", nullptr, nullptr, nullptr, 0, 1);
    DWORD size = sizeof buffer;
    EXPECT_FALSE(HttpQueryInfo(request, HTTP_QUERY_STATUS_CODE, buffer, &size, nullptr));
    // A length of -1 means the text is zero-terminated. A line without a colon is not a header and
    // must be refused at this point, not when the request is sent.
    EXPECT_FALSE(
        HttpAddRequestHeaders(request, "no colon here", static_cast<DWORD>(-1), HTTP_ADDREQ_FLAG_ADD));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HTTP_INVALID_HEADER));

    // The session is closed while its connection and request are still open. Its handle is dead
    // from then on, so a second close reports an invalid handle, yet the children must remain
    // valid and close normally in either order.
    EXPECT_TRUE(InternetCloseHandle(session));
    EXPECT_FALSE(InternetCloseHandle(session));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(InternetCloseHandle(request));
    EXPECT_TRUE(InternetCloseHandle(connection));
}

TEST(WinInet, AddRequestHeadersKeepsReplacesOrRefuses) {
    HttpPeer peer;
    peer.Serve("/", HttpReply::Page("x"));
    HINTERNET session = InternetOpen("t", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    HINTERNET connection =
        InternetConnect(session, "127.0.0.1", peer.Port(), nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 1);
    HINTERNET request = HttpOpenRequest(connection, "GET", "/", nullptr, nullptr, nullptr, 0, 1);
    EXPECT_TRUE(
        HttpAddRequestHeaders(request, "X-A: 1\r\nX-B: 2", static_cast<DWORD>(-1), HTTP_ADDREQ_FLAG_ADD));
    // X-A is already there, so this mode refuses and leaves the value at 1.
    EXPECT_FALSE(
        HttpAddRequestHeaders(request, "X-A: 3", static_cast<DWORD>(-1), HTTP_ADDREQ_FLAG_ADD_IF_NEW));
    // The name is matched in any case, so "x-b" replaces X-B and its value goes from 2 to 4.
    EXPECT_TRUE(HttpAddRequestHeaders(request, "x-b: 4", static_cast<DWORD>(-1), HTTP_ADDREQ_FLAG_REPLACE));
    // The given length decides where the text ends: 6 covers exactly "X-C: 5", and what follows is
    // not parsed. Otherwise "ignored", which has no colon, would make the call fail.
    EXPECT_TRUE(HttpAddRequestHeaders(request, "X-C: 5\r\nignored", 6, HTTP_ADDREQ_FLAG_ADD));
    ASSERT_TRUE(HttpSendRequest(request, nullptr, 0, nullptr, 0));
    auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Header("X-A"), "1");
    EXPECT_EQ(requests[0].Header("X-B"), "4");
    EXPECT_EQ(requests[0].Header("X-C"), "5");
    InternetCloseHandle(request);
    InternetCloseHandle(connection);
    InternetCloseHandle(session);
}

TEST(WinInet, ConnectedStateComesFromTheNetworkQueries) {
    peers::FakeNetwork network;
    // Neither answer uses 99, so both checks prove that the flags were written, also when the call
    // returns FALSE.
    DWORD flags = 99;
    network.SetConnected(true);
    EXPECT_TRUE(InternetGetConnectedState(&flags, 0));
    EXPECT_EQ(flags, static_cast<DWORD>(INTERNET_CONNECTION_LAN));
    network.SetConnected(false);
    EXPECT_FALSE(InternetGetConnectedState(&flags, 0));
    EXPECT_EQ(flags, 0u);
}

} // namespace
