#include "lmr/info/web/more_html_view.h"

#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::testing;

// A view that keeps the documents it loads, as the program's HTML views do.
class KeepingView : public CMoreHtmlView {
public:
    explicit KeepingView(int keep) { m_keepDocument = keep; }
};

class MoreHtmlViewTest : public WindowTest {
protected:
    KeepingView* Open(int keep, const std::string& body) {
        host = CreateTestWindow();
        auto* view = new KeepingView(keep);
        EXPECT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200),
                                 CWnd::FromHandle(host), 0xE900));
        view->Navigate2(WriteTestFile("Face\\t.htm", "<html><body>" + body + "</body></html>").c_str());
        return view;
    }
    static std::string Body(KeepingView* view) {
        return platform::AsHeadless(view->GetWebView())->BodyInnerHtml().value_or("");
    }
    HWND host = nullptr;
};

TEST_F(MoreHtmlViewTest, TagContentIsReplacedAfterTheOpeningMarkersEndWhateverTheLetterCase) {
    KeepingView view(0);
    struct Case {
        const char* html;
        const char* open;
        const char* close;
        const char* result;
    };
    const Case cases[] = {
        {"<TABLE><TR><TD VALIGN=BOTTOM>old</TD></TR>", "valign=bottom>", "</td>",
         "<TABLE><TR><TD VALIGN=BOTTOM>new</TD></TR>"},
        {"<td class=a valign=bottom>x</td><td valign=bottom>y</td>", "valign=bottom>", "</td>",
         "<td class=a valign=bottom>new</td><td valign=bottom>y</td>"},
        {"</td><td valign=bottom>y", "valign=bottom>", "</td>", ""},
        {"<td>y</td>", "valign=bottom>", "</td>", ""},
        {"<p id=a", "<p", "</p>", ""},
        {"<p id=a>text", "<p", "</p>", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(view.ReplaceTagContent(c.html, c.open, c.close, "new"), c.result) << c.html;
}

TEST_F(MoreHtmlViewTest, TheKeptDocumentIsRewrittenInPlace) {
    KeepingView* view = Open(1, "<table><tr><td valign=bottom>旧</td></tr></table><p>价 and 价</p>");
    EXPECT_EQ(view->ReplaceElementContent("新", "valign=bottom>", "</td>"), 1);
    EXPECT_NE(Body(view).find(">新</td>"), std::string::npos) << Body(view);
    EXPECT_EQ(view->ReplaceElementContent("x", "nothing>", "</td>"), 0);
    EXPECT_EQ(view->ReplaceBodyText("absent", "y"), 0);
    EXPECT_EQ(view->ReplaceBodyText("价", "值"), 1);
    EXPECT_NE(Body(view).find("值 and 值"), std::string::npos) << Body(view);
    EXPECT_EQ(view->SetBodyHTML("<b>一</b>"), 1);
    EXPECT_EQ(Body(view), "<b>一</b>");
    EXPECT_EQ(view->AddBodyAttribute("bgcolor", "red"), 1);
    EXPECT_EQ(view->HighlightText("一"), 0);
    EXPECT_EQ(view->SetDocumentTitle("标题"), 1);
}

TEST_F(MoreHtmlViewTest, WithoutKeepingTheDocumentEveryOperationAnswersZero) {
    KeepingView* view = Open(0, "<td valign=bottom>old</td><p>价</p>");
    EXPECT_EQ(view->ReplaceElementContent("new", "valign=bottom>", "</td>"), 0);
    EXPECT_EQ(view->ReplaceBodyText("价", "值"), 0);
    EXPECT_EQ(view->SetBodyHTML("<b>x</b>"), 0);
    EXPECT_EQ(view->AddBodyAttribute("bgcolor", "red"), 0);
    EXPECT_EQ(view->SetScriptText("var a;"), 0);
    EXPECT_EQ(view->SetDocumentTitle("t"), 0);
    EXPECT_EQ(view->SetDocumentCharset("gbk"), 0);
    EXPECT_EQ(view->HighlightText("价"), 0);
    EXPECT_NE(Body(view).find("old"), std::string::npos) << "the page is as it loaded";
}

} // namespace
