// The background download of an embedded page's link against a loopback server: the bytes reach the
// target as a formula package on the owner's thread, once; what is no web address, a failed answer
// and a second download meanwhile bring nothing.
#include "lmr/frame/update/url_download_task.h"

#include "lmr/frame/formula_package.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"
#include "tools/peers/http_peer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kReport = WM_USER + 78;

// The owner hands the finished download on; the target keeps what reached it.
class Owner : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == UrlDownloadTask::kDoneMessage) {
            ++done;
            task->Deliver();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    UrlDownloadTask* task = nullptr;
    int done = 0;
};

class Target : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kReport) {
            const auto* package = reinterpret_cast<const FormulaPackage*>(lParam);
            reports.push_back(std::to_string(wParam) + "|" +
                              std::string(reinterpret_cast<const char*>(package->bytes), package->count));
            owners.push_back(package->owner);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> reports;
    std::vector<HWND> owners;
};

class UrlDownloadTaskTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        owner.task = &task;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "主", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        ASSERT_TRUE(target.CreateEx(0, nullptr, "收", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    }
    void TearDown() override {
        owner.DestroyWindow();
        target.DestroyWindow();
        WindowTest::TearDown();
    }
    bool Download(const std::string& url) {
        const int before = owner.done;
        if (!task.Start(url.c_str(), 10001, owner.m_hWnd, target.m_hWnd, kReport))
            return false;
        return platform::testing::ServeUntil([&] { return owner.done > before; });
    }

    peers::HttpPeer server;
    UrlDownloadTask task;
    Owner owner;
    Target target;
};

TEST_F(UrlDownloadTaskTest, TheBytesReachTheTargetAsAPackageOfTheOwner) {
    server.Serve("/shop/a.fun?u=zs", peers::HttpReply::Page("FORMULAS"));
    ASSERT_TRUE(Download(server.Url("/shop/a.fun?u=zs")));
    EXPECT_EQ(target.reports, std::vector<std::string>{"10001|FORMULAS"});
    EXPECT_EQ(target.owners, std::vector<HWND>{owner.m_hWnd});
    EXPECT_FALSE(task.IsRunning()) << "free for the next";
}

TEST_F(UrlDownloadTaskTest, OnlyAWholeAnswerOfAWebAddressIsHandedOn) {
    server.Serve("/empty", peers::HttpReply::Page(""));
    for (const std::string& url : {server.Url("/missing"), server.Url("/empty")})
        ASSERT_TRUE(Download(url)) << url;
    for (const char* refused : {"file:///etc/passwd", "ftp://127.0.0.1/a.fun", "a.fun"})
        EXPECT_FALSE(task.Start(refused, 1, owner.m_hWnd, target.m_hWnd, kReport)) << refused;
    EXPECT_TRUE(target.reports.empty());
}

TEST_F(UrlDownloadTaskTest, ASecondDownloadWhileOneRunsIsRefusedAndAGoingTaskJoinsItsWorker) {
    server.Serve("/a.fun", peers::HttpReply::Page("A"));
    ASSERT_TRUE(task.Start(server.Url("/a.fun").c_str(), 1, owner.m_hWnd, target.m_hWnd, kReport));
    EXPECT_FALSE(task.Start(server.Url("/a.fun").c_str(), 2, owner.m_hWnd, target.m_hWnd, kReport));
    {
        UrlDownloadTask going;
        ASSERT_TRUE(going.Start(server.Url("/a.fun").c_str(), 3, owner.m_hWnd, target.m_hWnd, kReport));
    }
    ASSERT_TRUE(platform::testing::ServeUntil([&] { return owner.done >= 1 && !task.IsRunning(); }));
    EXPECT_EQ(target.reports, std::vector<std::string>{"1|A"});
}

} // namespace
