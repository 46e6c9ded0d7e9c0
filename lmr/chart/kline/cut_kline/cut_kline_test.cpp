/*
 * Drives CCutTechAnalysis through its public members and checks what it sends, shows and stores. A
 * shared fixture supplies a frame, a view and two stocks; the frame records outgoing packets,
 * which the tests read back from its sent list after ExpireWaiting. Profile and ini entries steer
 * much of the behaviour, so they are written before the pane or the call that reads them. Some
 * tests set the pane's fields by hand to reach a limit directly, and others put recording figures
 * in place of real ones to see which calls arrive. The storage tests let the pane die in an inner
 * block, then read the bar file.
 */
#include "lmr/chart/kline/cut_kline/cut_kline.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/draw_y_splitter.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/cut_pane_test_support.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/shipped_files_test_support.h"
#include "lmr/chart/kline/bar_file_test_support.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/config/user_path.h"
#include "common/stock/stock_user_info.h"
#include "common/store/data_manager_base.h"
#include "platform/gdi/gdi_classes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using pane_testing::PaneTest;

namespace {

constexpr RECT kPaneRect{0, 0, 600, 400};

// The names come in the order of m_arFigures, so comparing the list checks the order of creation
// too. The static_cast relies on the pane holding nothing but CUOMinuteFigure descendants there.
std::vector<CString> FigureNames(const CCutTechAnalysis& pane) {
    std::vector<CString> names;
    for (CUODrawObj* figure : pane.m_arFigures)
        names.push_back(static_cast<CUOMinuteFigure*>(figure)->GetFigureName());
    return names;
}

// The splitters are mixed with other children of the pane, so the cast sorts them out; their child
// order is kept, and bars[0] is the first one attached.
std::vector<CDrawYSplitter*> Splitters(const CCutTechAnalysis& pane) {
    std::vector<CDrawYSplitter*> bars;
    for (int i = 0; i < pane.GetChildCount(); ++i) {
        if (auto* bar = dynamic_cast<CDrawYSplitter*>(pane.GetChild(i)))
            bars.push_back(bar);
    }
    return bars;
}

// n day bars from 2010 on, closes 1000 + index.
std::vector<StockDay> DayBars(int n) {
    // The bars are flat, with all four prices equal, and rise by one per day, so a close tells its
    // index: bar 1000 closes at 2000. The fields not set here stay zero.
    std::vector<StockDay> bars(static_cast<size_t>(n));
    const std::vector<DWORD> dates = kline_testing::TestCalendarDates(n, 20100101);
    for (int i = 0; i < n; ++i) {
        StockDay& bar = bars[static_cast<size_t>(i)];
        bar.date = dates[static_cast<size_t>(i)];
        bar.open = bar.high = bar.low = bar.close = 1000 + i;
    }
    return bars;
}

// The text of every daily log file of the subject under the program folder.
std::string DailyLogText(const char* subject) {
    std::string text;
    // The search covers all subfolders, and the order of a directory walk is not fixed. The joined
    // text is therefore fit for a search or a test for emptiness, not for comparing whole
    // contents. Without a log file it is empty.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(platform::testing::TestProgramFolder())) {
        if (entry.is_regular_file() && entry.path().filename() == std::string(subject) + ".txt")
            text += platform::testing::ReadTestFile(entry.path().string());
    }
    return text;
}

} // namespace

class KLinePaneTest : public PaneTest {
protected:
    // The caller owns the pane. Its defaults are three charts, period 6, the day line, and mode 0;
    // the tests of the finance chart pass mode 1.
    std::unique_ptr<CCutTechAnalysis> MakePane(StockUserInfo* stock, int charts = 3, int period = 6,
                                               BYTE mode = 0) {
        return std::make_unique<CCutTechAnalysis>(kPaneRect, &view, stock, charts, period, 0, mode, nullptr);
    }
    StockUserInfo* bank = nullptr;
    StockUserInfo* airport = nullptr;
    // The base class sets up first, because Stock belongs to it. A fatal failure here keeps the
    // test body from running, so the tests use bank and airport without a null check.
    void SetUp() override {
        PaneTest::SetUp();
        bank = Stock(0x1101, "600036");
        airport = Stock(0x1101, "600004");
        ASSERT_NE(nullptr, bank);
        ASSERT_NE(nullptr, airport);
    }
};

// Period 9 has no fixed length: the two profile entries make it a 5-minute period, which gives the
// last case its multiplier 5 and its caption. The other three cases do not depend on them.
TEST_F(KLinePaneTest, EachPeriodSendsItsRequestByteForByte) {
    WriteProfile("多日线天数", "多周期类型", "1");
    WriteProfile("多日线天数", "多分钟", "5");
    auto pane = MakePane(bank);
    struct Case {
        int period;
        WORD multiplier;
        WORD serverPeriod;
        const char* caption;
    } cases[] = {{7, 7, 0x10, "周线"}, {5, 12, 0x30, "60分"}, {16, 10, 0xC0, "10分"}, {9, 5, 0xC0, "5分"}};
    for (const Case& c : cases) {
        // One pane serves all the cases, so the packets of the period before must go, or the count
        // of exactly one ask would fail.
        frame.sent.clear();
        pane->ChangePeriod(c.period, nullptr, &view, 1);
        pane->SendAsk();
        ExpireWaiting();
        const std::vector<KLineAsk> asks = pane_testing::SentKLineAsks(frame);
        ASSERT_EQ(1u, asks.size()) << c.period;
        // The record starts as zeros and memcmp compares it whole, so a field that is not set
        // below must be zero in the sent ask as well.
        KLineAsk expected{};
        expected.head.type = 0x0E07;
        // The serial and the requester's key differ from run to run, so they are fetched after the
        // ask has gone out instead of being written as constants.
        expected.head.serial = CurrentAskSerial();
        expected.head.key = AskRequesterId(pane.get());
        expected.head.code = bank->code;
        expected.head.count = 3;
        expected.head.option = 0x00C0;
        expected.body.multiplier = c.multiplier;
        expected.body.barCount = 300;
        expected.body.serverPeriod = c.serverPeriod;
        expected.body.code = bank->code;
        KLineAsk sent = asks[0];
        // The dispatcher writes the channel into the head.
        sent.head.channel = 0;
        EXPECT_EQ(0, std::memcmp(&expected, &sent, sizeof(KLineAsk))) << c.period;
        EXPECT_EQ(CString(c.caption), pane->m_strPeriodName);
    }
}

TEST_F(KLinePaneTest, BarCountRules) {
    auto pane = MakePane(bank);
    // In the second row 3000 + 2000 = 5000 bars is cut to 4320, while the third row has the same
    // input and stays at 3000. The fourth and fifth rows have a start offset, which makes them
    // later asks, where the minimum of 300 no longer applies.
    struct Case {
        int period;
        LONG startOffset;
        int visible;
        WORD bodyCount;
        WORD held;
        int moreHistory;
        WORD asked;
    } cases[] = {
        {6, 0, 100, 0, 0, 0, 300},        // a first ask shows at least 300 bars
        {1, 0, 3000, 0, 0, 1, 4320},      // minutes with more history: +2000, at most 4320
        {7, 0, 3000, 0, 0, 1, 3000},      // calendar periods take no more history
        {6, 25, 0, 20, 0, 0, 80},         // a later ask of too few bars asks 80
        {6, 25, 0, 100, 40000, 0, 32000}, // raised to the held count, then cut to 32000
    };
    for (const Case& c : cases) {
        // The period changes first and the fields are set afterwards, so nothing the change writes
        // into them can disturb the case.
        pane->ChangePeriod(c.period, nullptr, &view, 1);
        pane->m_pMainFigure->visibleCount = c.visible;
        pane->m_askBody.startOffset = c.startOffset;
        pane->m_askBody.barCount = c.bodyCount;
        pane->m_askBody.heldCount = c.held;
        pane->m_bMoreHistory = c.moreHistory;
        int length = 0;
        // MakeKLineAsk hands over a plain buffer that the caller must free, hence the unique_ptr.
        // The length is asserted before the copy, which reads a whole KLineAsk out of it.
        std::unique_ptr<BYTE[]> ask(pane->MakeKLineAsk(&length, &bank->code, 1, TRUE));
        ASSERT_EQ(44, length);
        KLineAsk record{};
        std::memcpy(&record, ask.get(), sizeof(record));
        EXPECT_EQ(c.asked, record.body.barCount) << c.period << " " << c.visible;
    }
}

TEST_F(KLinePaneTest, AnOverlaysFirstAskTakesItsOffsetIntoItsCount) {
    auto pane = MakePane(bank);
    pane->m_arData.push_back(new OverlayStockData(pane.get(), 0, &airport->code));
    pane->m_askBody.startOffset = 50;
    pane->m_askBody.barCount = 400;
    // The two rounds must run in this order on the same overlay. Its first ask starts at 0 and
    // covers 400 + 50 = 450 bars; the second sends the pane's own 400 and 50 unchanged.
    for (const auto& [barCount, startOffset] : {std::pair<WORD, LONG>{450, 0}, {400, 50}}) {
        AskPacketList packets;
        std::vector<int> lengths;
        int length = 0;
        // The main stock's ask is the return value, while the asks of the overlays are added to
        // packets. One overlay therefore gives exactly one packet.
        std::unique_ptr<BYTE[]> main(pane->MakeAsk(nullptr, 3, &length, 0, nullptr, &packets, &lengths));
        ASSERT_NE(nullptr, main);
        ASSERT_EQ(1u, packets.size());
        KLineAsk overlay{};
        std::memcpy(&overlay, packets[0].data(), sizeof(overlay));
        EXPECT_EQ(airport->code, overlay.body.code);
        EXPECT_EQ(barCount, overlay.body.barCount);
        EXPECT_EQ(startOffset, overlay.body.startOffset);
    }
}

// Two calls in a row put one ask on the wire, because the second finds the first still pending. In
// mode 1 nothing is sent, and MakeAsk itself returns null.
TEST_F(KLinePaneTest, APendingSetHoldsBackTheNextAndModeOneAsksNothing) {
    auto pane = MakePane(bank);
    pane->SendAsk();
    pane->SendAsk();
    ExpireWaiting();
    EXPECT_EQ(1u, pane_testing::SentKLineAsks(frame).size());
    frame.sent.clear();
    auto finance = MakePane(bank, 3, 6, 1);
    finance->SendAsk();
    ExpireWaiting();
    EXPECT_TRUE(pane_testing::SentKLineAsks(frame).empty());
    int length = 7;
    EXPECT_EQ(nullptr, finance->MakeAsk(nullptr, 1, &length, 0, nullptr, nullptr, nullptr));
}

TEST_F(KLinePaneTest, RepeatedAsksAreCutOffUntilTheStockChanges) {
    // The entry marks the program as logging in, which is what lets the refusal reach the log; the
    // next test leaves it out and finds the log empty.
    WriteIniString("登录设置", "Login", "1", GetUserPath(kUserPathSettings, 0) + "Quillmere.ini");
    auto pane = MakePane(bank);
    // The offset goes back to 0 before each ask, so that two calls with the same bar count make
    // the same ask. A null record means the ask was refused.
    const auto ask = [&](int visible) {
        pane->m_pMainFigure->visibleCount = visible;
        pane->m_askBody.startOffset = 0;
        int length = 0;
        std::unique_ptr<BYTE[]> record(pane->MakeKLineAsk(&length, &bank->code, 1, TRUE));
        return record != nullptr;
    };
    // The first ask is the pattern; repeats of it are counted, and another ask in between does
    // not reset the count.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(ask(500)) << i;
    EXPECT_TRUE(ask(600));
    EXPECT_TRUE(ask(500));
    EXPECT_TRUE(ask(500));
    // Six asks for 500 bars have passed by now, four in the loop and two after the one for 600.
    // The seventh is refused and clears m_bAskAccepted.
    EXPECT_FALSE(ask(500));
    EXPECT_EQ(0, pane->m_bAskAccepted);
    EXPECT_NE(std::string::npos, DailyLogText("qingqiu").find("请求超过上限"));
    // The lambda goes on asking for the bank's code, so the same ask passes again only because the
    // change of stock has ended the counting.
    pane->ChangePeriod(-1, airport, &view, 0);
    EXPECT_TRUE(ask(500));
}

TEST_F(KLinePaneTest, ADroppedAskIsLoggedOnlyWhileLoggingIn) {
    auto pane = MakePane(bank);
    // The state is set by hand to the point where the limit is reached: the code, period and count
    // are those the ask below will carry, so a single call is refused without a row of repeats.
    pane->m_nRepeatCount = 4;
    pane->m_strLastAskCode = "600036";
    pane->m_nLastAskPeriod = 0x10;
    pane->m_nLastAskCount = 300;
    pane->m_pMainFigure->visibleCount = 300;
    int length = 0;
    EXPECT_EQ(nullptr, pane->MakeKLineAsk(&length, &bank->code, 1, TRUE));
    EXPECT_EQ(std::string(), DailyLogText("qingqiu"));
}

TEST_F(KLinePaneTest, DefaultFiguresFollowTheMarketAndTheChartCount) {
    StockUserInfo futures;
    futures.code = CodeInfo{0x4101, {'C', 'U', '1', '0', '0', '0'}};
    StockUserInfo forex;
    forex.code = CodeInfo{0x8100, {'E', 'U', 'R', 'U', 'S', 'D'}};
    // Futures get OPI in place of MACD, and forex, which has no VOL, moves MACD up and adds KDJ.
    // Chart counts 0 and 4 give the same figures as 3, a count of 1 leaves the main chart with its
    // two lines, and mode 1 leaves KLINE alone.
    struct Case {
        StockUserInfo* stock;
        int charts;
        BYTE mode;
        std::vector<CString> names;
    } cases[] = {
        {bank, 3, 0, {"KLINE", "VOL", "MACD", "MA", "净值"}},
        {&futures, 3, 0, {"KLINE", "VOL", "OPI", "MA", "净值"}},
        {&forex, 3, 0, {"KLINE", "MACD", "KDJ", "MA", "净值"}},
        {bank, 1, 0, {"KLINE", "MA", "净值"}},
        {bank, 0, 0, {"KLINE", "VOL", "MACD", "MA", "净值"}},
        {bank, 4, 0, {"KLINE", "VOL", "MACD", "MA", "净值"}},
        {bank, 3, 1, {"KLINE"}},
    };
    for (const Case& c : cases) {
        auto pane = MakePane(c.stock, c.charts, 6, c.mode);
        EXPECT_EQ(c.names, FigureNames(*pane)) << c.charts << " " << int(c.mode);
    }
}

// Periods outside the range fall back to the day line: both 17 here and 0 at the end become 6.
TEST_F(KLinePaneTest, MacdHasAGroupButNoSplitterAndPeriodsAreClamped) {
    auto pane = MakePane(bank, 3, 17);
    EXPECT_EQ(6, pane->m_nPeriod);
    EXPECT_EQ(CString("日线"), pane->m_strPeriodName);
    ASSERT_EQ(3u, pane->m_arGroups.size());
    EXPECT_TRUE(pane->m_arGroups[2]->ContainsID(CCutTechAnalysis::kMacdFigureId));
    const std::vector<CDrawYSplitter*> bars = Splitters(*pane);
    // Three groups have two splitters between them, numbered upwards from 0x10000. The size is
    // asserted first because the lines below index the list.
    ASSERT_EQ(2u, bars.size());
    EXPECT_EQ(0x10000u, bars[0]->GetObjectID());
    EXPECT_EQ(0x10001u, bars[1]->GetObjectID());
    // The lines over the main figure share its group and draw on its scale, not a grid of their own.
    EXPECT_EQ(3u, pane->m_arGroups[0]->GetMemberIds().size());
    for (CUODrawObj* member : pane->m_arFigures) {
        auto* figure = static_cast<CDrawTechKLine*>(member);
        // A figure must be stacked exactly when it lies in the main group and is not the main
        // figure. Comparing the two conditions catches both a missing and a surplus mark.
        EXPECT_EQ(figure->group == pane->m_arGroups[0] && figure != pane->m_pMainFigure,
                  figure->IsStacked() != 0)
            << static_cast<const char*>(figure->GetFigureName());
    }
    EXPECT_EQ(0, MakePane(bank, 3, 0)->m_nPeriod - 6);
}

TEST_F(KLinePaneTest, AMovedFigureIsLaidOverItsTargetsGroupAndAnEmptiedGroupGoes) {
    auto pane = MakePane(bank, 3, 6);
    ASSERT_EQ(3u, pane->m_arGroups.size());
    const DWORD volume = CCutTechAnalysis::kVolumeFigureId;
    const DWORD macd = CCutTechAnalysis::kMacdFigureId;
    // Refused at once (0), or tried without a change (1).
    struct Unmoved {
        const char* what;
        DWORD id, target;
        int answer;
    } unmoved[] = {
        {"onto itself", macd, macd, 0},
        {"no such figure", 0x7777, macd, 0},
        {"no such target", volume, 0x7777, 1},
        {"already in that group", CCutTechAnalysis::kNetValueFigureId, CCutTechAnalysis::kMainFigureId, 1},
    };
    for (const Unmoved& u : unmoved)
        EXPECT_EQ(u.answer, pane->MoveFigure(u.id, u.target, 0)) << u.what;
    ASSERT_EQ(3u, pane->m_arGroups.size());
    EXPECT_EQ(3, pane->m_arGroups[0]->GetCount());

    // The volume leaves its group empty and the group is removed, so MACD's group slips from index
    // 2 to 1.
    ASSERT_EQ(1, pane->MoveFigure(volume, macd, 0));
    ASSERT_EQ(2u, pane->m_arGroups.size()) << "the volume's own group went";
    // The target stays first and the moved figure is added behind it. The order matters, since the
    // first member keeps its own grid and the later one is stacked on it.
    EXPECT_EQ((std::vector<DWORD>{macd, volume}), pane->m_arGroups[1]->GetMemberIds());
    CDrawTechKLine* volumeFigure = pane->FindFigureByID(volume);
    EXPECT_EQ(pane->m_arGroups[1], volumeFigure->group);
    EXPECT_NE(0, volumeFigure->IsStacked());
    EXPECT_EQ(0, pane->FindFigureByID(macd)->IsStacked());
}

TEST_F(KLinePaneTest, FixedIdsAreGrantedHoweverFarTheCounterHasRun) {
    // Every passing object uses up one id, so the loop ends with the counter beyond the reserved
    // range. The pane built next must still get its fixed ids.
    while (CUOBase::CurrentObjectIdCounter() <= CUOBase::kReservedIdLast)
        CUOBase passing;
    auto pane = MakePane(bank);
    EXPECT_EQ(CCutTechAnalysis::kMainFigureId, pane->m_pMainFigure->GetObjectID());
    EXPECT_EQ(CCutTechAnalysis::kVolumeFigureId, pane->m_arFigures[1]->GetObjectID());
    EXPECT_EQ(CCutTechAnalysis::kMacdFigureId, pane->m_arFigures[2]->GetObjectID());
    EXPECT_EQ(CCutTechAnalysis::kNetValueFigureId, pane->m_arFigures[4]->GetObjectID());
    EXPECT_EQ(0x10000u, Splitters(*pane)[0]->GetObjectID());
    // An ordinary object made after the pane still gets an id above the reserved range, so
    // granting the fixed ids has not turned the counter back.
    CUOBase after;
    EXPECT_GT(after.GetObjectID(), CUOBase::kReservedIdLast);
}

TEST_F(KLinePaneTest, GroupHeights) {
    // The stored text begins with the number of heights. A text for 2 groups is ignored when there
    // are 3 charts, and one unreadable number, as in the last row, drops the whole text in favour
    // of the defaults.
    struct Case {
        int charts;
        const char* stored;
        std::vector<float> heights;
    } cases[] = {
        {3, "", {0.6f, 0.2f, 0.2f, 0.2f}},         {2, "", {0.7f, 0.25f, 0.25f}},
        {3, "2,0.5,0.5", {0.6f, 0.2f, 0.2f}},      {3, "3,0.5,0.3,0.2", {0.5f, 0.3f, 0.2f}},
        {3, "3,half,0.3,0.2", {0.6f, 0.2f, 0.2f}},
    };
    for (const Case& c : cases) {
        // The entry must be written before the pane is made, because the heights are checked
        // straight after construction.
        WriteProfile("日线初始指标组合", "日线初始比例", c.stored);
        auto pane = MakePane(bank, c.charts);
        for (size_t i = 0; i < c.heights.size(); ++i)
            EXPECT_NEAR(c.heights[i], pane->m_fGroupHeight[i], 1e-6) << c.stored << " " << i;
    }
}

TEST_F(KLinePaneTest, TopButtonsFollowTheViewAfterTheConfiguredOnes) {
    for (const char* name : {"TrackingcrossTrue.bmp", "Left.bmp", "KlineRightMargin.bmp", "NewKLineTrue.bmp",
                             "bigview.bmp", "Right.bmp", "NewPriceShow.bmp", "Mine.bmp"})
        pane_testing::WriteButtonPicture(name, 16, 16);
    // Of the three configured entries only this one yields a button, 90, which leads each list
    // below. The empty entry and the one whose path climbs out of the folder add none.
    WriteIniString("技术-顶部标签按钮", "b", "Mine.bmp,0,90,,,", GetAdvanceFileCfgPath());
    WriteIniString("技术-顶部标签按钮", "a", "", GetAdvanceFileCfgPath());
    WriteIniString("技术-顶部标签按钮", "c", "../Mine.bmp,0,91,,,", GetAdvanceFileCfgPath());
    // A split page inside a container gets the same buttons as a page that is not split, so the
    // last two rows are equal.
    struct Case {
        BOOL split, multi, container;
        std::vector<int> ids;
    } cases[] = {
        {TRUE, FALSE, FALSE, {90, 26, 23, 22, 21, 29, 16, 25}},
        {TRUE, TRUE, FALSE, {90, 26, 21, 22, 25}},
        {FALSE, FALSE, FALSE, {90, 26, 22, 21, 3, 25}},
        {TRUE, FALSE, TRUE, {90, 26, 22, 21, 3, 25}},
    };
    for (const Case& c : cases) {
        pane_testing::SplitPageView page;
        page.SetMainFrame(&frame);
        page.split = c.split;
        page.multi = c.multi;
        page.container = c.container;
        // The pane is declared after the page and so is destroyed before it, while the view it
        // points to still exists.
        CCutTechAnalysis pane(kPaneRect, &page, bank, 3, 6, 0, 0, nullptr);
        std::vector<int> ids;
        for (int i = 0; i < pane.m_buttons1.GetCount(); ++i)
            ids.push_back(pane.m_buttons1.GetButton(i)->id);
        EXPECT_EQ(c.ids, ids);
    }
    // Without a view there are no buttons at all, not even the configured one.
    CCutTechAnalysis viewless(kPaneRect, nullptr, bank, 3, 6, 0, 0, nullptr);
    EXPECT_EQ(0, viewless.m_buttons1.GetCount());
}

TEST_F(KLinePaneTest, EveryTopButtonOfEveryViewIsDrawnFromAShippedPicture) {
    shipped_files_testing::CopyShippedFolder("ObjectButtomDir");
    // A CBitmap object can exist without a picture behind it, so the handle is tested as well as
    // the pointer.
    const auto loaded = [](const CBitmap* bitmap) {
        return bitmap != nullptr && bitmap->m_hObject != nullptr;
    };
    // The buttons that switch something show a second picture while it is on; 22 has none.
    const std::vector<int> toggles = {26, 21, 25, 23, 16, 3, 29};
    struct Case {
        BOOL split, multi;
    } cases[] = {{TRUE, FALSE}, {TRUE, TRUE}, {FALSE, FALSE}};
    for (const Case& c : cases) {
        pane_testing::SplitPageView page;
        page.SetMainFrame(&frame);
        page.split = c.split;
        page.multi = c.multi;
        CCutTechAnalysis pane(kPaneRect, &page, bank, 3, 6, 0, 0, nullptr);
        // Without a minimum number of buttons, an empty bar would pass the loop below with nothing
        // missing.
        ASSERT_GE(pane.m_buttons1.GetCount(), 4);
        // The names are collected and compared once at the end, so a failure lists all the absent
        // pictures of a view together.
        std::vector<std::string> missing;
        for (int i = 0; i < pane.m_buttons1.GetCount(); ++i) {
            const ObjectBitButtom* button = pane.m_buttons1.GetButton(i);
            const std::string name(button->name);
            if (!loaded(button->image) || !loaded(button->darkImage))
                missing.push_back(name);
            const bool toggle = std::find(toggles.begin(), toggles.end(), button->id) != toggles.end();
            if (toggle && (!loaded(button->altImage.get()) || !loaded(button->darkAltImage.get())))
                missing.push_back(name + " (second picture)");
        }
        EXPECT_EQ(std::vector<std::string>{}, missing) << c.split << c.multi;
    }
}

TEST(KLineShippedSettingsTest, AFreshInstallationOpensWithReadableCandles) {
    // A missing entry fits every bar in; the shipped one asks for bars a few pixels wide.
    EXPECT_EQ(10, ReadIniIntDefault("k线缩放比例", "比例", 0, LMR_RUNTIME_DIR "/Setting/Quillmere.ini"));
}

TEST_F(KLinePaneTest, AnEqualStockChangesNothingUnlessReloadIsForced) {
    auto pane = MakePane(bank);
    auto* overlay = new OverlayStockData(pane.get(), 0, &airport->code);
    pane->m_arData.push_back(overlay);
    const std::vector<StockDay> bars(5, StockDay{20240102, 1, 2, 1, 2, 1, 1, 0, 0, 0});
    pane->m_pMainData->SetBars(bars.data(), 5);
    overlay->SetBars(bars.data(), 5);
    // The copy has another address but the same content, and ChangeStock treats it as the stock
    // already shown: it returns 0 and the five bars stay.
    StockUserInfo same = *bank;
    EXPECT_EQ(0, pane->ChangeStock(&same));
    EXPECT_EQ(5, pane->m_pMainData->GetCount());
    // The flag forces a reload of the equal stock. The bars of the main chart and of the overlay
    // are dropped, the shift is undone and the flag is cleared, so it works once.
    pane->m_bForceReload = 1;
    pane->m_pMainFigure->shiftBars = -2;
    pane->ChangeStock(&same);
    EXPECT_EQ(0, pane->m_pMainFigure->shiftBars) << "a changed stock shows no shifted window";
    EXPECT_EQ(0, pane->m_pMainData->GetCount());
    EXPECT_EQ(0, overlay->GetCount());
    EXPECT_EQ(0, pane->m_bForceReload);
}

TEST_F(KLinePaneTest, BlockHistoryIsListedByTheSignedMarketClass) {
    // The list holds market classes in hex, and the low byte of a market does not count: 0x1201
    // falls under 1200. A class with the top bit set is listed sign-extended, so 0x8103 gives
    // 0x8100 and matches ffff8100.
    WriteIniString("板块历史", "板块", "1200,ffff8100", GetUserPath(kUserPathSettings, 0) + "InfoTree.ini");
    auto pane = MakePane(bank);
    struct Case {
        WORD market;
        int listed;
    } cases[] = {{0x1201, 1}, {0x8103, 1}, {0x1101, 0}, {0x8200, 0}};
    for (const Case& c : cases) {
        StockUserInfo stock;
        stock.code = CodeInfo{c.market, {'1', '2', '3', '4', '5', '6'}};
        pane->ChangePeriod(-1, &stock, &view, 1);
        EXPECT_EQ(c.listed, pane->m_bBlockHistory) << std::hex << c.market;
    }
}

namespace {

// A figure that records the zoom steps it is asked to apply.
class ZoomRecordingFigure : public CDrawTechKLine {
public:
    explicit ZoomRecordingFigure(std::vector<int>* applied)
        : CDrawTechKLine(RECT{}, RECT{}, 0, 0), m_applied(applied) {}
    // The step is written back and 1 is returned, as by a figure that applied the record; this
    // lets the pane take over the step as its own ratio.
    int ApplyZoomSpec(const ZoomInAndOutData* record, int* step) override {
        m_applied->push_back(record->values[0]);
        *step = record->values[0];
        return 1;
    }

private:
    std::vector<int>* m_applied;
};

ZoomInAndOutData ZoomStep(int value) {
    return ZoomInAndOutData{{value, 0, 0, 0}};
}

} // namespace

TEST_F(KLinePaneTest, ZoomStepsStayWithinTheirLimits) {
    struct Case {
        const char* stored;
        int delta;
        BYTE mode;
        int result;
        int storedAfter;
    } cases[] = {
        {"22", 1, 0, 0, 22}, // the step after 23 would reach 24
        {"15", 1, 1, 0, 15}, // the finance chart stops at 17
        {"1", -1, 0, -1, 0}, // through -2 to step 0, which is applied
        {"0", -1, 0, 0, -1}, // below the first step nothing is applied
    };
    for (const Case& c : cases) {
        // The pane is built at step 5 and the entry is changed only afterwards. The results below
        // follow the new entry, which shows that Zoom starts from the stored step and not from the
        // one the pane was built with.
        WriteProfile("k线缩放比例", "比例", "5");
        auto pane = MakePane(bank, 3, 6, c.mode);
        WriteProfile("k线缩放比例", "比例", c.stored);
        pane->m_pMainFigure->dataCount = 1000;
        const int result = pane->Zoom(c.delta, &view, TRUE);
        // Only a result of 0 is compared. The -1 in the third row marks a case whose return value
        // is left unchecked, while its step is checked like the others.
        if (c.result == 0) {
            EXPECT_EQ(0, result) << c.stored;
        }
        EXPECT_EQ(c.storedAfter, CCutTechAnalysis::ReadZoomStep()) << c.stored;
        EXPECT_EQ(c.storedAfter, pane->m_nZoomRatio) << c.stored;
    }
}

TEST_F(KLinePaneTest, WithoutAStepTheNextZoomAsksForBars) {
    auto pane = MakePane(bank);
    WriteProfile("k线缩放比例", "比例", "0");
    pane->Zoom(-1, &view, TRUE);
    ASSERT_EQ(-1, pane->m_nZoomRatio);
    // Stepping down from 0 has left the pane at -1, without a usable step. The list is emptied
    // here so that the one ask counted below belongs to the zoom back in.
    frame.sent.clear();
    pane->Zoom(1, &view, TRUE);
    ExpireWaiting();
    EXPECT_EQ(1u, pane_testing::SentKLineAsks(frame).size());
}

TEST_F(KLinePaneTest, ZoomingOutAndEscapeUseTheHistory) {
    auto pane = MakePane(bank);
    std::vector<int> applied;
    pane->m_arFigures.push_back(new ZoomRecordingFigure(&applied));
    for (int step : {3, 4, 5})
        pane->PushZoomHistory(ZoomStep(step));
    // Zooming out with a history goes straight to its newest entry, 5, and empties the history; 3
    // and 4 are never applied.
    EXPECT_EQ(0, pane->Zoom(-1, &view, TRUE));
    EXPECT_TRUE(pane->m_arZoomHistory.empty());
    EXPECT_EQ(std::vector<int>{5}, applied);
    EXPECT_EQ(5, pane->m_nZoomRatio);
    applied.clear();
    // The zoom above used up the history, so it is filled again for Escape, which takes one entry
    // per call and leaves two of the three.
    for (int step : {3, 4, 5})
        pane->PushZoomHistory(ZoomStep(step));
    // Escape takes the cross first, then a shifted window, then one zoom step at a time.
    pane->EditProperties(1, 0);
    ASSERT_EQ(1, pane->GetCursorMode());
    GetPublicData()->ClearOptionBits(CCutBase::kCrossOption, 0);
    ASSERT_NE(nullptr, pane->m_pMainFigure);
    pane->m_pMainFigure->shiftBars = 3;
    // The first Escape is spent on the cross, so the shift of 3 must still be there. The second
    // clears the shift, and only the third reaches the zoom history.
    EXPECT_EQ(1, pane->OnEscape());
    EXPECT_EQ(3, pane->m_pMainFigure->shiftBars);
    EXPECT_EQ(1, pane->OnEscape());
    EXPECT_EQ(0, pane->m_pMainFigure->shiftBars);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(1, pane->OnEscape());
    EXPECT_EQ(std::vector<int>{5}, applied);
    EXPECT_EQ(2u, pane->m_arZoomHistory.size());
}

TEST_F(KLinePaneTest, DestroyingThePaneKeepsTheStoredHistory) {
    std::vector<StockDay> stored = DayBars(2000);
    const BarRequestBody body = kline_testing::BarFileBody(bank->code);
    ASSERT_EQ(1, CDataManagerBase::SaveAfterCloseData(&body, stored.data(), 2000));
    {
        // The pane lives in a block of its own because its destruction is what writes the bars;
        // the file is read after the closing brace.
        auto pane = MakePane(bank);
        pane->SendAsk();
        // The pane holds only the newest 300 of the 2000 bars. Saving must merge them into the
        // file, not replace it, so the oldest bar and bar 1000 are checked further down.
        std::vector<StockDay> held(stored.end() - 300, stored.end());
        held.back().close = 99999;
        held.back().markWord = 0x80;
        held.back().markValue = 7;
        pane->m_pMainData->SetRawBars(held.data(), 300);
    }
    const std::vector<StockDay> after = kline_testing::StoredBarFile(body);
    ASSERT_EQ(2000u, after.size());
    EXPECT_EQ(stored.front().date, after.front().date);
    EXPECT_EQ(99999, after.back().close);
    // The changed close reaches the file but the two marks do not: they were 0x80 and 7 in memory
    // and come back as 0.
    EXPECT_EQ(0u, after.back().markWord);
    EXPECT_EQ(0u, after.back().markValue);
    EXPECT_EQ(stored[1000].close, after[1000].close);
}

TEST_F(KLinePaneTest, PeriodsWithoutAFileOfTheirOwnAreNotSaved) {
    WriteProfile("多日线天数", "多周期类型", "0");
    WriteProfile("多日线天数", "多日线天数", "10");
    std::vector<StockDay> stored = DayBars(50);
    const BarRequestBody body = kline_testing::BarFileBody(bank->code);
    ASSERT_EQ(1, CDataManagerBase::SaveAfterCloseData(&body, stored.data(), 50));
    {
        // Period 9 stands for ten-day bars here. If they were written to the stock's day file, the
        // last close would be 1 instead of 1049.
        auto pane = MakePane(bank, 3, 9);
        pane->SendAsk();
        std::vector<StockDay> tenDays(stored.end() - 5, stored.end());
        for (StockDay& bar : tenDays)
            bar.close = 1;
        pane->m_pMainData->SetRawBars(tenDays.data(), 5);
    }
    const std::vector<StockDay> after = kline_testing::StoredBarFile(body);
    ASSERT_EQ(50u, after.size());
    EXPECT_EQ(stored.back().close, after.back().close);
}

namespace {

// Stands in for the main chart while trade marks are loaded: it claims to have the K-line
// indicator and counts the calls of CreateTradeLine without looking at the record.
class TradeRecordingFigure : public CDrawTechKLine {
public:
    TradeRecordingFigure() : CDrawTechKLine(RECT{}, RECT{}, "KLINE", 0, nullptr, nullptr) {}
    BOOL HasKLineIndicator() override { return TRUE; }
    int CreateTradeLine(const BYTE*, int) override { return ++lines; }
    int lines = 0;
};

std::string TradeRecords(int count, LONGLONG stamp) {
    // A record is 17564 bytes, zero except for the stamp at 17040 and the flag right behind it at
    // 17048. The values are copied bytewise because the second record's stamp lies at 34604, which
    // is not a multiple of 8.
    std::string bytes(static_cast<size_t>(count) * 17564, '\0');
    for (int i = 0; i < count; ++i) {
        const DWORD flag = 1;
        std::memcpy(&bytes[static_cast<size_t>(i) * 17564 + 17048], &flag, 4);
        std::memcpy(&bytes[static_cast<size_t>(i) * 17564 + 17040], &stamp, 8);
    }
    return bytes;
}

} // namespace

TEST_F(KLinePaneTest, TradeMarksReadWholeRecordsAndKeepAFileBeingWritten) {
    auto pane = MakePane(bank);
    const LONGLONG yesterday = static_cast<LONGLONG>(std::time(nullptr)) - 86400;
    // Stamp 0 draws a line per record and keeps the file; yesterday's stamp draws none and the
    // file is deleted. An odd byte at the end marks a file still being written: its whole records
    // are used, and it stays. In the last row the one whole record has flag 0, so it gives no
    // line.
    struct Case {
        std::string bytes;
        int lines;
        bool kept;
    } cases[] = {
        {TradeRecords(2, 0), 2, true},
        {TradeRecords(2, yesterday), 0, false},
        {TradeRecords(1, 0) + std::string(1, 'x'), 1, true},
        {std::string(17565, '\0'), 0, true},
    };
    for (const Case& c : cases) {
        const std::string path =
            platform::testing::WriteTestFile("DrawLineRorovozi\\600036.rorovozi", c.bytes);
        // A new figure per case starts its count at 0, so lines belongs to this file alone.
        TradeRecordingFigure figure;
        pane->LoadTradeMarks(bank, &figure);
        EXPECT_EQ(c.lines, figure.lines) << c.bytes.size();
        EXPECT_EQ(c.kept, std::filesystem::exists(path)) << c.bytes.size();
        // A kept file must also have its full length, so loading may not shorten it. For a deleted
        // file the read gives an empty text, which matches the expected 0.
        EXPECT_EQ(c.kept ? c.bytes.size() : 0u, platform::testing::ReadTestFile(path).size());
    }
}
