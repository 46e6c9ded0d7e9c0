// The arbitrage view of a K-line pane over the demo market: a pair is taken only in the view, its
// legs are asked for and their spread becomes the pane's bars; the arbitrage formula follows the
// instrument; the page is told when the figures are a pair's; and the minutes of a period.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/drag_obj_manager.h"

#include "common/formula/zov_wizard_data.h"
#include "common/stock/stock_lookup.h"
#include "platform/testing/modal_answer.h"

#include <cstring>
#include <string>

using namespace kline_demo;

namespace {

// The texts the page frame was sent to compile the arbitrage formula with; the frame frees them.
std::vector<std::string>& FormulaTexts() {
    // The list is static because the window procedure is a plain callback with no fixture to
    // reach. It therefore outlives each test, and SetUp and TearDown both clear it.
    static std::vector<std::string> texts;
    return texts;
}

LRESULT CALLBACK ArbitrageFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 912) {
        // Takes over the buffer the pane released into the message and frees it on return. The
        // array form matches the array allocation on the sending side.
        std::unique_ptr<char[]> text(reinterpret_cast<char*>(lParam));
        FormulaTexts().emplace_back(text.get());
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// Adds to the demo pane a page frame window that records formula texts, and a second instrument,
// other, to pair with the pane's own stock.
class KLineArbitrageTest : public KLineDemoTest {
protected:
    void SetUp() override {
        KLineDemoTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so the failure has to be
        // checked here before its fixture data is used.
        if (HasFatalFailure())
            return;
        FormulaTexts().clear();
        platform::testing::RegisterLoggingClass("KLineArbitrageFrame", 0, ArbitrageFrameProc);
        frame.window =
            platform::testing::CreateTestWindow("KLineArbitrageFrame", WS_POPUP, RECT{0, 0, 10, 10});
        // Picks the first instrument of the market that is not an index, is not 600000 and has a
        // stock record. The null test on other keeps later matches from replacing it.
        for (const DemoInstrument& each : model.Instruments())
            if (each.market == 0x1101 && !each.isIndex && each.code != "600000" && other == nullptr) {
                const CodeInfo code = MakeBlankPaddedCode(each.market, each.code.c_str());
                other = GetStockUserInfo(&code, FALSE);
            }
        ASSERT_NE(nullptr, other);
    }
    void TearDown() override {
        FormulaTexts().clear();
        KLineDemoTest::TearDown();
    }
    // The formula file's text stays with the formula, as the shipped formulas have it.
    // The text names the pane's own instrument.
    std::string RegisterArbitrageFormula() {
        // The name before the colon is the pane's own stock. Rewriting for that stock must
        // therefore leave the text alone, and rewriting for other must change both name and code.
        const std::string text = std::string(stock->GetName()) + ":\"600000$CLOSE\";";
        CExpression* formula = engine.Register("TLFX", text.c_str());
        EXPECT_NE(nullptr, formula);
        if (formula != nullptr)
            formula->expressionText = text.c_str();
        return text;
    }
    // The legs and the relation are filled in but the holders stay empty, because SetArbitragePair
    // makes them. The unique_ptr lets a test either keep the pair or release it to the pane.
    std::unique_ptr<ArbitragePair> Pair(const char* relation) const {
        auto pair = std::make_unique<ArbitragePair>();
        pair->firstLeg.CopyFrom(stock);
        pair->secondLeg.CopyFrom(other);
        pair->relation = relation;
        return pair;
    }
    StockUserInfo* other = nullptr;
};

TEST_F(KLineArbitrageTest, APairIsTakenOnlyInTheArbitrageView) {
    MakePane();
    // This pair is passed with get(), so the test goes on owning it in both calls that refuse it.
    // The pair that is accepted below is released, because the pane then owns it.
    std::unique_ptr<ArbitragePair> refused = Pair("-");
    pane->SetArbitragePair(refused.get());
    EXPECT_EQ(nullptr, pane->GetArbitragePair()) << "the bit is clear: the pair stays the caller's";

    pane->SetState(CCutTechAnalysis::kArbitrageOption);
    ArbitragePair* taken = Pair("-").release();
    pane->SetArbitragePair(taken);
    ASSERT_EQ(taken, pane->GetArbitragePair());
    ASSERT_NE(nullptr, taken->firstHolder);
    EXPECT_EQ(0, std::memcmp(&stock->code, &taken->firstHolder->GetCode(), sizeof(CodeInfo)));
    EXPECT_EQ(0, std::memcmp(&other->code, &taken->secondHolder->GetCode(), sizeof(CodeInfo)));
    EXPECT_EQ(0, taken->secondHolder->GetCount());
    pane->SetArbitragePair(nullptr);
    EXPECT_EQ(taken, pane->GetArbitragePair()) << "no pair given: the one held stays";

    pane->ClearState(CCutTechAnalysis::kArbitrageOption);
    EXPECT_FALSE(pane->TestOption(CCutTechAnalysis::kArbitrageOption));
    // The call destroys the pair held so far, so taken must not be read after this line.
    pane->SetArbitragePair(refused.get());
    EXPECT_EQ(nullptr, pane->GetArbitragePair()) << "the bit cleared: the held pair goes";
}

TEST_F(KLineArbitrageTest, TheLegsAreAskedForAndTheirSpreadBecomesThePanesBars) {
    MakePane();
    pane->SetState(CCutTechAnalysis::kArbitrageOption);
    pane->SetArbitragePair(Pair("-").release());
    // Asks sent while the pane was being set up are left out by counting from this mark.
    const size_t mark = KLineAsks();
    pane->ChangePeriod(6, stock, &view, 1);
    // The page sends its requests after the change, as the pair dialog has it do.
    pane->SendAsk();
    Pump();
    const auto asks = pane_testing::SentKLineAsks(frame);
    bool secondAsked = false;
    for (size_t i = mark; i < asks.size(); ++i)
        secondAsked = secondAsked || std::memcmp(&asks[i].body.code, &other->code, sizeof(CodeInfo)) == 0;
    EXPECT_TRUE(secondAsked);
    Serve();
    const ArbitragePair& pair = *pane->GetArbitragePair();
    ASSERT_GT(pair.secondHolder->GetCount(), 0);
    ASSERT_GT(BarCount(), 0);
    const int unit1 = GetCodePriceUnit(&stock->code);
    const int unit2 = GetCodePriceUnit(&other->code);
    // Each bar of the pane is recalculated from the two legs. The first leg must have the bar's
    // date itself, while the second may stand in with its last bar before that date.
    for (int i = 0; i < BarCount(); ++i) {
        const int k = KLineDataFindBar(pair.firstHolder.get(), Bar(i).date, nullptr);
        int before = -1;
        int m = KLineDataFindBar(pair.secondHolder.get(), Bar(i).date, &before);
        // A day the second leg lacks is against its last bar before.
        if (m < 0)
            m = before;
        ASSERT_GE(k, 0);
        ASSERT_GE(m, 0);
        const StockDay& a = pair.firstHolder->GetBar(k);
        const StockDay& b = pair.secondHolder->GetBar(m);
        ASSERT_EQ(SpreadPrice(a.close, b.close, unit1, unit2, "-"), Bar(i).close) << i;
        ASSERT_EQ(SpreadPrice(a.high, b.high, unit1, unit2, "-"), Bar(i).high) << i;
    }
    // Guards against a pane that still holds the first leg's own bars, which could have the right
    // number and dates.
    EXPECT_NE(pair.firstHolder->GetBar(0).close, Bar(0).close) << "the pane shows the spread, not leg 1";
}

TEST_F(KLineArbitrageTest, TheArbitrageFormulaNamesTheNewInstrumentAndTheFiguresAreBuiltAgain) {
    const std::string stored = RegisterArbitrageFormula();
    MakePane();
    // The arbitrage formula is in the layout before the rewrite, so the group check afterwards
    // shows that the rebuild kept the same groups in the same order.
    Apply({{"KLINE", "MA"}, {"TLFX"}});
    pane->RewriteArbitrageFormula(other);
    const std::string name(other->GetName());
    const std::string code(CodeInfoToText(&other->code).Left(6));
    ASSERT_EQ(1u, FormulaTexts().size());
    // Both parts have changed: the name before the colon and the six-character code between the
    // quote and the dollar. The series after the dollar is as it was.
    EXPECT_EQ(name + ":\"" + code + "$CLOSE\";", FormulaTexts()[0]);
    EXPECT_EQ("KLINE,MA;TLFX;", Groups());

    // The formula already names the instrument: the text goes unchanged and the figures are rebuilt.
    pane->RewriteArbitrageFormula(stock);
    ASSERT_EQ(2u, FormulaTexts().size());
    EXPECT_EQ(stored, FormulaTexts()[1]);
    EXPECT_EQ("KLINE,MA;TLFX;", Groups());
}

TEST_F(KLineArbitrageTest, WithoutTheArbitrageFormulaTheUserIsToldAndNothingIsSent) {
    MakePane();
    // Set up before the call, so that the message box raised inside it is recorded and its text
    // can be compared.
    platform::testing::ModalAnswers answers;
    pane->RewriteArbitrageFormula(other);
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ("套利分析公式错误！请重新安装客户端！", answers.Requests()[0].text);
    EXPECT_TRUE(FormulaTexts().empty());
}

// Changes one condition at a time: the number of K-lines, the second instrument being shown, the
// arbitrage formula and the compared instrument. Each half of a condition alone must give FALSE.
TEST_F(KLineArbitrageTest, OnlyAPairsFiguresAreAPairLayout) {
    RegisterArbitrageFormula();
    MakePane();
    EXPECT_FALSE(pane->HasPairLayout());
    pane->m_pSecondData = new OverlayStockData(pane.get(), 0, &other->code);
    pane->m_bSecondShown = 1;
    EXPECT_FALSE(pane->HasPairLayout()) << "one KLINE figure and a second holder";
    Apply({{"KLINE", "MA"}, {"KLINE"}});
    EXPECT_TRUE(pane->HasPairLayout()) << "two K-lines with the second instrument shown";
    // Only the shown flag changes here. The two K-lines and the second holder are still there, so
    // the FALSE comes from the flag.
    pane->m_bSecondShown = 0;
    EXPECT_FALSE(pane->HasPairLayout());
    Apply({{"KLINE", "MA"}, {"TLFX"}});
    EXPECT_FALSE(pane->HasPairLayout()) << "the arbitrage formula without a compared instrument";
    pane->m_pCompareData = new OverlayStockData(pane.get(), 0, &other->code);
    EXPECT_TRUE(pane->HasPairLayout());
}

TEST_F(KLineArbitrageTest, APartnerIsAskedForAtOnceAndASecondInstrumentWaitsForThePagesRequest) {
    MakePane();
    StockUserInfo* third = nullptr;
    for (const DemoInstrument& each : model.Instruments())
        if (each.market == 0x1101 && !each.isIndex && each.code != "600000" && third == nullptr) {
            const CodeInfo code = MakeBlankPaddedCode(each.market, each.code.c_str());
            StockUserInfo* found = GetStockUserInfo(&code, FALSE);
            // The search goes on past other until a different record turns up, so the two partners
            // loaded below are distinct instruments.
            if (found != other)
                third = found;
        }
    ASSERT_NE(nullptr, third);
    // Counts the asks for one instrument from the mark on, comparing the whole code record and not
    // just its text.
    const auto asksFor = [&](const StockUserInfo* instrument, size_t mark) {
        size_t n = 0;
        const auto asks = pane_testing::SentKLineAsks(frame);
        for (size_t i = mark; i < asks.size(); ++i)
            n += std::memcmp(&asks[i].body.code, &instrument->code, sizeof(CodeInfo)) == 0 ? 1 : 0;
        return n;
    };
    size_t mark = KLineAsks();
    pane->LoadCompareStock(other, CCutTechAnalysis::kCompareStockCommand);
    // The second load follows before any answer has come. It still goes out because
    // LoadCompareStock clears the pending flag before asking.
    pane->LoadCompareStock(third, CCutTechAnalysis::kCompareStockCommand);
    Pump();
    ASSERT_NE(nullptr, pane->m_pCompareData);
    EXPECT_EQ(0, std::memcmp(&third->code, &pane->m_pCompareData->GetCode(), sizeof(CodeInfo)))
        << "the second partner replaces the first";
    EXPECT_EQ(300, pane->m_askBody.barCount);
    EXPECT_GE(asksFor(third, mark), 1u);
    Serve();
    EXPECT_GT(pane->m_pCompareData->GetCount(), 0);

    mark = KLineAsks();
    pane->LoadCompareStock(other, CCutTechAnalysis::kSecondStockCommand);
    Pump();
    ASSERT_NE(nullptr, pane->m_pSecondData);
    EXPECT_EQ(1, pane->m_bSecondShown);
    // Pump has run by now, so a count of zero shows that the second instrument's load sent nothing
    // by itself.
    EXPECT_EQ(0u, asksFor(other, mark));
    pane->LoadCompareStock(other, 1235);
    EXPECT_EQ(0, std::memcmp(&other->code, &pane->m_pSecondData->GetCode(), sizeof(CodeInfo)));
}

TEST_F(KLineArbitrageTest, APeriodsMinutesFollowItsCode) {
    MakePane();
    struct Case {
        int period;
        int customKind;
        WORD multiplier;
        int expected;
    };
    // The last three cases share period 9 and multiplier 7 and differ only in the custom kind: 1
    // gives 7, while 0 and 2 give -1.
    const Case cases[] = {{1, 0, 0, 1},    {2, 0, 0, 5},    {3, 0, 0, 15},   {4, 0, 0, 30}, {5, 0, 0, 60},
                          {10, 0, 0, 180}, {11, 0, 0, 120}, {12, 0, 0, 240}, {15, 0, 0, 3}, {16, 0, 0, 10},
                          {6, 0, 0, -1},   {7, 0, 0, -1},   {9, 1, 7, 7},    {9, 0, 7, -1}, {9, 2, 7, -1}};
    for (const Case& c : cases) {
        pane->m_nCustomPeriodKind = c.customKind;
        pane->m_askBody.multiplier = c.multiplier;
        EXPECT_EQ(c.expected, pane->GetPeriodMinutes(c.period)) << c.period;
        // The same case is run again through the pane's own period, so -1 as the argument must
        // give the same minutes as the code passed directly.
        pane->m_nPeriod = c.period;
        EXPECT_EQ(c.expected, pane->GetPeriodMinutes(-1)) << "the pane's own " << c.period;
    }
    pane->m_nPeriod = 6;
}

} // namespace

namespace {

TEST_F(KLineArbitrageTest, APairsFiguresAreScrolledToTheMainFiguresFirstBar) {
    MakePane();
    Apply({{"KLINE", "MA"}, {"KLINE"}, {"VOL"}});
    Serve();
    CDrawTechKLine* main = pane->FindFigureByID(CCutTechAnalysis::kMainFigureId);
    ASSERT_NE(nullptr, main);
    // The main figure is scrolled to bar 30 below, which needs a series comfortably longer than
    // that.
    ASSERT_GT(main->dataCount, 40);
    std::vector<CDrawTechKLine*> figures;
    for (CUODrawObj* object : pane->m_arFigures)
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(object))
            figures.push_back(figure);
    ASSERT_GE(figures.size(), 3u);
    main->SetFirstVisible(&view, 30, TRUE);
    // The other figures are first put at bar 5, so a value of 30 afterwards can only come from
    // AlignSubFigures.
    for (CDrawTechKLine* figure : figures)
        if (figure != main)
            figure->SetFirstVisible(&view, 5, TRUE);
    pane->AlignSubFigures();
    for (CDrawTechKLine* figure : figures)
        EXPECT_EQ(30, figure->GetFirstVisible()) << figure->GetFigureName().GetString();
}

} // namespace
