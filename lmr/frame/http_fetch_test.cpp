// The background file download against a loopback server: the address split, the fetch's failures
// with their texts, the result sent to the window, the tries of a failing download and the drop of a
// second download while one runs.
#include "lmr/frame/http_fetch.h"

#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"
#include "tools/peers/http_peer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ParseUrlTest, SplitsSchemeHostPortAndPathKeepingThePathsCase) {
    const struct {
        const char* url;
        const char* scheme;
        const char* host;
        int port;
        const char* path;
    } cases[] = {
        {"http://Www.Example-1.com:8080/Dir/Fun.Fun?A=b", "HTTP", "WWW.EXAMPLE-1.COM", 8080,
         "/Dir/Fun.Fun?A=b"},
        {"Www.Example.com/Path/File", "HTTP", "WWW.EXAMPLE.COM", 80, "/Path/File"},
        {"https://host", "HTTPS", "HOST", 80, ""},
        {"", "HTTP", "", 80, ""},
        {"http://h:99999999999/x", "HTTP", "H", 0, "/x"},
    };
    for (const auto& c : cases) {
        char scheme[20];
        char host[128];
        char path[2048];
        int port = 0;
        ParseUrl(c.url, scheme, sizeof scheme, host, sizeof host, path, sizeof path, &port);
        EXPECT_STREQ(c.scheme, scheme) << c.url;
        EXPECT_STREQ(c.host, host) << c.url;
        EXPECT_EQ(c.port, port) << c.url;
        EXPECT_STREQ(c.path, path) << c.url;
    }
    char host[5];
    ParseUrl("http://abcdefgh/x", nullptr, 0, host, sizeof host, nullptr, 0, nullptr);
    EXPECT_STREQ("ABCD", host) << "each part is cut to its buffer";
}

class HttpFetchTest : public platform::testing::WindowTest {
protected:
    void TearDown() override {
        WaitForFileDownload();
        if (::IsWindow(receiver.m_hWnd))
            receiver.DestroyWindow();
        WindowTest::TearDown();
    }
    // A window that keeps the bodies the download sends it.
    class Receiver : public CWnd {
    public:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message == kMessage) {
                bodies.push_back(reinterpret_cast<const HttpFetchResult*>(lParam)->body);
                wParams.push_back(wParam);
                return 0;
            }
            return CWnd::WindowProc(message, wParam, lParam);
        }
        std::vector<std::string> bodies;
        std::vector<WPARAM> wParams;
    };
    static constexpr UINT kMessage = WM_USER + 77;
    void MakeReceiver() {
        ASSERT_TRUE(receiver.CreateEx(0, nullptr, "收", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    }
    peers::HttpPeer server;
    Receiver receiver;
};

TEST_F(HttpFetchTest, FailuresCarryTheirTexts) {
    server.Serve("/empty", peers::HttpReply::Page(""));
    server.Serve("/fun.fun", peers::HttpReply::Page("FORMULAS"));
    const struct {
        std::string url;
        int result;
        const char* error;
    } cases[] = {
        {server.Url("/missing"), 1, "数据传输断开，请重试！"},
        {server.Url("/empty"), 1, "length error...\r\n"},
        {"ftp://127.0.0.1/fun.fun", 1, "strcmp protocol,HTTP failed\r\n"},
        {"http://127.0.0.1:1/fun.fun", 1, "请检查网络是否正常。"},
        {server.Url("/fun.fun"), 0, ""},
    };
    for (const auto& c : cases) {
        HttpFetchResult result;
        CString error;
        EXPECT_EQ(c.result, HttpFetch(c.url.c_str(), &result, &error)) << c.url;
        EXPECT_STREQ(c.error, error) << c.url;
        EXPECT_EQ(c.result == 0 ? "FORMULAS" : "", result.body) << c.url;
    }
}

TEST_F(HttpFetchTest, TheDownloadSendsItsBodyToTheWindowOnce) {
    MakeReceiver();
    server.Serve("/fun.fun", peers::HttpReply::Page("FORMULAS"));
    ASSERT_TRUE(
        StartFileDownload(server.Url("/fun.fun").c_str(), "fun.fun", "公式", 5, receiver.m_hWnd, kMessage));
    WaitForFileDownload();
    EXPECT_EQ(std::vector<std::string>{"FORMULAS"}, receiver.bodies);
    EXPECT_EQ(std::vector<WPARAM>{5}, receiver.wParams);
    EXPECT_EQ(1u, server.Requests().size());
}

TEST_F(HttpFetchTest, AFailingDownloadIsTriedTenTimesAndSendsNothing) {
    MakeReceiver();
    ASSERT_TRUE(
        StartFileDownload(server.Url("/absent").c_str(), "fun.fun", "", 0, receiver.m_hWnd, kMessage));
    WaitForFileDownload();
    EXPECT_TRUE(receiver.bodies.empty());
    EXPECT_EQ(static_cast<size_t>(kFileDownloadTries), server.Requests().size());
}

TEST_F(HttpFetchTest, ASecondDownloadWhileOneRunsIsDropped) {
    MakeReceiver();
    peers::HttpReply slow = peers::HttpReply::Page("FIRST");
    slow.delayMs = 300;
    server.Serve("/first", slow);
    server.Serve("/second", peers::HttpReply::Page("SECOND"));
    ASSERT_TRUE(StartFileDownload(server.Url("/first").c_str(), "a", "", 0, receiver.m_hWnd, kMessage));
    EXPECT_FALSE(StartFileDownload(server.Url("/second").c_str(), "b", "", 0, receiver.m_hWnd, kMessage));
    WaitForFileDownload();
    EXPECT_EQ(std::vector<std::string>{"FIRST"}, receiver.bodies);
    EXPECT_EQ(0, HttpDownload("", "a", "", 0, receiver.m_hWnd, kMessage, nullptr, nullptr))
        << "without an address nothing is done";
}

} // namespace
