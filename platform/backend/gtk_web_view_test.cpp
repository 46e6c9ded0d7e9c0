// The display's web view on a real X server: a local page shown over a window of ours, the page's
// own navigation seen before it starts with its origin, and the page's pixels on the screen.
#include <gtest/gtest.h>

#include "platform/backend/gtk_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/leftover_check.h"
#include "platform/testing/test_environment.h"
#include "platform/window/web_view.h"

#include <string>
#include <vector>

using namespace platform;
using namespace platform::testing;

namespace {

class NavigationLog : public WebViewEvents {
public:
    std::vector<WebNavigation> asked;
    std::vector<std::string> completed;
    void OnWebBeforeNavigate(const WebNavigation& navigation, bool* cancel) override {
        asked.push_back(navigation);
        // The page's own navigations are commands here: they stay on the page.
        *cancel = !navigation.byProgram;
    }
    void OnWebDocumentComplete(const std::string& url) override { completed.push_back(url); }
};

class GtkWebViewOwnProcess : public GtkWindowTest {};

TEST_F(GtkWebViewOwnProcess, APagesOwnNavigationIsSeenWithItsOriginAndThePageIsOnTheScreen) {
    const std::string page =
        WriteTestFile("SelfMenu\\menu.htm",
                      "<html><head><meta charset='gbk'></head><body style='background:#ff0000;margin:0' "
                      "onload=\"setTimeout(function(){document.getElementById('k').click();},50)\">"
                      "<a id='k' href='x&amp;工具条&amp;-105'>刷新</a></body></html>");
    HWND host = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, {40, 40, 360, 280});
    NavigationLog log;
    std::unique_ptr<WebView> view = CreateWebView(host, &log);
    ASSERT_NE(view, nullptr);
    view->Place({0, 0, 320, 240});
    view->Navigate(page);
    ASSERT_TRUE(Until([&] { return log.asked.size() >= 2; })) << "the page's click reached the program";
    EXPECT_TRUE(log.asked[0].byProgram);
    EXPECT_TRUE(log.asked[0].mainFrame);
    const WebNavigation& click = log.asked[1];
    EXPECT_FALSE(click.byProgram);
    EXPECT_TRUE(click.mainFrame);
    EXPECT_NE(click.url.find("x&工具条&-105"), std::string::npos) << click.url;
    EXPECT_NE(click.origin.find("SelfMenu/menu.htm"), std::string::npos) << click.origin;
    ASSERT_FALSE(log.completed.empty());
    EXPECT_TRUE(Until([] { return ScreenPixel(200, 200) == RGB(255, 0, 0); })) << "the page is painted";
    // The engine's threads serve every web view of the process until it ends.
    AcceptThreadsForTheProcess();
    view.reset();
    DestroyWindow(host);
}

} // namespace
