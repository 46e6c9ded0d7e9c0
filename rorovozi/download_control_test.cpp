#include "rorovozi/download_file_wnd_base.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/net/wininet.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/wnd.h"
#include "rorovozi/rorovozi_test_support.h"
#include "tools/peers/http_peer.h"
#include "tools/peers/test_ca.h"

namespace {

using peers::HttpPeer;
using peers::HttpReply;
using platform::testing::ServeUntil;

// A download control that writes down what it is told.
class RecordingDownloads : public FCDownloadFileWndBase<CWnd> {
public:
    RecordingDownloads() { CreateEx(0, nullptr, "HttpDownload", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0); }
    std::vector<std::string> events;
    std::string body;
    int finished = 0;
    int failed = 0;
    int proxyAsked = 0;
    size_t lastProgress = 0;

protected:
    bool OnCheckTime(const DownloadRequest&, const std::string&) override { return true; }
    void OnFinished(const DownloadRequest&, const char* text, size_t length) override {
        body.assign(text, length);
        EXPECT_EQ(text[length], '\0');
        ++finished;
    }
    void OnError(const DownloadRequest&) override { ++failed; }
    void OnProxyValidate(const DownloadRequest&, std::string&, std::string&) override { ++proxyAsked; }
    void OnProgress(const DownloadRequest&, size_t soFar, size_t) override { lastProgress = soFar; }
};

class DownloadControlTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ca_ = std::make_unique<peers::TestCa>(platform::testing::TestProgramFolder());
        platform::SetTrustedCaFile(ca_->CaFile());
        peer_ = std::make_unique<HttpPeer>(HttpPeer::Tls, ca_.get());
        downloads_ = std::make_unique<RecordingDownloads>();
    }
    void TearDown() override {
        downloads_.reset();
        peer_.reset();
        platform::SetTrustedCaFile("");
    }
    // Fetches one reply (a GET, or a POST of the form) and serves messages until its outcome arrives.
    void Fetch(const std::string& path, const std::string& form = "") {
        const int before = downloads_->finished + downloads_->failed;
        downloads_->StartDownload({peer_->Url(path), form});
        ASSERT_TRUE(ServeUntil([&] { return downloads_->finished + downloads_->failed > before; }));
    }

    std::unique_ptr<peers::TestCa> ca_;
    std::unique_ptr<HttpPeer> peer_;
    std::unique_ptr<RecordingDownloads> downloads_;
};

TEST_F(DownloadControlTest, BodiesArriveWholeWithAndWithoutALength) {
    struct Case {
        HttpReply reply;
        const char* body;
    };
    const Case cases[] = {
        {HttpReply::Page("OK K42"), "OK K42"},
        {HttpReply::Page("line one\nline two\n", HttpReply::Chunked), "line one\nline two\n"},
        {HttpReply::Page("until the end", HttpReply::UntilClose), "until the end"},
        {HttpReply::Page(std::string(20000, 'x')), nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = "/body" + std::to_string(n++);
        peer_->Serve(path, c.reply);
        Fetch(path);
        EXPECT_EQ(downloads_->failed, 0) << path;
        EXPECT_EQ(downloads_->body, c.body ? std::string(c.body) : c.reply.body) << path;
        EXPECT_EQ(downloads_->lastProgress, downloads_->body.size());
    }
}

TEST_F(DownloadControlTest, EmptyShortRefusedAndOversizedBodiesFail) {
    const std::string big((1u << 20) + 1, 'x');
    const HttpReply replies[] = {
        HttpReply::Page(""),
        HttpReply::Page("", HttpReply::Chunked),
        HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"),
        HttpReply::Status(500, "Server Error", "oops"),
        HttpReply::Status(404, "Not Found", "gone"),
        HttpReply::Page(big),
        HttpReply::Page(big, HttpReply::Chunked),
        HttpReply::Hangup(),
    };
    int n = 0;
    for (const HttpReply& reply : replies) {
        const std::string path = "/fail" + std::to_string(n++);
        peer_->Serve(path, reply);
        Fetch(path);
        EXPECT_EQ(downloads_->finished, 0) << path;
        EXPECT_EQ(downloads_->failed, n) << path;
    }
}

TEST_F(DownloadControlTest, AProxyRefusalIsAskedAboutAndRetriedOnce) {
    std::atomic<int> asked{0};
    peer_->ServeOthers([&](const peers::RecordedRequest& request) {
        const int n = ++asked;
        if (request.target == "/twice" || n == 1)
            return HttpReply::Status(407, "Proxy Authentication Required");
        return HttpReply::Page("through");
    });
    Fetch("/once");
    EXPECT_EQ(downloads_->proxyAsked, 1);
    EXPECT_EQ(downloads_->body, "through");
    EXPECT_EQ(asked.load(), 2);
    Fetch("/twice");
    EXPECT_EQ(downloads_->proxyAsked, 2);
    EXPECT_EQ(downloads_->failed, 1);
    EXPECT_EQ(asked.load(), 4);
}

TEST_F(DownloadControlTest, ValidUtf8WithHighBytesArrivesAsGbkWithItsNewLength) {
    peer_->Serve("/utf8", HttpReply::Page("\xE9\xBB\x84\xE9\x87\x91|1")); // 黄金 in UTF-8
    Fetch("/utf8");
    EXPECT_EQ(downloads_->body, std::string("黄金|1"));
    EXPECT_EQ(downloads_->body.size(), 6u);
    // GBK with a byte above 0xE0 is no UTF-8 and stays as it came.
    peer_->Serve("/gbk", HttpReply::Page("黄金|1"));
    Fetch("/gbk");
    EXPECT_EQ(downloads_->body, std::string("黄金|1"));
    peer_->Serve("/plain", HttpReply::Page("\xC2\xA0 only low"));
    Fetch("/plain");
    EXPECT_EQ(downloads_->body, "\xC2\xA0 only low");
}

// The worker of a reply that never comes is still running when the control goes: the control's
// wait for it runs on a fake clock.
TEST_F(DownloadControlTest, AUrlStillRunningIsNotStartedTwiceAndAFinishedOneIsStartedAgain) {
    platform::testing::FakeClock clock;
    peer_->Serve("/slow", HttpReply::Silent());
    const DownloadRequest url{peer_->Url("/slow"), ""};
    downloads_->StartDownload(url);
    ASSERT_TRUE(ServeUntil([&] { return peer_->Requests().size() == 1; }));
    downloads_->StartDownload(url);
    EXPECT_EQ(downloads_->WorkerCount(), 1u);
    EXPECT_TRUE(downloads_->Busy());

    peer_->Serve("/fast", HttpReply::Page("done"));
    Fetch("/fast");
    EXPECT_EQ(downloads_->WorkerCount(), 2u);
    ASSERT_TRUE(ServeUntil([&] { return !downloads_->Running({peer_->Url("/fast"), ""}); }));
    EXPECT_TRUE(downloads_->Running(url));
    Fetch("/fast");
    EXPECT_EQ(downloads_->WorkerCount(), 2u);
    EXPECT_EQ(downloads_->finished, 2);
    downloads_.reset();
}

TEST_F(DownloadControlTest, DestroyedMidTransferItSendsNothingAndReturns) {
    platform::testing::FakeClock clock;
    peer_->Serve("/hang", HttpReply::Silent());
    downloads_->StartDownload({peer_->Url("/hang"), ""});
    ASSERT_TRUE(ServeUntil([&] { return peer_->Requests().size() == 1; }));
    RecordingDownloads* control = downloads_.get();
    const int finished = control->finished, failed = control->failed;
    EXPECT_EQ(finished + failed, 0);
    downloads_.reset();
    // Nothing reached the destroyed control: the records would have been written into freed memory,
    // which the sanitizer reports.
    platform::testing::RunUntilIdle();
}

TEST_F(DownloadControlTest, AFormIsPostedAndResentWholeAfterAProxyRefusal) {
    std::atomic<int> asked{0};
    peer_->ServeOthers([&](const peers::RecordedRequest&) {
        return ++asked == 1 ? HttpReply::Status(407, "Proxy Authentication Required")
                            : HttpReply::Page("taken");
    });
    Fetch("/index.aspx", "login=a%2Bb%3D&x=1");
    EXPECT_EQ(downloads_->body, "taken");
    EXPECT_EQ(downloads_->proxyAsked, 1);
    const std::vector<peers::RecordedRequest> requests = peer_->Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const peers::RecordedRequest& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.target, "/index.aspx");
        EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(request.body, "login=a%2Bb%3D&x=1");
    }
}

TEST_F(DownloadControlTest, FormsToOneAddressAreRequestsOfTheirOwn) {
    peer_->Serve("/index.aspx", HttpReply::Silent());
    const DownloadRequest first{peer_->Url("/index.aspx"), "active=1"};
    downloads_->StartDownload(first);
    ASSERT_TRUE(ServeUntil([&] { return peer_->Requests().size() == 1; }));
    downloads_->StartDownload(first);
    downloads_->StartDownload({peer_->Url("/index.aspx"), "placeorder=2"});
    ASSERT_TRUE(ServeUntil([&] { return peer_->Requests().size() == 2; }));
    EXPECT_EQ(downloads_->WorkerCount(), 2u);
    EXPECT_TRUE(downloads_->Running(first));
    EXPECT_FALSE(downloads_->Running({peer_->Url("/index.aspx"), ""}));
    // The peer going away ends both transfers.
    peer_.reset();
    EXPECT_TRUE(ServeUntil([&] { return !downloads_->Busy(); }));
}

} // namespace
