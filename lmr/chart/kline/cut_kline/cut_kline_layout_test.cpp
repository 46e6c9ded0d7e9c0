// The K-line pane's bar preparation, its group layout and its time-axis labels.
#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/kline/kline_answer_test_support.h"
#include "lmr/chart/tables/draw_box.h"
#include "lmr/tables/command_ids.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/store/finance_tables.h"

#include <gtest/gtest.h>

using namespace kline_answers;

namespace {

// Fixture for the layout tests: both helpers read a pane's state back after a layout, so a test
// can compare where the groups ended up and which figure carries the time axis without painting
// anything.
class KLineLayoutTest : public KLineAnswerTest {
protected:
    // Keeps the order of m_arGroups, so comparing the result with an expected list checks the
    // number of groups, their order and their edges in one step.
    static std::vector<std::pair<int, int>> GroupSpans(const CCutTechAnalysis& pane) {
        std::vector<std::pair<int, int>> spans;
        for (const CDragObjManager* group : pane.m_arGroups) {
            RECT r{};
            group->GetRect(&r);
            spans.emplace_back(r.top, r.bottom);
        }
        return spans;
    }
    // A figure that has no graphics counts as having no time axis. The null check has to stay in
    // front of HasStyle.
    static bool HasBottomAxis(const CDrawTechKLine* figure) {
        return figure->GetGraphics() != nullptr &&
               figure->GetGraphics()->HasStyle(CGraphics::kBottomArea) != 0;
    }
};

TEST_F(KLineLayoutTest, RunsOfBarsMovingTheSameWayMerge) {
    auto pane = MakePane(bank);
    pane->m_nBarMergeMode = kMergeBarsCommand;
    std::vector<StockDay> bars;
    int i = 0;
    // The closes hold a lone first bar, a rise (11, 12), a fall (11, 10), an unchanged close (10)
    // and a rise again (12). An unchanged close joins the run before it, which is why seven bars
    // become four.
    for (LONG close : {10, 11, 12, 11, 10, 10, 12}) {
        StockDay bar = Bar(20230102 + static_cast<DWORD>(i), close, 100 + static_cast<DWORD>(i));
        // A different open on each bar shows which one a merged bar took it from: the run of bars
        // 3 to 5 must report 103, the open of its first bar.
        bar.open = 100 + i;
        // Adding i lets the highest high fall on a later bar even while the closes drop. Bars 3, 4
        // and 5 get highs of 15, 15 and 16, so the merged high of 16 comes from the last bar and
        // would be missed by keeping the first one's.
        bar.high = close + 1 + i;
        bar.low = close - 1;
        bars.push_back(bar);
        ++i;
    }
    Answer(*pane, bank, bars);
    const OverlayStockData& held = *pane->m_pMainData;
    // Stops the test before the loop below reads four bars by index.
    ASSERT_EQ(4, held.GetCount());
    struct Expected {
        DWORD date;
        LONG open, close, high, low;
        LONG amount;
    };
    // The first bar alone, the two rising bars, the two falling ones with the unchanged one, the last.
    const Expected expected[] = {{20230102, 100, 10, 11, 9, 100},
                                 {20230104, 101, 12, 15, 10, 101 + 102},
                                 {20230107, 103, 10, 16, 9, 103 + 104 + 105},
                                 {20230108, 106, 12, 19, 11, 106}};
    for (int k = 0; k < 4; ++k) {
        const StockDay& bar = held.GetBar(k);
        const Expected& e = expected[k];
        EXPECT_EQ(e.date, bar.date) << k;
        EXPECT_EQ(e.open, bar.open) << k;
        EXPECT_EQ(e.close, bar.close) << k;
        EXPECT_EQ(e.high, bar.high) << k;
        EXPECT_EQ(e.low, bar.low) << k;
        EXPECT_EQ(e.amount, bar.amount) << k;
    }
    EXPECT_EQ(7, held.GetRawCount()) << "the raw bars stay as received";

    // A lone bar has no neighbour to merge with and must pass through unchanged. The bytes are
    // compared over kSentBarSize only, so whatever a held bar has beyond that size does not
    // matter.
    auto single = MakePane(bank);
    single->m_nBarMergeMode = kMergeBarsCommand;
    Answer(*single, bank, {bars[3]});
    ASSERT_EQ(1, single->m_pMainData->GetCount());
    EXPECT_EQ(0, std::memcmp(&bars[3], &single->m_pMainData->GetBar(0), kSentBarSize));
}

TEST_F(KLineLayoutTest, InformationItemsAndSignalsMarkTheirBars) {
    auto pane = MakePane(bank);
    Answer(*pane, bank, DailyBars(5));
    // Fetches the bar from the pane at each call, so the same lambda shows the marks before and
    // after the rebuild.
    const auto markWord = [&](int i) { return pane->m_pMainData->GetBar(i).markWord; };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(0u, markWord(i) & 0x2000) << "no list, no marks";

    InfoMineItem item;
    item.date = 20230104;
    std::vector<InfoMineItem> mines{item};
    // This pane already holds its bars, so the figures are rebuilt after the marks are made. The
    // minute pane further down gets its marks before its answer and goes without this call.
    pane->BuildDayMarks(&mines, nullptr, 0);
    pane->RebuildFigures(pane->m_pMainData, &view, 1, 0, nullptr);
    // 0x2000 is the bit shared by every marked bar in these tests. The low bit comes with an
    // information item, 0x4000 with a signal and 0x80 with an ex-rights event.
    EXPECT_EQ(0x2001u, markWord(2));
    EXPECT_NE(nullptr, BarInformation(pane->m_pMainData->GetBar(2))) << "the marked bar names its mark";
    EXPECT_EQ(0u, markWord(1));

    // Minute bars carry no day dates, so the item marks nothing there; a signal falls on its bar.
    auto minutes = MakePane(bank, 2);
    std::vector<InfoMineItem> sameMines{item};
    minutes->BuildDayMarks(&sameMines, nullptr, 0);
    // Minute times are written as years since 1990, month, day, hour and minute, so this is
    // 2023-01-04 10:07. It lies between the bars of 10:05 and 10:10 and marks the later one, as a
    // bar is stamped with the end of its span. The item above has the same day and still adds
    // nothing to the bar's word.
    minutes->SetSignals({3301041007u});
    Answer(*minutes, bank, {Bar(3301041005u, 10), Bar(3301041010u, 11), Bar(3301041015u, 12)}, {.period = 2});
    ASSERT_EQ(3, minutes->m_pMainData->GetCount());
    EXPECT_EQ(0u, minutes->m_pMainData->GetBar(0).markWord);
    EXPECT_EQ(0x6000u, minutes->m_pMainData->GetBar(1).markWord);
    EXPECT_EQ(0u, minutes->m_pMainData->GetBar(2).markWord);
}

TEST_F(KLineLayoutTest, GroupsShareTheHeight) {
    struct Case {
        int charts;
        bool extraGroup;
        int height;
        std::vector<std::pair<int, int>> spans;
    };
    // Each last group ends at the full height and absorbs the rounding and the one-pixel gaps.
    // With four groups in 800 the main one gets 500, the two middle ones 100 each, and the last is
    // left with 97. Two groups split 1000 into 625 and 375 with no gap between them.
    const Case cases[] = {
        // Unit 100: the main group six units, the middle one and a quarter, one pixel lower.
        {3, false, 900, {{0, 600}, {601, 726}, {727, 900}}},
        {2, false, 1000, {{0, 625}, {625, 1000}}},
        {3, true, 800, {{0, 500}, {501, 601}, {602, 702}, {703, 800}}},
    };
    for (const Case& c : cases) {
        auto pane = MakePane(bank, 6, c.charts, RECT{0, 0, 800, c.height});
        if (c.extraGroup)
            pane->AddFigure("KDJ", pane->m_pMainData, 0, TRUE, TRUE, FALSE, 0);
        // A zero first entry selects the default shares; the stored case at the end fills in the
        // entries to get its own proportions instead.
        pane->m_fGroupHeight[0] = 0;
        pane->ArrangeFigures(RECT{0, 0, 800, c.height}, &view, 0);
        EXPECT_EQ(c.spans, GroupSpans(*pane)) << c.charts << " charts in " << c.height;
        EXPECT_EQ(pane->m_arGroups.front()->GetFirstObject(), pane->m_pMainFigure);
        EXPECT_EQ(pane->m_arGroups.back()->GetLastObject(), pane->m_pLastFigure);
        for (CDragObjManager* group : pane->m_arGroups) {
            // Only the lowest group shows the time axis; the groups above it share it.
            const bool last = group == pane->m_arGroups.back();
            EXPECT_EQ(last, HasBottomAxis(dynamic_cast<CDrawTechKLine*>(group->GetFirstObject())));
        }
    }
    // Stored heights lay the groups edge to edge.
    auto stored = MakePane(bank, 6, 3, RECT{0, 0, 800, 1000});
    // Shares of the pane's height: 0.5 of 1000 ends the first group at 500, and 0.2 more ends the
    // second at 700. The third gets no share here and takes the rest down to 1000.
    stored->m_fGroupHeight[0] = 0.5f;
    stored->m_fGroupHeight[1] = 0.2f;
    stored->ArrangeFigures(RECT{0, 0, 800, 1000}, &view, 0);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 500}, {500, 700}, {701, 1000}}), GroupSpans(*stored));
}

TEST_F(KLineLayoutTest, ATopStripDetailBoxSitsBelowTheTitleLineAboveTheFigures) {
    auto pane = MakePane(bank);
    pane->m_dwInfoBoxFlags |= CCutBase::kBoxStrip;
    pane->EnsureInfoBox(pane->m_dwInfoBoxFlags);
    ASSERT_NE(nullptr, pane->m_pInfoBox);
    // Only the height of 40 survives the pane's layout: the box is stretched to the pane's width
    // and moved under the title line.
    pane->m_pInfoBox->SetRect(RECT{100, 0, 300, 40}, &view);
    pane->m_pInfoBox->SetVisible(TRUE, &view, FALSE);
    view.AddState(0x1000000, FALSE);
    // Runs the layout with the box already visible. The title line takes 18 pixels, the box 18 to
    // 58, and the first group starts one pixel lower at 59, while the last still ends at the
    // pane's bottom.
    pane->SetRect(RECT{0, 0, 800, 620}, &view);
    RECT box{};
    pane->m_pInfoBox->GetRect(&box);
    EXPECT_EQ((std::vector<LONG>{0, 18, 800, 58}),
              (std::vector<LONG>{box.left, box.top, box.right, box.bottom}));
    EXPECT_EQ(59, GroupSpans(*pane).front().first);
    EXPECT_EQ(620, GroupSpans(*pane).back().second);
}

TEST_F(KLineLayoutTest, AMaximisedFigureIsBothMainAndLast) {
    auto pane = MakePane(bank);
    CDrawTechKLine* volume = pane->FindFigureByID(CCutTechAnalysis::kVolumeFigureId);
    ASSERT_NE(nullptr, volume);
    // With a figure maximised, the layout gives it the whole height, and it must take over both
    // roles, since other code reaches the main and the last figure through these two pointers.
    pane->m_pMaximized = volume;
    pane->ArrangeFigures(RECT{0, 0, 800, 600}, &view, 0);
    EXPECT_EQ(volume, pane->m_pMainFigure);
    EXPECT_EQ(volume, pane->m_pLastFigure);
    EXPECT_TRUE(HasBottomAxis(volume));
    RECT r{};
    volume->GetRect(&r);
    EXPECT_EQ(600, r.bottom - r.top);
    pane->m_pMaximized = nullptr;
}

TEST_F(KLineLayoutTest, ALayoutShowsTheNewestBarsUnlessTheCursorStandsBack) {
    auto pane = MakePane(bank);
    Answer(*pane, bank, DailyBars(1000));
    CDrawTechKLine* main = pane->m_pMainFigure;
    const int fit = main->GetVisibleCount();
    ASSERT_GT(fit, 0);
    // There must be more bars than fit, or the newest window would start at bar 0 and the cases
    // could not tell a kept window from a moved one.
    ASSERT_LT(fit, 1000);
    // If 200 bars fitted, the newest window would start at 800. Cursor 998 with the window at 10
    // stays at 10 in a plain layout but goes to 800 during a double click, while cursor 100 keeps
    // its window at 50 either way. A cursor of -1 stands for none and goes to the newest bars.
    const struct {
        int cursor;
        int startFirst;
        int inDoubleClick;
        int first;
    } cases[] = {
        {-1, 10, 0, 1000 - fit},
        // A cursor among the newest bars keeps the window it stands in.
        {998, 1000 - fit, 0, 1000 - fit},
        {998, 10, 0, 10},
        {998, 10, 1, 1000 - fit},
        // A cursor further back keeps the window, even on a restore.
        {100, 50, 0, 50},
        {100, 50, 1, 50},
    };
    // The cases share one pane, so each sets the window, the cursor and the double-click flag anew
    // before its layout.
    for (const auto& c : cases) {
        for (CDrawTechKLine* figure : {main})
            figure->SetFirstVisible(nullptr, c.startFirst, TRUE);
        pane->m_nCursorIndex = c.cursor;
        pane->m_bInDoubleClick = c.inDoubleClick;
        pane->ArrangeFigures(RECT{0, 0, 800, 600}, &view, 0);
        EXPECT_EQ(c.first, main->GetFirstVisible()) << "cursor " << c.cursor << " from " << c.startFirst;
    }
    // The last case leaves the flag set.
    pane->m_bInDoubleClick = 0;
}

TEST_F(KLineLayoutTest, AxisLabelsFollowThePeriod) {
    struct Case {
        int period;
        std::vector<DWORD> bars;
        int from;
        // The index GetAxisLabel must return: the first bar at or after from that opens a new
        // unit, or -1 with an empty text when there is none.
        int at;
        const char* text;
    };
    // The unit depends on the period: a month for day bars, a year for week bars, a day for period
    // 2, an hour for period 1. A bar is measured against the one before it, so from 1 the bar
    // 20240102 is compared with 20231228 and labelled. At period 1 a new day counts even within
    // the same hour: 10:59 followed by 10:31 of the next day gets a label.
    const Case cases[] = {
        // The first bar is measured against January 1980: a January start gets no label there.
        {6, {20240102, 20240103, 20240201, 20240202}, 0, 2, "2024/02"},
        {6, {20231228, 20240102}, 0, 0, "2023/12"},
        {6, {20231228, 20240102}, 1, 1, "2024/01"},
        {2, {3401040955u, 3401041500u, 3401050935u}, 1, 2, "01/05"},
        {1, {3401041031u, 3401041059u, 3401051031u}, 1, 2, "10:31"},
        {1, {3401041031u, 3401041059u, 3401041100u}, 1, 2, "11:00"},
        {7, {20231229, 20240105}, 1, 1, "2024"},
        {6, {20240102, 20240103}, 0, -1, ""},
    };
    for (const Case& c : cases) {
        auto pane = MakePane(bank, c.period);
        std::vector<StockDay> bars;
        for (DWORD date : c.bars)
            bars.push_back(Bar(date, 100));
        Answer(*pane, bank, bars, {.period = c.period});
        // The expected positions are indices into the sent bars, so they hold only if the pane
        // kept each of them.
        ASSERT_EQ(static_cast<int>(bars.size()), pane->m_pMainData->GetCount());
        CString text;
        EXPECT_EQ(c.at, pane->GetAxisLabel(c.from, &text)) << c.period << " from " << c.from;
        EXPECT_EQ(std::string(CString(c.text)), std::string(text)) << c.period << " from " << c.from;
    }
}

TEST_F(KLineLayoutTest, BarTimeTextsUseTheInstrumentsSessions) {
    auto pane = MakePane(bank, 2);
    CString text;
    // The five-minute bar ending at 13:05 is the first after the lunch break, so its span starts
    // at the morning's close, 11:30, and not at 13:00.
    EXPECT_EQ(std::string(CString("2024/03/05 11:30～13:05 二")),
              std::string(pane->GetBarTimeText(text, 3403051305u, 2, 0)));
    // A time inside a bar starts at the bar's own beginning: 09:37 lies in the bar that opens at
    // 09:35.
    EXPECT_EQ(std::string(CString("2024/03/05 09:35～09:37 二")),
              std::string(pane->GetBarTimeTextOf(text, "3403050937")));
    // 24:60 is no time of day, and the result is an empty text.
    EXPECT_TRUE(pane->GetBarTimeText(text, 3403052460u, 2, 0).IsEmpty());
}

TEST_F(KLineLayoutTest, TheBigViewButtonFollowsTheSidePanelSettings) {
    for (const char* name : {"TrackingcrossTrue.bmp", "Left.bmp", "KlineRightMargin.bmp", "NewKLineTrue.bmp",
                             "bigview.bmp", "Right.bmp", "NewPriceShow.bmp"})
        pane_testing::WriteButtonPicture(name, 16, 16);
    const CString file = GetUserPath(50, 0) + "UserSeting.ini";
    struct Case {
        const char* right;
        const char* left;
        const char* text;
        const char* tip;
    };
    // A missing setting counts as a shown panel.
    const Case cases[] = {
        {"0", "0", "21", "缩小视图"}, {"1", "0", "20", "放大视图"}, {nullptr, "0", "20", "放大视图"}};
    for (const Case& c : cases) {
        // Both settings are written before the pane is built, because its button is checked
        // straight after construction. The left one is "0" throughout, so the right one alone
        // decides between the two texts.
        WriteIniString("综合界面", "右小图", c.right, file);
        WriteIniString("综合界面", "左侧报价", c.left, file);
        // Declared before the pane, so it is destroyed after the pane that was given its address.
        pane_testing::SplitPageView page;
        page.SetMainFrame(&localFrame);
        page.split = TRUE;
        CCutTechAnalysis pane(RECT{0, 0, 800, 600}, &page, bank, 3, 6, 0, 0, nullptr);
        ASSERT_NE(nullptr, pane.m_pBigViewButton);
        EXPECT_EQ(std::string(CString(c.text)), std::string(pane.m_pBigViewButton->text1)) << c.text;
        EXPECT_EQ(std::string(CString(c.tip)), std::string(pane.m_pBigViewButton->tip)) << c.text;
    }
}

TEST_F(KLineLayoutTest, TimeSeparatorsMarkNewDaysAndMonths) {
    auto minutes = MakePane(bank, 2);
    Answer(*minutes, bank,
           {Bar(3401041455u, 1), Bar(3401041500u, 1), Bar(3401050935u, 1), Bar(3401050940u, 1)},
           {.period = 2});
    EXPECT_EQ(0, minutes->GetTimeSeparator(0));
    // The search starts at the given bar and returns the first that opens a new day: from bar 1
    // that is bar 2, 09:35 on January 5. From bar 3 no further day follows, hence -1.
    EXPECT_EQ(2, minutes->GetTimeSeparator(1));
    EXPECT_EQ(-1, minutes->GetTimeSeparator(3));
    // A night session opens the trading day; midnight and the morning session do not.
    StockUserInfo* copper = Stock(0x4000, "CU2501");
    ASSERT_NE(nullptr, copper);
    auto night = MakePane(copper, 2);
    Answer(*night, copper,
           {Bar(3401041455u, 1), Bar(3401041500u, 1), Bar(3401042105u, 1), Bar(3401042300u, 1),
            Bar(3401050005u, 1), Bar(3401050905u, 1)},
           {.period = 2});
    ASSERT_EQ(6, night->m_pMainData->GetCount());
    // Bar 2, at 21:05, starts the next trading day although the date is still January 4. From bar
    // 3 on, 00:05 and 09:05 belong to that same trading day, so nothing is found.
    EXPECT_EQ(2, night->GetTimeSeparator(1));
    EXPECT_EQ(-1, night->GetTimeSeparator(3));
    auto days = MakePane(bank);
    Answer(*days, bank, DailyBars(40, 20240110));
    // Day bars are separated by month. The bars run through consecutive calendar days from January
    // 10, so index 21 is January 31 and index 22 is February 1.
    EXPECT_EQ(22, days->GetTimeSeparator(1)) << "2024-02-01";
}

} // namespace

TEST_F(KLineLayoutTest, TheButtonRowsEndAtTheMainFiguresRightEdgeAlongThePanesTop) {
    PrepareChartSettings();
    pane_testing::WriteButtonPicture("RowA.bmp", 16, 12, 0xFF102030);
    pane_testing::WriteButtonPicture("RowB.bmp", 20, 12, 0xFF405060);
    auto pane = MakePane(bank, 6, 3, RECT{0, 0, 800, 600});
    Answer(*pane, bank, DailyBars(100, 20230102));
    // Empties the row so that RowA.bmp becomes button 0 and the row is exactly one 16-pixel
    // picture wide.
    pane->m_buttons1.buttons.clear();
    ASSERT_NE(nullptr, pane->m_buttons1.AddButton("RowA.bmp,0,70,,,", 0));
    ASSERT_NE(nullptr, pane->m_buttons2.AddRightButton("RowB.bmp,0,71,,,", 0));
    const CRect plot = pane->m_pMainFigure->GetGraphics()->GetChartRect();
    // With side views shown, the second row is left out and the first ends at the plot's right
    // edge. Otherwise the 20-pixel second row stands there and pushes the first left by 20: with
    // an edge at 760, the first spans 724 to 740 and the second 740 to 760.
    struct Case {
        BOOL sideViewsShown;
        int firstRight;
        bool secondDrawn;
    } cases[] = {{TRUE, plot.right, false}, {FALSE, plot.right - 20, true}};
    for (const Case& c : cases) {
        view.sideViewsShown = c.sideViewsShown;
        // A new canvas per case, so the colour count below sees this case's drawing alone.
        ChartCanvas canvas(800, 600);
        pane->Draw(&canvas.dc, &view);
        // Read after Draw, since the button's place depends on whether the second row is shown.
        const RECT first = pane->m_buttons1.GetButton(0)->rect;
        EXPECT_EQ(CRect(c.firstRight - 16, 0, c.firstRight, 12), CRect(first)) << c.sideViewsShown;
        EXPECT_EQ(RGB(0x10, 0x20, 0x30), canvas.At(first.left + 8, first.top + 6));
        const int second = canvas.CountColour(RGB(0x40, 0x50, 0x60));
        EXPECT_EQ(c.secondDrawn ? 20 * 12 : 0, second) << c.sideViewsShown;
        // The rows' width (each with its trailing margin, 2 for a row, 5 for a right-aligned one) is
        // left to them on the title strips of the first group only.
        const int width = c.secondDrawn ? (16 + 2) + (20 + 5) : 16 + 2;
        for (CUODrawObj* object : pane->m_arFigures) {
            auto* figure = dynamic_cast<CDrawTechKLine*>(object);
            ASSERT_NE(figure, nullptr);
            const bool firstGroup = pane->m_arGroups[0]->ContainsID(figure->GetObjectID()) != 0;
            EXPECT_EQ(figure->titleIndent, firstGroup ? width : 0) << figure->GetFigureName().GetString();
        }
    }
    // The group count is one past the last valid index, so the call must be refused with 0.
    EXPECT_EQ(pane->SetGroupTitleIndent(static_cast<int>(pane->m_arGroups.size()), 5), 0) << "no such group";
}

TEST_F(KLineLayoutTest, ExRightsDaysCarryTheirEventToTheFiguresTips) {
    auto* events = new ExRightsList;
    // The dividend of 0.15 appears in the tip below as 1.5, ten times the amount.
    events->Add(new ChuQuanData{1, 20230104, 1.0f, -0.15f, 0, 0, 0, 0.15f});
    ASSERT_TRUE(AddExRightsList(&bank->code, events));
    auto pane = MakePane(bank);
    Answer(*pane, bank, DailyBars(5));
    // An empty list of items: the mark expected below has the event's bit but not the item's low
    // bit.
    std::vector<InfoMineItem> noItems;
    pane->BuildDayMarks(&noItems, nullptr, 0);
    pane->RebuildFigures(pane->m_pMainData, &view, 1, 0, nullptr);
    // A copy, not a reference: it keeps its tokens after the pane has gone on to another stock,
    // which the lookup at the end of the test relies on.
    const StockDay marked = pane->m_pMainData->GetBar(2);
    EXPECT_EQ(0x2080u, marked.markWord);
    EXPECT_EQ(0u, pane->m_pMainData->GetBar(1).markWord);
    // The second argument picks the kind of information: 2 yields the ex-rights event, 0 the news,
    // of which this bar has none.
    const auto* event = static_cast<const ChuQuanData*>(BarInformationNode(marked, 2));
    ASSERT_NE(nullptr, event);
    const LONG date = event->date;
    EXPECT_EQ(20230104, date);
    EXPECT_NE(-1, ExRightsTipText(*event).Find("红利1.5元"));
    EXPECT_EQ(nullptr, BarInformationNode(marked, 0)) << "no news on the bar";

    // Minute bars carry no ex-rights day.
    auto minutes = MakePane(bank, 2);
    std::vector<InfoMineItem> alsoNone;
    minutes->BuildDayMarks(&alsoNone, nullptr, 0);
    Answer(*minutes, bank, {Bar(3301041005u, 10), Bar(3301041010u, 11)}, {.period = 2});
    EXPECT_EQ(0u, minutes->m_pMainData->GetBar(0).markWord);

    // Another stock leaves the old marks' tokens naming nothing.
    pane->ChangeStock(airport);
    EXPECT_EQ(nullptr, BarInformation(marked));
    // The events were added under the stock's code rather than to one pane, so they are dropped
    // here to keep them out of other tests.
    ReleaseExRightsData(1);
}
