// The K-line pane's periods and requests: the period captions, the 44-byte request of an
// instrument with its bar-count rules and its cut-off of repeated asks, and the pane's request set.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"

#include "common/config/period_info.h"
#include "common/config/program_logs.h"
#include "common/config/program_profile.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/profile.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Least number of bars for an ask that starts at offset 0. Paging asks with a larger offset may be
// smaller.
constexpr int kFirstAskLeast = 300;
constexpr int kMoreHistoryBars = 2000;
constexpr int kMinuteAskMost = 4320;
// A count below this is raised to kFewBarsAsk. Asks at offset 0 have already been raised to 300 by
// then, so in effect this concerns paging asks.
constexpr int kTooFewBars = 30;
constexpr int kFewBarsAsk = 80;
constexpr int kLargestCount = 32767;
constexpr int kLargeCountAsk = 32000;
constexpr UINT kPageFrameAskSent = 41438;

// Indexed by the period code. Entry 0 is the fallback for codes that have no caption of their own.
const char* const kPeriodCaptions[] = {"日线",  "1分",  "5分",  "15分", "30分",  "60分",
                                       "日线",  "周线", "月线", "日线", "180分", "120分",
                                       "240分", "季线", "年线", "3分",  "10分"};

CString PeriodCaption(int period) {
    // Code 9 and codes outside 1 to 16 get the fallback caption. The bounds also keep the index
    // inside the table.
    return period >= 1 && period <= 16 && period != 9 ? kPeriodCaptions[period] : kPeriodCaptions[0];
}

// Periods 6, 7 and 8 are asked for by the visible count alone, without the added history bars or
// the cap for minute periods. Codes 13 and 14 do not count as calendar periods here.
bool IsCalendarPeriod(int period) {
    return period == 6 || period == 7 || period == 8;
}

// The log of dropped asks is kept only while logging in is switched on.
void LogDroppedAsk(const char* reason, const CodeInfo& code, int count, int period) {
    const CString file = ProgramProfileFile();
    if (GetPrivateProfileInt("登录设置", "Login", 0, file) != 1)
        return;
    CString text;
    text.Format(" code:%s %s 个数 = %d 周期 = %d  ", static_cast<LPCSTR>(CodeInfoToText(&code)), reason,
                count, period);
    WriteDailyLog(text, "qingqiu", TRUE);
}

// The lookup can come back empty, so the caller tests the result before listing it.
StockUserInfo* StockOfHolder(const OverlayStockData* holder) {
    return GetStockUserInfo(&holder->GetCode(), FALSE);
}

} // namespace

// Fills the period name, the custom kind and the request's multiplier and server period in one go.
// MakeKLineAsk does no lookup for this period type and relies on the values left here.
int CCutTechAnalysis::TakeMultiPeriodSettings(int period) {
    int multiple = 1;
    WORD unit = 0;
    GetMultiPeriodInfo(period, &multiple, &unit, &m_strPeriodName, &m_nCustomPeriodKind);
    m_askBody.multiplier = static_cast<WORD>(multiple);
    m_askBody.serverPeriod = unit;
    return multiple;
}

// Switches the period, brings the figures' parameters and titles in line with it, and ends in
// ChangeStock. A period of -1 keeps the current one but still does the rest, and a null stock
// means the pane's own.
int CCutTechAnalysis::ChangePeriod(int period, StockUserInfo* stock, CUOView* view, int forceReload) {
    m_nCursorBar = -1;
    // A reload that is already due is kept: a call with forceReload 0 does not cancel it.
    if (m_bForceReload == 0)
        m_bForceReload = forceReload;
    if (period != -1) {
        m_nPeriod = period;
        if (view != nullptr)
            view->SetPeriod(static_cast<SHORT>(period & 0xFFFF));
        m_nVolumeUnit = 1;
        // Cleared so that a kind left from an earlier multi-period does not outlast it; the
        // multi-period branch below sets it afresh.
        m_nCustomPeriodKind = 0;
        if (period == kMultiPeriodType)
            TakeMultiPeriodSettings(period);
        else
            m_strPeriodName = PeriodCaption(period);
    }
    for (CUODrawObj* object : m_arFigures) {
        auto* figure = dynamic_cast<CDrawTechKLine*>(object);
        if (figure == nullptr)
            continue;
        // The parameters are looked up by the period's name, so the name has to be settled before
        // this loop.
        if (CTechAnalysisObj* indicator = figure->GetIndicator())
            indicator->LoadParams(m_strPeriodName);
        // The title follows the period even when the instrument stays and nothing is asked again.
        figure->SetTitleText(PeriodTitleText(), CString());
        if (figure->GetFigureName().Find("VOL") >= 0)
            figure->SetValueLimits(m_nVolumeUnit, 0, 0);
    }
    return ChangeStock(stock != nullptr ? stock : GetStock());
}

// Builds one request and returns it as an array the caller must delete, or null when nothing is to
// be asked. With applyRules the shared request body is first brought up to date; without it the
// body is used as the last ruled ask left it.
BYTE* CCutTechAnalysis::MakeKLineAsk(int* outLength, const CodeInfo* code, BYTE serial, BOOL applyRules) {
    // This return leaves outLength untouched, so a caller should set its length to 0 beforehand.
    if (m_nPaneMode == 1)
        return nullptr;
    *outLength = 0;
    if (code == nullptr)
        return nullptr;
    if (m_nPeriod != kMultiPeriodType) {
        int multiple = 0;
        WORD unit = 0;
        if (!GetPeriodTypeInfo(m_nPeriod, &multiple, &unit, &m_strPeriodName))
            return nullptr;
        m_askBody.multiplier = static_cast<WORD>(multiple);
        m_askBody.serverPeriod = unit;
    }
    if (applyRules) {
        // An offset of 0 or less means a first page, whose count is worked out anew from the
        // visible bars. Paging asks keep their offset and count and skip the repeat check.
        if (m_askBody.startOffset <= 0 && m_pMainFigure != nullptr) {
            m_askBody.startOffset = 0;
            m_nAnswerPages = 0;
            int count = m_pMainFigure->visibleCount;
            // With 120 visible bars and more history wanted, a minute period asks for 2120. With
            // 2500 visible the sum of 4500 is cut to 4320. A calendar period stays at its visible
            // count.
            if (!IsCalendarPeriod(m_nPeriod))
                count = std::min(count + (m_bMoreHistory ? kMoreHistoryBars : 0), kMinuteAskMost);
            m_askBody.barCount = static_cast<WORD>(std::clamp(count, 0, 0xFFFF));
            const StockUserInfo* current = GetStock();
            const CString currentCode = current != nullptr ? CodeInfoToText(&current->code) : CString();
            // Both sides go through the same cast to short, so a count too large for a short still
            // compares equal to itself. An empty last code means that nothing has been remembered
            // yet.
            if (m_nLastAskPeriod == static_cast<short>(m_askBody.serverPeriod) &&
                m_nLastAskCount == static_cast<short>(m_askBody.barCount) && !m_strLastAskCode.IsEmpty() &&
                m_strLastAskCode == currentCode) {
                // Identical asks that keep coming are an answer-and-ask loop: cut it.
                if (++m_nRepeatCount >= kRepeatLimit) {
                    LogDroppedAsk("请求超过上限", *code, m_askBody.barCount, m_nLastAskPeriod);
                    m_bAskAccepted = 0;
                    return nullptr;
                }
            }
            m_nLastAskCount = static_cast<short>(m_askBody.barCount);
            m_nLastAskPeriod = static_cast<short>(m_askBody.serverPeriod);
            m_strLastAskCode = currentCode;
        }
        if (m_bTimeSearch) {
            if (m_nTimeSearchCount == m_askBody.barCount) {
                // The old value is tested and then raised. If nothing else moves the counter, the
                // first ask with a count sets it to 0, four repeats pass, and the fifth repeat is
                // dropped. Both counters are then cleared, so the next search starts fresh.
                if (m_nRepeatCount++ == 4) {
                    LogDroppedAsk("查找相应时间请求", *code, m_askBody.barCount, m_nLastAskPeriod);
                    m_bAskAccepted = 0;
                    m_nRepeatCount = 0;
                    m_nTimeSearchCount = 0;
                    return nullptr;
                }
            } else {
                m_nRepeatCount = 0;
                m_nTimeSearchCount = m_askBody.barCount;
            }
        }
        m_bAskAccepted = 1;
        int count = m_askBody.barCount;
        // The count is raised to the number of held bars first, and the limits follow in order. At
        // offset 0, 120 bars become 300; at offset 500, 20 bars become 80; at either, 40000 become
        // 32000.
        count = std::max<int>(count, m_askBody.heldCount);
        if (m_askBody.startOffset == 0 && count < kFirstAskLeast)
            count = kFirstAskLeast;
        if (count < kTooFewBars)
            count = kFewBarsAsk;
        if (count > kLargestCount)
            count = kLargeCountAsk;
        m_askBody.barCount = static_cast<WORD>(count);
        m_askBody.code = *code;
    }
    auto* ask = new BYTE[sizeof(KLineAsk)]();
    // The record is filled as a typed local and copied into the byte buffer, so the buffer is not
    // written through a pointer of another type.
    KLineAsk record{};
    record.head.type = kKLineAskType;
    record.head.serial = serial;
    record.head.key = AskRequesterId(this);
    record.head.code = *code;
    record.head.count = kKLineAskCodeSlots;
    record.head.option = kKLineAskOption;
    record.body = m_askBody;
    // The shared body carries the code of the last ask made with the rules. An overlay's request
    // has to put its own code over it, in this copy only.
    record.body.code = *code;
    std::memcpy(ask, &record, sizeof(record));
    *outLength = static_cast<int>(sizeof(KLineAsk));
    return ask;
}

// Returns the main instrument's packet and adds those of the overlays, the compared and second
// instruments and the pair's legs to the lists. Without packet lists it collects stock records
// instead. The caller owns the returned array.
BYTE* CCutTechAnalysis::MakeAsk(StockUserInfo** stockRef, BYTE serial, int* outLength, int,
                                std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                                std::vector<int>* lengths) {
    if (m_nPaneMode == 1)
        return nullptr;
    StockUserInfo* stock = stockRef != nullptr ? *stockRef : nullptr;
    if (stock == nullptr)
        stock = GetStock();
    // The instrument actually used is handed back, so a caller that passed null learns which one
    // it was.
    if (stockRef != nullptr)
        *stockRef = stock;
    if (stock == nullptr) {
        *outLength = 0;
        return nullptr;
    }
    // This comes before the overlays because its rules settle the offset and count that their
    // requests copy. If it returns null, the others are still built.
    BYTE* main = MakeKLineAsk(outLength, &stock->code, serial, TRUE);
    const auto askFor = [&](OverlayStockData* holder, bool moveOffset) {
        if (holder == nullptr)
            return;
        if (packets != nullptr && lengths != nullptr) {
            int length = 0;
            std::unique_ptr<BYTE[]> ask(MakeKLineAsk(&length, &holder->GetCode(), serial, FALSE));
            if (!ask)
                return;
            if (!holder->IsAsked()) {
                // An overlay's first ask takes the bars up to the main series' start in one go.
                if (moveOffset) {
                    KLineAsk record{};
                    std::memcpy(&record, ask.get(), sizeof(record));
                    // With a count of 300 and an offset of 600, the first ask becomes 900 bars
                    // from offset 0. Only the local packet is changed; the shared body keeps its
                    // offset for the main series.
                    record.body.barCount = static_cast<WORD>(record.body.barCount + record.body.startOffset);
                    record.body.startOffset = 0;
                    std::memcpy(ask.get(), &record, sizeof(record));
                }
                holder->SetAsked();
            }
            // The packet copies the bytes, so the buffer can be freed when this scope ends. Its
            // length is added in step, which keeps the two lists matched entry by entry.
            packets->emplace_back(ask.get(), ask.get() + length);
            lengths->push_back(length);
        } else if (stocks != nullptr) {
            if (StockUserInfo* info = StockOfHolder(holder))
                stocks->push_back(info);
        }
    };
    for (size_t i = 1; i < m_arData.size(); ++i)
        askFor(m_arData[i], true);
    askFor(m_pCompareData, false);
    askFor(m_pSecondData, false);
    if (m_pArbitragePair) {
        // The pane's own request already asks for a first leg of its instrument.
        if (!IsSameCode(&stock->code, &m_pArbitragePair->firstLeg.code))
            askFor(m_pArbitragePair->firstHolder.get(), false);
        askFor(m_pArbitragePair->secondHolder.get(), false);
    }
    if (m_bRefInstrument && packets != nullptr && lengths != nullptr) {
        short length = 0;
        std::unique_ptr<BYTE[]> ask(MakeReferenceAsk(&length, serial));
        if (ask && length > 0) {
            packets->emplace_back(ask.get(), ask.get() + length);
            lengths->push_back(length);
        }
    }
    // Set even when the main packet is null. RequestKLine then sends nothing more until the flag
    // is cleared.
    m_bRequestPending = 1;
    return main;
}

// Sends the whole set as one batch under one serial. A serial of -1 draws a new one. While a set
// is pending the call is dropped, not queued.
void CCutTechAnalysis::RequestKLine(int kind, int serial) {
    if (m_nPaneMode == 1 || m_bRequestPending)
        return;
    const BYTE askSerial = serial == -1 ? NextAskSerial(1) : static_cast<BYTE>(serial);
    std::vector<StockUserInfo*> stocks;
    AskPacketList packets;
    std::vector<int> lengths;
    StockUserInfo* stock = GetStock();
    int length = 0;
    // Both packet lists are given, so the other instruments arrive as packets and MakeAsk adds
    // nothing to stocks.
    std::unique_ptr<BYTE[]> main(MakeAsk(&stock, askSerial, &length, 0, &stocks, &packets, &lengths));
    // The main packet is built apart from the list and goes in front, ahead of the other
    // instruments. Without one, the rest is still sent.
    if (main && length > 0)
        packets.insert(packets.begin(), AskPacket(main.get(), main.get() + length));
    // This kind goes out with a different option value and returns without telling the page frame;
    // other kinds notify it after sending.
    if (kind == 1) {
        SendAskBatch(askSerial, packets, stocks, 0x801);
        m_bRequestPending = 1;
        return;
    }
    SendAskBatch(askSerial, packets, stocks, 1);
    m_bRequestPending = 1;
    CUOBaseMainFrame* frame = GetCurrentMainFrame(m_view);
    if (frame != nullptr && frame->GetFrameWindow() != nullptr)
        SendMessage(frame->GetFrameWindow(), kPageFrameAskSent, 0, 0);
}

void CCutTechAnalysis::SendAsk() {
    StockUserInfo* stock = GetStock();
    if (m_nPaneMode == 1 || stock == nullptr || m_pMainData == nullptr)
        return;
    if (IsRefreshingAll()) {
        // ChangeStock gets a copy and not the pane's own record, which may change during the call.
        StockUserInfo again = *stock;
        m_bForceReload = 1;
        ChangeStock(&again);
    }
    // Starts again at the first page. These resets must come before the request, because
    // MakeKLineAsk raises the count to heldCount and works out a new one only at offset 0 or less.
    m_askBody.heldCount = 0;
    m_askBody.startOffset = 0;
    m_nAnswerPages = 0;
    // A set still pending holds this one back, as it holds back paging and zoom asks: the page asks
    // several times while it starts, and each new set would make the answers under way stale.
    RequestKLine(0, -1);
}

// Loads the given instrument again, or the pane's own when stock is null. The force flag is set
// before ChangeStock, so that a call for the same instrument still counts as a reload.
void CCutTechAnalysis::ReloadData(const StockUserInfo* stock) {
    const StockUserInfo* from = stock != nullptr ? stock : GetStock();
    if (from == nullptr || m_pMainData == nullptr)
        return;
    StockUserInfo again = *from;
    m_bForceReload = 1;
    ChangeStock(&again);
}

// Always draws a new serial, but the pending test in RequestKLine still applies. A caller that
// must get through clears m_bRequestPending first, as LoadCompareStock does.
void CCutTechAnalysis::RequestKLineNow() {
    RequestKLine(0, NextAskSerial(1));
}
