// The K-line pane's answers: K-line bars from servers and the local store, quote lists that move the
// newest bar, and the history-position notices. Answers of other requesters and codes the pane does
// not hold change nothing; a malformed answer is dropped whole.
#include "lmr/chart/drawing/figures/kline_market_classes.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/busy_count.h"
#include "lmr/chart/framework/chart_data_source.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/kline_answer_reader.h"

#include "common/config/comm_notify_record.h"
#include "common/config/uo_tools.h"
#include "common/store/data_manager_base.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr WORD kHistoryStartNotice = 0x020C;
constexpr WORD kHistoryEndNotice = 0x0206;
constexpr WORD kRecalculateNotice = 0x1401;
// The height a price label on the axis takes at least, before one was drawn.
constexpr int kPriceLabelRoom = 20;

struct PeriodTolerance {
    int answerPeriod;
    WORD serverPeriod;
    WORD multiplier;
};

// The periods a server answers with the code of their base period.
constexpr PeriodTolerance kTolerated[] = {{11, 0xC0, 120}, {12, 0xC0, 240}, {13, 0x10, 90},
                                          {14, 0x10, 360}, {15, 0xC0, 3},   {16, 0xC0, 10}};

bool SameCode(const CodeInfo& a, const CodeInfo& b) {
    return std::memcmp(&a, &b, sizeof(CodeInfo)) == 0;
}

// Pairs of server period and multiplier that the local store keeps in a file of their own.
bool LocalStoreKeeps(WORD serverPeriod, WORD multiplier) {
    return (serverPeriod == 0x10 && (multiplier == 1 || multiplier == 7 || multiplier == 30)) ||
           (serverPeriod == 0x30 && multiplier == 1) || (serverPeriod == 0xC0 && multiplier == 1);
}

} // namespace

OverlayStockData* CCutTechAnalysis::FindDataByCode(const CodeInfo& code) const {
    for (OverlayStockData* holder : m_arData) {
        if (SameCode(holder->GetCode(), code))
            return holder;
    }
    return nullptr;
}

BOOL CCutTechAnalysis::AnswerIsForStock(const CodeInfo& code) const {
    if (FindDataByCode(code) != nullptr)
        return TRUE;
    const OverlayStockData* firstLeg = m_pArbitragePair ? m_pArbitragePair->firstHolder.get() : nullptr;
    const OverlayStockData* secondLeg = m_pArbitragePair ? m_pArbitragePair->secondHolder.get() : nullptr;
    for (const OverlayStockData* holder :
         {static_cast<const OverlayStockData*>(m_pCompareData),
          static_cast<const OverlayStockData*>(m_pSecondData), firstLeg, secondLeg}) {
        if (holder != nullptr && SameCode(holder->GetCode(), code))
            return TRUE;
    }
    return FALSE;
}

void CCutTechAnalysis::OnAnswer(const AnswerView& received, CUOView* view) {
    if (m_nPaneMode == 1)
        return;
    if (view == nullptr)
        view = m_view;
    if (TakeInfoMineAnswer(received, view))
        return;
    switch (received.Type()) {
    case kSecondRecordAnswerType:
        ApplySecondRecords(received, view);
        return;
    case kQuoteListAnswerType:
        ApplyQuoteList(received, view);
        return;
    case kStaticListAnswerType:
        ApplyStaticList(received);
        return;
    case kHistoryStartNotice:
        if (const auto start = received.Read<decltype(m_askBody.startOffset)>(AnswerView::kHeadSize))
            m_askBody.startOffset = *start;
        return;
    case kHistoryEndNotice:
        m_askBody.startOffset = -1;
        m_nAnswerPages = 0;
        return;
    case kRecalculateNotice:
        for (CDrawTechKLine* figure : KLineFigures()) {
            if (m_pMainData != nullptr && figure->stockData == m_pMainData)
                figure->RecalcIndicator();
        }
        return;
    default:
        break;
    }
    KLineAnswer answer;
    if (!IsKLineAnswerType(received.Type()) || !ReadKLineAnswer(received, &answer))
        return;
    const bool mine = received.Requester() == AskRequesterId(this) && AnswerIsForStock(received.Code());
    if (!mine && ReferenceSourceOf(m_dataSource.get()) != nullptr) {
        // The reference period's bars go to the formulas; other answers for the instrument are not ours.
        if (m_dwReferenceToken != 0 && received.Requester() == m_dwReferenceToken &&
            SameCode(received.Code(), ReferenceCode(ReferenceSourceOf(m_dataSource.get())))) {
            std::vector<StockDay> bars = WidenSentBars(answer.bars, answer.count, 0);
            SetReferenceBars(bars.data(), answer.count);
            return;
        }
        if (const StockUserInfo* stock = GetStock();
            stock != nullptr && SameCode(received.Code(), stock->code))
            return;
    }
    if (!mine) {
        // In a split page or a linked state only the pane's own answers count.
        if (view != nullptr && (view->TestState(2) != 0 || view->HasSplitParent()))
            return;
        if (!AnswerIsForStock(received.Code()))
            return;
        // Another requester's bars are the pane's only when the answer names their period: the layouts
        // without one may hold the minutes another chart of the page asked for the same instrument.
        if (!answer.hasPeriod)
            return;
    }
    CUOBaseMainFrame* frame = GetCurrentMainFrame(m_view);
    if (frame == nullptr)
        return;
    UseKLineAnswer(answer, frame->IsLocalAnswer(received.Record()), view);
}

void CCutTechAnalysis::UseKLineAnswer(const KLineAnswer& answer, BOOL local, CUOView* view) {
    // The views hold back partial redraws while the bars change.
    ScopedBusyCount busy;
    const WORD type = answer.type;
    const bool timed = type == kTimedBarAnswerType || type == kKLineAnswerType;
    if (answer.hasPeriod && answer.period != m_nPeriod) {
        bool tolerated = false;
        for (const PeriodTolerance& t : kTolerated)
            tolerated =
                tolerated || (t.answerPeriod == answer.period && t.serverPeriod == m_askBody.serverPeriod &&
                              t.multiplier == m_askBody.multiplier);
        if (!tolerated)
            return;
    }
    if (m_pArbitragePair) {
        // The pane's own bars are the legs' spread.
        const std::vector<StockDay> legBars =
            WidenSentBars(answer.bars, answer.count, local ? 0 : kServerBarFlag);
        if (TakeLegBars(answer.code, legBars.data(), answer.count, view)) {
            if (view != nullptr)
                view->RedrawObject(this);
            return;
        }
    }
    OverlayStockData* holder = FindDataByCode(answer.code);
    if (holder == nullptr && m_pCompareData != nullptr && SameCode(m_pCompareData->GetCode(), answer.code)) {
        holder = m_pCompareData;
        m_bCompareAnswer = 1;
    } else if (holder == nullptr && m_pSecondData != nullptr &&
               SameCode(m_pSecondData->GetCode(), answer.code)) {
        holder = m_pSecondData;
        m_bSecondAnswer = 1;
    }
    if (holder == nullptr)
        return;
    // A local 15-, 30- or 60-minute answer is built from other bars the store does not keep as such.
    if (local && answer.count > 0 && !LocalStoreKeeps(m_askBody.serverPeriod, m_askBody.multiplier) &&
        (m_nPeriod == 3 || m_nPeriod == 4 || m_nPeriod == 5))
        return;
    if (!local) {
        if (timed) {
            m_askBody.startOffset = answer.startOffset;
        } else if (type == kPagedBarAnswerType) {
            m_nAnswerPages = 0;
            m_askBody.startOffset = answer.startOffset;
        } else {
            m_nAnswerPages = 0;
            m_askBody.startOffset += answer.count;
        }
    }
    if (m_askBody.barCount < answer.count) {
        m_askBody.barCount = static_cast<WORD>(answer.count);
        if (const StockUserInfo* stock = GetStock())
            m_askBody.code = stock->code;
    }
    HolderQuoteState& state = QuoteStateOf(holder);
    if (answer.count <= 0) {
        if (!local && timed && answer.newestTime > 0)
            state.newestBarTime = answer.newestTime;
        // A search waiting for earlier bars hears that none came.
        if (m_bTimeSearch)
            SearchTime(m_dwSearchTime);
        return;
    }
    // An ask that carried a held count skipped that many bars at the newest end, so its answer is the
    // page before the held bars, whoever answered it; only an ask of nothing held is answered afresh.
    const bool olderPage = local || (m_askBody.heldCount > 0 && holder->GetRawCount() > 0);
    if (olderPage)
        m_askBody.heldCount = static_cast<WORD>(m_askBody.heldCount + answer.count);
    const bool firstBars = holder->GetRawCount() == 0;
    std::vector<StockDay> bars = WidenSentBars(answer.bars, answer.count, local ? 0 : kServerBarFlag);
    // Older pages join in front of what is held; fresh server answers replace.
    MergeBars(holder, bars.data(), answer.count, view, olderPage, 1);
    if (!local && timed && answer.newestTime > 0 && !olderPage)
        state.newestBarTime = answer.newestTime;
    else if (!local)
        SetLastBarTime(holder);
    // The instrument's lines are read once its own bars place them; an overlay's bars carry none.
    if (firstBars && !m_bCompareAnswer && !m_bSecondAnswer && !m_bTimeSearch && holder->GetOverlayId() == 0)
        LoadLines();
    if (!local)
        SaveHolderBars(holder);
    if (m_bCompareAnswer || m_bSecondAnswer) {
        m_bCompareAnswer = 0;
        RebuildFigures(m_pMainData, view, 1, 0, nullptr);
        m_bSecondAnswer = 0;
        m_nSecondJump = -1;
    } else {
        ContinueLocate();
    }
    if (m_bTimeSearch)
        SearchTime(m_dwSearchTime);
    busy.Release();
    if (view != nullptr)
        view->RedrawObject(this);
}

void CCutTechAnalysis::SetLastBarTime(OverlayStockData* holder) {
    if (holder == nullptr || holder->GetRawCount() <= 0)
        return;
    const StockDay* raw = holder->GetSourceBars();
    const int count = holder->GetRawCount();
    // A still-growing minute bar is not yet the newest whole one.
    const bool minute = (m_nPeriod >= 1 && m_nPeriod <= 4) || (m_nPeriod == 9 && m_nCustomPeriodKind == 1);
    const StockDay& bar = minute && count > 1 ? raw[count - 2] : raw[count - 1];
    QuoteStateOf(holder).newestBarTime = CUOTools::LongToTime(bar.date, 0);
}

void CCutTechAnalysis::ApplyQuoteList(const AnswerView& received, CUOView* view) {
    if (m_pMainData == nullptr || m_nPeriod == 10 || m_bNoQuoteUpdate)
        return;
    const ScopedBusyCount busy;
    if (ApplyLegQuotes(received, view)) {
        if (view != nullptr)
            view->RedrawObject(this);
        return;
    }
    const PushDrawState before = TakePushDrawState();
    {
        const HeldFigureRedraws held(KLineFigures());
        ApplyListedQuotes(received, view);
    }
    RedrawPushed(before, view);
}

void CCutTechAnalysis::ApplyListedQuotes(const AnswerView& received, CUOView* view) {
    QuoteEntry quote;
    for (size_t i = 1; i < m_arData.size(); ++i) {
        const QuoteSearch found = FindQuoteEntry(received, m_arData[i]->GetCode(), &quote);
        if (found == QuoteSearch::Malformed)
            return;
        if (found == QuoteSearch::Found)
            ApplyQuote(m_arData[i], quote, view);
    }
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr)
        return;
    const QuoteSearch found = FindQuoteEntry(received, stock->code, &quote);
    if (found != QuoteSearch::Found)
        return;
    OverlayStockData* holder = FindDataByCode(stock->code);
    if (holder == nullptr || QuoteStateOf(holder).newestBarTime == 0)
        return;
    ApplyQuote(holder, quote, view);
}

CCutTechAnalysis::PushDrawState CCutTechAnalysis::TakePushDrawState() {
    PushDrawState state;
    for (CDrawTechKLine* figure : KLineFigures())
        if (figure->IsVisible())
            state.figures.push_back(TakeFigureDrawState(*figure));
    state.priceY = LatestPriceY(&state.price);
    return state;
}

void CCutTechAnalysis::RedrawPushed(const PushDrawState& before, CUOView* view) {
    if (view == nullptr)
        return;
    const PushDrawState after = TakePushDrawState();
    std::optional<std::vector<RECT>> parts = ChangedFigureParts(before.figures, after.figures);
    // The cross and the boxes of the cursor's values draw over the figures wherever they stand.
    if (!parts || m_nCursorMode != 0 || HasFloatingBox()) {
        view->RedrawObject(this);
        return;
    }
    if (before.price != after.price || before.priceY != after.priceY) {
        // The line across the pane with its price label on the axis, where it was and where it is.
        const int label = std::max<int>(m_rcAxisLabel.bottom - m_rcAxisLabel.top, kPriceLabelRoom);
        for (int y : {before.priceY, after.priceY})
            if (y != -1)
                parts->push_back(RECT{m_rect.left, y - 3, m_rect.right, y + label + 3});
    }
    for (const RECT& part : *parts)
        RedrawPart(view, part);
}

BOOL CCutTechAnalysis::IsFuturesIntraday(WORD market) const {
    if (kline_markets::MarketClass(market) != kline_markets::kFuturesClass)
        return FALSE;
    return m_nPeriod < 6 || (m_nPeriod == 9 && (m_nCustomPeriodKind == 1 || m_nCustomPeriodKind == 2));
}

void CCutTechAnalysis::ApplySecondRecords(const AnswerView& received, CUOView* view) {
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr || m_pMainData == nullptr || !IsFuturesIntraday(stock->code.market))
        return;
    std::vector<QuoteEntry> records;
    if (!ReadSecondRecords(received, &records) || records.empty() ||
        !SameCode(records.front().code, stock->code))
        return;
    const time_t newest = QuoteStateOf(m_pMainData).newestBarTime;
    for (const QuoteEntry& record : records) {
        if (static_cast<time_t>(record.serverTime) >= newest)
            ApplyQuote(m_pMainData, record, view);
    }
    if (view != nullptr)
        view->RedrawObject(this);
}

void CCutTechAnalysis::ApplyStaticList(const AnswerView& received) {
    const StockUserInfo* stock = GetStock();
    const WORD marketClass = stock != nullptr ? kline_markets::MarketClass(stock->code.market) : 0;
    for (OverlayStockData* holder : m_arData) {
        QuoteEntry entry;
        const QuoteSearch found = FindQuoteEntry(received, holder->GetCode(), &entry);
        if (found == QuoteSearch::Malformed)
            return;
        if (found != QuoteSearch::Found || entry.recordSize < 24)
            continue;
        HolderQuoteState& state = QuoteStateOf(holder);
        std::memcpy(state.staticData, entry.staticPart, sizeof(state.staticData));
        if (marketClass == kline_markets::kForexClass) {
            state.referenceInt = 0;
            state.referenceFloat = 0;
        } else {
            state.referenceInt = static_cast<int>(entry.totalVolume);
            state.referenceFloat =
                marketClass == kline_markets::kFuturesClass || marketClass == kline_markets::kOuterClass
                    ? static_cast<float>(entry.FifthAsInt())
                    : entry.FifthAsFloat();
        }
    }
}
