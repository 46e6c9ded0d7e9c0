// The hypertext bars in the status bar's place: their strips carry the pages of the status folder,
// the top page's ticker cell follows the index tickers and the bottom page's news line the news file
// once the bar's one-shot timer fires.
#include "lmr/ui/main_frm_top_title.h"
#include "lmr/ui/status_bar_test_support.h"
#include "lmr/ui/status_hyper_bars.h"
#include "lmr/ui/title_strip_kit.h"
#include "lmr/ui/uo_status_wnd.h"

#include "lmr/info/web/more_html_view.h"

#include "common/formula/output_line.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/testing/test_environment.h"
#include "platform/window/frame_wnd.h"

namespace {

using platform::testing::RunUntilIdle;

// Writes the two status folder pages and creates a visible parent frame; each test then makes the
// strip it needs and a status window bound to it. The pages come first because MakeStrip refers to
// them by file name.
class StatusHyperBarsTest : public StatusBarTest {
protected:
    void SetUp() override {
        StatusBarTest::SetUp();
        WritePage("status_top.htm", "<html><body><table><tr><td id=uo>指数</td></tr></table></body></html>");
        WritePage("status_bottom.htm", "<html><body><MARQUEE scrollamount=2>资讯</MARQUEE></body></html>");
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 200)));
    }
    void TearDown() override {
        // A test that stops at an assertion may leave status null, so destroying is conditional,
        // while delete accepts null. The status window goes before the frame it was created for.
        if (status != nullptr)
            status->DestroyWindow();
        delete status;
        frame->DestroyWindow();
        RunUntilIdle();
        StatusBarTest::TearDown();
    }
    static void WritePage(const std::string& name, const std::string& html) {
        platform::testing::WriteTestFile("Face\\1\\2\\" + name, html);
    }
    CWnd* MakeStrip(const char* page) {
        CWnd* strip = TitleStripKit().make(frame, ButtonStripSpec{1, 1, page, 1, 2, 1}, 30884, 0x2830, 30884);
        // Pending work is run off here so that the page is loaded by the time a test reads its
        // body.
        RunUntilIdle();
        return strip;
    }
    static std::string Body(CWnd* strip) {
        // A missing page and a missing body both read as an empty string, so callers can search
        // the result without a null test.
        CMoreHtmlView* view = HyperBarView(strip);
        return view != nullptr ? platform::AsHeadless(view->GetWebView())->BodyInnerHtml().value_or("") : "";
    }

    CFrameWnd* frame = nullptr;
    CUOStatusWnd* status = nullptr;
};

TEST_F(StatusHyperBarsTest, TheTopBarsTickerCellShowsTheTickerTextsAfterTheIndexQuotes) {
    CWnd* top = MakeStrip("status_top.htm");
    ASSERT_NE(HyperBarView(top), nullptr);
    EXPECT_NE(Body(top).find("指数"), std::string::npos) << "the page of the status folder";
    CRect panel;
    static_cast<CMainFrmTopTitle*>(top)->GetPanelWindow()->GetWindowRect(&panel);
    CRect strip;
    top->GetWindowRect(&strip);
    EXPECT_EQ(panel.top, strip.top - 4) << "the page's margin stays out of sight";

    status = static_cast<CUOStatusWnd*>(CreateStatusBarWindow(frame, top, nullptr));
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->IsWindowVisible()) << "the bar gives way to its hypertext bar";
    // The ticker entry holds only a pointer to this colour, so it has to live until OnIndexQuotes
    // has built the ticker.
    ColorProperty rise{};
    rise.colour = RGB(200, 0, 0);
    DrawIndexArray* texts = GetDrawIndexArray();
    // The five texts make up one ticker. In the page the plus signs are gone, +12.30 becomes
    // ▲12.30, the fourth text x does not appear, and the colour of entry 1, RGB(200, 0, 0), turns
    // into #c80000 around the price and the change.
    for (const char* text : {"上证指数", "+3000.12", "+12.30", "x", "+0.41%"}) {
        auto* entry = new DrawIndexInfo;
        entry->text = text;
        texts->Add(entry);
    }
    texts->GetAt(1)->textColour = &rise;
    status->OnIndexQuotes(nullptr);
    const std::string body = Body(top);
    EXPECT_NE(body.find("上证指数<span style=\"color:#c80000\"> 3000.12▲12.30</span>0.41%</td>"),
              std::string::npos)
        << body;
}

TEST_F(StatusHyperBarsTest, TheBottomBarsNewsLineFollowsTheNewsFileWhenTheBarsTimerFires) {
    platform::testing::WriteTestFile("Setting\\dynnews.ini", "[1]\r\na=今日\r\nb=要闻\r\n");
    CWnd* bottom = MakeStrip("status_bottom.htm");
    status = static_cast<CUOStatusWnd*>(CreateStatusBarWindow(frame, nullptr, bottom));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(Body(bottom).find("要闻"), std::string::npos) << "nothing before the timer";
    // Sending WM_TIMER directly runs the handler at once, with no wait for the real timer. The two
    // values come out joined by a space, and the > right before them shows that the page's old
    // text was replaced, not added to.
    status->SendMessage(WM_TIMER, status->StatusBottomBarTimer(), 0);
    EXPECT_NE(Body(bottom).find(">今日 要闻</marquee>"), std::string::npos) << Body(bottom);
    status->OnIndexQuotes(nullptr);
    EXPECT_NE(Body(bottom).find("今日 要闻"), std::string::npos) << "the tickers go to the top bar only";
}

} // namespace
