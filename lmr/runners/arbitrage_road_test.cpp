// The arbitrage tools as a user meets them in the running program, offline over the demo market's
// store: two copper contracts picked into a new pair, the pair shown on the arbitrage page as the
// arbitrage formula in a sub-chart or as the spread itself over the main chart, and the dual K-line
// comparison of the chart's instrument with a picked one, in the chart's period.
#include "lmr/runners/arbitrage_runners.h"

#include "lmr/chart/drawing/figures/arbitrage_pair.h"
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/runners/demo_start_page_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/arbitrage/dlg_set_tlfx.h"
#include "lmr/tools/arbitrage/spread_pair_dialogs.h"
#include "lmr/tools/arbitrage/spread_pair_test_support.h"
#include "lmr/tools/blocks/dlg_sel_stock.h"
#include "lmr/tools/trading/dialog_test_support.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_tlfx.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/ini_file.h"
#include "common/formula/formula_definition.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/profile.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::RunUntilIdle;
using runners_testing::ShownKLine;
using runners_testing::ShownPage;
using spread_pair_testing::ChooserPage;
using spread_pair_testing::Press;

constexpr WORD kCopperMarket = 0x4200;
constexpr int kWeekPeriod = 7;

// The picker of the contract dialogs takes the contract as a user's double click would.
void PickIn(HWND picker, StockUserInfo* contract) {
    auto* dialog = dynamic_cast<CDlgSelStock*>(CWnd::FromHandlePermanent(picker));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->marketWord, CSpreadPairForm::kFuturesMarkets);
    dialog->PickStock(contract);
}

class ArbitrageRoadTest : public runners_testing::StartPageRoadTest {
protected:
    void SetUp() override {
        ProgramRoadTest::SetUp();
        // The technical analysis is the start page, so the chart commands come from a K-line.
        ASSERT_NO_FATAL_FAILURE(StartOn("技术分析", RegisterArbitrageRunners));
        first = Contract(1);
        second = Contract(2);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        ASSERT_TRUE(RunUntil([] {
            CCutTechAnalysis* pane = ShownKLine();
            return pane != nullptr && pane->m_pMainData != nullptr && pane->m_pMainData->GetCount() > 0;
        })) << "the start page's K-line has its bars";
    }
    // The demo's copper contract k months out from the trade month.
    static StockUserInfo* Contract(int k) {
        const int month = 2026 * 12 + 11 + k;
        char code[16];
        std::snprintf(code, sizeof code, "CU%02d%02d", month / 12 % 100, month % 12 + 1);
        return FindStockByCode(code, kCopperMarket, SearchByCode, FALSE);
    }
    static bool RunUntil(const std::function<bool()>& condition) {
        return frame_testing::RunProgramUntil(condition);
    }
    static bool Shows(const OverlayStockData* holder, const StockUserInfo* stock) {
        return holder != nullptr && IsSameCode(&holder->GetCode(), &stock->code);
    }
    // The pane's figure groups: the members' indicators joined with ",", the groups with ";".
    static std::string Groups(const CCutTechAnalysis* pane) {
        std::string text;
        for (const std::vector<IndicatorMember>& group : pane->CollectIndicatorGroups(nullptr)) {
            std::string members;
            for (const IndicatorMember& member : group)
                members += (members.empty() ? "" : ",") + std::string(member.name.GetString());
            text += members + ";";
        }
        return text;
    }
    // The indicator of the pane's figure that shows the named formula, or null.
    static CTechAnalysisObj* IndicatorNamed(CCutTechAnalysis* pane, const char* name) {
        for (const std::vector<IndicatorMember>& group : pane->CollectIndicatorGroups(nullptr))
            for (const IndicatorMember& member : group)
                if (member.name == name)
                    if (CDrawTechKLine* figure = pane->GetFigure(static_cast<int>(member.figureId)))
                        return figure->GetIndicator();
        return nullptr;
    }
    // Line k's value at bar i; nullopt while it has none there.
    static std::optional<double> LineValue(const CTechAnalysisObj* indicator, int k, int i) {
        const CLineProperty* line =
            k < indicator->GetLinePropertyCount() ? indicator->GetLineProperty(k) : nullptr;
        if (line == nullptr || line->series == nullptr || i < 0 || i >= line->count ||
            CTechAnalysisObj::IsNoValue(line->series[i].value) || line->series[i].IsMissing())
            return std::nullopt;
        return line->series[i].value;
    }
    static void SendCommand(UINT command) {
        GetActiveChildFrame()->SendMessage(WM_COMMAND, command, 0);
        RunUntilIdle();
    }
    static std::string PairKey(const char* key) {
        return std::string(ReadIniText("TLFX", key, "", SpreadPairFile()));
    }
    // "应用" on the pair of the row, in the pair list the command opens.
    CCutTechAnalysis* CompareWith(StockUserInfo* picked, ModalAnswers& answers);
    void ApplyRow(int row, ModalAnswers& answers) {
        answers.Act(
            ModalKind::Dialog,
            [&, row](HWND window) {
                auto* list = dynamic_cast<CDlgSetTLFX*>(CWnd::FromHandlePermanent(window));
                ASSERT_NE(list, nullptr);
                list->PairList().SetSelectionMark(row);
                Press(window, IDOK);
            },
            IDCANCEL, CDlgSetTLFX::kTemplateId);
        SendCommand(kArbitrageCommand);
    }

    platform::testing::FakeClock clock;
    StockUserInfo* first = nullptr;
    StockUserInfo* second = nullptr;
};

TEST_F(ArbitrageRoadTest, TwoPickedContractsBecomeAPairThatShowsAsTheArbitrageFormulaInASubChart) {
    std::vector<std::string> rows;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND window) {
            Press(window, CDlgSetTLFX::kAddButton);
            if (auto* list = dynamic_cast<CDlgSetTLFX*>(CWnd::FromHandlePermanent(window)))
                rows = spread_pair_testing::Rows(list->PairList());
            Press(window, IDCANCEL);
        },
        IDCANCEL, CDlgSetTLFX::kTemplateId);
    answers.Act(
        ModalKind::Dialog,
        [&](HWND window) {
            HWND page = ChooserPage(window);
            Press(page, CSpreadPairForm::kPickFirst);
            Press(page, CSpreadPairForm::kPickSecond);
            Press(window, IDOK);
        },
        IDCANCEL, CDlgChooseTLFX::kTemplateId);
    answers.Act(
        ModalKind::Dialog, [&](HWND picker) { PickIn(picker, first); }, IDCANCEL, CDlgSelStock::kTemplateId);
    answers.Act(
        ModalKind::Dialog, [&](HWND picker) { PickIn(picker, second); }, IDCANCEL, CDlgSelStock::kTemplateId);
    SendCommand(kArbitrageCommand);
    EXPECT_EQ(0u, answers.Pending());
    const std::string a(first->GetName().GetString());
    const std::string b(second->GetName().GetString());
    EXPECT_EQ(std::vector<std::string>{a + "-" + b + "|副图"}, rows);
    EXPECT_EQ("1", PairKey("count"));
    EXPECT_EQ("16896," + std::string(first->code.code, 6) + ";16896," + std::string(second->code.code, 6) +
                  ";2;4;2",
              PairKey("1"));

    ApplyRow(0, answers);
    EXPECT_TRUE(answers.Unanswered().empty()) << answers.Unanswered()[0].text;
    ASSERT_NE(dynamic_cast<CViewTLFX*>(ShownPage()), nullptr) << "the arbitrage page is shown";
    CCutTechAnalysis* pane = ShownKLine();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(IsSameCode(&pane->GetStock()->code, &first->code)) << "the page shows the first contract";
    // The formula was compiled from the pair's lines and stands in a sub-chart of its own.
    SpreadPairList pairs = LoadSpreadPairs();
    ASSERT_EQ(1u, pairs.size());
    const CExpression* formula = GetPublicData()->FindFormula(CCutTechAnalysis::kArbitrageFormula, 1);
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(std::string(formula->sourceText).find(CDlgSetTLFX::SpreadFormulaText(*pairs[0])), 0u)
        << formula->sourceText;
    const std::string groups = Groups(pane);
    EXPECT_TRUE(groups.ends_with(";TLFX;")) << groups;
    EXPECT_EQ(groups.rfind("KLINE", 0), 0u) << groups;
    ASSERT_TRUE(Shows(pane->m_pCompareData, second)) << "the second contract is the compared instrument";
    EXPECT_TRUE(RunUntil([&] { return pane->m_pCompareData->GetRawCount() > 0; })) << "with its bars";
    EXPECT_FALSE(pane->TestOption(CCutTechAnalysis::kArbitrageOption));
    EXPECT_TRUE(pane->HasPairLayout());

    // The formula's lines read both contracts' stored closes through the page frame: on the newest
    // day the first line is the first contract's close, the last the difference of the two.
    CTechAnalysisObj* spread = IndicatorNamed(pane, CCutTechAnalysis::kArbitrageFormula);
    ASSERT_NE(spread, nullptr);
    const int newest = pane->m_pMainData->GetCount() - 1;
    ASSERT_TRUE(RunUntil([&] { return LineValue(spread, 2, newest).has_value(); }))
        << "the spread has values";
    const double unit = GetCodePriceUnit(&first->code);
    ASSERT_TRUE(LineValue(spread, 0, newest).has_value());
    ASSERT_TRUE(LineValue(spread, 1, newest).has_value());
    EXPECT_NEAR(*LineValue(spread, 0, newest), pane->m_pMainData->GetBar(newest).close / unit, 1e-6);
    EXPECT_NEAR(*LineValue(spread, 2, newest), *LineValue(spread, 0, newest) - *LineValue(spread, 1, newest),
                1e-6);
}

TEST_F(ArbitrageRoadTest, AMainChartPairShowsTheSpreadOfTheContractsAsThePanesBars) {
    stuSetTLFXinfo pair;
    pair.SetContracts(first, second);
    pair.chartMode = 1;
    UpdateSpreadPairSettings(&pair, -1);
    ModalAnswers answers;
    ApplyRow(0, answers);
    ASSERT_NE(dynamic_cast<CViewTLFX*>(ShownPage()), nullptr);
    CCutTechAnalysis* pane = ShownKLine();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->TestOption(CCutTechAnalysis::kArbitrageOption));
    const ArbitragePair* spread = pane->GetArbitragePair();
    ASSERT_NE(spread, nullptr);
    ASSERT_TRUE(RunUntil([&] {
        return spread->firstReceived && spread->secondReceived && pane->m_pMainData->GetRawCount() > 0;
    })) << "both legs' bars arrived";
    const OverlayStockData& a = *spread->firstHolder;
    const OverlayStockData& b = *spread->secondHolder;
    ASSERT_GT(a.GetCount(), 20);
    // By hand: the legs' closes of each day of the first leg, a day the second lacks taking its last.
    const StockDay* bars = pane->m_pMainData->GetSourceBars();
    const int n = pane->m_pMainData->GetRawCount();
    int j = 0;
    int k = 0;
    while (j < a.GetCount() && a.GetBar(j).date < b.GetBar(0).date)
        ++j;
    ASSERT_EQ(n, a.GetCount() - j);
    for (int i = 0; i < n; ++i, ++j) {
        while (k + 1 < b.GetCount() && b.GetBar(k + 1).date <= a.GetBar(j).date)
            ++k;
        ASSERT_EQ(bars[i].date, a.GetBar(j).date) << i;
        EXPECT_EQ(bars[i].close, a.GetBar(j).close - b.GetBar(k).close) << bars[i].date;
        EXPECT_EQ(bars[i].open, a.GetBar(j).open - b.GetBar(k).open) << bars[i].date;
    }
    EXPECT_TRUE(pane->m_pCompareData == nullptr) << "the main chart compares nothing";
}

// The command on the chart of the page in front; the arbitrage page it opened.
CCutTechAnalysis* ArbitrageRoadTest::CompareWith(StockUserInfo* picked, ModalAnswers& answers) {
    answers.Act(
        ModalKind::Dialog, [&, picked](HWND picker) { PickIn(picker, picked); }, IDCANCEL,
        CDlgSelStock::kTemplateId);
    SendCommand(kDoubleKLineCommand);
    return dynamic_cast<CViewTLFX*>(ShownPage()) != nullptr ? ShownKLine() : nullptr;
}

TEST_F(ArbitrageRoadTest, TheDualKLineShowsThePickedInstrumentOverTheChartsInTheChartsPeriod) {
    CCutTechAnalysis* source = ShownKLine();
    const StockUserInfo* shown = source->GetStock();
    ASSERT_NE(shown, nullptr);
    // Week bars, as the period keys select them.
    source->OnKeyDown(VK_F8, kWeekPeriod, kWeekPeriod);
    RunUntilIdle();
    ASSERT_EQ(kWeekPeriod, source->m_nPeriod);
    ModalAnswers answers;
    CCutTechAnalysis* pane = CompareWith(second, answers);
    ASSERT_NE(pane, nullptr) << "the arbitrage page is shown";
    ASSERT_NE(pane, source);
    EXPECT_TRUE(IsSameCode(&pane->GetStock()->code, &shown->code));
    EXPECT_EQ(kWeekPeriod, pane->m_nPeriod);
    EXPECT_EQ(kWeekPeriod, ShownPage()->GetPageRecord()->flags & 0xFF);
    EXPECT_EQ("KLINE,MA;KLINE;", Groups(pane));
    EXPECT_TRUE(Shows(pane->m_pSecondData, second));
    EXPECT_EQ(1, pane->m_bSecondShown);
    EXPECT_TRUE(pane->HasPairLayout());

    // 模板 and then 另存模板 on the page's tab bar, clicked: the layout is refused before the save
    // dialog comes.
    CZovCoolTab* bar = ShownPage()->GetAnalysisBar();
    ASSERT_NE(bar, nullptr);
    const auto click = [bar](CRect item) {
        bar->ClientToScreen(&item);
        platform::InjectMouse(WM_LBUTTONDOWN, item.CenterPoint());
        platform::InjectMouse(WM_LBUTTONUP, item.CenterPoint());
        RunUntilIdle();
    };
    const ZovTCItem* templates = nullptr;
    for (int i = 0; const ZovTCItem* item = bar->GetLeadingItem(i); ++i)
        if (item->text == "模板")
            templates = item;
    ASSERT_NE(templates, nullptr);
    click(templates->rect);
    const int save = bar->FindItemByText("另存模板", 0);
    ASSERT_NE(save, -1) << "the templates are listed";
    answers.Return(ModalKind::MessageBox, IDOK);
    const size_t asked = answers.Requests().size();
    click(bar->GetTCItem(save)->rect);
    ASSERT_EQ(answers.Requests().size(), asked + 1);
    EXPECT_EQ(answers.Requests().back().text, "当前指标不支持保存模板！");
}

TEST_F(ArbitrageRoadTest, TheDualKLinesSecondInstrumentGetsItsBars) {
    ModalAnswers answers;
    CCutTechAnalysis* pane = CompareWith(second, answers);
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(Shows(pane->m_pSecondData, second));
    EXPECT_TRUE(RunUntil([&] { return pane->m_pSecondData->GetRawCount() > 0; }));
    // The second K-line is drawn from the second instrument's bars, one per day of the first's.
    std::vector<CDrawTechKLine*> klines;
    for (CUODrawObj* object : pane->m_arFigures)
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(object);
            figure != nullptr && figure->GetIndicator() != nullptr &&
            figure->GetIndicator()->GetLineDef().name == "KLINE")
            klines.push_back(figure);
    ASSERT_EQ(2u, klines.size());
    EXPECT_EQ(pane->m_pMainData, klines[0]->stockData);
    EXPECT_EQ(pane->m_pSecondData, klines[1]->stockData);
    EXPECT_EQ(pane->m_pMainData->GetCount(), pane->m_pSecondData->GetCount());
    EXPECT_GT(klines[1]->dataCount, 0);
}

TEST_F(ArbitrageRoadTest, ADualKLineAskedAgainOnThePairPageShowsTheNewInstrument) {
    ModalAnswers answers;
    CCutTechAnalysis* pane = CompareWith(second, answers);
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(RunUntil([&] { return pane->m_pSecondData->GetRawCount() > 0; }));
    // The same command on the pair page: its pane takes the new instrument in place of the old.
    CCutTechAnalysis* again = CompareWith(first, answers);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(Shows(again->m_pSecondData, first));
    for (CUODrawObj* object : again->m_arFigures)
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(object); figure != nullptr) {
            EXPECT_TRUE(figure->stockData == again->m_pMainData || figure->stockData == again->m_pSecondData)
                << "every figure draws a holder the pane keeps";
        }
    EXPECT_TRUE(RunUntil([&] { return again->m_pSecondData->GetRawCount() > 0; }));
}

} // namespace
