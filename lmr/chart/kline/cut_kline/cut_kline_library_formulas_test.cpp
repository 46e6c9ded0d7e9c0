// The start page's chart as the program meets its formulas: the formula library loads them from its
// files into the shared table as stored definitions, not compiled, and registers the built-in
// functions into the shared function table; the program's engine works on those same tables. A day
// pane answered with bars in the stock's price unit then draws the averages over its candles, the
// volume sticks and MACD, and a figure whose formula is missing shows no scale at all.
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/kline/kline_answer_test_support.h"
#include "lmr/chart/kline/kline_figure_test_support.h"

#include "common/stock/bourse_info.h"
#include "common/stock/market_kind.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/code_lookups.h"

#include <gtest/gtest.h>

using namespace kline_answers;

namespace {

constexpr COLORREF kLibraryPaper = RGB(255, 255, 255);
constexpr COLORREF kLibraryRiseLine = RGB(250, 100, 100);
constexpr COLORREF kLibraryFallLine = RGB(100, 250, 100);
constexpr int kLibraryWidth = 800;
constexpr int kLibraryHeight = 600;

struct StoredFormula {
    const char* name;
    const char* source;
    std::vector<std::pair<const char*, double>> params;
    DWORD flags;
};

// The shared tables as the running program has them once the formula library has started.
class LibraryFormulaTables {
public:
    LibraryFormulaTables() {
        HostAlloc = HostMemoryAlloc;
        HostFree = HostMemoryFree;
        CPublicData* settings = GetPublicData();
        settings->BuildHostContext();
        if (settings->m_formulaTable3->GetCount() == 0)
            RegisterBuiltinFunctions(&settings->m_formulaTable3);
        CMapVariabile* tables[] = {settings->m_formulaTable, settings->m_formulaTable2,
                                   settings->m_formulaTable3};
        SetGlobalTables(tables);
    }
    ~LibraryFormulaTables() {
        for (const CString& name : m_stored) {
            CValue* value = nullptr;
            if (LookupFormula(GetPublicData()->m_formulaTable, name, FormulaKindIndicator, value)) {
                RemoveFormulaKey(GetPublicData()->m_formulaTable, name, FormulaKindIndicator);
                delete value;
            }
        }
        SetGlobalTables(nullptr);
    }
    LibraryFormulaTables(const LibraryFormulaTables&) = delete;
    LibraryFormulaTables& operator=(const LibraryFormulaTables&) = delete;

    // A formula as reading it from a file leaves it: its definition, its source ending in two NUL
    // characters, no compiled tree.
    void Store(const StoredFormula& stored) {
        auto* formula = new CExpression;
        formula->name = stored.name;
        formula->kind = FormulaKindIndicator;
        formula->SetFlags(stored.flags);
        for (const auto& [name, current] : stored.params) {
            auto* param = new CNumericValue;
            param->SetMinimum(1);
            param->SetMaximum(250);
            param->SetStep(1);
            param->SetCurrent(current);
            formula->AddParam(name, param);
        }
        formula->sourceText = CString(stored.source) + CString('\0', 2);
        AddFormula(GetPublicData()->m_formulaTable, stored.name, new CExpValue(formula));
        m_stored.push_back(stored.name);
    }

private:
    std::vector<CString> m_stored;
};

const StoredFormula kAverages{"MA", "MA1:MA(CLOSE,M1);\r\nMA2:MA(CLOSE,M2);", {{"M1", 5}, {"M2", 10}}, 8};
const StoredFormula kVolume{"VOL", "VOLUME:VOL,VOLSTICK;\r\nMAVOL1:MA(VOLUME,M1);", {{"M1", 5}}, 0};
const StoredFormula kMacd{
    "MACD",
    "DIF:EMA(CLOSE,SHORT)-EMA(CLOSE,LONG);\r\nDEA:EMA(DIF,M);\r\nMACD:(DIF-DEA)*2,COLORSTICK;",
    {{"SHORT", 12}, {"LONG", 26}, {"M", 9}},
    0};

class KLineLibraryFormulasTest : public KLineAnswerTest {
protected:
    void SetUp() override {
        KLineAnswerTest::SetUp();
        PrepareChartSettings();
        ASSERT_EQ(1000, GetCodePriceUnit(&bank->code)) << "bars in thousandths, formulas in yuan";
        const std::vector<StockDay> walk = kline_testing::SeededBars(400);
        bars = DailyBars(400, 20221002);
        for (size_t i = 0; i < bars.size(); ++i) {
            const DWORD date = bars[i].date;
            bars[i] = walk[i];
            bars[i].date = date;
        }
    }
    std::unique_ptr<CCutTechAnalysis> AnsweredPane() {
        auto pane = MakePane(bank, 6, 3, RECT{0, 0, kLibraryWidth, kLibraryHeight});
        Answer(*pane, bank, bars, {.newest = 1704412800, .period = 6});
        EXPECT_EQ(400, pane->m_pMainData->GetCount());
        pane->ArrangeFigures(RECT{0, 0, kLibraryWidth, kLibraryHeight}, &view, 0);
        return pane;
    }
    void ClearCanvas() {
        CBrush paper(kLibraryPaper);
        CRect all(0, 0, kLibraryWidth, kLibraryHeight);
        canvas.dc.FillRect(&all, &paper);
    }
    double CloseAverage(int last, int n) const {
        double sum = 0;
        for (int i = last - n + 1; i <= last; ++i)
            sum += bars[static_cast<size_t>(i)].close;
        return sum / n;
    }

    // The first line of the averages passes through the five-day means of the closes, in price
    // units, at every seventh shown bar before end; candles drawn later may cover a few points.
    void ExpectAveragesOnTheirLine(CCutTechAnalysis& pane, int end) {
        CDrawTechKLine* main = pane.m_pMainFigure;
        CDrawTechKLine* averages = FigureOfFormula(pane, "MA");
        ASSERT_NE(nullptr, averages);
        const CLineProperty* ma1 = averages->GetIndicator()->GetLineProperty(0);
        ASSERT_NE(nullptr, ma1);
        int onLine = 0;
        int checked = 0;
        for (int i = main->GetFirstVisible() + 5; i < end; i += 7) {
            const int x = static_cast<int>(main->GetBarX(i));
            const int y = main->ValueToY(static_cast<int>(CloseAverage(i, 5) + 0.5));
            onLine += canvas.ColourNear(x, y, ma1->style.colour) ? 1 : 0;
            ++checked;
        }
        ASSERT_GT(checked, 10);
        EXPECT_GE(onLine * 10, checked * 8) << onLine << " of " << checked;
    }

    LibraryFormulaTables library;
    std::vector<StockDay> bars;
    ChartCanvas canvas{kLibraryWidth, kLibraryHeight, kLibraryPaper};
};

TEST_F(KLineLibraryFormulasTest, StoredFormulasCompileOnFirstUseAndDrawOverTheCandles) {
    for (const StoredFormula& formula : {kAverages, kVolume, kMacd})
        library.Store(formula);
    auto pane = AnsweredPane();
    PaintAsView(*pane, canvas.dc);
    // The picture beside the test program, to look at when a check fails.
    canvas.WritePng("kline_library_formulas.png");

    // The averages lie on the candles' own scale.
    CDrawTechKLine* main = pane->m_pMainFigure;
    ASSERT_NO_FATAL_FAILURE(ExpectAveragesOnTheirLine(*pane, main->GetVisibleEnd()));

    // Volume sticks stand from each bar's volume down to the figure's foot, in the bar's colour.
    CDrawTechKLine* volume = pane->FindFigureByID(CCutTechAnalysis::kVolumeFigureId);
    ASSERT_NE(nullptr, volume);
    const CRect plot = volume->GetGraphics()->GetChartRect();
    int sticks[2] = {0, 0};
    for (int i = main->GetFirstVisible(); i < main->GetVisibleEnd(); ++i) {
        const StockDay& bar = bars[static_cast<size_t>(i)];
        const int top = volume->ValueToY(static_cast<int>(bar.volume));
        if (top > plot.bottom - 6)
            continue;
        const bool rising = bar.close >= bar.open;
        const int x = static_cast<int>(volume->GetBarX(i));
        sticks[rising] +=
            canvas.At(x, (top + plot.bottom) / 2) == (rising ? kLibraryRiseLine : kLibraryFallLine) ? 1 : 0;
    }
    EXPECT_GT(sticks[1], 30) << "rising sticks";
    EXPECT_GT(sticks[0], 30) << "falling sticks";
    // Nothing of them reaches below the figure.
    for (int x = plot.left; x < plot.right; ++x) {
        EXPECT_NE(kLibraryRiseLine, canvas.At(x, plot.bottom + 2)) << x;
        EXPECT_NE(kLibraryFallLine, canvas.At(x, plot.bottom + 2)) << x;
    }

    // MACD's sticks are drawn too.
    CDrawTechKLine* macd = pane->FindFigureByID(CCutTechAnalysis::kMacdFigureId);
    ASSERT_NE(nullptr, macd);
    const CRect macdPlot = macd->GetGraphics()->GetChartRect();
    int macdInk = 0;
    for (int y = macdPlot.top + 1; y < macdPlot.bottom - 1; ++y)
        for (int x = macdPlot.left + 1; x < macdPlot.right - 1; ++x)
            macdInk += canvas.At(x, y) == kLibraryRiseLine || canvas.At(x, y) == kLibraryFallLine ? 1 : 0;
    EXPECT_GT(macdInk, 200);
}

TEST_F(KLineLibraryFormulasTest, AFigureWhoseFormulaIsMissingShowsNoScale) {
    library.Store(kAverages);
    library.Store(kMacd);
    auto pane = AnsweredPane();
    PaintAsView(*pane, canvas.dc);
    canvas.WritePng("kline_library_formulas_missing.png");
    CDrawTechKLine* volume = pane->FindFigureByID(CCutTechAnalysis::kVolumeFigureId);
    CDrawTechKLine* macd = pane->FindFigureByID(CCutTechAnalysis::kMacdFigureId);
    ASSERT_NE(nullptr, volume);
    ASSERT_NE(nullptr, macd);
    // The axis columns beside each plot: labels there are ink other than the frame.
    const auto labelInk = [this](CDrawTechKLine* figure) {
        RECT whole{};
        figure->GetRect(&whole);
        const CRect plot = figure->GetGraphics()->GetChartRect();
        int ink = 0;
        for (int y = plot.top + 2; y < plot.bottom - 2; ++y) {
            for (int x = whole.left + 1; x < plot.left - 1; ++x)
                ink += canvas.IsPaper(x, y) ? 0 : 1;
            for (int x = plot.right + 2; x < whole.right - 1; ++x)
                ink += canvas.IsPaper(x, y) ? 0 : 1;
        }
        return ink;
    };
    EXPECT_GT(labelInk(macd), 20) << "a figure with values labels its scale";
    EXPECT_EQ(0, labelInk(volume)) << canvas.Ink(CRect(0, volume->GetGraphics()->GetChartRect().top, 60,
                                                       volume->GetGraphics()->GetChartRect().bottom));
}

} // namespace

namespace {

// The chart before and after the login: the local store answers the newest bars, the server then
// answers the page before them, which joins in front; quotes of the trading day follow. Through all
// of it the averages lie on the candles and the candles fill the scale of the bars shown.
TEST_F(KLineLibraryFormulasTest, AfterAnOlderPageJoinsInFrontTheAveragesStayOnTheCandles) {
    struct Case {
        const char* what;
        bool cursorOnNewest;
        bool quotes;
    };
    const Case cases[] = {
        {"the joined page alone", false, false},
        {"quotes of the trading day open its bar", false, true},
        {"the cursor on the newest bar follows the opened bar", true, true},
    };
    for (const StoredFormula& formula : {kAverages, kVolume, kMacd})
        library.Store(formula);
    // 600 days ending the day before the demo markets' trading date.
    const std::vector<StockDay> walk = kline_testing::SeededBars(600);
    bars = DailyBars(600, 20220515);
    ASSERT_EQ(20240104u, bars.back().date);
    for (size_t i = 0; i < bars.size(); ++i) {
        const DWORD date = bars[i].date;
        bars[i] = walk[i];
        bars[i].date = date;
    }
    const std::vector<StockDay> older(bars.begin(), bars.begin() + 300);
    const std::vector<StockDay> newer(bars.begin() + 300, bars.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pane = MakePane(bank, 6, 3, RECT{0, 0, kLibraryWidth, kLibraryHeight});
        pane->ArrangeFigures(RECT{0, 0, kLibraryWidth, kLibraryHeight}, &view, 0);
        Answer(*pane, bank, newer, {.newest = 1704326400, .period = 6}, TRUE);
        ASSERT_EQ(300, pane->m_pMainData->GetCount());
        PaintAsView(*pane, canvas.dc);
        Answer(*pane, bank, older, {.newest = 1704326400, .period = 6}, FALSE);
        ASSERT_EQ(600, pane->m_pMainData->GetCount());
        if (c.cursorOnNewest)
            pane->m_nCursorIndex = 599;
        if (c.quotes) {
            for (const QuoteFields& quote :
                 {QuoteFields{.minute = 30, .latest = 13000, .volume = 50000}, QuoteFields{.minute = 31,
                                                                               .open = 13000,
                                                                               .high = 13100,
                                                                               .low = 12900,
                                                                               .latest = 13050,
                                                                               .volume = 90000}}) {
                QuoteFields pushed = quote;
                pushed.code = bank->code;
                Deliver(*pane, QuoteListBytes({pushed}));
            }
            ASSERT_EQ(601, pane->m_pMainData->GetCount()) << "the trading day's bar opens";
        }
        ClearCanvas();
        PaintAsView(*pane, canvas.dc);
        canvas.WritePng("kline_library_formulas_joined.png");

        CDrawTechKLine* main = pane->m_pMainFigure;
        ASSERT_GE(main->GetFirstVisible(), 300) << "the chart goes on showing the newest bars";
        ASSERT_NO_FATAL_FAILURE(ExpectAveragesOnTheirLine(*pane, std::min<int>(main->GetVisibleEnd(), 600)));

        // The highest and the lowest bar shown reach into the top and the bottom sixth of the plot.
        const CRect plot = main->GetGraphics()->GetChartRect();
        const auto candleInk = [&](int top, int bottom) {
            int ink = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = plot.left + 1; x < plot.right - 1; ++x)
                    ink += canvas.At(x, y) == kLibraryRiseLine || canvas.At(x, y) == kLibraryFallLine ? 1 : 0;
            return ink;
        };
        EXPECT_GT(candleInk(plot.top, plot.top + plot.Height() / 6), 0) << "the highs stand at the top";
        EXPECT_GT(candleInk(plot.bottom - plot.Height() / 6, plot.bottom), 0)
            << "the lows stand at the bottom";
    }
}

} // namespace

namespace {

// A formula of a day chart that imports the week's close: the pane asks for the week bars of its own
// instrument with its own bars and hands them to the formula's second source.
TEST_F(KLineLibraryFormulasTest, AFormulaImportingTheWeekGetsTheWeekBarsAskedWithThePanes) {
    const StoredFormula weekClose{"WKCLOSE", "W:IMPORT(WEEKDAY,0,CLOSE);", {}, 0};
    library.Store(weekClose);
    auto pane = MakePane(bank, 6, 3, RECT{0, 0, kLibraryWidth, kLibraryHeight});
    CDrawTechKLine* figure = pane->FindFigureByID(CCutTechAnalysis::kMacdFigureId);
    ASSERT_NE(nullptr, figure);
    figure->SetIndicatorByName("WKCLOSE", nullptr);
    short length = 7;
    EXPECT_EQ(nullptr, pane->MakeReferenceAsk(&length, 1)) << "no formula asked for another period yet";
    EXPECT_EQ(-1, pane->GetReferenceFirstSession());

    // Three weeks of days, Monday 2024-01-01 on; the formula asks for the weeks on its first run.
    Answer(*pane, bank, DailyBars(19, 20240101), {.newest = 1705622400, .period = 6}, TRUE);
    const MarketKindEntry* entry = GetMarketTypeEntry(bank->code.market);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(entry->periods[0].open, pane->GetReferenceFirstSession() & 0xFFFF);
    EXPECT_EQ(entry->periods[0].close, pane->GetReferenceFirstSession() >> 16);

    // The page frame starts the ask; it goes with the pane's own, under a requester of its own.
    localFrame.sent.clear();
    pane->m_bRequestPending = 0;
    pane->RequestReferencePeriod();
    ExpireWaiting();
    const std::vector<KLineAsk> asks = pane_testing::SentKLineAsks(localFrame);
    ASSERT_EQ(2u, asks.size());
    const KLineAsk& week = asks[1];
    EXPECT_NE(AskRequesterId(pane.get()), week.head.key);
    EXPECT_EQ(bank->code, week.head.code);
    EXPECT_EQ(bank->code, week.body.code);
    EXPECT_EQ(0x10, week.body.serverPeriod);
    EXPECT_EQ(7, week.body.multiplier);
    EXPECT_EQ(asks[0].body.barCount, week.body.barCount);
    EXPECT_EQ(0, pane->m_bRefInstrument) << "asked once";

    // The answer under that requester feeds the formula, in whole units; the pane's bars stay.
    const std::vector<StockDay> weeks = {Bar(20240105, 10000), Bar(20240112, 20000), Bar(20240119, 30000)};
    AnswerFields fields{.type = kKLineAnswerType, .key = week.head.key, .code = bank->code, .period = 7};
    Deliver(*pane, KLineAnswerBytes(fields, weeks));
    EXPECT_EQ(19, pane->m_pMainData->GetRawCount());
    const CLineProperty* line = figure->GetIndicator()->GetLineProperty(0);
    ASSERT_NE(nullptr, line);
    ASSERT_NE(nullptr, line->series);
    for (int day : {0, 4, 7, 11, 14, 18})
        EXPECT_EQ(10.0 * (day / 7 + 1), line->series[day].value) << "day " << day;

    // While the reference is held, answers of other requesters for the instrument are not the pane's.
    fields.key = AskRequesterId(pane.get()) + 1;
    fields.period = 6;
    Deliver(*pane, KLineAnswerBytes(fields, DailyBars(40, 20231201)));
    EXPECT_EQ(19, pane->m_pMainData->GetRawCount());

    // Another instrument: the reference no longer serves the pane's.
    pane->ChangeStock(airport);
    EXPECT_EQ(nullptr, pane->MakeReferenceAsk(&length, 1));
    EXPECT_EQ(-1, pane->GetReferenceFirstSession());
}

} // namespace

namespace {

// A stored formula is compiled when a figure first binds it; one that does not compile is not parsed
// again at every bind, but is as soon as its text or the shared function table changes.
TEST_F(KLineLibraryFormulasTest, AFormulaThatDoesNotCompileIsTriedOncePerTextAndFunctionTable) {
    const StoredFormula broken{"BROKEN", "X:NOSUCHFUNCTION(CLOSE);", {}, 0};
    const StoredFormula early{"EARLYMA", "X:MA(CLOSE,2);", {}, 0};
    library.Store(broken);
    library.Store(early);
    auto pane = MakePane(bank, 6, 3, RECT{0, 0, kLibraryWidth, kLibraryHeight});
    CDrawTechKLine* figure = pane->FindFigureByID(CCutTechAnalysis::kMacdFigureId);
    ASSERT_NE(nullptr, figure);
    CExpression* formula = GetPublicData()->FindFormula("BROKEN", FormulaKindIndicator);
    ASSERT_NE(nullptr, formula);

    figure->SetIndicatorByName("BROKEN", nullptr);
    ASSERT_EQ(nullptr, formula->root) << "the text does not compile";
    // Where a new parse would stop tells whether one ran.
    formula->cursor = 12345;
    figure->SetIndicatorByName("BROKEN", nullptr);
    EXPECT_EQ(12345, formula->cursor) << "the same text is not parsed again";

    formula->sourceText = CString("X:MA(CLOSE,3);") + CString('\0', 2);
    figure->SetIndicatorByName("BROKEN", nullptr);
    EXPECT_NE(nullptr, formula->root) << "a new text is compiled";

    // Bound before the program installed the shared tables, a formula compiles once they are there.
    CExpression* average = GetPublicData()->FindFormula("EARLYMA", FormulaKindIndicator);
    ASSERT_NE(nullptr, average);
    CMapVariabile* installed[] = {GetGlobalTable(kFormulaTable), GetGlobalTable(kSecondTable),
                                  GetGlobalTable(kFunctionTable)};
    SetGlobalTables(nullptr);
    figure->SetIndicatorByName("EARLYMA", nullptr);
    SetGlobalTables(installed);
    EXPECT_EQ(nullptr, average->root);
    figure->SetIndicatorByName("EARLYMA", nullptr);
    EXPECT_NE(nullptr, average->root);
}

} // namespace

namespace {

// The main chart switched to a close line joins the closes and draws no wicks, keeps the bars in view,
// and the period caption stands at the foot of the last figure's scale column.
TEST_F(KLineLibraryFormulasTest, TheMainChartSwitchedToACloseLineAndThePeriodCaption) {
    auto pane = AnsweredPane();
    CDrawTechKLine* main = pane->m_pMainFigure;
    const int first = main->GetFirstVisible();
    PaintAsView(*pane, canvas.dc);
    const auto y = [&](LONG price) { return main->ValueToY(price); };
    const auto closeOf = [&](int k) { return bars[static_cast<size_t>(k)].close; };
    // Bars whose high stands well above their own close, their open and both neighbouring closes.
    std::vector<int> spikes;
    for (int i = first + 1; i + 1 < main->GetVisibleEnd() && spikes.size() < 20; ++i) {
        const StockDay& bar = bars[static_cast<size_t>(i)];
        const int top = std::min({y(closeOf(i - 1)), y(closeOf(i)), y(closeOf(i + 1)), y(bar.open)});
        if (y(bar.high) < top - 4)
            spikes.push_back(i);
    }
    ASSERT_GE(spikes.size(), 5u);
    const auto wickInk = [&] {
        int ink = 0;
        for (int i : spikes)
            ink +=
                canvas.IsPaper(static_cast<int>(main->GetBarX(i)), y(bars[static_cast<size_t>(i)].high) + 1)
                    ? 0
                    : 1;
        return ink;
    };
    // A mark label or a rounded slot may cover one of them.
    const int most = static_cast<int>(spikes.size()) * 9 / 10;
    EXPECT_GE(wickInk(), most) << "candles have wicks";

    pane->SetMainChartType("CLOSE", &view);
    ClearCanvas();
    PaintAsView(*pane, canvas.dc);
    canvas.WritePng("kline_library_close_line.png");
    EXPECT_EQ(0, wickInk()) << "a close line has none";
    int onLine = 0;
    for (int i : spikes)
        for (int dy = -1; dy <= 1; ++dy)
            if (!canvas.IsPaper(static_cast<int>(main->GetBarX(i)), y(closeOf(i)) + dy)) {
                ++onLine;
                break;
            }
    EXPECT_GE(onLine, most) << "the line passes through the closes";
    EXPECT_EQ(first, main->GetFirstVisible());
    EXPECT_EQ("CLOSE", pane->m_strMainChartType);

    // The caption of the period at the foot of the last figure, in its scale column (left here).
    ClearCanvas();
    pane->DrawPeriodText(&canvas.dc);
    canvas.WritePng("kline_library_period_caption.png");
    RECT last{};
    pane->m_pLastFigure->GetRect(&last);
    const CGraphics* lastGraphics = pane->m_pLastFigure->GetGraphics();
    ASSERT_TRUE(lastGraphics->HasStyle(16)) << "the pane keeps its scale at the left";
    const CRect column(last.left, last.bottom - 22, lastGraphics->GetChartRect().left, last.bottom - 1);
    const CRect ink = canvas.InkBox();
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_TRUE(ink.left >= column.left && ink.top >= column.top && ink.right <= column.right &&
                ink.bottom <= column.bottom)
        << ink.left << "," << ink.top << " " << ink.right << "," << ink.bottom;

    pane->SetMainChartType("KLINE", &view);
    ClearCanvas();
    PaintAsView(*pane, canvas.dc);
    EXPECT_GE(wickInk(), most) << "candles again";
}

} // namespace
