// "软件更新" as the user meets it after an update: painted from face-3 pictures, pointed at, clicked,
// its page fetched from a loopback HTTPS company-data server into the headless browser.
#include "lmr/info/web/dlg_update_hints.h"

#include "lmr/frame/update/update_test_support.h"
#include "lmr/frame/update/update_versions.h"
#include "lmr/info/web/client_handler.h"
#include "lmr/info/web/web_test_support.h"

#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/testing/gbk_text.h"
#include "platform/window/paint_dc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using update_testing::CompanyDataServer;
using update_testing::HostOf;
using update_testing::SettingsFile;
using update_testing::UserSettingsFile;

// Four different colours, so one pixel tells which picture was drawn at that place.
constexpr COLORREF kSide = RGB(10, 200, 10);
constexpr COLORREF kBottom = RGB(10, 10, 200);
constexpr COLORREF kCloseOff = RGB(200, 10, 10);
constexpr COLORREF kMaximizeOff = RGB(120, 120, 0);

// Writes a one-colour picture into the face-3 folder beside the settings folder. Being solid, it
// can be stretched to any size and still show the same colour at its centre.
void Picture(const char* name, COLORREF colour) {
    const CString path = GetUserPath(kUserPathSettings, 0) + "..\\Face\\3\\images\\" + name;
    CreateDirectoriesForFile(path, TRUE);
    main_frame_testing::WriteSolidBitmap(platform::NativePath(static_cast<LPCSTR>(path)), 4, 4, colour);
}

// Serves the notes of the running program's own version and supplies the unlit button pictures and
// the strips, which is what a freshly shown window draws.
class DlgUpdateHintsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string version = static_cast<LPCSTR>(GetProgramVersionText());
        page = "/" + version + "/" + version + ".html";
        server.primary.Serve(page, peers::HttpReply::Page("<html><body>notes</body></html>"));
        Picture("更新提示_侧边.bmp", kSide);
        Picture("更新提示_底边.bmp", kBottom);
        Picture("更新关闭_前.bmp", kCloseOff);
        Picture("更新放大_前.bmp", kMaximizeOff);
    }
    void TearDown() override {
        // Destroys the window and browser while the server member still exists; the loop then
        // drains messages left behind.
        platform::BringStatesToRest();
        platform::testing::RunUntilIdle();
    }
    static COLORREF PixelAt(CWnd* window, int x, int y) {
        // Forces any pending paint first, otherwise the pixel could be from before the last
        // change.
        window->UpdateWindow();
        CClientDC dc(window);
        return dc.GetPixel(x, y);
    }

    CompanyDataServer server;
    std::string page;
};

TEST_F(DlgUpdateHintsTest, ThePageOfTheVersionIsAskedOfTheCompanyDataServer) {
    server.primary.Serve("/3.0.8.0/3.0.8.0.html", peers::HttpReply::Page("<html>3.0.8.0</html>"));
    EXPECT_GBK_EQ(server.primary.Url("/3.0.8.0/3.0.8.0.html"), UpdateNotesAddress("3.0.8.0"));
    // Not answering, the primary gives way to the secondary, untested.
    server.NameSecondary();
    EXPECT_GBK_EQ(server.secondary.Url("/3.0.8.1/3.0.8.1.html"), UpdateNotesAddress("3.0.8.1"));
    // Without "F10.cfg" the deployment's server, and the address settings' secondary.
    ::DeleteFile(SettingsFile("F10.cfg"));
    // With the configured address gone, the host now has to come from the deployment file.
    WriteIniString("Hosts", "companydata", HostOf(server.primary), SettingsFile("Deployment.ini"));
    EXPECT_GBK_EQ(server.primary.Url("/3.0.8.0/3.0.8.0.html"), UpdateNotesAddress("3.0.8.0"));
    ::DeleteFile(SettingsFile("Deployment.ini"));
    // Both sources of a primary host are deleted and no secondary is named yet, so neither address
    // can be formed.
    EXPECT_GBK_EQ("", UpdateNotesAddress("3.0.8.0"));
    WriteIniString("f10", "ipex", HostOf(server.secondary), UserSettingsFile("urlconfig.ini"));
    // The primary server still runs and has this page, but no setting names it any more.
    EXPECT_GBK_EQ(server.secondary.Url("/3.0.8.0/3.0.8.0.html"), UpdateNotesAddress("3.0.8.0"));
}

TEST_F(DlgUpdateHintsTest, TheWindowPaintsItsBandButtonsAndStripsAroundTheBrowser) {
    CDlgUpdateHints* window = CDlgUpdateHints::Show();
    ASSERT_NE(nullptr, window);
    platform::testing::RunUntilIdle();
    CRect c;
    window->GetClientRect(&c);
    EXPECT_EQ(CDlgUpdateHints::kBandColour, PixelAt(window, 4, 30));
    // The band is filled up to, not including, right - 72, so right - 73 is its last column.
    EXPECT_EQ(CDlgUpdateHints::kBandColour, PixelAt(window, c.right - 73, 2));
    // The maximise picture spans right - 72 to right - 36 and the close picture the 36 pixels
    // after it; right - 54 and right - 18 are their middles.
    EXPECT_EQ(kMaximizeOff, PixelAt(window, c.right - 54, 17));
    EXPECT_EQ(kCloseOff, PixelAt(window, c.right - 18, 17));
    EXPECT_EQ(kSide, PixelAt(window, 3, 100));
    EXPECT_EQ(kSide, PixelAt(window, c.right - 4, 100));
    EXPECT_EQ(kBottom, PixelAt(window, c.Width() / 2, c.bottom - 4));
    // The title in white somewhere on the band.
    bool white = false;
    // Where the glyphs fall depends on the font, so the band is searched up to the buttons and the
    // loops stop at the first white pixel.
    for (int x = 0; x < c.right - 72 && !white; ++x)
        for (int y = 5; y < 30 && !white; ++y)
            white = PixelAt(window, x, y) == RGB(255, 255, 255);
    EXPECT_TRUE(white);

    ClientHandler* browser = CDlgUpdateHints::Browser();
    ASSERT_NE(nullptr, browser);
    platform::HeadlessWebView* view = platform::AsHeadless(browser->GetBrowser());
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(server.primary.Url(page), view->Location());
    const CRect content = window->ContentRect();
    // 7 is the side strip, 35 the caption height and 8 the bottom strip.
    EXPECT_EQ(CRect(7, 35, c.right - 7, c.bottom - 8), content);
}

// The lit zone is smaller than the click zone, so the points lie on both sides of its limits:
// right - 24 with y 6 is just inside, while right - 28, y 27 and right - 4 each miss by one limit.
TEST_F(DlgUpdateHintsTest, TheCloseButtonLightsInItsZoneAndAClickInTheCornerHides) {
    CDlgUpdateHints* window = CDlgUpdateHints::Show();
    ASSERT_NE(nullptr, window);
    CRect c;
    window->GetClientRect(&c);
    const struct {
        int x;
        int y;
        const char* bitmap;
    } points[] = {
        {c.right - 15, 15, "更新关闭_后.bmp"}, {c.right - 24, 6, "更新关闭_后.bmp"},
        {c.right - 28, 15, "更新关闭_前.bmp"}, // in the click zone, outside the lit one
        {c.right - 15, 27, "更新关闭_前.bmp"}, {c.right - 4, 15, "更新关闭_前.bmp"},
    };
    for (const auto& p : points) {
        platform::testing::MoveMouse(window->m_hWnd, {p.x, p.y});
        EXPECT_GBK_EQ(p.bitmap, window->CloseBitmap()) << p.x << "," << p.y;
    }
    // This x belongs to the maximise button, but at y 40 the point is below the 30 pixels in which
    // clicks count.
    platform::testing::Click(window->m_hWnd, {c.right - 50, 40});
    EXPECT_TRUE(window->IsWindowVisible()) << "below the corner";
    // Outside the lit zone on both axes yet inside the click zone, so the window hides although
    // the button would not light.
    platform::testing::Click(window->m_hWnd, {c.right - 28, 28});
    EXPECT_FALSE(window->IsWindowVisible());
}

// Checks both routes of Escape, through the dialog and through the page, and that hiding loses
// neither the window nor the handler.
TEST_F(DlgUpdateHintsTest, EscapeHidesAndASecondShowReusesTheBrowser) {
    CDlgUpdateHints* window = CDlgUpdateHints::Show();
    ASSERT_NE(nullptr, window);
    ClientHandler* browser = CDlgUpdateHints::Browser();
    // Escape as the program's message loop hands it to the dialog.
    MSG escape{window->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(window->PreTranslateMessage(&escape));
    platform::testing::RunUntilIdle();
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_EQ(window, CDlgUpdateHints::Show());
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(browser, CDlgUpdateHints::Browser());
    platform::HeadlessWebView* view = platform::AsHeadless(browser->GetBrowser());
    EXPECT_EQ(server.primary.Url(page), view->Location());
    // Escape in the page hides it too.
    view->PressKey(VK_ESCAPE);
    // Lets the browser's key notification reach the window before its visibility is read.
    platform::testing::RunUntilIdle();
    EXPECT_FALSE(window->IsWindowVisible());
}

// A page that closes itself leaves the handler in place with a null browser. The next Show must
// make a browser inside that same handler and navigate it, so the handler pointer is unchanged
// while the view is new.
TEST_F(DlgUpdateHintsTest, AShowAfterThePageClosedItselfMakesANewBrowserOnTheNotes) {
    CDlgUpdateHints* window = CDlgUpdateHints::Show();
    ASSERT_NE(nullptr, window);
    ClientHandler* handler = CDlgUpdateHints::Browser();
    ASSERT_NE(nullptr, handler);
    platform::AsHeadless(handler->GetBrowser())->CloseByScript();
    ASSERT_EQ(nullptr, handler->GetBrowser());

    EXPECT_EQ(window, CDlgUpdateHints::Show());
    EXPECT_EQ(handler, CDlgUpdateHints::Browser());
    platform::HeadlessWebView* again = platform::AsHeadless(handler->GetBrowser());
    ASSERT_NE(nullptr, again) << "the window is not left blank";
    EXPECT_TRUE(again->Shown());
    EXPECT_EQ(server.primary.Url(page), again->Location());
}

TEST_F(DlgUpdateHintsTest, MaximisedItKeepsTheTaskbarAndTheBrowserFollows) {
    CDlgUpdateHints* window = CDlgUpdateHints::Show();
    ASSERT_NE(nullptr, window);
    CRect c;
    window->GetClientRect(&c);
    platform::testing::Click(window->m_hWnd, {c.right - 50, 15});
    EXPECT_TRUE(window->IsZoomed());
    MINMAXINFO info{};
    // The structure starts zeroed, so the height checked below can only come from the window's
    // answer.
    window->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(::GetSystemMetrics(SM_CYFULLSCREEN) + ::GetSystemMetrics(SM_CYCAPTION) +
                  ::GetSystemMetrics(SM_CYDLGFRAME),
              info.ptMaxSize.y);
    // Taken after maximising, so it holds the new size; the last browser call must be a Place with
    // exactly these edges.
    const CRect content = window->ContentRect();
    const std::vector<std::string>& calls =
        platform::AsHeadless(CDlgUpdateHints::Browser()->GetBrowser())->Calls();
    char expected[64];
    std::snprintf(expected, sizeof expected, "Place %d,%d,%d,%d", content.left, content.top, content.right,
                  content.bottom);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(expected, calls.back());
    // The old client rectangle is out of date now. content.right is 7 less than the client width,
    // so this x is width - 37, just within the maximise button's range of width - 66 to width -
    // 36.
    platform::testing::Click(window->m_hWnd, {content.right - 30, 15});
    EXPECT_FALSE(window->IsZoomed());
}

} // namespace
