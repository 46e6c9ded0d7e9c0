/*
 * Drives the dialog and its pop-ups against a headless web view and a fake clock, so that loading,
 * the placement delay and the final rectangle can be checked without real waiting. The pop-up
 * tests follow one path: write a page under the "Face" folder, show a text, let pending work run
 * or move the clock, then read back the page body or the window's rectangle. The page has to be on
 * disk before the pop-up is asked for. Pop-ups outlive the call that shows them, so the fixture
 * brings such states to rest after each test.
 */
#include "lmr/info/web/html_info_dlg.h"

#include "lmr/info/web/uo_html_view.h"
#include "lmr/info/web/web_test_support.h"

#include "common/config/user_path.h"
#include "platform/backend/headless_web_view.h"
#include "platform/base/resting_state.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/paint_dc.h"

#include <gtest/gtest.h>

namespace {

using namespace web_testing;

// The title carries the size and place directives. The cell's 旧 gives way to a server message, and
// the paragraph holds the display word in both letter cases, so that a test can tell which one an
// alarm text replaces.
constexpr const char* kPopupPageTemplate =
    "<html><head><title>%s</title></head><body><table><tr><td valign=bottom>旧</td></tr></table>"
    "<p>DISPTEXT here disptext</p></body></html>";

class HtmlInfoDlgTest : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        frame->MoveWindow(20, 30, 600, 400);
    }
    void TearDown() override {
        // Comes before the base class's part, so that the pop-ups are put to rest while the base
        // fixture is still set up.
        platform::BringStatesToRest();
        WebViewTest::TearDown();
    }
    // The message pop-up's page of the kind with the title.
    static void WritePopupPage(int kind, const char* title) {
        char page[512];
        std::snprintf(page, sizeof page, kPopupPageTemplate, title);
        WriteTestFile("Face\\1\\" + std::to_string(kind) + "\\PopupMsg.htm", page);
    }
    // A file with just the section header leaves the built-in markers in force, which is not the
    // same as no file at all: then the markers are empty and the text lands elsewhere in the page.
    static void WriteFilterMenu(const std::string& text = "[选项]\r\n") {
        WriteTestFile("Setting\\FilterMenu.cfg", text);
    }
    static std::string Body(CHtmlInfoDlg* dialog) {
        auto* web = platform::AsHeadless(dialog->GetView()->GetWebView());
        return web->BodyInnerHtml().value_or("");
    }
    // Pop-ups are placed against the frame's window rectangle drawn in by 4 on each side. For the
    // 600 by 400 frame that leaves 592 by 392, so a 305 by 121 pop-up in the bottom right corner
    // starts 287 across and 271 down.
    CRect Inside() {
        CRect area;
        frame->GetWindowRect(&area);
        area.DeflateRect(4, 4);
        return area;
    }
    static CRect WindowOf(CWnd* window) {
        CRect rect;
        window->GetWindowRect(&rect);
        return rect;
    }
    platform::testing::FakeClock clock;
};

TEST_F(HtmlInfoDlgTest, AServerMessagePopsUpASecondLaterInTheFramesBottomRightCornerEscaped) {
    WriteFilterMenu();
    WritePopupPage(4, "通知");
    ShowMessagePopup("a<b>\n\"c\" & 'd'");
    RunUntilIdle();
    CHtmlInfoDlg* popup = GetMessagePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsLoaded());
    // The page's markup as the browser writes it back: escaped quotes come back as plain text.
    EXPECT_NE(Body(popup).find("valign=\"bottom\">a&lt;b&gt;<br>\"c\" &amp; 'd'</td>"), std::string::npos)
        << Body(popup);
    // One millisecond short of the placement delay: the page is already loaded and filled, yet the
    // window has to stay hidden.
    AdvanceClock(clock, 999);
    EXPECT_FALSE(popup->IsWindowVisible());
    AdvanceClock(clock, 1);
    EXPECT_TRUE(popup->IsWindowVisible());
    const CRect area = Inside();
    EXPECT_EQ(WindowOf(popup), CRect(area.right - 305, area.bottom - 121, area.right, area.bottom));
    EXPECT_NE(popup->GetExStyle() & WS_EX_TOPMOST, 0u);

    // A second message while it shows goes into the page at once.
    ShowMessagePopup("第二条");
    // The clock stands still from here on, so the new text cannot have waited for a placement
    // timer.
    RunUntilIdle();
    EXPECT_EQ(GetMessagePopup(), popup);
    EXPECT_NE(Body(popup).find(">第二条</td>"), std::string::npos) << Body(popup);
}

TEST_F(HtmlInfoDlgTest, TitleDirectivesSizeAndPlaceThePopupWithKeysInAnyCase) {
    WriteFilterMenu();
    struct Case {
        const char* title;
        CSize size;
        bool topRight;
    } cases[] = {
        {"width=300;height=100;align=2", CSize(300, 100), true},
        {"WIDTH=280;Height=90;Align=2", CSize(280, 90), true},
        {"width=300", CSize(305, 121), false}, // one item: "FilterMenu.cfg" decides
    };
    for (const Case& c : cases) {
        WritePopupPage(4, c.title);
        ShowMessagePopup("x");
        AdvanceClock(clock, 1000);
        CHtmlInfoDlg* popup = GetMessagePopup();
        ASSERT_NE(popup, nullptr);
        const CRect area = Inside();
        const CRect rect = WindowOf(popup);
        EXPECT_EQ(rect.Size(), c.size) << c.title;
        EXPECT_EQ(rect.TopLeft(), c.topRight ? CPoint(area.right - c.size.cx, area.top)
                                             : CPoint(area.right - c.size.cx, area.bottom - c.size.cy))
            << c.title;
        // Without this the last case's pop-up would still be showing, and the next text would
        // reload it at once instead of waiting for its placement.
        platform::BringStatesToRest();
    }
}

TEST_F(HtmlInfoDlgTest, LeftAndAlignFivePlaceThePopupAtThePointOfTheMainWindow) {
    WritePopupPage(4, "Left=10;top=20;width=200;height=80;align=5");
    ShowMessagePopup("x");
    AdvanceClock(clock, 1000);
    // With align=5 the left and top items are client coordinates of the main window, while the
    // window's rectangle is in screen ones, hence the conversion.
    CPoint at(10, 20);
    main->ClientToScreen(&at);
    EXPECT_EQ(WindowOf(GetMessagePopup()), CRect(at, CSize(200, 80)));
}

TEST_F(HtmlInfoDlgTest, AnAlarmTextReplacesTheLowerCaseDisplayWordOnlyAndStaysMarkup) {
    WritePopupPage(5, "width=300;height=100;disptext=disptext");
    AlartTextData alarm;
    alarm.text = "[浦发银行]<br>条件：上破";
    ShowAlarmTextPopup(alarm, 5);
    RunUntilIdle();
    CHtmlInfoDlg* popup = GetAlarmTextPopup();
    ASSERT_NE(popup, nullptr);
    // The upper-case word stays, so the match minds letter case, and the line-break tag comes back
    // as a tag, where a server message would have had it escaped.
    EXPECT_NE(Body(popup).find("DISPTEXT here [浦发银行]<br>条件：上破"), std::string::npos) << Body(popup);
    EXPECT_EQ(popup->GetView()->m_captionMode, CUOHtmlView::kOwnerCaption);
}

TEST_F(HtmlInfoDlgTest, WithoutFilterMenuTheMarkersAreEmptyAndTheFirstAngleStandsTwice) {
    WritePopupPage(4, "提示");
    ShowMessagePopup("新");
    RunUntilIdle();
    const std::string body = Body(GetMessagePopup());
    // Searching backwards from 0 makes this a prefix check. The text goes in behind the first
    // closing angle of the body and that angle is written again after it, which reads back
    // escaped.
    EXPECT_EQ(body.rfind("<table>新&gt;<tr>", 0), 0u) << body;
    AdvanceClock(clock, 1000);
    EXPECT_EQ(WindowOf(GetMessagePopup()).Size(), CSize(305, 121));
}

TEST_F(HtmlInfoDlgTest, PagePathsFollowTheirNames) {
    struct Case {
        const char* name;
        int kind;
        std::string path;
    } cases[] = {
        {"http://127.0.0.1/a.htm", 4, "http://127.0.0.1/a.htm"},
        {"WWW.example.invalid/a", 4, "WWW.example.invalid/a"},
        {"https://127.0.0.1/a.htm", 2, std::string(GetAppPath()) + "Face\\1\\2\\https://127.0.0.1/a.htm"},
        {"status_top.htm", 2, std::string(GetAppPath()) + "Face\\1\\2\\status_top.htm"},
        {"leftInfo.htm", 0, std::string(GetAppPath()) + "Face\\1\\leftInfo.htm"},
    };
    for (const Case& c : cases) {
        CHtmlInfoDlg dialog(main, nullptr, c.name, 1, c.kind, CHtmlInfoDlg::kPanelTemplate, 0);
        EXPECT_EQ(std::string(dialog.GetPagePath()), c.path) << c.name;
        dialog.Close();
    }
}

TEST_F(HtmlInfoDlgTest, BeforeItsPageLoadsThePanelSaysSoAndAMissingPageAsksForADoubleClick) {
    CHtmlInfoDlg dialog(main, nullptr, "none.htm", 1, 2, CHtmlInfoDlg::kPanelTemplate, 1);
    dialog.MoveWindow(0, 0, 200, 60);
    RunUntilIdle();
    EXPECT_FALSE(dialog.IsLoaded());
    // Measures how much text is painted by counting the pixels of the exact text grey in the 200
    // by 60 panel; a longer text gives a higher count.
    auto greyPixels = [&] {
        dialog.UpdateWindow();
        CClientDC dc(&dialog);
        int grey = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x)
                grey += dc.GetPixel(x, y) == RGB(200, 200, 200);
        return grey;
    };
    const int loading = greyPixels();
    EXPECT_GT(loading, 20);

    dialog.SetPage("still_none.htm");
    RunUntilIdle();
    EXPECT_EQ(std::string(dialog.GetStatusText()), "请鼠标双击重试！");
    EXPECT_FALSE(dialog.IsLoaded());
    // UpdateWindow paints only what is marked invalid, so the whole panel is marked before it is
    // counted again.
    dialog.Invalidate();
    EXPECT_GT(greyPixels(), loading) << "the retry text is the longer one";
    dialog.Close();
}

} // namespace
