// The K-line pane's bar intake on a day of the demo market: the first answer for the main instrument
// arrives after the page laid the pane out, as it does in the program. The bars it prepares follow
// the price adjustment the options ask for, adjusted again when the ex-rights notice comes.
#include "lmr/chart/kline/kline_answer_test_support.h"
#include "lmr/chart/kline/kline_demo_test_support.h"
#include "lmr/settings/public_data.h"

#include "common/messages/registered_messages.h"
#include "common/store/finance_tables.h"

using namespace kline_demo;

namespace {

// The options and the ex-rights table are shared by the whole process, so the fixture puts the
// event in before a test and takes both back out afterwards.
class KLineAdjustedBarsTest : public kline_answers::KLineAnswerTest {
protected:
    void SetUp() override {
        KLineAnswerTest::SetUp();
        // One bonus share per share on the third day: the price halves there.
        auto* events = new ExRightsList;
        events->Add(new ChuQuanData{1, 20230104, 2.0f, 0, 1.0f, 0, 0, 0});
        // A fatal failure here keeps the test body from running, but TearDown still runs and
        // cleans up.
        ASSERT_TRUE(AddExRightsList(&bank->code, events));
    }
    void TearDown() override {
        GetPublicData()->ClearOptionBits(kAdjustOptions, 0);
        ReleaseExRightsData(1);
        KLineAnswerTest::TearDown();
    }
    // The holder overload below copies the range from GetBars() over GetCount() bars into a vector
    // and comes back here, so adjusted and received bars are compared in the same form.
    static std::vector<LONG> Closes(const std::vector<StockDay>& bars) {
        std::vector<LONG> closes;
        for (const StockDay& bar : bars)
            closes.push_back(bar.close);
        return closes;
    }
    static std::vector<LONG> Closes(const OverlayStockData& holder) {
        return Closes(std::vector<StockDay>(holder.GetBars(), holder.GetBars() + holder.GetCount()));
    }
    // The mask joins 0x40000 and 0x80000, so one clear takes out both adjustment bits.
    static constexpr DWORD kAdjustOptions = 0xC0000;
};

// The steps run in order on one pane, with no new answer between them. Going straight from forward
// to backward shows that an adjustment starts from the received bars: built on the forward result,
// the first close would stay at 5000 instead of returning to 10000. Halving drops the fraction, so
// 10003 becomes 5001.
TEST_F(KLineAdjustedBarsTest, TheOptionsChooseTheAdjustmentTheNoticeAppliesToTheShownBars) {
    auto pane = MakePane(bank);
    // Closes 10000, 10003, 10006, 10009, 10012 from 2023-01-02 on; the event is on the third bar.
    Answer(*pane, bank, kline_answers::DailyBars(5));
    CDrawTechKLine* main = pane->FindFigureByID(CCutTechAnalysis::kMainFigureId);
    ASSERT_NE(nullptr, main);
    const struct {
        const char* what;
        DWORD options;
        std::vector<LONG> closes;
    } steps[] = {
        {"none before any option", 0, {10000, 10003, 10006, 10009, 10012}},
        {"forward: the bars before the event come down to today's prices",
         0x40000,
         {10000 / 2, 10003 / 2, 10006, 10009, 10012}},
        {"backward: the bars from the event on go up to the old prices",
         0xC0000,
         {10000, 10003, 10006 * 2, 10009 * 2, 10012 * 2}},
        {"the backward option alone adjusts nothing", 0x80000, {10000, 10003, 10006, 10009, 10012}},
        {"forward again", 0x40000, {5000, 5001, 10006, 10009, 10012}},
        {"switched off: the received bars", 0, {10000, 10003, 10006, 10009, 10012}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Both bits go first because setting only adds bits. Without this the step with 0x80000
        // alone would still carry 0x40000 from the step before it.
        GetPublicData()->ClearOptionBits(kAdjustOptions, 0);
        GetPublicData()->SetOptionBits(step.options, 0);
        // Layout gets the notice's message number directly, which makes the pane adjust the bars
        // it already holds.
        pane->Layout(nullptr, messages::CompileUpdateDataMessage() - 1, nullptr);
        EXPECT_EQ(step.closes, Closes(*pane->m_pMainData));
        // The count must hold before the first and the fifth bar are read below.
        ASSERT_EQ(5, main->dataCount);
        EXPECT_EQ(step.closes[0], main->bars[0].close) << "the figure draws the adjusted bars";
        EXPECT_EQ(step.closes[4], main->bars[4].close);
        EXPECT_EQ(std::vector<LONG>({10000, 10003, 10006, 10009, 10012}), Closes(Raw(*pane->m_pMainData)))
            << "the received bars stay as they came";
    }
}

// Here the option is set before the answer and no notice follows, so the adjustment has to happen
// on arrival. The minute keys lie on day 03 at 10:05 and day 04 at 10:10, either side of the
// event; an adjustment would turn the first close into 5000.
TEST_F(KLineAdjustedBarsTest, AnAnswerIsAdjustedAsItArrivesOnDayChartsOnly) {
    GetPublicData()->SetOptionBits(0x40000, 0);
    auto days = MakePane(bank);
    Answer(*days, bank, kline_answers::DailyBars(5));
    EXPECT_EQ(std::vector<LONG>({5000, 5001, 10006, 10009, 10012}), Closes(*days->m_pMainData));
    auto minutes = MakePane(bank, 2);
    Answer(*minutes, bank, {kline_answers::Bar(3301031005u, 10000), kline_answers::Bar(3301041010u, 10000)},
           {.period = 2});
    EXPECT_EQ(std::vector<LONG>({10000, 10000}), Closes(*minutes->m_pMainData)) << "minute bars stay";
}

// A minute key such as 3301031005 is a larger number than a day key such as 20261216, so taking
// the larger of the two would put a minute key in place of the date.
TEST_F(KLineAdjustedBarsTest, ABarKeyOfAnotherPeriodLeavesTheTradingDateAsItIs) {
    auto days = MakePane(bank);
    EXPECT_EQ(20261218u, days->GetTradingDate(20261216, 20261218)) << "a later day bar";
    EXPECT_EQ(20261216u, days->GetTradingDate(20261216, 20261215));
    EXPECT_EQ(20261216u, days->GetTradingDate(20261216, 3301031005u)) << "a minute key kept from before";
}

class KLineBarIntakeTest : public KLineDemoTest {};

TEST_F(KLineBarIntakeTest, TheFirstBarsShowTheNewestAndEveryFigureTakesItsRange) {
    // Bars several pixels wide: the first answer holds more bars than the window shows.
    app->WriteProfileString("k线缩放比例", "比例", "10");
    const RECT rect{0, 0, 800, 600};
    pane = std::make_unique<CCutTechAnalysis>(rect, &view, stock, 3, 6, 0, 0, nullptr);
    pane->SetRect(rect, &view);
    view.SetCurrentCut(pane.get());
    pane->SendAsk();
    Pump();
    Serve();
    // Were the whole answer in view, the newest bar would show wherever the window began, and the
    // check of the visible end would prove nothing.
    ASSERT_GT(BarCount(), Main()->GetVisibleCount()) << "the answer holds more than the window";
    for (const DWORD id : {CCutTechAnalysis::kMainFigureId, CCutTechAnalysis::kVolumeFigureId,
                           CCutTechAnalysis::kMacdFigureId}) {
        const CDrawTechKLine* figure = pane->FindFigureByID(id);
        ASSERT_NE(nullptr, figure) << std::hex << id;
        EXPECT_EQ(BarCount(), figure->GetVisibleEnd()) << std::hex << id << ": the newest bar is in view";
        EXPECT_EQ(Main()->GetFirstVisible(), figure->GetFirstVisible()) << std::hex << id;
        EXPECT_LE(figure->valueMin, figure->valueMax) << std::hex << id << ": a range to draw in";
    }
}

} // namespace
