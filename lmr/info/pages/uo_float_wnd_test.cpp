/*
 * Pushes hand-built commentary packets at the floating commentary window and checks what it opens,
 * shows, refuses and passes on. A packet reaches ShowCommentary either directly through Push, or
 * through the page frame's OnAnswerPacket once the commentary sink is filled. The window is not
 * held by the fixture but looked up with GetCommentaryWindow, so it can outlast the push that made
 * it and must be destroyed between tests. Queued messages are run to the end before results are
 * read. Where a press would open another page or sheet, a filled opener records the call, and its
 * handle stays in a local for the rest of the test.
 */
#include "lmr/info/pages/uo_float_wnd.h"

#include "lmr/info/pages/commentary_test_support.h"
#include "lmr/info/pages/pages_test_support.h"
#include "lmr/tables/command_ids.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/info_favourites.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"

#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using pages_testing::CommentaryBytes;
using pages_testing::PushedItem;
using platform::testing::RunUntilIdle;

class CommentaryWindowTest : public pages_testing::PageTest {
protected:
    void TearDown() override {
        // A window left open here could be met by the next test, and it has to go before the base
        // fixture takes down the frame it was shown for.
        if (CUOFloatWnd* window = GetCommentaryWindow())
            window->DestroyWindow();
        PageTest::TearDown();
    }
    // The pointer is the one ShowCommentary gave before the queue ran. Null means the packet was
    // refused; whether a window still stands afterwards is a question for GetCommentaryWindow.
    CUOFloatWnd* Push(const std::vector<BYTE>& packet) {
        CUOFloatWnd* window = ShowCommentary(frame, packet.data(), packet.size());
        RunUntilIdle();
        return window;
    }
    // The commentary sink as the program fills it, so that a page frame's answer opens the window.
    static ServiceHandle SinkCommentary() {
        // The caller keeps the returned handle in a local, so the sink is filled for that test
        // only.
        return CUOChildFrame::CommentarySink.Fill([](CUOChildFrame* from, const BYTE* answer, int length) {
            ShowCommentary(from, answer, static_cast<size_t>(length));
        });
    }
    // The packet as a whole answer the page frame receives.
    void AnswerThroughFrame(const std::vector<BYTE>& packet) {
        CommNotifyRecord record = WholePacketRecord(packet);
        frame->OnAnswerPacket(&record);
        RunUntilIdle();
    }
    // One item of each form: the first has a title, flag 1 and an empty text, the second has no
    // title, flag 0 and a text. Tests rely on this order, entry 0 being the excerpt and entry 1
    // the plain text.
    static std::vector<BYTE> TwoItems(WORD kind) {
        return CommentaryBytes(kind, {PushedItem{20261218, 93000, "早盘策略", 1, ""},
                                      PushedItem{20261218, 100500, "", 0, "沪指震荡走高"}});
    }
    // Appends one record per date and time pair, in the order given. That order matters, because
    // the index of the selected record is compared later.
    void KeepFavourites(const char* name, std::vector<std::pair<int32_t, int32_t>> stamps) {
        const CString file = GetFavoritesPath("实时解盘") + "\\" + name + ".fav";
        for (const auto& [date, time] : stamps) {
            InfoIndex entry{};
            entry.lGroupKey = date;
            entry.lSecondKey = time;
            std::snprintf(entry.szTitle, sizeof(entry.szTitle), "条目%d", time);
            AppendFavourite(&entry, nullptr, "", "", "", "", file);
        }
    }
};

TEST_F(CommentaryWindowTest, TwoItemsOpenTheWindowInTheLowerRightInItsBlueBlocks) {
    CUOFloatWnd* window = Push(TwoItems(17));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    CRect desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    CRect place;
    window->GetWindowRect(&place);
    // 200 wide and 220 high, against the right edge and 30 above the bottom: a desktop of 1024 by
    // 768 gives (824, 518, 1024, 738).
    EXPECT_EQ(place, CRect(desktop.right - 200, desktop.bottom - 250, desktop.right, desktop.bottom - 30));
    CRealTimeInfoListBox* list = window->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->EntryCount(), 2);
    // With flag 1 the title is followed by dots and a line inviting the click; with flag 0 the
    // text stands alone. Both end in a line break.
    EXPECT_EQ(list->EntryAt(0)->body, CString("早盘策略...\r\n(点击查看更多)\r\n"));
    EXPECT_EQ(list->EntryAt(1)->body, CString("沪指震荡走高\r\n"));
    EXPECT_EQ(list->EntryAt(0)->heading.Right(2), CString("\r\n"));

    // Both windows are painted now, because their pixels are read back directly.
    window->UpdateWindow();
    list->UpdateWindow();
    CRect client;
    list->GetClientRect(&client);
    int blue = 0;
    int white = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            const COLORREF pixel = platform::WindowPixel(list->m_hWnd, CPoint(x, y));
            // Each comparison adds 0 or 1. Only exact colours count, so a blended pixel at the
            // edge of a glyph falls into neither sum, and the limits below are kept loose for that
            // reason.
            blue += pixel == CRealTimeInfoListBox::kBlockColour;
            white += pixel == CRealTimeInfoListBox::kTextColour;
        }
    EXPECT_GT(blue, client.Width() * client.Height() / 2) << "the blocks fill the list";
    EXPECT_GT(white, 20) << "the texts are white";
    EXPECT_EQ(platform::WindowPixel(window->m_hWnd, CPoint(1, 1)), CRealTimeInfoListBox::kBlockColour)
        << "the band";
}

TEST_F(CommentaryWindowTest, ARefusedPacketLeavesNoNewWindow) {
    // With no window open, a packet without items yields null and leaves nothing behind. The same
    // packet at the end of the test gets the open window back, its two entries untouched.
    EXPECT_EQ(Push(CommentaryBytes(17, {}, 0)), nullptr);
    EXPECT_EQ(GetCommentaryWindow(), nullptr) << "made and closed again";
    // The switch alone refuses a packet that is otherwise good; it is set back to 1 so that the
    // next push can open the window.
    AfxGetApp()->WriteProfileInt("UserData", "RealtimeInfoOpen", 0);
    EXPECT_EQ(Push(TwoItems(17)), nullptr);
    AfxGetApp()->WriteProfileInt("UserData", "RealtimeInfoOpen", 1);
    CUOFloatWnd* window = Push(TwoItems(17));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Push(CommentaryBytes(17, {}, 0)), window) << "an open window stays";
    EXPECT_EQ(window->GetList()->EntryCount(), 2);
}

TEST_F(CommentaryWindowTest, TheKindsTurnedOffAreRefused) {
    CWinApp* app = AfxGetApp();
    struct Case {
        int open;
        const char* off;
        WORD kind;
        bool force;
        bool shown;
    };
    // The list of kinds turned off is split at semicolons and may hold blanks: " 258 ; 17 "
    // refuses 17 and lets 18 through. With the main switch at 0, kind 18 is shown only by force,
    // yet force does not overrule the list, as the last case shows.
    for (const Case& c : {Case{1, " 258 ; 17 ", 17, false, false}, Case{1, " 258 ; 17 ", 18, false, true},
                          Case{1, "", 258, false, true}, Case{0, "", 18, false, false},
                          Case{0, "", 18, true, true}, Case{0, "18", 18, true, false}}) {
        app->WriteProfileInt("UserData", "RealtimeInfoOpen", c.open);
        app->WriteProfileString("UserData", "实时解盘", c.off);
        EXPECT_EQ(CUOFloatWnd::IsKindEnabled(c.kind, c.force), c.shown) << c.off << " " << c.kind;
    }
}

TEST_F(CommentaryWindowTest, AnExcerptOpensItsKindsFavouritesInTheTreePage) {
    // Kind 17 takes its name from the part before the semicolon. The same name serves as the
    // window's title and as the name of the favourites file.
    platform::testing::WriteTestFile("Setting\\serversetting.ini", "[实时解盘-263]\n17=盘中解盘;x\n");
    // The second record has the date and time of the pushed excerpt, 20261218 and 93000, which is
    // why index 1 is expected as the selection.
    KeepFavourites("盘中解盘", {{20261217, 150000}, {20261218, 93000}});
    std::vector<std::tuple<std::string, size_t, int>> opened;
    const ServiceHandle infoTreePageOpener = InfoTreePageOpener.Fill(
        [&](const CString& name, const std::vector<InfoFavouriteRecord>& records, int selected) {
            opened.emplace_back(name.GetString(), records.size(), selected);
        });
    CUOFloatWnd* window = Push(TwoItems(17));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), CString("盘中解盘"));
    CRealTimeInfoListBox* list = window->GetList();
    CRect excerpt;
    list->GetItemRect(0, &excerpt);
    platform::testing::Click(list->m_hWnd, excerpt.CenterPoint());
    CRect plain;
    list->GetItemRect(1, &plain);
    // The second item has flag 0, so this click must add nothing to the recorded calls.
    platform::testing::Click(list->m_hWnd, plain.CenterPoint());
    ASSERT_EQ(opened.size(), 1u) << "only the excerpt opens";
    EXPECT_EQ(opened[0], std::make_tuple(std::string("盘中解盘"), size_t{2}, 1));

    // Called directly with a time that no record has: the page still opens, with -1 for no
    // selection.
    window->OpenCommentaryItem(CommentaryEntry{20200101, 1, "", 1, ""});
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(std::get<2>(opened[1]), -1) << "no record of that time";
}

TEST_F(CommentaryWindowTest, AKindNameThatWouldLeaveTheFavouritesFolderOpensNothing) {
    // The name becomes part of the favourites path, and two steps up would lead out of that
    // folder.
    platform::testing::WriteTestFile("Setting\\serversetting.ini", "[实时解盘-263]\n17=..\\..\\别处;x\n");
    int opened = 0;
    const ServiceHandle infoTreePageOpener = InfoTreePageOpener.Fill(
        [&](const CString&, const std::vector<InfoFavouriteRecord>&, int) { ++opened; });
    CUOFloatWnd* window = Push(TwoItems(17));
    ASSERT_NE(window, nullptr);
    // The window itself does open for such a kind; it is the opening of the item that must come to
    // nothing.
    window->OpenCommentaryItem(CommentaryEntry{20261218, 93000, "", 1, ""});
    EXPECT_EQ(opened, 0);
}

TEST_F(CommentaryWindowTest, TheBandDragsTheWindowAndHoldsItsZones) {
    CUOFloatWnd* window = Push(TwoItems(18));
    ASSERT_NE(window, nullptr);
    CRect client;
    window->GetClientRect(&client);
    struct Case {
        int x;
        int y;
        int zone;
    };
    // Zones are measured from the right edge: 10, 40 and 70 pixels in are close, settings and
    // view, while 100 is none. At y 25 the point is below the band, so even the close column gives
    // no zone.
    for (const Case& c : {Case{client.right - 10, 5, CUOFloatWnd::kCloseZone},
                          Case{client.right - 40, 5, CUOFloatWnd::kSettingsZone},
                          Case{client.right - 70, 5, CUOFloatWnd::kViewZone},
                          Case{client.right - 100, 5, CUOFloatWnd::kNoZone},
                          Case{client.right - 10, 25, CUOFloatWnd::kNoZone}}) {
        CPoint screen(c.x, c.y);
        window->ClientToScreen(&screen);
        EXPECT_EQ(window->HitTestCaptionZone(screen), c.zone) << c.x << "," << c.y;
    }
    // The band reports itself as a caption at y 21 and no longer at 23. The x lies left of the
    // three zones, so none of them interferes.
    for (const auto& [y, caption] : {std::pair{21, true}, std::pair{23, false}}) {
        CPoint screen(client.right - 100, y);
        window->ClientToScreen(&screen);
        EXPECT_EQ(window->OnNcHitTest(screen) == HTCAPTION, caption) << y;
    }
    CPoint view(client.right - 70, 5);
    window->ClientToScreen(&view);
    {
        // The page frame shows the kept commentary, or tells that there is none.
        platform::testing::ModalAnswers answers;
        // Set before the press, since a message box opened by it would otherwise wait for a user
        // inside SendMessage.
        answers.Return(platform::ModalKind::MessageBox, IDOK);
        // The press arrives as a non-client one, and its position is in screen coordinates, hence
        // the conversions before each press.
        window->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(view.x, view.y));
    }
    EXPECT_NE(std::find(frame->commands.begin(), frame->commands.end(), kCommentaryCommand),
              frame->commands.end());
    std::vector<std::pair<CWnd*, int>> sheets;
    const ServiceHandle commentarySettingsOpener =
        CommentarySettingsOpener.Fill([&](CWnd* parent, int page) { sheets.emplace_back(parent, page); });
    CPoint settings(client.right - 40, 5);
    window->ClientToScreen(&settings);
    window->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(settings.x, settings.y));
    EXPECT_EQ(sheets, (std::vector<std::pair<CWnd*, int>>{{frame, 10161}}))
        << "the sheet over the page frame";
    CPoint close(client.right - 10, 5);
    window->ClientToScreen(&close);
    window->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(close.x, close.y));
    // The queue is run first, so that a close finished by posted messages is complete as well.
    RunUntilIdle();
    EXPECT_EQ(GetCommentaryWindow(), nullptr) << "closed";
}

TEST_F(CommentaryWindowTest, ThePageFrameHandsItsCommentaryToTheWindow) {
    const ServiceHandle commentarySink = SinkCommentary();
    const std::vector<BYTE> packet = TwoItems(18);
    AnswerThroughFrame(packet);
    ASSERT_NE(GetCommentaryWindow(), nullptr);
    EXPECT_EQ(GetCommentaryWindow()->GetList()->EntryCount(), 2);
}

// A pushed packet cut short, each copy exactly as long as the cut so that a read past it is caught:
// the head and counts must be whole, and the items are taken as far as they came whole.
TEST_F(CommentaryWindowTest, ACutPacketShowsOnlyItsWholeItems) {
    const ServiceHandle commentarySink = SinkCommentary();
    const std::vector<BYTE> whole = TwoItems(18);
    // The first item has an empty text (76 + 1 bytes); the second one's text takes 13 bytes.
    ASSERT_EQ(whole.size(), 20u + 77u + 89u);
    struct Cut {
        size_t length;
        int entries; // -1: no window
    };
    // The head and counts take 20 bytes, so the first item ends at 20 + 77 = 97 and the second at
    // 97 + 89 = 186. One byte less in either place, 96 or 185, loses that item. A cut that leaves
    // no whole item opens no window.
    for (const Cut cut : {Cut{16, -1}, Cut{19, -1}, Cut{20, -1}, Cut{95, -1}, Cut{96, -1}, Cut{97, 1},
                          Cut{172, 1}, Cut{185, 1}, Cut{186, 2}}) {
        SCOPED_TRACE(cut.length);
        const std::vector<BYTE> packet(whole.begin(),
                                       whole.begin() + static_cast<std::ptrdiff_t>(cut.length));
        AnswerThroughFrame(packet);
        CUOFloatWnd* window = GetCommentaryWindow();
        if (cut.entries < 0) {
            EXPECT_EQ(window, nullptr);
            continue;
        }
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetList()->EntryCount(), cut.entries);
        // The window goes before the next cut, because an open one stays when a packet is refused
        // and would hide that result.
        window->DestroyWindow();
        RunUntilIdle();
    }
}

} // namespace
