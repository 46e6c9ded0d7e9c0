// The K-line pane's arbitrage view: the pair record and its legs, the spread of the legs as the
// pane's own bars, the arbitrage formula rewritten for a new instrument, and the tests the page and
// the spread make of the pane's layout and period.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/kline_answer_reader.h"
#include "lmr/settings/public_data.h"

#include "common/formula/formula_definition.h"
#include "common/formula/zov_wizard_data.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"

#include <cstring>
#include <memory>

namespace {

// Ties a period code to its length in minutes. A code without an entry in the table has no minute
// length, and GetPeriodMinutes answers -1 for it.
struct PeriodLength {
    int period;
    int minutes;
};
// The codes do not run in order of length: code 10 is 180 minutes while code 15 is 3. The search
// goes by code, so the order of entries does not matter as long as no code appears twice.
constexpr PeriodLength kPeriodLengths[] = {{1, 1},    {2, 5},    {3, 15},   {4, 30}, {5, 60},
                                           {10, 180}, {11, 120}, {12, 240}, {15, 3}, {16, 10}};

// The formula's text for the instrument: its name before the first ":" becomes the instrument's,
// and the code after the first double quote (up to the "$" of the series) the instrument's code.
CString ArbitrageTextFor(CString text, const StockUserInfo& stock) {
    const CString name = stock.GetName();
    // A text with no colon, or with one as its first character, gives an empty old name. The name
    // is then left alone, but the code between the quote and the dollar can still be replaced.
    const int colon = text.Find(':');
    const CString old = colon > 0 ? text.Left(colon) : CString();
    // Only the names are compared, without regard to case. When they match, the whole text goes
    // back unchanged, including the code inside the quotes.
    if (old.CompareNoCase(name) == 0)
        return text;
    // Replace changes every occurrence of the old name, not just the one before the colon. A name
    // of another length shifts what follows, so the quote and the dollar are looked up only after
    // this step.
    if (!old.IsEmpty())
        text.Replace(old, name);
    const int quote = text.Find('"');
    const int dollar = text.Find('$');
    // A text without the reference's shape keeps its series as it stands.
    if (quote < 0 || dollar <= quote)
        return text;
    // With the code 600123, the tail :"600000$CLOSE"; becomes :"600123$CLOSE";. The left part
    // keeps the quote, six characters of the code text follow, and the rest starts at the dollar
    // itself.
    return text.Left(quote + 1) + CodeInfoToText(&stock.code).Left(6) + text.Mid(dollar);
}

// A pair view asks for this many bars of its instruments.
constexpr WORD kPairBarCount = 300;

} // namespace

void CCutTechAnalysis::ReplaceHolder(OverlayStockData*& holder, const CodeInfo& code) {
    // The figures of a second pair drawn before draw the new instrument's holder, with no bars until
    // its answer comes: the old holder goes with the old instrument.
    OverlayStockData* old = holder;
    // The caller's member is switched at once, because holder is a reference to it. The old
    // pointer is kept aside to recognise the figures that still draw it.
    holder = new OverlayStockData(this, 0, &code);
    for (CDrawTechKLine* figure : KLineFigures())
        if (old != nullptr && figure->stockData == old) {
            figure->SetStockData(holder);
            figure->SetDataCount(0);
        }
    // The old holder is deleted only after the loop has moved its figures, so none of them is left
    // pointing at freed bars. On a first load old is null, no figure is moved and the delete does
    // nothing.
    delete old;
}

// Both commands swap in an empty holder for the instrument. A compared instrument is also
// requested at once, while a second instrument is only marked as shown and goes out with the
// pane's next request. A null stock or another command changes nothing.
void CCutTechAnalysis::LoadCompareStock(const StockUserInfo* stock, int command) {
    if (stock == nullptr || (command != kCompareStockCommand && command != kSecondStockCommand))
        return;
    m_askBody.barCount = kPairBarCount;
    if (command == kSecondStockCommand) {
        m_bSecondShown = 1;
        ReplaceHolder(m_pSecondData, stock->code);
        return;
    }
    ReplaceHolder(m_pCompareData, stock->code);
    m_pCompareData->Clear();
    // RequestKLine returns without sending while a request is pending, so the flag has to be
    // cleared first or the new partner would not be asked for.
    m_bRequestPending = 0;
    RequestKLineNow();
}

void CCutTechAnalysis::RestoreSavedLayout() {
    if (!m_arWizard.empty())
        GiveBackKeptLayout();
}

int CCutTechAnalysis::Relayout() {
    InitLayout(0);
    return ArrangeFigures(m_rect, m_view, 0);
}

// Copies the main figure's first visible bar to the other K-line figures, so that they start at
// the same index. Without a main figure there is nothing to follow and they stay where they are.
void CCutTechAnalysis::AlignSubFigures() {
    if (m_pMainFigure == nullptr)
        return;
    const int first = m_pMainFigure->GetFirstVisible();
    for (CDrawTechKLine* figure : KLineFigures())
        if (figure != m_pMainFigure)
            figure->SetFirstVisible(m_view, first, TRUE);
}

// With the arbitrage bit set, the pane takes ownership of the given pair, and a null pair leaves
// the held one in place. With the bit clear, the held pair is destroyed and the given one remains
// the caller's, who must still free it.
void CCutTechAnalysis::SetArbitragePair(ArbitragePair* pair) {
    const bool taken = (m_dwState & static_cast<int>(kArbitrageOption)) != 0 && pair != nullptr;
    if ((m_dwState & static_cast<int>(kArbitrageOption)) != 0 && pair == nullptr)
        return;
    m_pArbitragePair.reset(taken ? pair : nullptr);
    if (!taken)
        return;
    // The holders are made here from the leg codes, so a caller fills in only the legs and the
    // relation. They start without bars, which arrive later through TakeLegBars.
    pair->firstHolder = std::make_unique<OverlayStockData>(this, 0, &pair->firstLeg.code);
    pair->secondHolder = std::make_unique<OverlayStockData>(this, 0, &pair->secondLeg.code);
    pair->ResetLegs();
}

// Sends the frame the arbitrage formula's text rewritten for the instrument, then applies the
// pane's present indicator groups again so that the figures are rebuilt with it. Without a frame,
// an instrument or the formula, neither step happens.
void CCutTechAnalysis::RewriteArbitrageFormula(const StockUserInfo* stock) {
    CUOBaseMainFrame* frame = GetCurrentMainFrame(m_view);
    if (frame == nullptr || stock == nullptr)
        return;
    CExpression* formula = GetPublicData()->FindFormula(kArbitrageFormula, 1);
    if (formula == nullptr) {
        AfxMessageBox("套利分析公式错误！请重新安装客户端！", MB_OK);
        return;
    }
    StockUserInfo copy;
    copy.CopyFrom(stock);
    const CString text = ArbitrageTextFor(formula->GetExpressionText(), copy);
    // The frame releases the copy.
    auto sent = std::make_unique<char[]>(static_cast<size_t>(text.GetLength()) + 1);
    // The extra byte carries the closing null, by which the receiver finds the end of the text.
    std::memcpy(sent.get(), text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
    // Ownership is given up only when there is a window to receive the text; otherwise the
    // unique_ptr frees it on return. SendMessage returns after the window procedure has handled
    // the message, so the figures below are rebuilt after that.
    if (HWND window = frame->GetFrameWindow(); window != nullptr) {
        ::SendMessage(window, CCutTechAnalysis::kArbitrageFormulaMessage, 0,
                      reinterpret_cast<LPARAM>(sent.release()));
    }
    std::vector<ZovWizardData*> list;
    for (const std::vector<IndicatorMember>& group : CollectIndicatorGroups(nullptr)) {
        // An empty group has no first member to name the record, and calling front() on it would
        // be undefined.
        if (group.empty())
            continue;
        auto* record = new ZovWizardData;
        // The first member names the record and the others become its formulas: the group KLINE,
        // MA gives a record named KLINE holding MA.
        record->name = group.front().name;
        for (size_t i = 1; i < group.size(); ++i)
            record->formulas.Add(group[i].name);
        list.push_back(record);
    }
    ApplyIndicatorGroups(0, &list);
    FreeWizardList(&list);
}

// A pair layout is either more than one KLINE figure with the second instrument shown, or the
// arbitrage formula with a compared instrument held. The figures alone are not enough in either
// case.
BOOL CCutTechAnalysis::HasPairLayout() const {
    int klines = 0;
    bool arbitrage = false;
    for (const CDragObjManager* group : m_arGroups)
        for (int i = 0; i < group->GetCount(); ++i) {
            auto* figure = dynamic_cast<CDrawTechKLine*>(group->GetObject(i));
            const CTechAnalysisObj* indicator = figure != nullptr ? figure->GetIndicator() : nullptr;
            if (indicator == nullptr)
                continue;
            const CString name = indicator->GetLineDef().name;
            if (name == kArbitrageFormula) {
                arbitrage = true;
                // This leaves only the current group. KLINE figures in the later groups are still
                // counted.
                break;
            }
            if (name == "KLINE")
                ++klines;
        }
    if (klines > 1 && m_pSecondData != nullptr && m_bSecondShown == 1)
        return TRUE;
    return arbitrage && m_pCompareData != nullptr;
}

// Minutes of a period code, with -1 standing for the pane's own period. The result is -1 for a
// period that has no length in minutes, such as 6 or 7, so callers must not calculate with it
// unchecked.
int CCutTechAnalysis::GetPeriodMinutes(int period) const {
    if (period == -1)
        period = m_nPeriod;
    // Period 9 takes its minutes from the request's multiplier, and only when the custom kind is
    // 1: a multiplier of 7 gives 7 with kind 1 and -1 with kind 0 or 2.
    if (period == 9)
        return m_nCustomPeriodKind == 1 ? m_askBody.multiplier : -1;
    for (const PeriodLength& each : kPeriodLengths)
        if (each.period == period)
            return each.minutes;
    return -1;
}

// Reads through the held pair without a test, so it may be called only where a pair is known to
// exist, as both callers check first.
SpreadUnits CCutTechAnalysis::LegUnits() const {
    return SpreadUnits{GetCodePriceUnit(&m_pArbitragePair->firstLeg.code),
                       GetCodePriceUnit(&m_pArbitragePair->secondLeg.code)};
}

void CCutTechAnalysis::BuildSpreadBars() {
    if (!m_pArbitragePair || m_pMainData == nullptr || m_pArbitragePair->secondHolder->GetCount() <= 0)
        return;
    const std::vector<StockDay> spread =
        BuildSpreadSeries(*m_pArbitragePair->firstHolder, *m_pArbitragePair->secondHolder, LegUnits(),
                          m_pArbitragePair->relation);
    // An empty spread leaves the pane's present bars in place instead of wiping them.
    if (!spread.empty())
        m_pMainData->SetRawBars(spread.data(), static_cast<int>(spread.size()));
}

void CCutTechAnalysis::UpdateSpreadLastBar(int append) {
    if (!m_pArbitragePair || m_pMainData == nullptr)
        return;
    OverlayStockData& first = *m_pArbitragePair->firstHolder;
    OverlayStockData& second = *m_pArbitragePair->secondHolder;
    // Both legs are prepared before their bars are read, so the spread is calculated from their
    // latest raw data.
    PrepareBars(&first, m_view, 1, 0);
    PrepareBars(&second, m_view, 1, 0);
    if (second.GetCount() <= 0 || m_pMainData->GetRawCount() <= 0)
        return;
    const StockDay* held = m_pMainData->GetSourceBars();
    // The update works on a copy of the held bars, and the result is then set as a whole. The size
    // is read again afterwards, since the vector is passed for changing.
    std::vector<StockDay> bars(held, held + m_pMainData->GetRawCount());
    UpdateLastSpreadBar(&bars, first, second, LegUnits(), m_pArbitragePair->relation, append,
                        GetPeriodMinutes(-1));
    m_pMainData->SetRawBars(bars.data(), static_cast<int>(bars.size()));
}

// Stores an answer that belongs to a leg and returns TRUE. FALSE means that no pair is held or the
// code is neither leg's, so the bars were not used here.
BOOL CCutTechAnalysis::TakeLegBars(const CodeInfo& code, const StockDay* bars, int n, CUOView* view) {
    if (!m_pArbitragePair)
        return FALSE;
    ArbitragePair& pair = *m_pArbitragePair;
    OverlayStockData* leg = nullptr;
    if (IsSameCode(&code, &pair.firstLeg.code)) {
        leg = pair.firstHolder.get();
        // The leg counts as answered even when n is 0, so an empty answer does not hold back the
        // other leg; its earlier bars simply stay.
        pair.firstReceived = 1;
    } else if (IsSameCode(&code, &pair.secondLeg.code)) {
        leg = pair.secondHolder.get();
        pair.secondReceived = 1;
    } else {
        return FALSE;
    }
    if (n > 0) {
        leg->SetRawBars(bars, n);
        PrepareBars(leg, view, 1, 0);
    }
    // The spread waits until both legs have answered. The flags are not cleared here, so a later
    // answer for one leg rebuilds the spread straight away.
    if (pair.firstReceived && pair.secondReceived) {
        BuildSpreadBars();
        RebuildFigures(m_pMainData, view, 1, 0, nullptr);
    }
    return TRUE;
}

// Applies the quotes found for either leg and then updates the spread once for both. TRUE says
// that a pair is held, not that a quote was found.
BOOL CCutTechAnalysis::ApplyLegQuotes(const AnswerView& received, CUOView* view) {
    if (!m_pArbitragePair)
        return FALSE;
    bool moved = false;
    for (OverlayStockData* leg :
         {m_pArbitragePair->firstHolder.get(), m_pArbitragePair->secondHolder.get()}) {
        QuoteEntry quote;
        // A leg without bars has no last bar for a quote to change, so it is skipped before the
        // answer is searched.
        if (leg->GetRawCount() > 0 &&
            FindQuoteEntry(received, leg->GetCode(), &quote) == QuoteSearch::Found) {
            ApplyQuote(leg, quote, view);
            moved = true;
        }
    }
    if (moved && m_pMainData->GetRawCount() > 0) {
        UpdateSpreadLastBar(1);
        RebuildFigures(m_pMainData, view, 1, 0, nullptr);
    }
    return TRUE;
}
