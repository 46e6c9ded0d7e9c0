#include "platform/net/afxinet.h"

#include "platform/testing/test_environment.h"
#include "tools/peers/http_peer.h"
#include "tools/peers/tcp_peer.h"
#include "tools/peers/test_ca.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using peers::HttpPeer;
using peers::HttpReply;

namespace {

TEST(AfxParseURL, SplitsServiceServerObjectAndPort) {
    struct Case {
        const char* url;
        BOOL ok;
        DWORD service;
        const char* server;
        const char* object;
        INTERNET_PORT port;
    } cases[] = {
        {"http://www.example.com/a/b.asp?x=1", TRUE, AFX_INET_SERVICE_HTTP, "www.example.com", "/a/b.asp?x=1",
         80},
        {"HTTPS://secure.example:8443", TRUE, AFX_INET_SERVICE_HTTPS, "secure.example", "/", 8443},
        {"http://user:pw@host.example:81/p", TRUE, AFX_INET_SERVICE_HTTP, "host.example", "/p", 81},
        {"http://host.example?q=1", TRUE, AFX_INET_SERVICE_HTTP, "host.example", "/?q=1", 80},
        {"ftp://files.example/pub", TRUE, AFX_INET_SERVICE_FTP, "files.example", "/pub", 21},
        {"www.example.com/index.htm", FALSE, AFX_INET_SERVICE_UNK, "", "", 0},
        {"http://", FALSE, AFX_INET_SERVICE_UNK, "", "", 0},
        {"http://host:99999/", FALSE, AFX_INET_SERVICE_UNK, "", "", 0},
        {"http://host:8x/", FALSE, AFX_INET_SERVICE_UNK, "", "", 0},
    };
    for (const Case& c : cases) {
        DWORD service = 1234;
        CString server, object;
        INTERNET_PORT port = 0;
        EXPECT_EQ(AfxParseURL(c.url, service, server, object, port), c.ok) << c.url;
        EXPECT_EQ(service, c.service) << c.url;
        if (c.ok) {
            EXPECT_STREQ(server, c.server) << c.url;
            EXPECT_STREQ(object, c.object) << c.url;
            EXPECT_EQ(port, c.port) << c.url;
        }
    }
}

TEST(CInternetSession, OpenUrlReadsLinesAsTheyCame) {
    HttpPeer peer;
    peer.Serve("/list", HttpReply::Page("first\r\nsecond\n\nlast", HttpReply::Chunked));
    CInternetSession session("HttpClient");
    std::unique_ptr<CStdioFile> file(session.OpenURL(peer.Url("/list").c_str()));
    ASSERT_NE(file, nullptr);
    auto* http = dynamic_cast<CHttpFile*>(file.get());
    ASSERT_NE(http, nullptr);
    DWORD status = 0;
    ASSERT_TRUE(http->QueryInfoStatusCode(status));
    EXPECT_EQ(status, 200u);

    std::vector<std::string> lines;
    CString line;
    while (file->ReadString(line)) {
        lines.push_back(line.GetString());
    }
    // The line feed goes; a carriage return before it stays for the caller to drop.
    EXPECT_EQ(lines, (std::vector<std::string>{"first\r", "second", "", "last"}));
    EXPECT_EQ(peer.Requests()[0].Header("User-Agent"), "HttpClient");
}

TEST(CInternetSession, ReadMixesWithLineReadsAndFixedBuffers) {
    HttpPeer peer;
    peer.Serve("/", HttpReply::Page("head line\nrest of the body"));
    CInternetSession session;
    std::unique_ptr<CStdioFile> file(session.OpenURL(peer.Url("/").c_str()));
    char small[6];
    ASSERT_NE(file->ReadString(small, sizeof small), nullptr);
    EXPECT_STREQ(small, "head ");
    EXPECT_EQ(file->GetLength(), 21u);
    ASSERT_NE(file->ReadString(small, sizeof small), nullptr);
    EXPECT_STREQ(small, "line\n");
    char rest[64] = {};
    EXPECT_EQ(file->Read(rest, sizeof rest), 16u);
    EXPECT_STREQ(rest, "rest of the body");
    EXPECT_EQ(file->Read(rest, sizeof rest), 0u);
    EXPECT_EQ(file->ReadString(small, sizeof small), nullptr);
}

TEST(CHttpConnection, PostsOverTlsAndQueriesTheReply) {
    peers::TestCa ca(platform::testing::TestProgramFolder());
    platform::SetTrustedCaFile(ca.CaFile());
    HttpPeer peer(HttpPeer::Tls, &ca);
    peer.Serve("/api/login", HttpReply::Page("{\"content\":\"ok\"}"));

    CInternetSession session("Mozilla/5.0", 1, PRE_CONFIG_INTERNET_ACCESS);
    session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, 2000);
    session.SetOption(INTERNET_OPTION_CONNECT_RETRIES, 1);
    std::unique_ptr<CHttpConnection> connection(
        session.GetHttpConnection("127.0.0.1", DWORD{INTERNET_FLAG_SECURE}, peer.Port()));
    std::unique_ptr<CHttpFile> file(
        connection->OpenRequest(HTTP_VERB_POST, "/api/login", "127.0.0.1", 1, nullptr, nullptr,
                                INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE));
    CString headers = "Content-Type:application/x-www-form-urlencoded";
    EXPECT_TRUE(file->AddRequestHeaders(headers));
    char body[] = "user=13800000000";
    EXPECT_TRUE(file->SendRequest(nullptr, 0, body, sizeof body - 1));

    DWORD status = 0;
    EXPECT_TRUE(file->QueryInfoStatusCode(status));
    EXPECT_EQ(status, 200u);
    CString length;
    EXPECT_TRUE(file->QueryInfo(HTTP_QUERY_CONTENT_LENGTH, length));
    EXPECT_STREQ(length, "16");
    DWORD number = 0;
    EXPECT_TRUE(file->QueryInfo(HTTP_QUERY_CONTENT_LENGTH, number));
    EXPECT_EQ(number, 16u);
    CString reply;
    EXPECT_TRUE(file->ReadString(reply));
    EXPECT_STREQ(reply, "{\"content\":\"ok\"}");

    ASSERT_EQ(peer.Requests().size(), 1u);
    EXPECT_EQ(peer.Requests()[0].method, "POST");
    EXPECT_EQ(peer.Requests()[0].body, "user=13800000000");
    platform::SetTrustedCaFile("");
}

TEST(CInternetSession, FailuresRaiseInternetExceptions) {
    HttpPeer peer;
    peer.Serve("/cut", HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npartial"));
    struct Case {
        std::string url;
        DWORD error;
    } cases[] = {
        {"not an address", ERROR_INTERNET_INVALID_URL},
        {"ftp://127.0.0.1/pub/list.txt", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
        {"http://127.0.0.1:" + std::to_string(peers::RefusingPort()) + "/", ERROR_INTERNET_CANNOT_CONNECT},
    };
    CInternetSession session;
    for (const Case& c : cases) {
        try {
            delete session.OpenURL(c.url.c_str());
            ADD_FAILURE() << c.url;
        } catch (CInternetException* e) {
            EXPECT_EQ(e->m_dwError, c.error) << c.url;
            char text[200];
            EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
            EXPECT_GT(std::strlen(text), 0u);
            e->Delete();
        }
    }

    // A reply that breaks off: what arrived is read, then the read raises.
    std::unique_ptr<CStdioFile> file(session.OpenURL(peer.Url("/cut").c_str()));
    CString line;
    try {
        file->ReadString(line);
        ADD_FAILURE() << "no exception";
    } catch (CInternetException* e) {
        EXPECT_EQ(e->m_dwError, static_cast<DWORD>(ERROR_INTERNET_CONNECTION_ABORTED));
        e->Delete();
    }
}

} // namespace
