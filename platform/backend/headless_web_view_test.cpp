/*
 * Drives a headless web view through whole page lives and checks what it reports and how its tree
 * changes. The fixture gives each test its own view over a test window and an event log that turns
 * each callback into one line of text, so order and arguments are compared as plain strings. Pages
 * are small HTML files written to disk or, for the cookies, answers from a fetcher the test
 * registers. The log grows from the first navigation on, so a test that looks at a later step
 * clears it first.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/testing/test_environment.h"

#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// The events a page's life gave, one text each.
class EventLog : public platform::WebViewEvents {
public:
    std::vector<std::string> seen;
    // The answer given to each navigation from then on; nothing here sets it back after one use.
    bool cancelNext = false;

    void OnWebBeforeNavigate(const platform::WebNavigation& n, bool* cancel) override {
        // An empty origin leaves two blanks in the text: "before a.htm from  main program".
        seen.push_back("before " + n.url + " from " + n.origin + (n.mainFrame ? " main" : " sub") +
                       (n.byProgram ? " program" : " page"));
        *cancel = cancelNext;
    }
    void OnWebLoadBegin() override { seen.push_back("begin"); }
    void OnWebNavigateComplete(const std::string& url) override { seen.push_back("navigated " + url); }
    void OnWebTitle(const std::string& title) override { seen.push_back("title " + title); }
    void OnWebDocumentComplete(const std::string& url) override { seen.push_back("complete " + url); }
    void OnWebLoadEnd() override { seen.push_back("end"); }
    void OnWebNavigateError(const std::string& url, uint32_t status, bool*) override {
        seen.push_back("error " + url + " " + std::to_string(status));
    }
    void OnWebCommandState(int command, bool enabled) override {
        seen.push_back("state " + std::to_string(command) + (enabled ? " on" : " off"));
    }
};

class HeadlessWebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = CreateTestWindow();
        view = std::make_unique<platform::HeadlessWebView>(host, &log);
    }
    // The fetcher is shared by the whole process. Putting back the one saved at construction keeps
    // a lambda that captured a test's locals from being called after that test.
    void TearDown() override { platform::RegisterWebPageFetcher(saved); }

    // The title and the single script are there for the title event and for SetFirstScriptText;
    // the result is the path that the tests navigate to.
    std::string Page(const std::string& name, const std::string& body, const std::string& title = "页面") {
        return WriteTestFile(name, "<html><head><title>" + title +
                                       "</title><script>var a;</script></head><body>" + body +
                                       "</body></html>");
    }

    platform::WebPageFetcher saved = platform::GetWebPageFetcher();
    HWND host = nullptr;
    // Declared before the view, which holds its address, so that it is destroyed after the view.
    EventLog log;
    std::unique_ptr<platform::HeadlessWebView> view;
};

TEST_F(HeadlessWebViewTest, ALocalPageLivesThroughItsEventsInOrder) {
    const std::string path = Page("menu.htm", "<a href='next.htm'>下一页</a>", "主菜单");
    view->Navigate(path);
    // The whole log is compared, so this also proves that a first page reports no command states:
    // there is still nothing to go back or forward to. The plain path comes through unchanged,
    // without a "file:" prefix.
    EXPECT_EQ(log.seen,
              (std::vector<std::string>{"before " + path + " from  main program", "begin",
                                        "navigated " + path, "title 主菜单", "complete " + path, "end"}));
    EXPECT_EQ(view->Title(), "主菜单");
    EXPECT_EQ(view->Location(), path);
}

TEST_F(HeadlessWebViewTest, ALinkTheUserFollowsComesFromThePageAndResolvesAgainstIt) {
    const std::string path = Page("SelfMenu/menu.htm", "<a href='x&amp;Tech&amp;600000'>日线</a>");
    const std::string url = "file://" + path;
    view->Navigate(url);
    log.seen.clear();
    // The target exists nowhere on disk. Cancelling stops the navigation after its first event,
    // and ClickLink still returns true, because its result tells that the link was found and not
    // that a page was loaded.
    log.cancelNext = true;
    ASSERT_TRUE(view->ClickLink("日线"));
    // The link replaces what follows the last slash of the page's address, and "&amp;" in the
    // attribute has become "&" by the time the address is built.
    const std::string target = url.substr(0, url.rfind('/') + 1) + "x&Tech&600000";
    ASSERT_FALSE(log.seen.empty());
    EXPECT_EQ(log.seen.front(), "before " + target + " from " + url + " main page");
    EXPECT_EQ(log.seen.size(), 1u) << "a cancelled navigation loads nothing";
    EXPECT_EQ(view->Location(), url);
    EXPECT_FALSE(view->ClickLink("no such link"));
}

TEST_F(HeadlessWebViewTest, ASubFrameNavigationIsSeenButKeepsThePage) {
    const std::string path = Page("a.htm", "");
    view->Navigate(path);
    log.seen.clear();
    // The origin is left empty, so the view fills in the current page's address, as the expected
    // text shows.
    view->InjectNavigation({"http://127.0.0.1:1/frame.htm", "", false, false});
    EXPECT_EQ(log.seen,
              (std::vector<std::string>{"before http://127.0.0.1:1/frame.htm from " + path + " sub page"}));
    EXPECT_EQ(view->Location(), path);
}

TEST_F(HeadlessWebViewTest, AMissingPageReportsTheTransferError) {
    const std::string path = InProgramFolder("absent.htm");
    view->Navigate(path);
    EXPECT_EQ(log.seen.back(), "end");
    // The error stands just before "end": a failed load is still closed by its end event, so a
    // program waiting for that isn't left hanging.
    EXPECT_EQ(log.seen[log.seen.size() - 2],
              "error " + path + " " + std::to_string(platform::kWebErrorResourceNotFound));
    EXPECT_FALSE(view->BodyInnerHtml());
}

TEST_F(HeadlessWebViewTest, BodyChildrenAreInsertedReplacedAndRemovedInPlace) {
    // The tree's dump puts a line break after each block; the page holds none.
    const auto body = [this] {
        std::string html = view->BodyInnerHtml().value_or("");
        std::erase(html, '\n');
        return html;
    };
    // No page has been loaded yet, so there is no body to edit and the calls report false.
    EXPECT_FALSE(view->InsertBodyHtml("<p>x</p>", true));
    EXPECT_FALSE(view->RemoveBodyChild(1));
    view->Navigate(Page("list.htm", "<div>二</div><div>三</div>"));
    ASSERT_TRUE(view->InsertBodyHtml("<div>一</div>", true));
    ASSERT_TRUE(view->InsertBodyHtml("<div>四</div><div>五</div>", false));
    EXPECT_EQ(body(), "<div>一</div><div>二</div><div>三</div><div>四</div><div>五</div>");
    // Children count from 1. With five of them, 2 is 二 and 4 is 四; replacing one by one moves no
    // later index, so the removal still hits 四.
    ASSERT_TRUE(view->ReplaceBodyChild(2, "<b>贰</b>"));
    ASSERT_TRUE(view->RemoveBodyChild(4));
    EXPECT_EQ(body(), "<div>一</div><b>贰</b><div>三</div><div>五</div>");
    // Four children remain, so 5 lies just past the end and 0 just before the start.
    EXPECT_FALSE(view->ReplaceBodyChild(5, "x"));
    EXPECT_FALSE(view->RemoveBodyChild(0));
}

TEST_F(HeadlessWebViewTest, HistoryGoesBackAndForwardWithItsStates) {
    const std::string first = Page("1.htm", "");
    const std::string second = Page("2.htm", "");
    view->Navigate(first);
    view->Navigate(second);
    EXPECT_TRUE(view->CanGoBack());
    log.seen.clear();
    // The history holds two pages and the position goes from 1 to 0: nothing lies before it, and 0
    // + 1 < 2 leaves one page ahead.
    view->GoBack();
    EXPECT_EQ(view->Location(), first);
    EXPECT_FALSE(view->CanGoBack());
    EXPECT_TRUE(view->CanGoForward());
    // Command 2 stands for going back, which has just become impossible, and command 1 for going
    // forward, which has just become possible.
    EXPECT_NE(std::find(log.seen.begin(), log.seen.end(), "state 2 off"), log.seen.end());
    EXPECT_NE(std::find(log.seen.begin(), log.seen.end(), "state 1 on"), log.seen.end());
    view->GoForward();
    EXPECT_EQ(view->Location(), second);
}

TEST_F(HeadlessWebViewTest, DocumentOperationsRewriteTheLoadedTree) {
    EXPECT_FALSE(view->SetBodyInnerHtml("x"));
    EXPECT_FALSE(view->SetFirstScriptText("x"));
    // Without a page the result is -1, which keeps it apart from 0 matches in a loaded one.
    EXPECT_EQ(view->HighlightText("x"), -1);
    view->Navigate(Page("doc.htm", "<p>行情 and 行情</p>"));
    EXPECT_EQ(view->BodyInnerHtml().value_or(""), "<p>行情 and 行情</p>");
    EXPECT_EQ(view->HighlightText("行情"), 2);
    // Highlighting edits the tree itself, so the font elements show up in the body's HTML.
    EXPECT_EQ(view->BodyInnerHtml().value_or(""),
              "<p><font color=\"white\" style=\"background-color:darkblue\">行情</font> and "
              "<font color=\"white\" style=\"background-color:darkblue\">行情</font></p>");
    ASSERT_TRUE(view->SetBodyInnerHtml("<b>新</b>"));
    EXPECT_EQ(view->BodyInnerHtml().value_or(""), "<b>新</b>");
    EXPECT_TRUE(view->SetBodyAttribute("bgcolor", "red"));
    EXPECT_TRUE(view->SetFirstScriptText("var b;"));
    EXPECT_TRUE(view->SetDocumentTitle("新标题"));
    EXPECT_EQ(view->Title(), "新标题");
    const std::string saved = InProgramFolder("saved.htm");
    EXPECT_TRUE(view->SaveAs(saved));
    // The word was replaced in the body above, yet the saved file still has it: SaveAs writes the
    // page as it was loaded, not the edited tree.
    EXPECT_NE(ReadTestFile(saved).find("行情"), std::string::npos);
}

TEST_F(HeadlessWebViewTest, CookiesGoOnlyToTheirDomainAndSecureOnesOnlyOverHttps) {
    std::vector<std::pair<std::string, std::string>> fetched;
    // Stands in for the network and records the cookie text that goes with each address.
    platform::RegisterWebPageFetcher([&](const std::string& url, const std::string& cookies) {
        fetched.emplace_back(url, cookies);
        return std::optional<std::string>("<html><body></body></html>");
    });
    view->SetCookie({"plain", "1", "site.test"});
    // The last field marks the cookie as secure, so it may go with the https request but not with
    // the http one.
    view->SetCookie({"safe", "2", "site.test", "/", true});
    view->SetCookie({"other", "3", "elsewhere.test"});
    view->Navigate("https://www.site.test/a");
    view->Navigate("http://www.site.test/b");
    // This host ends in the letters of "site.test" but not after a dot, so it is a different
    // domain and gets no cookie; a bare suffix comparison would fail here.
    view->Navigate("http://notsite.test/c");
    EXPECT_EQ(fetched, (std::vector<std::pair<std::string, std::string>>{
                           {"https://www.site.test/a", "plain=1; safe=2"},
                           {"http://www.site.test/b", "plain=1"},
                           {"http://notsite.test/c", ""}}));
}

TEST_F(HeadlessWebViewTest, AnOfflineViewAsksButLoadsNothing) {
    view->SetOffline(true);
    view->Navigate(Page("o.htm", ""));
    // One event means that the program was asked, but no load began, not even one that ends in an
    // error.
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(view->Location(), "");
}

} // namespace
