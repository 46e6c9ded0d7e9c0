/*
 * Stacks three charts for a market index: its minute line, its minute volumes and a third figure
 * picked by the kind code. That choice, made once in the constructor, also fixes the request type
 * and which minute series get any length, so later methods branch on a non-null figure or a
 * non-empty series. Day answers and live quotes write into those series by minute index, and Feed
 * then hands the raw arrays to the figures. The series must therefore be sized before anything is
 * stored or fed.
 */
#include "lmr/chart/trend/cut_trend/cut_trend_adl.h"

#include "lmr/chart/drawing/figures/draw_y_splitter.h"
#include "lmr/chart/drawing/figures/toptext_type.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/draw_trend_index.h"
#include "lmr/chart/trend/draw_trend_series.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/trend_answer_reader.h"
#include "lmr/chart/trend/trend_market_tests.h"

#include "common/config/comm_notify_record.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/minute_axis.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <cstring>

namespace {

// Byte offsets within the quote body that TakeQuotedMinute receives, not within the whole packet.
// The two counts are 16-bit, the other fields 32-bit.
constexpr int kAdlQuoteBuy = 32;
constexpr int kAdlQuoteSell = 36;
constexpr int kAdlQuoteCountA = 44;
constexpr int kAdlQuoteCountB = 46;
constexpr int kAdlQuoteAdl = 60;
constexpr DWORD kAdlAxisStyle = 0x88080;
// Equals kAdlAxisStyle plus the bit 0x20000.
constexpr DWORD kAdlBottomStyle = 0xA8080;
constexpr int kAdlSplitterHeight = 5;
// The price chart's right-hand value axis and the strip above it.
constexpr DWORD kAdlCompactStyles = 0x20020;
constexpr int kAdlBuySellUnit = 100;

} // namespace

// Figures start with empty rectangles and get their places from SetRect. A kind outside the three
// pairs leaves askType 0, adds no splitters and returns before ChangeStock, so the index passed in
// is not stored.
CCutMajorIndexADLBBI::CCutMajorIndexADLBBI(const RECT& rect, CUOView* view, StockUserInfo* index, int kind)
    : CIndexTrendPaneBase(rect, view), paneKind(kind) {
    if (kind == 21 || kind == 30) {
        adlFigure = new CDrawTMajorIndexADL(RECT{}, RECT{});
        bottomFigure = adlFigure;
        askType = kAdlAsk;
    } else if (kind == 22 || kind == 31) {
        longShortFigure = new CDrawTBBI(RECT{}, RECT{});
        bottomFigure = longShortFigure;
        askType = kLongShortAsk;
    } else if (kind == 23 || kind == 32) {
        buySellFigure = new CDrawTBuySellPower(RECT{}, RECT{});
        bottomFigure = buySellFigure;
        askType = kBuySellAsk;
    }
    AttachFigures({bottomFigure}, view);
    // Any other kind keeps the index and its volumes alone.
    if (bottomFigure == nullptr)
        return;
    // These style bits belong on the lowest chart, so they leave the volumes once another figure
    // stands below them.
    volumeFigure->GetGraphics()->RemoveStyle(kAdlAxisStyle);
    bottomFigure->GetGraphics()->AddStyle(kAdlBottomStyle);
    // SetRect recognises the upper splitter by this first id, so the ids must follow the order of
    // the charts.
    AddSplitter(trendFigure, volumeFigure, CUOBase::kSplitterIdFirst, view);
    AddSplitter(volumeFigure, bottomFigure, CUOBase::kSplitterIdFirst + 1, view);
    // Comes last because ChangeStock sets limits on the third figure and feeds it.
    ChangeStock(index);
}

CCutMajorIndexADLBBI::~CCutMajorIndexADLBBI() = default;

// A series whose figure is absent gets length zero, and TakeDayPoint, FillSkippedMinute and
// TakeQuotedMinute rely on that emptiness to skip it.
void CCutMajorIndexADLBBI::AllocFurther(size_t count) {
    minuteAdl.assign(adlFigure != nullptr ? count : 0, 0);
    minuteLongShort.assign(longShortFigure != nullptr ? count : 0, 0);
    minuteBuy.assign(buySellFigure != nullptr ? count : 0, 0);
    minuteSell.assign(buySellFigure != nullptr ? count : 0, 0);
}

// Returns 0 on every path, including after a complete change.
BOOL CCutMajorIndexADLBBI::ChangeStock(StockUserInfo* index) {
    if (index == nullptr)
        return 0;
    SetStock(index);
    basePrice = index->prevClose;
    trendFigure->SetValueLimits(GetCodePriceUnit(&index->code), GetCodeDecimals(&index->code), FALSE);
    volumeFigure->SetValueLimits(1, 0, FALSE);
    // An unknown market stops here: stock, base price and value limits are already the new ones,
    // while the minute arrays and cursor are untouched.
    if (GetBourseInfo(index->code.market) == nullptr)
        return 0;
    AllocPoints(TrendPointsPerDay(index->code.market));
    // The old cursor index pointed into the former index's minutes.
    SetCursorMode(0);
    m_nCursorIndex = -1;
    totalVolume = 0;
    if (bottomFigure != nullptr)
        bottomFigure->SetValueLimits(buySellFigure != nullptr ? kAdlBuySellUnit : 1, 0, FALSE);
    // An empty quote from minute 0 gives the figures the fresh arrays before the redraw.
    Feed(0, BoundedBytes());
    trendFigure->SetHelpText(index->GetName());
    trendFigure->SetReference(index->prevClose);
    RedrawPane();
    return 0;
}

BOOL CCutMajorIndexADLBBI::SetRect(const RECT& rect, CUOView* view) {
    if (!CUODrawObj::SetRect(rect, view))
        return FALSE;
    const int height = rect.bottom - rect.top;
    const bool third = bottomFigure != nullptr;
    // With a third figure, a height of 400 splits into 200, 100 and 100. Without one, 400 / 3 * 2
    // gives 266 and the volumes take the remaining 134; rounding remainders always fall to the
    // lowest chart.
    const int trendBottom = rect.top + (third ? height / 2 : height / 3 * 2);
    const int volumeBottom = third ? trendBottom + height / 4 : rect.bottom;
    trendFigure->MoveTo(RECT{rect.left, rect.top, rect.right, trendBottom});
    volumeFigure->MoveTo(RECT{rect.left, trendBottom, rect.right, volumeBottom});
    if (third)
        bottomFigure->MoveTo(RECT{rect.left, volumeBottom, rect.right, rect.bottom});
    for (CUODrawObj* object : m_arObjects) {
        // Any object without the first splitter's id lands on the lower boundary, so a further
        // kind of object would need its own case.
        const int at = object->GetObjectID() == CUOBase::kSplitterIdFirst ? trendBottom : volumeBottom;
        object->MoveTo(RECT{rect.left, at, rect.right, at + kAdlSplitterHeight});
    }
    return TRUE;
}

void CCutMajorIndexADLBBI::SetCompactMode(int flag) {
    // compactMode starts at -1, so a first call with 0 still goes through and lays the pane out.
    if ((flag == compactMode && compactMode != -1) || trendFigure == nullptr)
        return;
    compactMode = flag;
    if (flag != 0)
        trendFigure->GetGraphics()->AddStyle(kAdlCompactStyles);
    else
        trendFigure->GetGraphics()->RemoveStyle(kAdlCompactStyles);
    SetRect(m_rect, m_view);
}

void CCutMajorIndexADLBBI::GetTopTexts(std::vector<CToptextType>* items) {
    CIndexTrendPaneBase::GetTopTexts(items);
    // Names are added only behind entries the base has put in; an empty list stays empty.
    if (items == nullptr || items->empty())
        return;
    AddTopText(items, "分时", ChartColor("分时图, 价格线"));
    AddTopText(items, "成交量", ChartColor("成交量纵坐标文本"));
    if (buySellFigure != nullptr)
        AddTopText(items, "买卖力道", ChartColor("买卖力道纵坐标文本"));
    else if (longShortFigure != nullptr)
        AddTopText(items, "多空指标", ChartColor("多空纵坐标文本"));
    else if (adlFigure != nullptr)
        AddTopText(items, "ADL 指标", ChartColor("ＡＤＬ纵坐标文本"));
}

// Loading restores the kind code alone; figures and askType are chosen in the constructor, not
// here.
void CCutMajorIndexADLBBI::Serialize(CArchive& ar) {
    CCutBase::Serialize(ar);
    if (ar.IsStoring())
        ar << paneKind;
    else
        ar >> paneKind;
}

// The caller's stock wins over the pane's own. The length is zeroed first, so a null result comes
// with length 0. The caller frees the returned array.
BYTE* CCutMajorIndexADLBBI::MakeAsk(StockUserInfo** stockRef, BYTE serial, int* outLength, int,
                                    std::vector<StockUserInfo*>*, AskPacketList*, std::vector<int>*) {
    StockUserInfo* index = stockRef != nullptr && *stockRef != nullptr ? *stockRef : GetStock();
    if (outLength != nullptr)
        *outLength = 0;
    if (index == nullptr)
        return nullptr;
    // The third figure's answer carries the index line too; a pane without one asks the plain day.
    return MakeDayAsk(askType != 0 ? askType : 0x0703, index->code, serial, outLength);
}

BOOL CCutMajorIndexADLBBI::IsDayAnswer(WORD type) const {
    // All four types pass whatever the pane's kind; TakeDayPoint then ignores fields that belong
    // to another figure.
    return type == 0x0703 || type == kAdlAsk || type == kLongShortAsk || type == kBuySellAsk;
}

void CCutMajorIndexADLBBI::Feed(int firstChanged, const BoundedBytes& quote) {
    TrendDataPack pack = DayPack(firstChanged, quote);
    // The order of pointers in each local array is the order in which the figure finds its series.
    void* upper[] = {minutes.data()};
    trendFigure->OnUpdate(pack.WithSeries(upper), m_view);
    void* volumes[] = {minuteVolume.data(), minutes.data()};
    volumeFigure->OnUpdate(pack.WithSeries(volumes), m_view);
    if (adlFigure != nullptr || longShortFigure != nullptr) {
        void* line[] = {adlFigure != nullptr ? minuteAdl.data() : minuteLongShort.data()};
        bottomFigure->OnUpdate(pack.WithSeries(line), m_view);
    } else if (buySellFigure != nullptr) {
        void* power[] = {minuteBuy.data(), minuteSell.data()};
        buySellFigure->OnUpdate(pack.WithSeries(power), m_view);
    }
}

void CCutMajorIndexADLBBI::TakeDayPoint(size_t at, const BoundedBytes& point, WORD type) {
    // Zeros repeat the minute before.
    const auto carried = [at](std::vector<int>& series, LONG v) { series[at] = v == 0 && at > 0 ? series[at - 1] : v; };
    if (type == kAdlAsk && !minuteAdl.empty()) {
        carried(minuteAdl, point.Field<LONG>(8));
    } else if (type == kLongShortAsk && !minuteLongShort.empty()) {
        // Not carried forward: equal counts give a genuine 0. Counts of 12 and 5 give 7.
        minuteLongShort[at] = point.Field<SHORT>(10) - point.Field<SHORT>(12);
    } else if (type == kBuySellAsk && buySellFigure != nullptr) {
        carried(minuteBuy, point.Field<LONG>(8));
        carried(minuteSell, point.Field<LONG>(12));
    }
}

// Reads the minute before, so skipped minutes must be filled in ascending order. Buy and sell
// power drop to 0, whereas the ADL line holds its last value.
void CCutMajorIndexADLBBI::FillSkippedMinute(size_t at) {
    if (buySellFigure != nullptr)
        minuteBuy[at] = minuteSell[at] = 0;
    if (!minuteAdl.empty())
        minuteAdl[at] = at > 0 ? minuteAdl[at - 1] : 0;
}

// Quote values overwrite the minute as they are; unlike in a day answer, a zero is stored as zero.
void CCutMajorIndexADLBBI::TakeQuotedMinute(size_t at, const BoundedBytes& quote, BOOL) {
    if (!minuteLongShort.empty()) {
        minuteLongShort[at] = quote.Field<SHORT>(kAdlQuoteCountA) - quote.Field<SHORT>(kAdlQuoteCountB);
    } else if (buySellFigure != nullptr) {
        minuteBuy[at] = quote.Field<LONG>(kAdlQuoteBuy);
        minuteSell[at] = quote.Field<LONG>(kAdlQuoteSell);
    } else if (!minuteAdl.empty()) {
        minuteAdl[at] = quote.Field<LONG>(kAdlQuoteAdl);
    }
}
