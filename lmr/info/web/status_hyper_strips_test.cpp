#include "lmr/info/web/status_hyper_strips.h"

#include "lmr/info/web/more_html_view.h"

#include "common/config/config_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::testing;

class StripView : public CMoreHtmlView {
public:
    StripView() { m_keepDocument = 1; }
};

class HyperStripsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
    }
    StripView* Open(const std::string& body) {
        auto* view = new StripView;
        EXPECT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 20),
                                 CWnd::FromHandle(CreateTestWindow()), 0xE900));
        view->Navigate2(
            WriteTestFile("Face\\2\\status_top.htm", "<html><body>" + body + "</body></html>").c_str());
        return view;
    }
    static std::string Body(StripView* view) {
        return platform::AsHeadless(view->GetWebView())->BodyInnerHtml().value_or("");
    }
};

std::vector<IndexTickerItem> Items(std::initializer_list<const char*> texts) {
    std::vector<IndexTickerItem> items;
    for (const char* text : texts)
        items.push_back({text, std::nullopt});
    return items;
}

TEST(IndexTickerTest, EachOfTheFiveCellsOfAnIndexShowsItsPart) {
    struct Case {
        const char* what;
        std::vector<IndexTickerItem> items;
        const char* html;
    };
    std::vector<IndexTickerItem> coloured = Items({"深证成指", "10000.5", "-3.2", "x", "-0.03%"});
    coloured[1].colour = RGB(0x12, 0x34, 0x56);
    std::vector<IndexTickerItem> twelve =
        Items({"甲", "+1", "+2", "x", "+3", "乙", "-4", "-5", "x", "-6", "丙", "+7"});
    const Case cases[] = {
        {"the rising example", Items({"上证指数", "+3000.12", "+12.30", "x", "+0.41%"}),
         "上证指数<span style=\"color:#ff0000\"> 3000.12▲12.30</span>0.41%"},
        {"a colour record over the default, falling texts green", coloured,
         "深证成指<span style=\"color:#123456\"> 10000.5▼3.2</span>0.03%"},
        {"an empty change shows the value before it", Items({"指数", "+1.5", "", "x", "2%"}),
         "指数<span style=\"color:#ff0000\"> 1.51.5</span>2%"},
        {"twelve items use ten", twelve,
         "甲<span style=\"color:#ff0000\"> 1▲2</span>3乙<span style=\"color:#008000\"> 4▼5</span>6"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(BuildIndexTickerHtml(c.items), c.html) << c.what;
}

TEST_F(HyperStripsTest, NewsSectionsGiveTheirFirstValuesOneAfterAnother) {
    const std::string file = WriteTestFile("Setting\\dynnews.ini",
                                           "[1]\r\na=A\r\nb=B\r\nc=C\r\n[2]\r\nd=D\r\ne=E\r\n[3]\r\nf=F\r\n");
    EXPECT_EQ(std::string(BuildNewsMarqueeText(file.c_str()).value_or("none")), "A B CD E");
    EXPECT_FALSE(BuildNewsMarqueeText(InProgramFolder("Setting/none.ini").c_str()).has_value());
    EXPECT_FALSE(BuildNewsMarqueeText(WriteTestFile("Setting\\empty.ini", "").c_str()).has_value());
}

TEST_F(HyperStripsTest, TheStripsReplaceTheirMarkedElementsAndLeaveAPageWithoutMarkersAlone) {
    WriteTestFile("Setting\\dynnews.ini", "[1]\r\na=今日\r\nb=要闻\r\n");
    StripView* view = Open("<table><tr><td id=uo>旧</td></tr></table><marquee>old</marquee>");
    RunUntilIdle();
    const std::vector<IndexTickerItem> items = Items({"上证", "+1", "+2", "x", "+3"});
    EXPECT_EQ(BuildIndexTicker(view, &items), 0);
    EXPECT_EQ(BuildNewsMarquee(view), 1);
    const std::string body = Body(view);
    EXPECT_NE(body.find("上证<span style=\"color:#ff0000\"> 1▲2</span>3</td>"), std::string::npos) << body;
    EXPECT_NE(body.find(">今日 要闻</marquee>"), std::string::npos) << body;
    EXPECT_EQ(BuildIndexTicker(view, nullptr), 0);
    StripView* plain = Open("<p>plain</p>");
    RunUntilIdle();
    EXPECT_EQ(BuildNewsMarquee(plain), 1);
    BuildIndexTicker(plain, &items);
    EXPECT_EQ(Body(plain), "<p>plain</p>");
}

} // namespace
