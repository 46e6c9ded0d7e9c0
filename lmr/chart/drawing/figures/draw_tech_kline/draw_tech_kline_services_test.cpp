/*
 * Drives CDrawTechKLine through its services to a pane: captions, indicator switching, shared
 * value ranges, snapshots, intraday data and pane queries. Show in the fixture builds a figure
 * over seeded bars, attaches holder and source, then delivers the data, so a test starts from a
 * laid-out figure. Formulas must be registered before a figure is created under their name. Tests
 * then set the figure's pane to a fake, or leave it null, and read the line definition, value
 * range or canvas pixels. SharedScaleTest links three figures into one group, where one
 * indicator's range can change another's.
 */
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/framework/drag_obj_manager.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/uo_view_test_support.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/chart/kline/kline_pane_test_support.h"

#include "common/messages/registered_messages.h"
#include "common/stock/bourse_test_fixture.h"
#include "common/stock/stock_lookup.h"
#include "lmr/tables/command_ids.h"

#include <gtest/gtest.h>

#include <cstring>

using kline_testing::BarSeries;
using kline_testing::FormulaEngine;
using kline_testing::SeededBars;

namespace {

const CodeInfo kShanghaiCode{0x1101, {'6', '0', '0', '0', '3', '6'}};

// An intraday pane with a price unit of 1000 and two decimals.
class FakeTrendPane : public CUODrawObj, public KLineTrendPane {
public:
    float GetPriceUnit() const override { return 1000; }
    int GetPriceDecimals() const override { return 2; }
    CUODataSource* GetDataSource() override { return source; }
    // Borrowed, and null until IntradayFigure points it at the source of its own series; the
    // figure reaches it through its parent.
    CUODataSource* source = nullptr;
};

// A figure of the intraday pane over 241 seeded bars, showing the formula registered as HIGHS.
struct IntradayFigure {
    // A formula that fails to register leaves highs null, and SetIndicatorByName with a null
    // formula brings up RSI instead, so a test has to check highs before it relies on the figure's
    // lines.
    IntradayFigure(const char* formula, CUOView* view)
        : highs(engine.Register("HIGHS", formula)), series(SeededBars(241)),
          figure(CRect(0, 0, 400, 200), CRect(), -1, 0) {
        trend.source = series.source.get();
        figure.SetParent(&trend);
        figure.SetView(view);
        figure.SetDataCount(241);
        figure.SetIndicatorByName("", highs);
    }
    // The order of these members matters: highs is registered with the engine, so the engine is
    // built first, and the figure comes last so that it is destroyed while the series and pane it
    // points to still exist.
    FormulaEngine engine;
    CExpression* highs;
    BarSeries series;
    FakeTrendPane trend;
    CDrawTechKLine figure;
};

class KLineServicesTest : public DemoMarketsTest {
protected:
    void SetUp() override {
        DemoMarketsTest::SetUp();
        PrepareChartSettings();
    }
    // A figure over the bars with the indicator of that name, laid out and shown to the end.
    std::unique_ptr<CDrawTechKLine> Show(const char* name, BarSeries& series) {
        auto figure =
            std::make_unique<CDrawTechKLine>(CRect(0, 0, 400, 200), CRect(), name, 8, nullptr, nullptr);
        // Set before the view and the data arrive, so that the layout they cause already leaves
        // out the axis areas.
        figure->figureType |= CUOMinuteFigure::kKeepAxisAreas;
        figure->SetView(&view);
        figure->SetStockData(&series.holder)->SetDataSource(series.source.get());
        // Kind 0 is a first load of the series rather than a later answer to the pane.
        figure->SetData(series.Update(0), &view, FALSE, -1);
        return figure;
    }

    // Outlives the figures that point to it: locals of a test and members of a derived fixture are
    // destroyed before this one.
    RecordingUOView view;
};

// An empty or null caption falls back to the instrument's name, other text is taken as given, and
// both set the same flags. An indicator other than the K-line ignores the call entirely.
TEST_F(KLineServicesTest, CaptionsNameTheInstrumentOnlyOnTheKLine) {
    FormulaEngine engine;
    ASSERT_NE(engine.Register("HIGHS", "HH:HIGH;"), nullptr) << engine.lastError;
    BarSeries series(SeededBars(60));
    series.holder.SetCode(&kShanghaiCode);
    const StockUserInfo* stock = GetStockUserInfo(&kShanghaiCode, FALSE);
    ASSERT_NE(stock, nullptr);
    const CString name = stock->GetName();
    // With an empty name the first case would pass even if SetCaption just stored the empty text.
    ASSERT_FALSE(name.IsEmpty());

    auto kLine = Show("KLINE", series);
    const struct {
        const char* text;
        CString caption;
    } cases[] = {{"", name}, {nullptr, name}, {"上证 [日线]", "上证 [日线]"}};
    for (const auto& c : cases) {
        kLine->SetCaption(c.text);
        EXPECT_EQ(kLine->GetIndicator()->GetLineDef().text3, c.caption) << (c.text ? c.text : "null");
        EXPECT_EQ(kLine->GetIndicator()->GetLineDef().flags, 0x500);
    }

    auto highs = Show("HIGHS", series);
    // A copy is needed here; a reference would compare the definition with itself after
    // SetCaption.
    const IndicatorLineDef before = highs->GetIndicator()->GetLineDef();
    highs->SetCaption("x");
    EXPECT_EQ(highs->GetIndicator()->GetLineDef().text3, before.text3);
    EXPECT_EQ(highs->GetIndicator()->GetLineDef().flags, before.flags);

    CDrawTechKLine bare(CRect(0, 0, 400, 200), CRect(), "", 8, nullptr, nullptr);
    bare.indicator.reset();
    bare.SetCaption("plain");
    EXPECT_EQ(bare.lineDef.name, "plain") << "a figure without an indicator keeps the caption itself";
}

// The two legs are joined when three things hold together: a pane is set, its options carry the
// arbitrage flag, and the given caption is empty. If the pane or the flag is lacking, the
// instrument's name stands alone; a non-empty caption replaces the joined text. The suffix is
// appended in each case.
TEST_F(KLineServicesTest, ArbitrageCaptionsJoinTheLegs) {
    BarSeries series(SeededBars(60));
    series.holder.SetCode(&kShanghaiCode);
    const CString name = GetStockUserInfo(&kShanghaiCode, FALSE)->GetName();
    FakeKLinePane pane;
    pane.pair.relation = "-";
    std::strcpy(pane.pair.secondLeg.name, "second");
    auto figure = Show("KLINE", series);
    const auto caption = [&] { return figure->GetIndicator()->GetLineDef().text3; };

    figure->SetArbitrageCaption("", "(1)");
    EXPECT_EQ(caption(), name + "(1)") << "no pane";
    figure->pane = &pane;
    figure->SetArbitrageCaption("", "(1)");
    EXPECT_EQ(caption(), name + "(1)") << "a pane without the arbitrage option";
    pane.options = KLinePane::kArbitrageOption;
    figure->SetArbitrageCaption("", "(1)");
    EXPECT_EQ(caption(), "套利分析[" + name + " - second](1)");
    figure->SetArbitrageCaption("spread", "(1)");
    EXPECT_EQ(caption(), "spread(1)");
}

// SetIndicatorByName works as a toggle: asking for the formula that is already bound removes the
// indicator and leaves the figure without one. A later call with neither name nor formula creates
// the default.
TEST_F(KLineServicesTest, AskedTwiceForOneFormulaTheIndicatorGoes) {
    FormulaEngine engine;
    CExpression* highs = engine.Register("HIGHS", "HH:HIGH;");
    ASSERT_NE(highs, nullptr) << engine.lastError;
    BarSeries series(SeededBars(60));
    auto figure = Show("KLINE", series);
    figure->SetIndicatorByName("", highs);
    ASSERT_NE(figure->GetIndicator(), nullptr);
    EXPECT_TRUE(figure->GetIndicator()->UsesFormula(highs));
    EXPECT_EQ(figure->GetIndicator()->GetFigure(), figure.get());
    // Emptied so that the comparison below sees just the redraws of the second call: exactly one,
    // for this figure.
    view.redrawn.clear();
    figure->SetIndicatorByName("", highs);
    EXPECT_EQ(figure->GetIndicator(), nullptr);
    EXPECT_EQ(view.redrawn, std::vector<CUOBase*>{figure.get()});

    figure->SetIndicatorByName("", nullptr);
    ASSERT_NE(figure->GetIndicator(), nullptr);
    EXPECT_EQ(figure->GetIndicator()->GetLineDef().name, "RSI") << "no name means RSI";
}

// Style 2 makes a figure report the visible range of the pane's main figure in place of its own.
// The main figure with the same style has nobody to borrow from and falls back to the group range
// of its own indicator.
TEST_F(KLineServicesTest, AnOverlayTakesTheMainFiguresRange) {
    FormulaEngine engine;
    ASSERT_NE(engine.Register("LOWS", "LL:LOW/2;"), nullptr) << engine.lastError;
    BarSeries series(SeededBars(60));
    auto main = Show("KLINE", series);
    auto overlay = Show("LOWS", series);
    FakeKLinePane pane;
    pane.main = main.get();
    overlay->pane = &pane;
    const double own = overlay->GetVisibleMin();
    // The halved lows must give a different minimum to begin with, or the equality after SetStyle
    // would prove nothing.
    ASSERT_NE(own, main->GetVisibleMin());
    overlay->GetIndicator()->SetStyle(2);
    EXPECT_EQ(overlay->GetVisibleMin(), main->GetVisibleMin());
    EXPECT_EQ(overlay->GetVisibleMax(), main->GetVisibleMax());
    main->pane = &pane;
    main->GetIndicator()->SetStyle(2);
    EXPECT_EQ(main->GetVisibleMin(), main->GetIndicator()->GetGroupMin())
        << "the main figure is its own scale";
}

// Layout decides by message and formula whether to compute again. At compiled + 5 it does so when
// the formula passed is the one its indicator uses; at compiled - 1 it does so whatever formula is
// passed; at compiled with a null formula it leaves the values alone.
TEST_F(KLineServicesTest, OnlyARecompileOrTheBoundFormulaRecomputes) {
    FormulaEngine engine;
    CExpression* highs = engine.Register("HIGHS", "HH:HIGH;");
    CExpression* other = engine.Register("OTHER", "X:CLOSE;");
    ASSERT_TRUE(highs != nullptr && other != nullptr) << engine.lastError;
    BarSeries series(SeededBars(60));
    auto figure = Show("HIGHS", series);
    const double top = figure->valueMax;
    StockDay* last = const_cast<StockDay*>(series.holder.GetBars()) + 59;
    // Raises the last bar, index 59 of 60, above the old maximum, so a recomputation shows up as
    // exactly top + 900. HH is the plain high, a whole number, so the cast loses nothing.
    last->high = static_cast<LONG>(top) + 900;
    series.Reload();

    const UINT compiled = messages::CompileUpdateDataMessage();
    figure->Layout(&view, compiled + 5, other);
    figure->Layout(&view, compiled, nullptr);
    EXPECT_EQ(figure->valueMax, top) << "another formula, or none, leaves the values";
    figure->Layout(&view, compiled + 5, highs);
    EXPECT_EQ(figure->valueMax, top + 900) << "the bound formula changed";

    // Added to the 900 from before, which makes the next expected maximum top + 1000.
    last->high += 100;
    series.Reload();
    figure->Layout(&view, compiled - 1, other);
    EXPECT_EQ(figure->valueMax, top + 1000) << "every formula was compiled again";
}

TEST_F(KLineServicesTest, WithoutAFormulaTheTitleTakesThePaperColour) {
    BarSeries series(SeededBars(20));
    auto figure = Show("KLINE", series);
    figure->Layout(&view, 1, nullptr);
    // Looked up by name and not written as a literal, so the check follows whatever palette the
    // settings hold.
    EXPECT_EQ(figure->GetIndicator()->GetLineDef().style.colour, FindChartColor("背景")->colour);
    EXPECT_EQ(figure->GetIndicator()->GetLineDef().style.width, -1);
}

TEST_F(KLineServicesTest, ASnapshotLeavesTheLayoutAsItWas) {
    BarSeries series(SeededBars(300));
    auto figure = Show("KLINE", series);
    // A window starting at bar 120 does not contain bar 40, the centre of the snapshot below.
    // Drawing it therefore has to move the window, and the comparisons afterwards show that
    // window, widths, chart area and scale were all put back.
    figure->SetFirstVisible(&view, 120, TRUE);
    const int first = figure->firstVisible;
    const int visible = figure->visibleCount;
    const float barWidth = figure->barWidth;
    const float bodyWidth = figure->bodyWidth;
    const CRect chart = figure->chartRect;
    const double top = figure->valueMax;

    ChartCanvas canvas(200, 120, RGB(0, 0, 0));
    const CRect snapshot(0, 0, 200, 120);
    figure->DrawSnapshot(&canvas.dc, 40, snapshot);
    EXPECT_EQ(figure->firstVisible, first);
    EXPECT_EQ(figure->visibleCount, visible);
    EXPECT_EQ(figure->barWidth, barWidth);
    EXPECT_EQ(figure->bodyWidth, bodyWidth);
    EXPECT_EQ(figure->chartRect, chart);
    EXPECT_EQ(figure->valueMax, top);
    EXPECT_FALSE(figure->HasStyle(0x8000000));

    // The centre bar's mark: dotted yellow from top to bottom of the snapshot.
    int yellow = 0;
    // Counts lit pixels over the whole canvas. A solid column would give 120, a dotted one gives
    // part of that, and more than 30 is still too many for a stray mark.
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 120; ++y)
            yellow += canvas.At(x, y) == RGB(255, 255, 0);
    EXPECT_GT(yellow, 30);
    EXPECT_GT(canvas.InkBox().Width(), 100) << "the bars around the centre are drawn";
}

TEST_F(KLineServicesTest, IntradayIndicatorsFollowTheirData) {
    IntradayFigure on("HH:HIGH;", &view);
    ASSERT_NE(on.highs, nullptr) << on.engine.lastError;
    CDrawTechKLine& figure = on.figure;
    BarSeries& series = on.series;
    ASSERT_NE(figure.GetIndicator(), nullptr);
    EXPECT_EQ(figure.GetDataSource(), series.source.get()) << "the intraday pane's source";

    SeriesUpdate update = series.Update();
    // A delivery without bars hides the indicator; the next one that has bars shows it again.
    update.count = 0;
    figure.UpdateIndicatorData(update, &view, 0);
    EXPECT_FALSE(figure.GetIndicator()->IsShowBars());

    update = series.Update();
    // Delivers 100 of the 241 bars. The indicator still spans the full dataCount, so index 99
    // holds the last delivered high and index 100 is the first one marked as missing.
    update.count = 100;
    figure.UpdateIndicatorData(update, &view, 0);
    EXPECT_TRUE(figure.GetIndicator()->IsShowBars());
    EXPECT_EQ(figure.GetIndicator()->GetBarCount(), figure.dataCount);
    const CLineProperty* line = figure.GetIndicator()->GetLineProperty(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->series[99].value, series.holder.GetBar(99).high);
    EXPECT_TRUE(IsMissing(line->series[100].value)) << "bars not yet delivered stay empty";
    EXPECT_EQ(view.redrawn.back(), &figure);
}

// The formula divides by the pane's price unit of 1000, so the line is in whole units while the
// given bound is in raw prices: 99000 becomes 99. A bound of -1 means none, and the top then stays
// within one unit of the indicator's maximum. The bottom follows the indicator's minimum in both
// cases.
TEST_F(KLineServicesTest, OnTheIntradayScaleGivenBoundsWidenTheRange) {
    IntradayFigure on("HH:HIGH/1000;", &view);
    ASSERT_NE(on.highs, nullptr) << on.engine.lastError;
    CDrawTechKLine& figure = on.figure;
    figure.UpdateIndicatorData(on.series.Update(), &view, 0);
    ChartCanvas canvas(400, 200, RGB(0, 0, 0));

    const struct {
        float givenMax;
        bool widened;
    } cases[] = {{-1, false}, {99000, true}};
    for (const auto& c : cases) {
        figure.DrawOnScale(&canvas.dc, 0, &on.trend, TRUE, 241, c.givenMax, -1, 12000);
        const double high = figure.GetIndicator()->GetMaxValue();
        if (c.widened)
            EXPECT_NEAR(figure.valueMax, 99, 1.0);
        else
            EXPECT_NEAR(figure.valueMax, high, 1.0) << "rounded to whole price units";
        EXPECT_NEAR(figure.valueMin, figure.GetIndicator()->GetMinValue(), 1e-9);
    }
    EXPECT_GT(canvas.InkBox().Width(), 300) << "the line is drawn across the pane";
}

TEST_F(KLineServicesTest, SmallQuestionsAnswerNothingWithoutAPane) {
    BarSeries series(SeededBars(80));
    auto figure = Show("KLINE", series);
    EXPECT_TRUE(figure->ShowsEnd());
    figure->SetFirstVisible(&view, 0, TRUE);
    // With the window at bar 0, the end is in view just when all 80 bars fit, which depends on the
    // bar width, so the expectation is derived and not fixed.
    EXPECT_EQ(figure->ShowsEnd(), figure->visibleCount >= 80);
    EXPECT_FALSE(figure->IsPaneKind1());
    EXPECT_EQ(figure->GetPaneCounterSpan(), 0);
    EXPECT_TRUE(figure->IndicatorHasStyleCommand(kCandleChartCommand));
    // Taking the holder away makes the bar questions answer FALSE, and it also matters further
    // down, where GetPanePeriod needs both a pane and a holder before it writes.
    figure->SetStockData(nullptr);
    EXPECT_FALSE(figure->IsUpBar(5));
    EXPECT_FALSE(figure->ShowsEnd());

    // The -1 values reveal whether GetPanePeriod wrote anything.
    SHORT periodAndCount[2] = {-1, -1};
    figure->GetPanePeriod(periodAndCount);
    EXPECT_EQ(periodAndCount[1], -1) << "no pane, nothing written";

    FakeKLinePane pane;
    pane.kind = 1;
    pane.counterSpan = 7;
    pane.barCount = 80;
    pane.flagWord = 1;
    int sourceStandIn = 0;
    // Only the identity of this pointer counts here: Show gave the figure a source of its own, and
    // GetDataSource has to prefer the pane's.
    pane.source = reinterpret_cast<CUODataSource*>(&sourceStandIn);
    figure->pane = &pane;
    EXPECT_TRUE(figure->IsPaneKind1());
    EXPECT_EQ(figure->GetPaneCounterSpan(), 7);
    EXPECT_EQ(figure->GetDataSource(), pane.source) << "the pane's source comes first";
    EXPECT_TRUE(figure->IsPaneState1());
    figure->GetPanePeriod(periodAndCount);
    EXPECT_EQ(periodAndCount[1], -1) << "the holder went away above";
    figure->SetStockData(&series.holder)->GetPanePeriod(periodAndCount);
    EXPECT_EQ(periodAndCount[0], 80);
    EXPECT_EQ(periodAndCount[1], 6);
}

} // namespace

namespace {

// A view whose command object 0 is the pane's rectangle.
class PaneHostView : public RecordingUOView {
public:
    CUOBase* FindCommandObject(int command) override { return command == 0 ? &host : nullptr; }
    CUODrawObj host;
};

// The figure is given no rectangle of its own, so the text is placed by the object the view
// returns for command 0. It appears while the pane is not on a day period and is absent otherwise.
TEST_F(KLineServicesTest, AMovingCostFigureSaysWhereItCanBeShown) {
    PaneHostView hostView;
    hostView.host.SetRect(CRect(0, 0, 200, 160), nullptr);
    hostView.host.MoveTo(CRect(0, 0, 200, 160));
    CDrawTechKLine figure(0);
    figure.SetView(&hostView);
    FakeKLinePane pane;
    figure.pane = &pane;
    const struct {
        BOOL dayPeriod;
        bool text;
    } cases[] = {{FALSE, true}, {TRUE, false}};
    for (const auto& c : cases) {
        pane.dayPeriod = c.dayPeriod;
        // A fresh canvas for each case, since text left from the first would count as ink in the
        // second.
        ChartCanvas canvas(200, 160, RGB(0, 0, 0));
        figure.Draw(&canvas.dc, &hostView);
        const CRect ink = canvas.InkBox();
        EXPECT_EQ(!ink.IsRectEmpty(), c.text) << c.dayPeriod;
        if (c.text) {
            // The host is 160 pixels high, so 80 is its middle.
            EXPECT_GE(ink.top, 80) << "in the lower half of the pane";
        }
    }
}

} // namespace

namespace {

// A main K-line figure and two indicator figures drawn over it, in one group of one pane.
class SharedScaleTest : public KLineServicesTest {
protected:
    // The divisors keep the three ranges apart. With a price unit of 1000, a high of 10000 is 10
    // in whole units; OVER makes it 20 and OWN makes it 40. OVER therefore reaches above the bars,
    // and OWN would show at once in the group's maximum if it were wrongly included.
    void SetUp() override {
        KLineServicesTest::SetUp();
        ASSERT_NE(
            engine.Register("OVER", "X:HIGH/500;", {}, FormulaKindIndicator, indicator::kOverlayFormula),
            nullptr)
            << engine.lastError;
        ASSERT_NE(engine.Register("OWN", "X:HIGH/250;"), nullptr) << engine.lastError;
        main = Show("KLINE", series);
        main->priceUnit = 1000;
        overlay = Show("OVER", series);
        own = Show("OWN", series);
        DWORD id = CUOBase::kReservedIdFirst + 0x200;
        for (CDrawTechKLine* figure : {main.get(), overlay.get(), own.get()}) {
            // The group is handed an id and not a pointer, so the id has to be assigned before
            // AddObject reads it.
            figure->AssignObjectID(id++, 2);
            pane.AddChild(figure);
            group.AddObject(figure->GetObjectID(), FALSE);
            figure->group = &group;
        }
        // Runs once all three figures are linked, so none is laid out against a half-filled group,
        // and gives them the same first bar.
        for (CDrawTechKLine* figure : {main.get(), overlay.get(), own.get()})
            figure->SetFirstVisible(&view, 0, TRUE);
    }
    // Changes a setting in the shared public data, not in the fixture, so a test that picks
    // another option puts the usual one back at its end.
    void SetScaleOption(const char* text) { GetPublicData()->FindSettingProperty(26195)->m_value = text; }

    FormulaEngine engine;
    BarSeries series{SeededBars(60)};
    CUODrawObj pane;
    // Takes the address of pane and so has to be declared after it.
    CDragObjManager group{CRect(0, 0, 400, 600), nullptr, &pane};
    std::unique_ptr<CDrawTechKLine> main, overlay, own;
};

// GetGroupMax follows the scale option at the time of the call: the option changes here without a
// new layout, and the next answer already differs. Values cross between figures through the price
// unit, so an overlay maximum of 20 counts as 20000 for the K-line.
TEST_F(SharedScaleTest, OverlayFormulasWidenTheMainScale) {
    const CTechAnalysisObj* kLine = main->GetIndicator();
    const CTechAnalysisObj* over = overlay->GetIndicator();
    ASSERT_GT(over->GetMaxValue(), kLine->GetMaxValue() / 1000) << "the overlay reaches above the bars";
    SetScaleOption("指标为基准显示主图");
    EXPECT_DOUBLE_EQ(kLine->GetGroupMax(), over->GetMaxValue() * 1000) << "in the K-line's price units";
    EXPECT_DOUBLE_EQ(over->GetGroupMax(), over->GetMaxValue()) << "the overlay in whole units";
    EXPECT_DOUBLE_EQ(kLine->GetGroupMin(), kLine->GetMinValue()) << "the bars' low is the lower";
    EXPECT_DOUBLE_EQ(own->GetIndicator()->GetGroupMax(), own->GetIndicator()->GetMaxValue())
        << "a formula on its own scale keeps its range";

    SetScaleOption("主图为基准");
    EXPECT_DOUBLE_EQ(kLine->GetGroupMax(), kLine->GetMaxValue()) << "the overlays no longer take part";
    SetScaleOption("指标为基准显示主图");
}

// The style works in one direction. The overlay stops reading the group's range, yet its own
// maximum still widens the main figure's.
TEST_F(SharedScaleTest, AFigureOnItsIndicatorsScaleKeepsItsOwnRange) {
    overlay->AddStyle(0x40000);
    EXPECT_DOUBLE_EQ(overlay->GetIndicator()->GetGroupMax(), overlay->GetIndicator()->GetMaxValue());
    EXPECT_DOUBLE_EQ(main->GetIndicator()->GetGroupMax(), overlay->GetIndicator()->GetMaxValue() * 1000);
}

} // namespace
