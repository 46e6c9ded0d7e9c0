/*
 * Runs the intraday trend of one market index, with a price figure above a volume figure. The page
 * type chooses between the plain index and a lead page, which sends another request type and fills
 * two more series beside the minutes. Taking an index sets the records and the caption, StartDay
 * then sets the units and allocates the slots, and Feed hands the series to both figures. The
 * overrides for day points, skipped minutes and quoted minutes keep the lead series in step with
 * the minutes. Figures have to be attached before an index is taken, since units, caption and
 * reference are set on them.
 */
#include "lmr/chart/trend/cut_trend/cut_trend_index.h"

#include "lmr/chart/drawing/figures/draw_y_splitter.h"
#include "lmr/chart/drawing/figures/toptext_type.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/info_mine_list.h"
#include "lmr/chart/trend/draw_trend_index.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/trend_answer_reader.h"
#include "lmr/chart/trend/trend_market_tests.h"

#include "common/config/comm_notify_record.h"
#include "common/formula/stock_link_param.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/minute_axis.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <cstring>

namespace {

// Byte offsets of signed 16-bit fields in a real-time quote. A lead day point holds the same three
// values at 8, 10 and 12.
constexpr int kIndexQuoteLead = 42;
constexpr int kIndexQuoteCountA = 44;
constexpr int kIndexQuoteCountB = 46;
constexpr int kIndexPointLead = 8;
constexpr int kIndexPointCountA = 10;
constexpr int kIndexPointCountB = 12;
constexpr DWORD kIndexTitleStrip = 0x20000;
constexpr int kIndexSplitterHeight = 5;
constexpr UINT kIndexKeyPageUp = 33;
constexpr UINT kIndexKeyPageDown = 34;
// The information of the intraday pages ("%s分时资讯路径").
constexpr int kIntradayInfoKind = 96;

} // namespace

CCutMajorIndexTrend::CCutMajorIndexTrend(const RECT& rect, StockUserInfo* index, CUOView* view)
    : CIndexTrendPaneBase(rect, view) {
    // A step below the first draws like it.
    lowestZoomStep = -1;
    // Runs after lowestZoomStep is set and leaves the pane with its figures, index and slots, but
    // without a request sent.
    CreateIndexFigures(index, view);
    m_oldRect = rect;
}

CCutMajorIndexTrend::~CCutMajorIndexTrend() = default;

// Compares and rewrites exactly six characters without a terminator, which is why "2A01" is
// matched with two trailing blanks. Other codes and records of other markets stay unchanged.
void CCutMajorIndexTrend::MapIndexCodeAlias(StockUserInfo* record) {
    if (record == nullptr || !IsStockIndexMarket(record->code.market))
        return;
    if (std::memcmp(record->code.code, "1A0001", 6) == 0)
        std::memcpy(record->code.code, "000001", 6);
    else if (std::memcmp(record->code.code, "2A01  ", 6) == 0)
        std::memcpy(record->code.code, "399001", 6);
}

// Read from the view on every call, not stored, so the answer follows the page record. Without a
// view or page record the pane counts as a plain index pane.
BOOL CCutMajorIndexTrend::IsLeadPage() const {
    if (m_view == nullptr || m_view->GetPageRecord() == nullptr)
        return FALSE;
    const LONG type = m_view->GetPageRecord()->type;
    return type == kShanghaiLeadPage || type == kShenzhenLeadPage;
}

void CCutMajorIndexTrend::TakeIndex(StockUserInfo* index) {
    if (index == nullptr) {
        FreeStockCopy();
    } else {
        // Two records are kept on purpose: the pane's stock keeps the exchange's code, used in
        // requests, while indexInfo gets the replaced one. Information answers may match either.
        SetStock(index);
        indexInfo.CopyFrom(index);
        MapIndexCodeAlias(&indexInfo);
    }
    if (trendFigure == nullptr)
        return;
    if (IsLeadPage()) {
        trendFigure->GetGraphics()->AddStyle(kIndexTitleStrip);
        trendFigure->SetHelpText(m_view->GetPageRecord()->type == kShanghaiLeadPage ? "上证领先"
                                                                                    : "深证领先");
    } else {
        trendFigure->GetGraphics()->RemoveStyle(kIndexTitleStrip);
        if (index != nullptr)
            trendFigure->SetHelpText(index->GetName());
    }
}

void CCutMajorIndexTrend::CreateIndexFigures(StockUserInfo* index, CUOView* view) {
    // The order matters: TakeIndex writes the caption to the upper figure and StartDay sets limits
    // on both, so the figures have to exist first. The splitter gets the id by which Layout finds
    // it again.
    AttachFigures({}, view);
    SetView(view);
    TakeIndex(index);
    AddSplitter(trendFigure, volumeFigure, CUOBase::kSplitterIdFirst, view);
    if (StartDay() && index != nullptr)
        trendFigure->SetReference(index->prevClose);
}

// Without an index the trade date and price units are skipped, but the slots are still allocated.
// With one, a missing exchange record or a trade date of 0 or less stops before anything is
// allocated.
BOOL CCutMajorIndexTrend::StartDay() {
    const StockUserInfo* index = GetStock();
    if (index != nullptr) {
        // The mask drops the lower market bits for the lookup: 0x1101 would be looked up as
        // 0x1100.
        const CUOBourseInfo* bourse = GetBourseInfo(index->code.market & 0x1300);
        if (bourse == nullptr || bourse->tradeDate <= 0)
            return FALSE;
        trendFigure->SetValueLimits(GetCodePriceUnit(&index->code), GetCodeDecimals(&index->code), FALSE);
    }
    volumeFigure->SetValueLimits(1, 0, FALSE);
    AllocPoints(kDayPoints);
    return TRUE;
}

void CCutMajorIndexTrend::AllocFurther(size_t count) {
    // Empty vectors mean that no lead answer has come yet, and other methods test for that, so
    // they must not be sized here. Once filled, both follow the new slot count.
    if (!minuteLead.empty() || !minuteLongShort.empty()) {
        minuteLead.assign(count, 0);
        minuteLongShort.assign(count, 0);
    }
}

// Returns 0 on both paths, so the result does not tell whether the index has a trading day;
// OnKeyDown ignores it.
BOOL CCutMajorIndexTrend::ChangeStock(StockUserInfo* index) {
    TakeIndex(index);
    if (!StartDay())
        return 0;
    if (index != nullptr) {
        trendFigure->SetReference(index->prevClose);
        basePrice = index->prevClose;
    }
    // The running total belongs to the former index; minute volumes are differences of such
    // totals.
    totalVolume = 0;
    // An empty quote from slot 0 on makes both figures take over the fresh slots instead of the
    // former index's lines.
    Feed(0, BoundedBytes());
    RedrawPane();
    m_rcTimeLabel = RECT{};
    m_rcValueLabel = RECT{};
    // With the flag cleared, the next request set asks for the new index's information list too.
    infoLoaded = 0;
    infoList.reset();
    return 0;
}

BOOL CCutMajorIndexTrend::SetRect(const RECT& rect, CUOView* view) {
    if (!CUODrawObj::SetRect(rect, view))
        return FALSE;
    // Passes no ratio, so each resize puts the split back at two thirds.
    Layout(rect, view, 0);
    return TRUE;
}

int CCutMajorIndexTrend::Layout(const RECT& rect, CUOView* view, int keepRatio) {
    if (trendFigure == nullptr || volumeFigure == nullptr)
        return 1;
    const int height = rect.bottom - rect.top;
    RECT upper{};
    RECT lower{};
    trendFigure->GetRect(&upper);
    volumeFigure->GetRect(&lower);
    // Divides first, so the split is cut to a whole third: a height of 400 gives 133 * 2 = 266.
    int split = rect.top + height / 3 * 2;
    // Keeps the share the upper figure had: 300 of 400 is 0.75, so a new height of 600 splits at
    // 450. The check for an empty rectangle also keeps the combined height from being zero as a
    // divisor.
    if (keepRatio && !::IsRectEmpty(&upper)) {
        RECT both{};
        ::UnionRect(&both, &upper, &lower);
        const float share =
            static_cast<float>(upper.bottom - upper.top) / static_cast<float>(both.bottom - both.top);
        split = rect.top + static_cast<int>(height * share);
    }
    trendFigure->MoveTo(RECT{rect.left, rect.top, rect.right, split});
    volumeFigure->MoveTo(RECT{rect.left, split, rect.right, rect.bottom});
    // The splitter starts at the split and covers the top 5 pixels of the volume figure.
    for (CUODrawObj* object : m_arObjects) {
        if (object->GetObjectID() == CUOBase::kSplitterIdFirst)
            object->MoveTo(RECT{rect.left, split, rect.right, split + kIndexSplitterHeight});
    }
    m_oldRect = m_rect;
    if (view != nullptr)
        view->RedrawObject(this);
    return 1;
}

CUOMinuteFigure* CCutMajorIndexTrend::GetMainFigure() {
    return trendFigure;
}

CUOMinuteFigure* CCutMajorIndexTrend::GetBottomFigure() {
    return volumeFigure;
}

void CCutMajorIndexTrend::GetTopTexts(std::vector<CToptextType>* items) {
    // The base's texts come first, and an empty list ends the call. The order of the additions is
    // the order of display: price, the two lead lines where they exist, then volume.
    CIndexTrendPaneBase::GetTopTexts(items);
    if (items == nullptr || items->empty())
        return;
    AddTopText(items, "分时", ChartColor("分时图, 价格线"));
    if (IsLeadPage()) {
        AddTopText(items, "领先", ChartColor("均线"));
        AddTopText(items, "多空", ChartColor("上涨"));
    }
    AddTopText(items, "成交量", ChartColor("成交量纵坐标文本"));
}

BYTE* CCutMajorIndexTrend::MakeAsk(StockUserInfo** stockRef, BYTE serial, int* outLength, int,
                                   std::vector<StockUserInfo*>*, AskPacketList* packets,
                                   std::vector<int>* lengths) {
    // A null reference, or one to a null index, falls back to the pane's own index; without
    // either, the day request carries a zeroed code. The information request goes to the packet
    // list, while the return value is the day request alone.
    StockUserInfo* index = stockRef != nullptr && *stockRef != nullptr ? *stockRef : GetStock();
    // Until the index's information list is in, every set asks for it too.
    if (infoLoaded == 0 && packets != nullptr && lengths != nullptr && m_view != nullptr)
        m_view->MakeInfoAsk(&index, serial, 0, kIntradayInfoKind, packets, lengths);
    return MakeDayAsk(IsLeadPage() ? kLeadAsk : kIndexAsk, index != nullptr ? index->code : CodeInfo{},
                      serial, outLength);
}

int CCutMajorIndexTrend::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key != kIndexKeyPageUp && key != kIndexKeyPageDown)
        return CIndexTrendPaneBase::OnKeyDown(key, repeat, flags);
    if (IsLeadPage() || m_view == nullptr)
        return 0;
    StockUserInfo* next = m_view->NextStock(GetStock(), key == kIndexKeyPageDown);
    if (next == nullptr)
        return 0;
    // The change has to precede the request, because MakeAsk falls back to the pane's current
    // index.
    ChangeStock(next);
    SendAsk();
    return 1;
}

// A lead is in ten-thousandths of the previous close: 100 on a close of 3000 gives 3030. The cast
// cuts toward zero, so a product a hair below a whole number loses one. Without an index the
// result is 0.
int CCutMajorIndexTrend::LeadValue(SHORT lead) const {
    const StockUserInfo* index = const_cast<CCutMajorIndexTrend*>(this)->GetStock();
    const int close = index != nullptr ? index->prevClose : 0;
    return static_cast<int>((lead / 10000.0 + 1.0) * close);
}

void CCutMajorIndexTrend::Feed(int firstChanged, const BoundedBytes& quote) {
    TrendDataPack pack = DayPack(firstChanged, quote);
    // These pointer arrays live on the stack and point into the vectors, so the figures can use
    // them only during the update.
    void* upper[] = {minutes.data(), minuteLead.data(), minuteLongShort.data()};
    // The lead series count only when the page shows them and an answer has allocated them; before
    // that their pointers refer to empty vectors.
    pack.seriesCount = IsLeadPage() && !minuteLead.empty() ? 3 : 1;
    pack.series = upper;
    trendFigure->OnUpdate(&pack, m_view);
    void* lower[] = {minuteVolume.data(), minutes.data()};
    volumeFigure->OnUpdate(pack.WithSeries(lower), m_view);
}

void CCutMajorIndexTrend::BeginDay(WORD type) {
    // A plain answer leaves both series untouched, so they stay empty on a pane that never gets a
    // lead answer.
    if (type != kLeadAsk)
        return;
    minuteLead.assign(static_cast<size_t>(pointCount), 0);
    minuteLongShort.assign(static_cast<size_t>(pointCount), 0);
    // Without the reset, the last lead of an earlier answer could be carried into this day.
    dayLead = 0;
}

void CCutMajorIndexTrend::TakeDayPoint(size_t at, const BoundedBytes& point, WORD type) {
    if (type != kLeadAsk)
        return;
    // Runs of zero leads carry the last one forward.
    const SHORT pointLead = point.Field<SHORT>(kIndexPointLead);
    // Leads of 50, 0 and -20 are read as 50, 50 and -20. The first point is taken even when zero,
    // since nothing precedes it.
    if (pointLead != 0 || at == 0)
        dayLead = pointLead;
    minuteLead[at] = LeadValue(dayLead);
    // Both counts are widened to int before the subtraction, so the difference cannot overflow: 10
    // and 4 give 6, 5 and 9 give -4.
    minuteLongShort[at] = point.Field<SHORT>(kIndexPointCountA) - point.Field<SHORT>(kIndexPointCountB);
}

int CCutMajorIndexTrend::DayReference(WORD type) const {
    return type == kLeadAsk ? indexInfo.prevClose : CIndexTrendPaneBase::DayReference(type);
}

// Keeps the lead series level through a minute without a quote. It copies from the slot before, so
// several skipped minutes have to be filled in rising order.
void CCutMajorIndexTrend::FillSkippedMinute(size_t at) {
    if (minuteLongShort.empty())
        return;
    minuteLongShort[at] = 0;
    minuteLead[at] = at > 0 ? minuteLead[at - 1] : 0;
}

void CCutMajorIndexTrend::TakeQuotedMinute(size_t at, const BoundedBytes& quote, BOOL newMinute) {
    if (minuteLongShort.empty())
        return;
    const SHORT lead = quote.Field<SHORT>(kIndexQuoteLead);
    minuteLongShort[at] = quote.Field<SHORT>(kIndexQuoteCountA) - quote.Field<SHORT>(kIndexQuoteCountB);
    // A zero lead means none was sent. In a new minute the lead before is carried on; in a minute
    // already begun the stored lead stays, so a later quote without one does not wipe it out.
    if (lead != 0)
        minuteLead[at] = LeadValue(lead);
    else if (newMinute)
        minuteLead[at] = at > 0 ? minuteLead[at - 1] : 0;
}
