/*
 * Checks the tip texts first on their own and then through a K-line figure. For the figure, the
 * fixture loads thirty bars and registers one chain of information nodes under a token. A test
 * marks a bar with flags and that token, then asks for the tip at a point or sends a double click
 * there. The marker category and the run name are process-wide, so tests set them before relying
 * on them.
 */
#include "lmr/chart/drawing/figures/bar_information.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/uo_view_test_support.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/chart/kline/kline_pane_test_support.h"

#include "platform/base/pointer_token.h"

#include <gtest/gtest.h>

namespace {

ChuQuanData ExRights(LONG date, float bonus, float ratio, float price, float dividend) {
    ChuQuanData event{};
    event.kind = 1;
    event.date = date;
    event.bonus = bonus;
    event.rightsRatio = ratio;
    event.rightsPrice = price;
    event.dividend = dividend;
    return event;
}

// Amounts are given per share and shown per ten: a dividend of 0.15 reads 1.5. The second case has
// no dividend, so it also covers the dropped comma at the end.
TEST(MarkerTipTextTest, ExRightsPartsPerTenShares) {
    const struct {
        ChuQuanData event;
        const char* text;
    } cases[] = {
        {ExRights(20240315, 0, 0, 0, 0.15f), "2024年03月15日除权(每十股:红利1.5元)"},
        {ExRights(20240315, 0.3f, 0, 8.5f, 0), "2024年03月15日除权(每十股:送3股,配股价8.5)"},
        {ExRights(20240315, 0.1f, 0.25f, 9, 0.2f),
         "2024年03月15日除权(每十股:送1股,配2.5股,配股价9,红利2元)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExRightsTipText(c.event), c.text);
}

TEST(MarkerTipTextTest, NewsTextsAreEscapedAndLinksOnlyOnWebAddresses) {
    BarNewsList news;
    // The fields are category, title, id and time. The title holds characters that mean something
    // in markup, the id a space and an & that mean something in an address.
    news.items.push_back({"12", "<b>Rise</b> & \"fall\"", "7 8&x", "09:30"});
    const CString tip = NewsTipText(news, 0, "https://news.example/item?id=", "&code=", "600000", false);
    EXPECT_GE(tip.Find("&lt;b&gt;Rise&lt;/b&gt; &amp; &quot;fall&quot;"), 0);
    EXPECT_GE(tip.Find("href=\"https://news.example/item?id=7%208%26x&amp;code=600000\""), 0);
    EXPECT_LT(tip.Find("<b>Rise"), 0);
    const CString unsafe = NewsTipText(news, 0, "javascript:alert(1)//", "&code=", "600000", false);
    EXPECT_LT(unsafe.Find("href"), 0) << "no link on anything but http and https";
    EXPECT_GE(unsafe.Find("09:30"), 0);
    EXPECT_EQ(NewsTipText(news, 5, "https://n/", "", "", false), "") << "another category is skipped";
}

// A K-line figure whose bars carry information chains through the token table.
class MarkerTipTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        series = std::make_unique<kline_testing::BarSeries>(kline_testing::SeededBars(30));
        figure.figureType |= CUOMinuteFigure::kKeepAxisAreas;
        figure.SetView(&view);
        figure.SetStockData(&series->holder);
        figure.SetData(series->Update(0), &view, FALSE, -1);
        figure.SetFirstVisible(&view, 0, TRUE);
        // The links end up as news, a node without data, ex-rights, hint, which is the order the
        // markers count on.
        exRightsNode.data = &exRights;
        chain[0].next = &chain[1];
        chain[1].next = &exRightsNode;
        exRightsNode.next = &selectionNode;
        selectionNode.data = &hint;
        chain[0].data = &news;
        news.items.push_back({"3", "title", "1", "10:00"});
        token = platform::PointerToken(&chain[0]);
    }
    // The token table outlives the fixture, so a token left in it would still lead to the chain of
    // a finished test.
    void TearDown() override { platform::ReleasePointerToken(token); }
    void Mark(int bar, DWORD flags) {
        // The mark is written into the held bar itself, so the figure, which was given this
        // holder, meets it without being loaded again.
        StockDay& day = const_cast<StockDay&>(series->holder.GetBar(bar));
        day.markWord = flags;
        day.markValue = token;
    }
    // Two pixels inside the plot's top edge is where a news marker is hit, two inside the bottom
    // edge where the ex-rights and selection markers are.
    int Tip(int bar, bool top) {
        const CRect plot = figure.GetGraphics()->GetChartRect();
        return figure.GetMarkerTip(&tip, bar, static_cast<int>(figure.GetBarX(bar)),
                                   top ? plot.top + 2 : plot.bottom - 2);
    }
    // Memos are hit higher up, 20 pixels above the bottom edge.
    int MemoTip(int bar) {
        const CRect plot = figure.GetGraphics()->GetChartRect();
        return figure.GetMarkerTip(&tip, bar, static_cast<int>(figure.GetBarX(bar)), plot.bottom - 20);
    }

    // Declared before the figure, and so destroyed after it, because the figure holds a pointer to
    // the holder in here. The same goes for the view.
    std::unique_ptr<kline_testing::BarSeries> series;
    RecordingUOView view;
    CDrawTechKLine figure{CRect(0, 0, 400, 200), CRect(), "KLINE", 8, nullptr, nullptr};
    BarInfoNode chain[2];
    BarInfoNode exRightsNode;
    BarInfoNode selectionNode;
    ChuQuanData exRights = ExRights(20240110, 0, 0, 0, 0.15f);
    BarSelectionHint hint{20240111};
    BarNewsList news;
    DWORD token = 0;
    TextPair tip;
};

TEST_F(MarkerTipTest, ExRightsTipReachesFromTwoBarsRightNotThreeLeft) {
    Mark(10, bar_marks::kExRights);
    // From bar 12 the search covers 9 to 14 and meets bar 10; from bar 7 it covers 4 to 9 and
    // misses it.
    EXPECT_EQ(Tip(12, false), 1);
    EXPECT_EQ(tip.title, "除权日提示");
    EXPECT_GE(tip.text.Find("红利1.5元"), 0);
    EXPECT_EQ(Tip(7, false), 0) << "the search runs from a - 3 to a + 2";
}

TEST_F(MarkerTipTest, SelectionHintWinsOverExRights) {
    LastSelectionRunName() = "放量突破";
    Mark(10, bar_marks::kExRights | bar_marks::kSelectionHint);
    EXPECT_EQ(Tip(10, false), 1);
    // The hint carries the 11th and the ex-rights record the 10th, so the date in the text also
    // shows which node was read.
    EXPECT_EQ(tip.title, "选股提示");
    EXPECT_EQ(tip.text, "2024年01月11日 放量突破");
}

TEST_F(MarkerTipTest, UnknownLinkMeansNoInformation) {
    Mark(10, bar_marks::kExRights);
    // Replaces the token Mark has just stored while the flag stays, so the flag alone must not
    // bring up a tip.
    const_cast<StockDay&>(series->holder.GetBar(10)).markValue = 0x7A5A5A5A;
    EXPECT_EQ(Tip(10, false), 0);
    EXPECT_TRUE(tip.text.IsEmpty());
}

TEST_F(MarkerTipTest, NewsTipFollowsTheCategory) {
    Mark(10, bar_marks::kNews);
    InfoMarkerCategory() = 0;
    EXPECT_EQ(Tip(10, true), 1);
    EXPECT_GE(tip.text.Find("title"), 0);
    InfoMarkerCategory() = 9;
    EXPECT_EQ(Tip(10, true), 0) << "category 9 hides news";
    // Put back because the category is shared by the whole process and 9 would hide news in later
    // tests.
    InfoMarkerCategory() = 0;
}

TEST_F(MarkerTipTest, MemosOfTheBarsDayAreNumbered) {
    FakeKLinePane pane;
    const int day = static_cast<int>(series->holder.GetBar(10).date);
    // Adding 100 raises the month by one, so the middle memo belongs to another day. Numbers count
    // the memos shown, so "second" gets 2 and not 3.
    pane.memos = {{day, "first"}, {day + 100, "other day"}, {day, "second"}};
    Mark(10, bar_marks::kMemo);
    EXPECT_EQ(MemoTip(10), 0) << "no pane";
    figure.pane = &pane;
    EXPECT_EQ(MemoTip(10), 1);
    EXPECT_EQ(tip.title, "备忘录提示");
    EXPECT_EQ(tip.text, "1、first\r\n2、second\r\n");
    Mark(11, bar_marks::kMemo);
    EXPECT_EQ(MemoTip(11), 0) << "a marked bar without a memo of its day";
    EXPECT_TRUE(tip.text.IsEmpty());
    EXPECT_EQ(MemoTip(12), 0) << "an unmarked bar";
    // The figure outlives this local pane and must not keep a pointer to it.
    figure.pane = nullptr;
}

// A view that writes down the commands it is given.
class CommandView : public RecordingUOView {
public:
    int OnViewCommand(int code, void*) override {
        commands.push_back(code);
        return 0;
    }
    std::vector<int> commands;
};

TEST_F(MarkerTipTest, ADoubleClickOnTheExRightsBoxAsksForTheFinanceData) {
    Mark(10, bar_marks::kExRights);
    const CRect plot = figure.GetGraphics()->GetChartRect();
    struct Case {
        int bar;
        int dy;
        bool taken;
    };
    const Case cases[] = {
        {12, -2, true},  // two bars right of the event still reach it
        {7, -2, false},  // three bars left do not
        {10, -20, false} // the memo box above holds no memo
    };
    for (const Case& c : cases) {
        // A fresh view for each case, so a command from an earlier click cannot count for a later
        // one.
        CommandView commands;
        EXPECT_EQ(c.taken, figure.OnLButtonDblClk(0, static_cast<int>(figure.GetBarX(c.bar)),
                                                  plot.bottom + c.dy, &commands) != 0)
            << c.bar;
        EXPECT_EQ(c.taken ? std::vector<int>{30019} : std::vector<int>{}, commands.commands) << c.bar;
    }
    // Mark replaces the flags, so the bar is no longer an ex-rights bar.
    Mark(10, bar_marks::kNews);
    CommandView commands;
    EXPECT_FALSE(figure.OnLButtonDblClk(0, static_cast<int>(figure.GetBarX(10)), plot.top + 2, &commands))
        << "news without a pane";
    FakeKLinePane pane;
    figure.pane = &pane;
    EXPECT_TRUE(figure.OnLButtonDblClk(0, static_cast<int>(figure.GetBarX(10)), plot.top + 2, &commands));
    figure.pane = nullptr;
    // With a pane the click on news is taken, yet neither click sends the view a command.
    EXPECT_TRUE(commands.commands.empty());
}

} // namespace
