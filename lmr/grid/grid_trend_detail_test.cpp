// The F1 tick list as a user meets it: the day's tick answer, then the instrument's pushed quotes.
#include "lmr/grid/detail_grid_test_support.h"
#include "lmr/grid/grid_trend_detail.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <string>
#include <vector>

namespace {

using Row = std::vector<std::string>;

class TrendDetailTest : public DetailGridTest {
protected:
    CGridTrendDetail* Show(StockUserInfo* on, int height = 300) {
        return ShowDetail<CGridTrendDetail>(on, kDetailTicks, 600, height);
    }
    // The pages the grid holds now, as {first, last} record numbers.
    std::vector<std::pair<int, int>> Pages(CGridTrendDetail* grid) {
        std::vector<std::pair<int, int>> pages;
        for (int i = 0; i < grid->GetPageCount(); ++i)
            pages.emplace_back(grid->GetPageInfo(i)->first, grid->GetPageInfo(i)->last);
        return pages;
    }
    // A quote pushed and its trade appended as a tick.
    void Push(CGridTrendDetail* grid, const DetailQuote& quote) { Deliver(grid, StockPush(stock, quote)); }
};

TEST_F(TrendDetailTest, TheDaysTicksShowOnceTheFirstQuoteArrivesAndPushesAppendTrades) {
    CGridTrendDetail* grid = Show(stock);
    // Running day totals; the second tick moved by less than a lot and is dropped.
    Deliver(grid, TickAnswer(grid, {DetailTick(1, 5, 10100, 1000, 10090, 10100),
                                    DetailTick(1, 10, 10100, 1050, 10090, 10100),
                                    DetailTick(1, 17, 10000, 1300, 10000, 10010),
                                    DetailTick(2, 0, 9900, 1600, 9900, 9910)}));
    EXPECT_EQ(3u, grid->GetTicks().Ticks().size());
    // The pages wait for the instrument's first quote.
    EXPECT_EQ(1, grid->GetRowCount());
    Push(grid, DetailQuote{3, 4, 100, 9950, 2100, 9940, 9950});
    const std::initializer_list<WORD> ids = {11000, 11001, 11002, 11003, 11004, 11005, 11008};
    ASSERT_EQ(5, grid->GetRowCount());
    EXPECT_EQ((Row{"09:31", "+10.10", "+0.10", "+10.09", "+10.10", " 10", "-"}), RowTexts(1, ids));
    // The same minute again shows only its second; a trade at the bid before is a sale. A change's
    // colour marker is its sign; no change is the zero-value text.
    EXPECT_EQ((Row{"   .17", " 10.00", " －", " 10.00", "+10.01", "-2", "-"}), RowTexts(2, ids));
    EXPECT_EQ((Row{"09:32", "-9.90", "-0.10", "-9.90", "-9.91", "-3", "-"}), RowTexts(3, ids));
    // The pushed quote's trade: 500 since the last total, at the ask of the trade before.
    EXPECT_EQ((Row{"09:33", "-9.95", "-0.05", "-9.94", "-9.95", "+5", "-"}), RowTexts(4, ids));

    // A quote whose day total did not move, or went down, adds nothing.
    Push(grid, DetailQuote{3, 9, 0, 9960, 2100, 9950, 9960});
    Push(grid, DetailQuote{3, 9, 100, 9960, 2000, 9950, 9960});
    EXPECT_EQ(5, grid->GetRowCount());
    Push(grid, DetailQuote{3, 20, 100, 9960, 2300, 9950, 9960});
    ASSERT_EQ(6, grid->GetRowCount());
    EXPECT_EQ((Row{"   .20", "-9.96", "-0.04", "-9.95", "-9.96", "+2", "-"}), RowTexts(5, ids));
}

TEST_F(TrendDetailTest, AnswersForAnotherRequesterInstrumentOrSerialAreIgnored) {
    CGridTrendDetail* grid = Show(stock);
    std::vector<BYTE> answer = TickAnswer(grid, {DetailTick(1, 0, 10000, 500)});
    std::vector<BYTE> otherKey = answer;
    otherKey[4] ^= 0xFF;
    std::vector<BYTE> otherStock = answer;
    otherStock[13] = '9';
    std::vector<BYTE> oldSerial = answer;
    oldSerial[2] = static_cast<BYTE>(answer[2] - 1);
    std::vector<BYTE> cut(answer.begin(), answer.end() - 1);
    for (const auto& packet : {otherKey, otherStock, oldSerial, cut})
        Deliver(grid, packet);
    EXPECT_TRUE(grid->GetTicks().Ticks().empty());
    Deliver(grid, answer);
    EXPECT_EQ(1u, grid->GetTicks().Ticks().size());
}

TEST_F(TrendDetailTest, ItAsksForTheDaysTicksOfItsFirstInstrument) {
    CGridTrendDetail* grid = Show(stock);
    StockLinkParam other{};
    other.type = kDetailTicks;
    other.code = Instrument(0x1101, "600036")->code;
    grid->SetTableParam(&other);
    std::vector<StockUserInfo*> asked;
    std::vector<AskPacket> more;
    const AskPacket packet = grid->MakeRequestPacket(7, 0, &asked, &more);
    ASSERT_EQ(28u, packet.size());
    EXPECT_EQ(0x0601, packet[0] | packet[1] << 8);
    EXPECT_EQ(7, packet[2]);
    DWORD key = 0;
    std::memcpy(&key, packet.data() + 4, 4);
    EXPECT_EQ(grid->GetRequesterToken(), key);
    EXPECT_EQ(0, std::memcmp(packet.data() + 8, &stock->code, 8));
    EXPECT_EQ(1, packet[16]);
    EXPECT_EQ(0, std::memcmp(packet.data() + 20, &stock->code, 8));
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(0, std::memcmp(&asked[0]->code, &stock->code, 8));
    EXPECT_TRUE(more.empty());
}

TEST_F(TrendDetailTest, FuturesRowsShowTheOpenInterestChangeAndTheTradesNature) {
    StockUserInfo* copper = Instrument(0x4000, "CU2501");
    ASSERT_NE(nullptr, copper);
    copper->prevClose = 70000;
    CGridTrendDetail* grid = Show(copper);
    std::vector<BYTE> answer = TickAnswer(grid, {DetailTick(1, 0, 70000, 10, 69990, 70010, 500, 1),
                                                 DetailTick(2, 0, 70010, 20, 70000, 70010, 510, 1),
                                                 DetailTick(3, 0, 70010, 30, 70000, 70010, 500, 0),
                                                 DetailTick(4, 0, 70000, 40, 69990, 70010, 500, 0)});
    WriteField(answer.data(), 8, copper->code);
    Deliver(grid, answer);
    grid->RunBackgroundCalc();
    const std::initializer_list<WORD> ids = {11005, 11007, 11008};
    ASSERT_EQ(5, grid->GetRowCount());
    EXPECT_EQ((Row{" 10", "-", " "}), RowTexts(1, ids));
    EXPECT_EQ((Row{"+10", "-", " 双开仓"}), RowTexts(2, ids));
    EXPECT_EQ((Row{"+10", "-", " 双平仓"}), RowTexts(3, ids));
    EXPECT_EQ((Row{"-10", "-", " 换手"}), RowTexts(4, ids));
}

TEST_F(TrendDetailTest, PushesFillTheLastPageAndOpenANewOneOnlyForAUserWatchingTheEnd) {
    // Room for a few rows a section, two sections a page.
    CGridTrendDetail* grid = Show(stock, 120);
    grid->SetSectionCount(2);
    std::vector<StockTick> ticks;
    const int answered = 25;
    for (int i = 0; i < answered; ++i)
        ticks.push_back(DetailTick(10 + i, 0, 10000 + i, 100 * (i + 1), 9990, 10010));
    Deliver(grid, TickAnswer(grid, ticks));
    DWORD total = 100 * answered;
    auto pushTrade = [&] {
        total += 100;
        Push(grid, DetailQuote{30, 0, 100, 10050, total, 10040, 10050});
    };
    // The first quote brings the answer onto the pages, with its own trade; the scroll bars then
    // take their room.
    pushTrade();
    platform::testing::RunUntilIdle();
    // The newest records show.
    EXPECT_EQ(grid->GetPageCount() - 1, grid->GetCurrentPage());
    auto lastPageSize = [&] { return grid->GetCurPageInfo()->last - grid->GetCurPageInfo()->first + 1; };
    // The last page opened on a window full of the newest trades, reaching back over the page before
    // it; it moves on with the trades until it has left that page behind.
    auto reachesBack = [&] {
        return grid->GetPageCount() > 1 &&
               grid->GetCurPageInfo()->first <= grid->GetPageInfo(grid->GetPageCount() - 2)->last;
    };
    int pushed = 1;
    for (int i = 0; i < answered && (lastPageSize() < grid->GetRowsPerSection() * 2 || reachesBack());
         ++i, ++pushed) {
        pushTrade();
        EXPECT_EQ(std::min(total / 100, static_cast<DWORD>(grid->GetRowsPerSection() * 2)),
                  static_cast<DWORD>(lastPageSize()))
            << "a whole window of the newest trades";
    }
    const int perPage = grid->GetRowsPerSection() * 2;
    ASSERT_GT(perPage, 1);
    ASSERT_LT(perPage, answered);
    ASSERT_EQ(perPage, lastPageSize());
    EXPECT_EQ(perPage + 1, grid->GetRowCount());
    const int pagesBefore = grid->GetPageCount();
    pushTrade();
    ++pushed;
    EXPECT_EQ(pagesBefore + 1, grid->GetPageCount());
    EXPECT_EQ(grid->GetPageCount() - 1, grid->GetCurrentPage());
    EXPECT_EQ(2, grid->GetRowCount());

    // A user reading the first page stays there while trades arrive.
    grid->SendMessage(WM_KEYDOWN, VK_HOME, 0);
    ASSERT_EQ(0, grid->GetCurrentPage());
    const std::string firstTime = static_cast<LPCSTR>(grid->GetItemText(1, 0));
    for (int i = 0; i < perPage + 1; ++i)
        pushTrade();
    EXPECT_EQ(0, grid->GetCurrentPage());
    EXPECT_EQ(firstTime, static_cast<LPCSTR>(grid->GetItemText(1, 0)));
    EXPECT_EQ(answered + pushed + perPage + 1, static_cast<int>(grid->GetTicks().Ticks().size()));
}

TEST_F(TrendDetailTest, HeaderClicksSortTheTicksAndEscapeRestoresTheirOrder) {
    CGridTrendDetail* grid = Show(stock);
    Deliver(grid, TickAnswer(grid, {DetailTick(1, 0, 10100, 100), DetailTick(2, 0, 9900, 300),
                                    DetailTick(3, 0, 10000, 600)}));
    grid->RunBackgroundCalc();
    auto prices = [&] {
        std::vector<std::string> shown;
        for (int row = 1; row < grid->GetRowCount(); ++row)
            shown.push_back(RowTexts(row, {11001})[0]);
        return shown;
    };
    const std::vector<std::string> arrival{"+10.10", "-9.90", " 10.00"};
    EXPECT_EQ(arrival, prices());
    const int priceColumn = grid->FindColumnIndex(11001);
    grid->OnFixedRowClick(CCellID(0, priceColumn), -1);
    EXPECT_EQ((std::vector<std::string>{"-9.90", " 10.00", "+10.10"}), prices());
    grid->OnFixedRowClick(CCellID(0, priceColumn), -1);
    EXPECT_EQ((std::vector<std::string>{"+10.10", " 10.00", "-9.90"}), prices());
    grid->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(arrival, prices());
    EXPECT_FALSE(grid->IsSorted());
}

// The page that receives page commands once the details give way: notes how it is refreshed.
class RefreshNotingPage : public CViewCutPage {
public:
    void SendRequests() override { steps.push_back("requests"); }
    void SetPageRect(RECT rect, int flag) override {
        steps.push_back(::IsRectEmpty(&rect) ? "relayout" : "relayout in a rectangle");
        CViewCutPage::SetPageRect(rect, flag);
    }
    int UpdateLeftTab() override {
        steps.push_back("left tab");
        return 0;
    }
    std::vector<std::string> steps;
};

class ShownPageFrame : public CPageFrameBase {
public:
    CUOBaseView* GetCurrentView() override { return page; }
    RefreshNotingPage* page = nullptr;
};

TEST_F(TrendDetailTest, EscapeWithNothingSortedGoesToTheNextWindowAndRefreshesItsView) {
    // Two page frames in the main window; the details' frame is the active one.
    auto* main = new CMDIFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    auto* other = new ShownPageFrame;
    ASSERT_TRUE(other->Create(nullptr, "其他", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 600, 400), main));
    auto* page = new RefreshNotingPage;
    ASSERT_TRUE(
        page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), other, 0xE900, nullptr));
    other->page = page;
    auto* details = new ShownPageFrame;
    ASSERT_TRUE(details->Create(nullptr, "明细", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                CRect(0, 0, 600, 400), main));
    main->MDIActivate(details);
    RunUntilIdle();
    ASSERT_EQ(details, main->MDIGetActive());
    const ServiceHandle activeChildFrame = GetGridFrameHooks().activeChildFrame.Fill(
        [main] { return static_cast<CWnd*>(main->MDIGetActive()); });
    CGridTrendDetail* grid = Show(stock);
    Deliver(grid, TickAnswer(grid, {DetailTick(1, 0, 10100, 100), DetailTick(2, 0, 9900, 300)}));
    grid->RunBackgroundCalc();
    page->steps.clear();

    // A sort is undone first, and nothing else happens.
    grid->OnFixedRowClick(CCellID(0, grid->FindColumnIndex(11001)), -1);
    grid->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(details, main->MDIGetActive());
    EXPECT_TRUE(page->steps.empty());
    grid->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(other, main->MDIGetActive());
    // Laying a page out asks for its data again as well.
    EXPECT_EQ((std::vector<std::string>{"requests", "relayout", "requests", "left tab"}), page->steps);

    main->DestroyWindow();
}

TEST(DetailSectionsTest, SectionsFollowThePageTheGridLivesOn) {
    struct Case {
        const char* what;
        int preset;
        bool frame;
        int pageId;
        bool special;
        int kind;
        bool option;
        int sections;
    };
    const Case cases[] = {
        {"one section preset", 1, true, 1000, false, 0, true, 1},
        {"no page frame", 2, false, 1000, false, 0, true, 1},
        {"an ordinary page", 2, true, 1000, false, 0, false, 2},
        {"a split page of a listed kind", 2, true, 26043, false, 5, false, 2},
        {"a split page of kind 21", 2, true, 26043, false, 21, false, 1},
        {"a split page with the option on", 2, true, 26043, false, 0, true, 2},
        {"a special detail page", 2, true, 29856, true, 0, false, 2},
        {"a special pageless frame", 2, true, -1, true, 0, false, 2},
        {"another special page", 2, true, 1000, true, 0, false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sections, DetailSectionCount(c.preset, c.frame, c.pageId, c.special, c.kind, c.option))
            << c.what;
}

} // namespace
