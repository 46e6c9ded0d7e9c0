#include "lmr/info/news/flash/view_quickinfo.h"

#include "lmr/frame/started_processes.h"
#include "lmr/info/news/flash/flash_companion.h"
#include "lmr/info/news/flash/html_view_ctrl.h"
#include "lmr/info/news/flash/quick_info_test_support.h"
#include "lmr/info/web/dlg_new_table.h"
#include "lmr/settings/public_data.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/base/gbk.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/paint_dc.h"
#include "tools/peers/fake_network.h"
#include "tools/peers/news_flash_peer.h"
#include "tools/peers/tcp_peer.h"

#include <filesystem>
#include <fstream>
#include <string>

using platform::GbkToUtf8;
using platform::testing::ServeUntil;

namespace {

// Item times are offsets from this moment, and the fake clocks are set to the same hour, so an
// item published at minus 3600 is one hour old.
constexpr int64_t kListMorning = 1772416800; // 2026-03-02 10:00 in the markets' zone
// Bounds the wait for a helper program's mark, not a measurement.
constexpr int kHelperWaitRounds = 3000;

// The three published items are an hour, half an hour and a minute old, so a3 heads the list and
// a1, the oldest, sets the cursor. Members are destroyed in reverse order of declaration: the host
// window and the application go before the network and the peer.
class QuickInfoListTest : public QuickInfoTest {
protected:
    // Settings and items have to be in place before a view is made, because creating the view
    // already starts the first fetch.
    void SetUp() override {
        QuickInfoTest::SetUp();
        WriteSetting("ServiceWord", peers::NewsFlashSettings().serviceWord);
        WriteSetting("ArticleServer", "news.example");
        WriteUrl("Address", peer.CatchUrl());
        UseColourTemplate("白色经典");
        peer.Publish({"a1", GbkToUtf8("沪指收涨"), "10216", 1, "", kListMorning - 3600});
        // The bar-separated names feed the two halves of the effect line: the first test expects
        // the name before the first bar after 利多 and the next one after 利空.
        peer.Publish({"a2", GbkToUtf8("美国CPI 实际值: 3.1"), "10217", 3, GbkToUtf8("美元|黄金|"),
                      kListMorning - 1800});
        peer.Publish({"a3", GbkToUtf8("公司<b>公告</b>"), "10300", 2, "", kListMorning - 60});
        host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 600),
                      nullptr, 0);
    }
    void TearDown() override {
        // Destroying the host also destroys the list, its child, while the base fixture's
        // surroundings still stand.
        if (host.m_hWnd != nullptr)
            host.DestroyWindow();
        QuickInfoTest::TearDown();
    }
    // The list with its first page shown.
    CViewQuickinfo* Open() {
        CViewQuickinfo* view = CreateQuickInfoView(&host);
        EXPECT_NE(view, nullptr);
        // A finished worker alone does not prove that the browser holds the page, so the wait also
        // looks for the marker that begins a block. Page is tested first because Body dereferences
        // it. With no items the marker never comes, so a test of an empty list has to create the
        // view itself.
        EXPECT_TRUE(ServeUntil(
            [&] {
                return !view->IsFetching() && Page(view) && Body(view).find("velori") != std::string::npos;
            },
            20000));
        return view;
    }
    // Null until the list has made its browser control.
    static platform::HeadlessWebView* Page(CViewQuickinfo* view) {
        return view->HtmlCtrl() != nullptr ? platform::AsHeadless(view->HtmlCtrl()->GetWebView()) : nullptr;
    }
    // Newlines are dropped so that the searches for tags do not depend on how the page breaks its
    // lines.
    static std::string Body(CViewQuickinfo* view) {
        std::string html = Page(view)->BodyInnerHtml().value_or("");
        std::erase(html, '\n');
        return html;
    }
    // The blocks of the page, each cut down to its title colour and text.
    static std::vector<std::string> Blocks(CViewQuickinfo* view) {
        std::vector<std::string> blocks;
        const std::string body = Body(view);
        for (size_t at = body.find("velori"); at != std::string::npos; at = body.find("velori", at + 1)) {
            // The inner search finds the first font tag of the block, and the outer one starts a
            // character later to reach the second, which holds the title.
            const size_t colour = body.find("<font color=\"", body.find("<font color=\"", at) + 1);
            const size_t text = body.find('>', colour) + 1;
            // The title ends at the nearer of a closing tag and a bold link. A missing one gives
            // npos, the largest value, so min picks the other. A <br> matches neither and stays in
            // the text, as the expected strings show.
            const size_t end = std::min(body.find("</", text), body.find("<b><a", text));
            // The opening text up to the quote is 13 characters long and a colour such as #303333
            // is 7.
            blocks.push_back(body.substr(colour + 13, 7) + " " + body.substr(text, end - text));
        }
        return blocks;
    }
    static FlashNewsRecord Pushed(int action, const char* id, const char* text, int kind = kFlashOtherNews,
                                  int level = 1) {
        auto record = std::make_shared<FlashNewsItem>();
        record->action = action;
        record->newsId = id;
        record->text = text;
        record->kind = kind;
        record->level = level;
        // The record holds an int; 1772416800 is below 2147483647, so the cast loses nothing.
        record->timeStamp = static_cast<int>(kListMorning);
        return record;
    }
    peers::NewsFlashPeer peer;
    // The machine's connected state as the loading of older pages asks it; connected unless a test
    // says otherwise.
    peers::FakeNetwork network;
    StandInApp app;
    CWnd host;
};

} // namespace

// Level 3 takes the important colour, while levels 1 and 2 stay plain. The tags inside a3 must
// arrive as text and not as markup. The cursor is the time of the oldest item shown: 10:00 less
// 3600 seconds is 09:00.
TEST_F(QuickInfoListTest, TheFirstPageShowsTheServicesItemsNewestFirstEscaped) {
    CViewQuickinfo* view = Open();
    EXPECT_EQ(Blocks(view),
              (std::vector<std::string>{"#303333 公司&lt;b&gt;公告&lt;/b&gt;",
                                        "#e8202d 美国CPI <br>利多: 美元  利空: 黄金 ★★★★★<br>实际值: 3.1",
                                        "#303333 沪指收涨"}));
    EXPECT_NE(Body(view).find("href=\"https://news.example/a3.shtml\""), std::string::npos);
    EXPECT_EQ(view->Cursor(), CString("2026-03-02 09:00:00"));
    EXPECT_EQ(std::string(view->Theme().name), "白色经典");
}

// A highlight hides the flash's own colour only for a while: p1 has level 3 and turns red when p2
// takes over, p2 has level 1 and turns plain when the timer fires. Three fetched and three pushed
// items make the six blocks.
TEST_F(QuickInfoListTest, APushedFlashGoesOnTopHighlightedForTenSeconds) {
    platform::testing::FakeClock clock(2026, 3, 2, 10, 0, 0);
    CViewQuickinfo* view = Open();
    CQuickInfoLibApp* service = GetQuickInfoLibApp();
    service->PublishFlash(Pushed(kFlashNew, "p1", "央行降准", kFlashOtherNews, 3));
    EXPECT_EQ(Blocks(view).front(), "#ffa200 央行降准");
    service->PublishFlash(Pushed(kFlashNew, "p2", "美元走强"));
    EXPECT_EQ(Blocks(view)[0], "#ffa200 美元走强");
    EXPECT_EQ(Blocks(view)[1], "#e8202d 央行降准") << "the next flash ends the first one's highlight";
    platform::testing::AdvanceClock(clock, CViewQuickinfo::kHighlightMillis);
    EXPECT_EQ(Blocks(view)[0], "#303333 美元走强");
    service->PublishFlash(Pushed(kFlashNew, "p3", "非农数据", kFlashEconomicData));
    EXPECT_EQ(Blocks(view)[0], "#303333 非农数据") << "economic data is not highlighted";
    EXPECT_EQ(Blocks(view).size(), 6u);
}

// Records are matched by news id wherever they stand. After two pushes the order is p2, p1, a3,
// a2, a1, so the change to a3 must show in block 2. Blocks and entries have to shrink together,
// since a block is found by its entry's index.
TEST_F(QuickInfoListTest, ChangesRedrawTheirBlockAndWithdrawalsTakeItAway) {
    CViewQuickinfo* view = Open();
    CQuickInfoLibApp* service = GetQuickInfoLibApp();
    service->PublishFlash(Pushed(kFlashNew, "p1", "一"));
    service->PublishFlash(Pushed(kFlashNew, "p2", "二"));
    service->PublishFlash(Pushed(kFlashChanged, "a3", "公司公告更正"));
    EXPECT_EQ(Blocks(view)[2], "#303333 公司公告更正");
    service->PublishFlash(Pushed(kFlashWithdrawn, "a3", ""));
    EXPECT_EQ(Blocks(view).size(), 4u);
    EXPECT_EQ(view->EntryCount(), 4u);
    service->PublishFlash(Pushed(0, "a1", ""));
    EXPECT_EQ(Blocks(view).size(), 3u) << "an action the program does not know removes the block too";
    service->PublishFlash(Pushed(kFlashWithdrawn, "nobody", ""));
    EXPECT_EQ(Blocks(view).size(), 3u);
}

// There are 25 items in all: the first page brings 10, the next 10 more, and the last the
// remaining 5.
TEST_F(QuickInfoListTest, LoadingMoreAppendsTheOlderPageAndWaitsTwoSecondsAfterASuccess) {
    for (int n = 0; n < 22; ++n)
        peer.Publish({"o" + std::to_string(n), "older", "10216", 1, "", kListMorning - 86400 - n * 60});
    platform::testing::FakeClock clock(2026, 3, 2, 10, 0, 0);
    CViewQuickinfo* view = Open();
    const CString firstCursor = view->Cursor();
    EXPECT_TRUE(view->SendMessage(QIM_LOAD_MORE, 0, 2));
    // A failed load leaves the cursor where it was, so a changed cursor shows that the older page
    // was really taken.
    ASSERT_TRUE(ServeUntil([&] { return !view->IsFetching() && view->Cursor() != firstCursor; }, 20000));
    EXPECT_EQ(Blocks(view).size(), 20u);
    EXPECT_EQ(peer.Trace().back(), "catch " + std::string(firstCursor) + "|1 10");
    EXPECT_FALSE(view->SendMessage(QIM_LOAD_MORE, 0, 2)) << "within two seconds";
    // The full two seconds are enough; the request goes out when the gap is reached, not only once
    // it is passed.
    platform::testing::AdvanceClock(clock, 2000);
    EXPECT_TRUE(view->SendMessage(QIM_LOAD_MORE, 0, 2));
    ASSERT_TRUE(ServeUntil([&] { return !view->IsFetching(); }, 20000));
    // The fetch may be over while messages that change the page still wait, so they are run before
    // the blocks are counted.
    platform::testing::RunUntilIdle();
    EXPECT_EQ(Blocks(view).size(), 25u);
}

// A try refused for want of a connection does not start the two-second wait: the next one goes out
// without the clock being advanced.
TEST_F(QuickInfoListTest, WithoutAConnectionLoadingMoreAsksNothing) {
    peer.Publish({"o1", "older", "10216", 1, "", kListMorning - 86400});
    platform::testing::FakeClock clock(2026, 3, 2, 10, 0, 0);
    CViewQuickinfo* view = Open();
    const size_t asked = peer.Trace().size();
    network.SetConnected(false);
    EXPECT_FALSE(view->SendMessage(QIM_LOAD_MORE, 0, 2));
    EXPECT_FALSE(view->IsFetching());
    EXPECT_EQ(peer.Trace().size(), asked);
    network.SetConnected(true);
    EXPECT_TRUE(view->SendMessage(QIM_LOAD_MORE, 0, 2)) << "the next try goes out";
    ASSERT_TRUE(ServeUntil([&] { return !view->IsFetching(); }, 20000));
    EXPECT_EQ(peer.Trace().size(), asked + 1);
}

TEST_F(QuickInfoListTest, ScrollingToTheEndLoadsMoreOnceAndTooSoonSnapsBack) {
    for (int n = 0; n < 22; ++n)
        peer.Publish({"o" + std::to_string(n), "older", "10216", 1, "", kListMorning - 86400 - n * 60});
    platform::testing::FakeClock clock(2026, 3, 2, 10, 0, 0);
    CViewQuickinfo* view = Open();
    CRect client;
    view->GetClientRect(&client);
    // The first scroll offset that counts as near the end; one pixel less must not load.
    const int height = 2000, end = height - client.Height() - CHtmlViewCtrl::kNearEndPixels;
    Page(view)->Scroll(end - 1, height);
    EXPECT_FALSE(view->IsFetching()) << "not yet near the end";
    Page(view)->Scroll(end, height);
    ASSERT_TRUE(ServeUntil([&] { return !view->IsFetching() && Blocks(view).size() == 20; }, 20000));
    // This scroll comes within two seconds of the load just made, so no request goes out and the
    // browser is put back to the offset before it. The service has then seen two requests: the
    // first page and one older page.
    Page(view)->Scroll(end + 5, height);
    EXPECT_FALSE(view->IsFetching());
    const std::vector<std::string>& calls = Page(view)->Calls();
    EXPECT_EQ(calls.back(), "ScrollTop " + std::to_string(end)) << "snapped back to where it was";
    EXPECT_EQ(peer.Trace().size(), 2u);
}

TEST_F(QuickInfoListTest, AFailedLoadKeepsTheCursor) {
    platform::testing::FakeClock clock(2026, 3, 2, 10, 0, 0);
    CViewQuickinfo* view = Open();
    const CString cursor = view->Cursor();
    // The word changes after the first page has come, so only the second request is refused.
    // Cursor and blocks must survive, or the next try would ask from the wrong place.
    WriteSetting("ServiceWord", "not-the-word-16c");
    EXPECT_TRUE(view->SendMessage(QIM_LOAD_MORE, 0, 2));
    ASSERT_TRUE(ServeUntil([&] { return !view->IsFetching(); }, 20000));
    platform::testing::RunUntilIdle();
    EXPECT_EQ(view->Cursor(), cursor);
    EXPECT_EQ(peer.Trace().back(), "fault key");
    EXPECT_EQ(Blocks(view).size(), 3u);
}

// The peer takes the request and never answers. Open is not used here, as it waits for a block
// that cannot come.
TEST_F(QuickInfoListTest, ASilentServiceEndsTheFetchAtItsTimeOutWithoutHoldingTheWindows) {
    platform::testing::FakeClock clock(2026, 3, 2, 10, 0, 0);
    peers::ScriptedTcpPeer silent({peers::TcpStep::Expect(1), peers::TcpStep::Mute()});
    WriteUrl("Address", "http://127.0.0.1:" + std::to_string(silent.Port()) + "/");
    CViewQuickinfo* view = CreateQuickInfoView(&host);
    ASSERT_NE(view, nullptr);
    // Back here with the request on the wire: the user-interface thread is not the one waiting.
    ASSERT_TRUE(silent.WaitForReceived(1));
    EXPECT_TRUE(view->IsFetching());
    EXPECT_FALSE(view->SendMessage(QIM_LOAD_MORE, 0, 2)) << "one fetch at a time";
    EXPECT_TRUE(ServeUntil([&] { return !view->IsFetching(); }, 40000)) << "the receive time-out ends it";
    platform::testing::RunUntilIdle();
    EXPECT_EQ(view->Cursor(), "") << "a first page that never came leaves no cursor";
    EXPECT_EQ(view->EntryCount(), 0u);
}

TEST_F(QuickInfoListTest, AClickedWebLinkOpensInTheWebPopUpAndTheKeysOfTheBrowserAreKept) {
    // The page fetcher is one setting for the whole process, so the previous one is kept and put
    // back at the end.
    CViewQuickinfo* view = Open();
    const platform::WebPageFetcher saved = platform::GetWebPageFetcher();
    platform::RegisterWebPageFetcher([](const std::string&, const std::string&) {
        return std::optional<std::string>("<html><body>文章</body></html>");
    });
    const std::string list = Page(view)->Location();
    ASSERT_TRUE(Page(view)->ClickLink("https://news.example/a3.shtml"));
    EXPECT_EQ(Page(view)->Location(), list) << "the list stays";
    CDlgNewTable* web = CDlgNewTable::GetWebPopup();
    ASSERT_NE(web, nullptr);
    ASSERT_NE(web->GetBrowser(), nullptr);
    EXPECT_EQ(web->GetBrowser()->Location(), "https://news.example/a3.shtml");
    EXPECT_TRUE(view->HtmlCtrl()->OnShowContextMenu());
    EXPECT_TRUE(view->HtmlCtrl()->OnPreKeyEvent(CHtmlViewCtrl::kRefreshKey, TRUE));
    platform::RegisterWebPageFetcher(saved);
}

// The limit itself still passes: 604800 seconds is exactly seven days, and one second more is too
// old.
TEST_F(QuickInfoListTest, ACursorMoreThanSevenDaysOldIsTooOld) {
    CViewQuickinfo* view = Open();
    const int64_t cursor = kListMorning - 3600; // the cursor's own time
    EXPECT_FALSE(view->IsCursorTooOld(cursor + CViewQuickinfo::kOldestCursorSeconds));
    EXPECT_TRUE(view->IsCursorTooOld(cursor + CViewQuickinfo::kOldestCursorSeconds + 1));
}

TEST_F(QuickInfoListTest, TheTopRightCornerStartsTheCompanionProgramWithTheListsHandle) {
    const CRect client(0, 0, 400, 600);
    // For a client 400 wide the points 376 to 399 across and 1 to 24 down are inside, and one
    // pixel beyond any of these edges is outside.
    const struct {
        CPoint point;
        bool inside;
    } corners[] = {{{390, 10}, true},  {{376, 1}, true},  {{399, 24}, true},  {{375, 10}, false},
                   {{400, 10}, false}, {{390, 0}, false}, {{390, 25}, false}, {{10, 10}, false}};
    for (const auto& c : corners)
        EXPECT_EQ(IsCompanionCorner(client, c.point), c.inside) << c.point.x << "," << c.point.y;

    // Only a plain file name may be started: an empty name, a folder part, a drive prefix or a
    // leading dot is refused.
    for (const char* name :
         {"", "../flashmate", "sub/flashmate", "sub\\flashmate", "C:flashmate", ".hidden"}) {
        WriteSetting("Companion", name);
        EXPECT_FALSE(StartFlashCompanion(nullptr)) << name;
    }

    const std::string mark = platform::NativePath(static_cast<LPCSTR>(GetAppPath() + "companion.ran"));
    const std::string program = platform::NativePath(static_cast<LPCSTR>(GetAppPath() + "flashmate"));
    // The script writes its argument count and first argument, so the mark proves that exactly one
    // argument, the list's window handle in decimal, was passed.
    std::ofstream(program) << "#!/bin/sh\necho \"$#:$1\" > '" << mark << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    WriteSetting("Companion", "flashmate");
    CViewQuickinfo* view = Open();
    CRect viewClient;
    view->GetClientRect(&viewClient);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(viewClient.right - 10, 10));
    std::string ran;
    // The shell creates the mark before it writes to it, so the loop waits for content and not for
    // the file. It gives up after 3000 rounds of 10 ms, about 30 seconds.
    for (int round = 0; round < kHelperWaitRounds && ran.empty(); ++round) {
        ran = ReadPageFile((GetAppPath() + "companion.ran"));
        if (ran.empty())
            ::Sleep(10);
    }
    EXPECT_EQ(ran, "1:" + std::to_string(reinterpret_cast<intptr_t>(view->m_hWnd)) + "\n");
    EndStartedProcesses();
}

TEST_F(QuickInfoListTest, TheBrowserFollowsTheListsSizeAndTheBackgroundIsLeftToIt) {
    CViewQuickinfo* view = Open();
    view->MoveWindow(0, 0, 300, 200);
    CRect browser;
    view->HtmlCtrl()->GetWindowRect(&browser);
    view->ScreenToClient(&browser);
    EXPECT_EQ(browser, CRect(0, 0, 300, 200));
    CClientDC dc(view);
    // A result of 1 tells Windows that the background is dealt with, so nothing is painted under
    // the browser.
    EXPECT_EQ(view->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc())), 1);
}

TEST_F(QuickInfoListTest, APaintAfterTheColourTemplateChangedWritesThePageInTheNewColours) {
    CViewQuickinfo* view = Open();
    view->MoveWindow(0, 0, 300, 200);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(std::string(view->Theme().name), "白色经典") << "the same template keeps the page";
    UseColourTemplate("黑色经典");
    view->Invalidate();
    // Forces the paint at once. The theme has changed when this returns, but the browser loads the
    // rewritten page later, hence the wait before the blocks are read.
    view->UpdateWindow();
    EXPECT_EQ(std::string(view->Theme().name), "黑色经典");
    ASSERT_TRUE(
        ServeUntil([&] { return Page(view) && Body(view).find("velori") != std::string::npos; }, 20000));
    EXPECT_EQ(Blocks(view).back(), "#abb2ba 沪指收涨");
}
