/*
 * Drives both pop-ups as real windows on a headless back end, with their page lists written into a
 * test program folder and time moved by a fake clock. A test writes its list first, because the
 * address and tag it checks come from that list once the pop-up is made. Ended pop-ups delete
 * their own object, so the tests keep the window handle and ask whether it is still a window. The
 * last test follows the stored time stamp that decides whether the notice may show.
 */
#include "lmr/info/web/web_popups.h"

#include "lmr/info/web/html_ctrl.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace platform::testing;

class WebPopupsTest : public AppWindowTest {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        GetUserPath(4, 0);
    }
    void TearDown() override { platform::BringStatesToRest(); }
    // Writes a page list as the pop-ups read it: the count, then one numbered entry per page,
    // starting at 0. The count is passed separately from the pages so that a test can make the two
    // disagree.
    static void list(const CString& file, LPCSTR section, const std::vector<std::string>& pages, int count) {
        WriteIniString(section, "个数", std::to_string(count).c_str(), file);
        for (size_t i = 0; i < pages.size(); ++i)
            WriteIniString(section, ("网站" + std::to_string(i)).c_str(), pages[i].c_str(), file);
    }
    static CString advertFile() { return GetUserPath(50, 0) + "Adinfo.ini"; }
    static CString noticeFile() { return GetUserPath(4, 0) + "InfoTree.ini"; }
    // True if the browser was sent to exactly this address. The headless view logs its calls as
    // text, so the whole entry is compared, not a part of it.
    static bool navigated(CHtmlCtrl* browser, const std::string& address) {
        const auto& calls = platform::AsHeadless(browser->GetWebView())->Calls();
        return std::find(calls.begin(), calls.end(), "Navigate " + address) != calls.end();
    }

    FakeClock clock;
};

} // namespace

TEST_F(WebPopupsTest, TheAdvertShowsOneListedPageAtTheWorkAreasCorner) {
    const std::vector<std::string> pages = {"https://127.0.0.1/a0.htm", "https://127.0.0.1/a1.htm",
                                            "https://127.0.0.1/a2.htm"};
    list(advertFile(), "弹窗连接", pages, 3);
    auto* advert = new CDlgAdverEx;
    ASSERT_TRUE(advert->Create(CDlgAdverEx::kTemplateId, nullptr));
    const HWND window = advert->m_hWnd;
    // For a listed page the tag is its index in the list as text. The pick is random, so the test
    // accepts 0 to 2 and then checks that the address is the one at that index.
    const int index = std::atoi(advert->GetTag());
    ASSERT_TRUE(index >= 0 && index <= 2) << advert->GetTag().GetString();
    EXPECT_EQ(CString(pages[static_cast<size_t>(index)].c_str()), advert->GetAddress());
    RECT work{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    CRect client, placed;
    advert->GetClientRect(&client);
    advert->GetWindowRect(&placed);
    // The window has no border, so the size of its client area is enough to work out where its
    // top-left corner must be.
    EXPECT_EQ(work.right - client.Width(), placed.left);
    EXPECT_EQ(work.bottom - client.Height(), placed.top);
    EXPECT_TRUE(advert->GetExStyle() & WS_EX_TOPMOST);
    // Enter and Escape would normally end a dialog. A TRUE result means the advert has consumed
    // the key, so neither closes it.
    for (const UINT key : {VK_RETURN, VK_ESCAPE}) {
        MSG message{window, WM_KEYDOWN, key, 0, 0, {}};
        EXPECT_TRUE(advert->PreTranslateMessage(&message));
    }
    // A press in the page's top-right close corner ends the advert.
    CRect page;
    advert->GetBrowser()->GetClientRect(&page);
    // Five pixels in from the right edge and five down lies inside the close corner. The object
    // may be gone after the idle run, so only the saved handle is used from there on.
    Click(advert->GetBrowser()->m_hWnd, {page.right - 5, 5});
    RunUntilIdle();
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(WebPopupsTest, ListsLoadOnlyWebPagesWithinTheirCounts) {
    // A count of 0 gives the tag -1 although an entry is there. A listed address that is not http
    // or https keeps its index as the tag but leaves the address empty.
    const struct {
        std::vector<std::string> pages;
        int count;
        const char* tag;
        const char* address;
    } cases[] = {
        {{"https://127.0.0.1/a.htm"}, 0, "-1", ""},
        {{"file:///etc/passwd"}, 1, "0", ""},
        {{"javascript:alert(1)"}, 1, "0", ""},
        {{"http://127.0.0.1/b.htm"}, 1, "0", "http://127.0.0.1/b.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        list(advertFile(), "弹窗连接", c.pages, c.count);
        auto* advert = new CDlgAdverEx;
        ASSERT_TRUE(advert->Create(CDlgAdverEx::kTemplateId, nullptr));
        EXPECT_EQ(CString(c.tag), advert->GetTag());
        EXPECT_EQ(CString(c.address), advert->GetAddress());
        advert->CloseAdvert();
    }
    // A fixed advert keeps its setting's name as its tag.
    auto* fixed = new CDlgAdverEx("地址1", "https://127.0.0.1/fixed.htm", 1);
    ASSERT_TRUE(fixed->Create(CDlgAdverEx::kTemplateId, nullptr));
    EXPECT_EQ(CString("地址1"), fixed->GetTag());
    EXPECT_TRUE(navigated(fixed->GetBrowser(), "https://127.0.0.1/fixed.htm"));
    fixed->CloseAdvert();
}

TEST_F(WebPopupsTest, TheNoticeCountsTenSecondsDownAndEnds) {
    list(noticeFile(), "连接", {}, 0);
    auto* notice = new CDlgAdvertisement(10);
    ASSERT_TRUE(notice->Create(CDlgAdvertisement::kTemplateId, nullptr));
    const HWND window = notice->m_hWnd;
    // With an empty list the notice still opens and counts down; its tag is -1, as for the advert.
    EXPECT_EQ(CString("-1"), notice->GetTag());
    LOGFONT font{};
    const auto labelFont = reinterpret_cast<HGDIOBJ>(
        notice->GetDlgItem(CDlgAdvertisement::kCountdownLabel)->SendMessage(WM_GETFONT, 0, 0));
    ASSERT_NE(nullptr, labelFont);
    ::GetObject(labelFont, sizeof font, &font);
    EXPECT_EQ(13, font.lfHeight);
    EXPECT_EQ(400, font.lfWeight);
    // The first tick shows the full ten seconds, so tick n shows 11 - n: tick 1 shows 10, tick 10
    // shows 1, and tick 11 ends the window.
    AdvanceClock(clock, 1000);
    CString text;
    notice->GetDlgItemText(CDlgAdvertisement::kCountdownLabel, text);
    EXPECT_EQ(CString(" 10s"), text);
    for (int second = 2; second <= 11; ++second)
        AdvanceClock(clock, 1000);
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(WebPopupsTest, TheNoticeShowsTheLastSecondBeforeItEnds) {
    list(noticeFile(), "连接", {"https://127.0.0.1/n.htm"}, 1);
    auto* notice = new CDlgAdvertisement(10);
    ASSERT_TRUE(notice->Create(CDlgAdvertisement::kTemplateId, nullptr));
    const HWND window = notice->m_hWnd;
    EXPECT_EQ(CString("0"), notice->GetTag());
    EXPECT_TRUE(navigated(notice->GetBrowser(), "https://127.0.0.1/n.htm"));
    // Ten ticks bring the label to its last value with the window still open; the one after that
    // closes it.
    for (int second = 1; second <= 10; ++second)
        AdvanceClock(clock, 1000);
    CString text;
    notice->GetDlgItemText(CDlgAdvertisement::kCountdownLabel, text);
    EXPECT_EQ(CString(" 1s"), text);
    ASSERT_TRUE(::IsWindow(window));
    AdvanceClock(clock, 1000);
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(WebPopupsTest, TheKeepAwayBoxHoldsTheNoticeBackForThreeDays) {
    EXPECT_FALSE(NoticeMayShow()); // no list yet
    list(noticeFile(), "连接", {"https://127.0.0.1/n.htm"}, 1);
    EXPECT_TRUE(NoticeMayShow());
    auto* notice = new CDlgAdvertisement(10);
    ASSERT_TRUE(notice->Create(CDlgAdvertisement::kTemplateId, nullptr));
    notice->CheckDlgButton(CDlgAdvertisement::kKeepAwayBox, BST_CHECKED);
    // CheckDlgButton only sets the box's state and sends no command, so the click's command is
    // sent by hand. The handler then finds the box already in its new state.
    notice->SendMessage(WM_COMMAND, CDlgAdvertisement::kKeepAwayBox, 0);
    const CString file = GetUserPath(50, 0) + "UserSeting.ini";
    EXPECT_EQ(CString(std::to_string(CTime(2026, 3, 2, 9, 30, 0).GetTime()).c_str()),
              ReadIniStringDefault("弹窗", "时间戳", "", file));
    EXPECT_FALSE(NoticeMayShow());
    // Two whole days are still less than three, so the notice stays away; one more day reaches
    // exactly three, which is enough.
    clock.Advance(2 * 86400 * 1000ull);
    EXPECT_FALSE(NoticeMayShow());
    clock.Advance(86400 * 1000ull);
    EXPECT_TRUE(NoticeMayShow());
    // Clearing the box stores -1 in place of the time.
    notice->CheckDlgButton(CDlgAdvertisement::kKeepAwayBox, BST_UNCHECKED);
    notice->SendMessage(WM_COMMAND, CDlgAdvertisement::kKeepAwayBox, 0);
    EXPECT_EQ(CString("-1"), ReadIniStringDefault("弹窗", "时间戳", "", file));
    notice->DestroyWindow();
}
