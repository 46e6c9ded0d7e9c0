// The notice window as a user meets it: sized to its lines and centred on its owner, empty texts
// hidden, closed by its button with the creator's pointer cleared, and a hover pop-up that stays while
// the mouse is just above it and closes once it is farther away.
#include "lmr/tools/prompt/dlg_prompt.h"
#include "lmr/tools/prompt/prompt_test_support.h"

#include "common/messages/registered_messages.h"

#include "lmr/info/web/uo_html_man_view.h"
#include "lmr/info/web/uo_ie_view.h"
#include "lmr/views/loop_wait_test_support.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/base/threads.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

using namespace platform::testing;

namespace {

using views_testing::RunLoopUntil;

// Holds the owner window and the slot the notices are made with. A notice deletes itself and sets
// its slot to null when it goes, so `notice` tells both the tests and TearDown whether a window is
// still there.
class DlgPromptTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        // The owner is 800 by 600 at (100, 100), so its centre is (500, 400), which is where a
        // plain notice is expected to be centred.
        owner.CreateEx(0, nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 900, 700), nullptr,
                       0);
    }
    void TearDown() override {
        // The slot is null when the test has already closed its notice. Nothing is deleted here
        // because the window frees itself. It goes before its owner, while the owner's handle is
        // still valid.
        if (notice != nullptr)
            notice->DestroyWindow();
        owner.DestroyWindow();
        // Pending messages are handled before the shared states are reset, so no late handler runs
        // against states already at rest.
        RunUntilIdle();
        // Web notices build the browser's shared default page.
        platform::BringStatesToRest();
        WindowTest::TearDown();
    }
    CWnd owner;
    CDlgPrompt* notice = nullptr;
};

TEST_F(DlgPromptTest, APlainNoticeIsSizedToItsLinesCentredOnItsOwnerAndCaptioned) {
    // The result of `new` is dropped on purpose: the constructor creates the window and puts the
    // pointer into the slot, and the window later deletes itself.
    new CDlgPrompt(&owner, "第一行\r\n第二行", &notice, CDlgPrompt::kTemplateId, 0);
    ASSERT_NE(notice, nullptr);
    CRect window, ownerRect;
    notice->GetWindowRect(&window);
    owner.GetWindowRect(&ownerRect);
    EXPECT_GE(window.Width(), static_cast<int>(CDlgPrompt::kMinimumWidth));
    EXPECT_GE(window.Height(), static_cast<int>(CDlgPrompt::kMinimumHeight));
    // One pixel of tolerance, since halving an odd width or height rounds: a window 201 wide
    // starting at 399 has its centre at 499, not 500.
    EXPECT_LE(std::abs(window.CenterPoint().x - ownerRect.CenterPoint().x), 1);
    EXPECT_LE(std::abs(window.CenterPoint().y - ownerRect.CenterPoint().y), 1);
    CString caption, shown;
    notice->GetWindowText(caption);
    notice->TextPane().GetWindowText(shown);
    EXPECT_EQ(caption, "信息提示");
    EXPECT_EQ(shown, "第一行\r\n第二行");
    EXPECT_FALSE(notice->GetDlgItem(IDOK)->IsWindowVisible()) << "the pane fills the window";

    // A longer notice makes the window wider, never wider than the main window allows.
    CString longLine;
    // Forty copies of nine characters make a single line of 360 characters, so the growth must
    // come from the line's width and not from more lines.
    for (int i = 0; i < 40; ++i)
        longLine += "很长的一行提示文字";
    notice->SetNoticeText(longLine, 0);
    CRect wide;
    notice->GetWindowRect(&wide);
    EXPECT_GT(wide.Width(), window.Width());
}

TEST_F(DlgPromptTest, EmptyNoticesHideAndAnEmptyWindowIsNotShown) {
    new CDlgPrompt(&owner, "通知", &notice, CDlgPrompt::kTemplateId, 0);
    notice->ShowPrompt(SW_SHOW);
    EXPECT_TRUE(notice->IsWindowVisible());
    // Blanks alone count as an empty notice.
    notice->SetNoticeText("   ", 0);
    EXPECT_FALSE(notice->IsWindowVisible());
    EXPECT_EQ(notice->GetNoticeText(), "通知") << "the notice shown before stays";

    // This second window has a slot of its own, which TearDown doesn't know, so the test must
    // destroy it itself.
    CDlgPrompt* empty = nullptr;
    new CDlgPrompt(&owner, "", &empty, CDlgPrompt::kTemplateId, 0);
    ASSERT_NE(empty, nullptr);
    // ShowPrompt refuses only while the caption and the text are both empty, so a caption left in
    // place would let the window show.
    empty->SetWindowText("");
    EXPECT_EQ(empty->ShowPrompt(SW_SHOW), 0);
    EXPECT_FALSE(empty->IsWindowVisible());
    empty->DestroyWindow();
    EXPECT_EQ(empty, nullptr) << "the window cleared its creator's pointer";
}

TEST_F(DlgPromptTest, TheCloseButtonEndsTheWindowAndClearsTheCreatorsPointer) {
    new CDlgPrompt(&owner, "通知", &notice, CDlgPrompt::kTemplateId, 0);
    ASSERT_NE(notice, nullptr);
    // Sends the command of the OK button, which works although the text pane covers the button.
    // From here on the window may be gone, so the test touches only the slot.
    notice->SendMessage(WM_COMMAND, IDOK, 0);
    RunUntilIdle();
    EXPECT_EQ(notice, nullptr);
}

TEST_F(DlgPromptTest, ADelayedNoticeComesToTheFrontASecondLater) {
    new CDlgPrompt(&owner, "通知", &notice, CDlgPrompt::kTemplateId, 0);
    notice->ShowPrompt(SW_SHOW);
    notice->SetNoticeText("新的通知", 1);
    EXPECT_FALSE(notice->IsWindowVisible()) << "hidden at once";
    // The return to the front is driven by a timer, and timer messages arrive only while the
    // message loop runs; a plain Sleep would never show the window again.
    EXPECT_TRUE(RunLoopUntil([&] { return notice->IsWindowVisible() != FALSE; }));
}

TEST_F(DlgPromptTest, AHoverPopUpStaysWhileTheMouseIsJustAboveAndClosesFartherAway) {
    new CDlgPrompt(&owner, "提示", &notice, CDlgPrompt::kTemplateId, 1);
    ASSERT_NE(notice, nullptr);
    notice->ShowPrompt(SW_SHOW);
    CRect window;
    notice->GetWindowRect(&window);
    // The mouse goes 20 pixels above the top edge and 5 inside the left one, so only the vertical
    // distance is tested. It's placed before the loop runs, so that the hover checks made there
    // find it in reach.
    SetCursorPos(window.left + 5, window.top - 20);
    // Several hover periods pass with the mouse in reach.
    for (int round = 0; round < 5; ++round) {
        // Sleep handles no messages, so each round first runs the timers that have fallen due.
        // Five rounds of 300 ms give the pop-up about 1.5 seconds in which it could wrongly close.
        RunUntilIdle();
        Sleep(300);
    }
    // Handles a hover timer that fell due during the last Sleep, before the window is declared to
    // have stayed.
    RunUntilIdle();
    ASSERT_NE(notice, nullptr) << "22 pixels above the window are still in reach";
    SetCursorPos(window.left + 5, window.top - 40);
    EXPECT_TRUE(RunLoopUntil([&] { return notice == nullptr; }));
}

TEST_F(DlgPromptTest, APageTitleBecomesTheCaptionUnlessItIsTheNoticesOwnFile) {
    new CDlgPrompt(&owner, "通知", &notice, CDlgPrompt::kTemplateId, 0);
    ASSERT_NE(notice, nullptr);
    // SendMessage returns only after the title is handled, so passing a pointer to a literal is
    // enough. The title is taken even though this notice shows plain text.
    notice->SendMessage(messages::TitleChangeMessage(), 0, reinterpret_cast<LPARAM>("公告"));
    CString caption;
    notice->GetWindowText(caption);
    EXPECT_STREQ(caption.GetString(), "公告");
    // The notice's file is written as "Notice.cfg"; this lower-case name without a folder must be
    // recognised as well, so the caption stays "公告".
    notice->SendMessage(messages::TitleChangeMessage(), 0, reinterpret_cast<LPARAM>("notice.cfg"));
    notice->GetWindowText(caption);
    EXPECT_STREQ(caption.GetString(), "公告");
}

// Null until a web notice has made both the view and the page inside it, so callers assert on the
// result before they use it.
platform::HeadlessWebView* PageOf(CDlgPrompt* notice) {
    CUOHtmlManView* view = notice->HtmlView();
    return view != nullptr && view->GetHtmlView() != nullptr
               ? platform::AsHeadless(view->GetHtmlView()->GetWebView())
               : nullptr;
}

// The page records its calls in order, so the search runs from the back. `rfind` with position 0
// matches only at the start of a call, which lets "NavigateAsPage ..." through as well. Empty when
// nothing was navigated.
std::string LastNavigation(platform::HeadlessWebView* page) {
    for (auto call = page->Calls().rbegin(); call != page->Calls().rend(); ++call)
        if (call->rfind("Navigate", 0) == 0)
            return *call;
    return {};
}

// Reads the window's own style bit, because IsWindowVisible is also false for a child whose parent
// is hidden. The answer so doesn't depend on whether the notice itself is on the screen.
bool HasVisibleStyle(CWnd& window) {
    return (window.GetStyle() & WS_VISIBLE) != 0;
}

CString Caption(CWnd* window) {
    CString caption;
    window->GetWindowText(caption);
    return caption;
}

// The text splits at its semicolons into address, width 600, height 400 and title "T"; only the
// address reaches the page. Unlike a plain notice, the window isn't centred on its owner but
// starts at (0, 0).
TEST_F(DlgPromptTest, AnAddressWithSizeAndTitleOpensInItsViewAtTheScreensOriginWithThatSize) {
    new CDlgPrompt(&owner, "http://127.0.0.1:9/n.htm;600;400;T", &notice, CDlgPrompt::kTemplateId, 0);
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->ShowsWebContent());
    platform::HeadlessWebView* page = PageOf(notice);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(LastNavigation(page), "NavigateAsPage http://127.0.0.1:9/n.htm");
    EXPECT_STREQ(Caption(notice), "T");
    CRect window;
    notice->GetWindowRect(&window);
    EXPECT_EQ(window, CRect(0, 0, 600, 400));
    EXPECT_FALSE(HasVisibleStyle(notice->TextPane())) << "the text pane gives way to the page";

    // With one field behind it the whole text is the address; the page's title names the window.
    notice->SetNoticeText("www.example.invalid/a;b", 0);
    // The page pointer taken for the first address also records this navigation: a second web
    // notice reuses the view.
    EXPECT_EQ(LastNavigation(page), "NavigateAsPage www.example.invalid/a;b");

    // Back to plain text: the view hides and the text pane returns.
    notice->SetNoticeText("第一行\r\n第二行", 0);
    // The view is hidden, not destroyed, so HtmlView() may still be used here. The caption goes
    // back to the one for plain texts and doesn't keep an earlier title.
    EXPECT_FALSE(notice->ShowsWebContent());
    EXPECT_FALSE(HasVisibleStyle(*notice->HtmlView()));
    EXPECT_TRUE(HasVisibleStyle(notice->TextPane()));
    EXPECT_STREQ(Caption(notice), "信息提示");
}

TEST_F(DlgPromptTest, AnHtmlTextIsShownFromTheNoticeFileWhosePathNeverBecomesTheCaption) {
    const std::string html = "<html><body>系统将于今晚维护</body></html>";
    new CDlgPrompt(&owner, html.c_str(), &notice, CDlgPrompt::kTemplateId, 0);
    ASSERT_NE(notice, nullptr);
    const CString file = GetUserPath(kUserPathSettings, 0) + "Notice.cfg";
    // The HTML reaches the page through a file in the settings folder, which must hold the text
    // byte for byte.
    EXPECT_EQ(platform::testing::ReadTestFile(platform::NativePath(static_cast<LPCSTR>(file))), html);
    platform::HeadlessWebView* page = PageOf(notice);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(LastNavigation(page),
              std::string("NavigateAsPage file://") + platform::NativePath(static_cast<LPCSTR>(file)));
    // An HTML notice starts with the caption "提示", a plain one with "信息提示".
    EXPECT_STREQ(Caption(notice), "提示");
    // The page names itself by its file: the caption stays; a title of its own replaces it.
    notice->HtmlView()->GetHtmlView()->OnTitleChange(file);
    EXPECT_STREQ(Caption(notice), "提示");
    notice->HtmlView()->GetHtmlView()->OnTitleChange("维护通知");
    EXPECT_STREQ(Caption(notice), "维护通知");
}

// A notice is the server's text: neither its address nor the links of its page command the program.
TEST_F(DlgPromptTest, ANoticesAddressAndItsPagesLinksRunNoPageCommand) {
    const CString log = GetUserPath(kUserPathSettings, 0) + "runlog.dat";
    new CDlgPrompt(&owner, "http://127.0.0.1:9/&addselfStock&600000", &notice, CDlgPrompt::kTemplateId, 0);
    ASSERT_NE(notice, nullptr);
    platform::HeadlessWebView* page = PageOf(notice);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Location(), "") << "the command address was refused, not loaded";
    notice->SetNoticeText("<html><body><a href='x&amp;file&amp;SelfMenu\\webmenu.htm'>看</a></body></html>",
                          0);
    // The HTML notice itself did load, so its location is the one that must survive the click.
    const std::string shown = page->Location();
    // True means that the link was found and clicked; the unchanged location then shows that the
    // click was refused, not that it missed.
    ASSERT_TRUE(page->ClickLink("看"));
    EXPECT_EQ(page->Location(), shown);
    const std::string refused =
        platform::testing::ReadTestFile(platform::NativePath(static_cast<LPCSTR>(log)));
    EXPECT_NE(refused.find("页面命令已拒绝: http://127.0.0.1:9/&addselfStock&600000"), std::string::npos)
        << refused;
    // The log holds the link with its `&amp;` decoded to `&`, the form in which it would have run
    // as a command.
    EXPECT_NE(refused.find("x&file&SelfMenu"), std::string::npos) << refused;
}

TEST_F(DlgPromptTest, TheSkinsPicturesGiveADrawnTitleStripWhoseCornerCloses) {
    // Both pictures must be on disk before the window is made, as it already has its strip when
    // the constructor returns. The colours are given as 0xRRGGBB, so 0x0000FF is blue, while a
    // COLORREF keeps red in the low byte.
    prompt_testing::WritePicture("Setting\\prompt.bmp", 8, 21, 0x00C000);
    prompt_testing::WritePicture("Setting\\promptClose.bmp", 15, 15, 0x0000FF);
    new CDlgPrompt(&owner, "通知", &notice, CDlgPrompt::kTemplateId, 0);
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->HasTitleStrip());
    EXPECT_EQ(notice->GetStyle() & WS_CAPTION, 0u) << "the strip takes the caption's place";
    notice->ShowPrompt(SW_SHOW);
    CRect client;
    notice->GetClientRect(&client);
    EXPECT_EQ(notice->CloseRect(), CRect(client.right - 21, 0, client.right, 21));
    CRect pane;
    notice->TextPane().GetWindowRect(&pane);
    notice->ScreenToClient(&pane);
    EXPECT_EQ(pane.top, 21) << "the text lies under the strip";
    // Paints at once, so that the pixels read next are already drawn.
    notice->UpdateWindow();
    // The picture is only 8 pixels wide, so its colour in the middle of the client area shows that
    // it covers the strip's whole width.
    EXPECT_EQ(platform::WindowPixel(notice->m_hWnd, CPoint(client.Width() / 2, 1)), RGB(0, 0xC0, 0));
    // A 15-pixel picture centred in the 21-pixel square has a margin of (21 - 15) / 2 = 3, so 3 +
    // 7 = 10 pixels in from the right and 10 down lies near its middle.
    EXPECT_EQ(platform::WindowPixel(notice->m_hWnd, CPoint(client.right - 3 - 7, 10)), RGB(0, 0, 0xFF));
    // The press alone closes the window; no button release is sent.
    notice->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right - 5, 5));
    RunUntilIdle();
    EXPECT_EQ(notice, nullptr) << "the corner closed the window";
}

} // namespace
