/*
 * Keeps the minutes of an index's trading day and passes them on to be drawn. A day answer
 * rebuilds the arrays from the start, and a quote then changes one minute or extends the day up to
 * its slot. Both paths share filledCount, totalVolume and basePrice, and end with Feed and a
 * redraw. AllocPoints has to run first, since OnAnswer drops answers while minutes is empty, and
 * quotes are refused until a day answer has filled at least one minute.
 */
#include "lmr/chart/index_trend_pane_base.h"

#include "lmr/chart/ask_records.h"
#include "lmr/chart/chart_entries.h"
#include "lmr/chart/draw_trend_index.h"
#include "lmr/chart/draw_trend_volume.h"
#include "lmr/chart/draw_y_splitter.h"
#include "lmr/chart/toptext_type.h"
#include "lmr/chart/trend_answer_reader.h"
#include "lmr/chart/trend_market_tests.h"
#include "lmr/chart/uo_view.h"

#include "common/config/comm_notify_record.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/byte_fields.h"

#include <algorithm>
#include <cstring>

namespace {

// Has to hold the ask head and the copy of the code behind it, which MakeDayAsk writes one after
// the other.
constexpr int kIndexPaneAskSize = 28;
constexpr int kIndexPaneQuoteAt = 16;
constexpr int kIndexPaneQuoteHigh = 4;
constexpr int kIndexPaneQuoteLow = 8;
constexpr int kIndexPaneQuoteLatest = 12;
constexpr int kIndexPaneQuoteVolume = 16;
constexpr int kIndexPaneQuoteSize = 80;
constexpr int kIndexPaneItemSlotAt = 8;
constexpr int kIndexPaneItemQuoteAt = 32;

} // namespace

CIndexTrendPaneBase::CIndexTrendPaneBase() {
    m_nCursorIndex = -1;
    SetHelpText("[大盘-分时走势]");
}

CIndexTrendPaneBase::CIndexTrendPaneBase(const RECT& rect, CUOView* view) : CCutBase(rect, view) {
    m_nCursorIndex = -1;
    SetHelpText("[大盘-分时走势]");
    AddStyle(1);
}

CIndexTrendPaneBase::~CIndexTrendPaneBase() = default;

// The trend and volume figures come first in m_arFigures, then the further ones in the given
// order; null entries are skipped. Each figure must derive from CDrawTechKLine, because
// AllocPoints casts without a check.
void CIndexTrendPaneBase::AttachFigures(std::initializer_list<CIntradayFigure*> further, CUOView* view) {
    trendFigure = new CDrawTMajorIndexTrend(RECT{}, RECT{}, 0x40);
    volumeFigure = new CDrawTVolume(RECT{}, RECT{}, 0x88080);
    std::vector<CIntradayFigure*> figures{trendFigure, volumeFigure};
    figures.insert(figures.end(), further.begin(), further.end());
    for (CIntradayFigure* figure : figures) {
        if (figure == nullptr)
            continue;
        figure->SetParent(this);
        figure->SetView(view);
        figure->SetTrendPane(this);
        m_arFigures.push_back(figure);
        AddChild(figure);
    }
}

// Both neighbours are named by object ID, so they need their IDs before this call. The bar goes
// into m_arObjects and so stays out of the cast in AllocPoints.
void CIndexTrendPaneBase::AddSplitter(CIntradayFigure* upper, CIntradayFigure* lower, DWORD id, CUOView* view) {
    auto* bar = new CDrawYSplitter(RECT{}, view, this);
    bar->sizeHint[0] = 2;
    bar->sizeHint[1] = 2;
    bar->AddUpperNeighbour(upper->GetObjectID());
    bar->AddLowerNeighbour(lower->GetObjectID());
    bar->AssignObjectID(id, 1);
    m_arObjects.push_back(bar);
    AddChild(bar);
}

// Starts an empty day; a count of 0 or less keeps the present size.
void CIndexTrendPaneBase::AllocPoints(int count) {
    filledCount = 0;
    if (count <= 0)
        count = pointCount;
    const auto n = static_cast<size_t>(std::max(count, 0));
    minutes.assign(n, TrendMinuteRecord{0, 0, 0});
    minuteVolume.assign(n, 0);
    // pointCount still holds the old size here, so the new one is passed along.
    AllocFurther(n);
    pointCount = count;
    for (CUODrawObj* figure : m_arFigures)
        static_cast<CDrawTechKLine*>(figure)->SetDataCount(count);
}

// The caller owns the returned array and releases it with delete[]. The key is this pane's
// requester id, which OnAnswer compares to pick out the answers to its own asks.
BYTE* CIndexTrendPaneBase::MakeDayAsk(WORD type, const CodeInfo& code, BYTE serial, int* outLength) const {
    AskDataHead head{};
    head.type = type;
    head.serial = serial;
    head.key = AskRequesterId(this);
    head.code = code;
    head.count = 1;
    auto* record = new BYTE[kIndexPaneAskSize]();
    std::memcpy(record, &head, sizeof(head));
    std::memcpy(record + sizeof(head), &code, sizeof(code));
    if (outLength != nullptr)
        *outLength = kIndexPaneAskSize;
    return record;
}

// Without a quote the day's high and low both fall back to basePrice.
TrendDataPack CIndexTrendPaneBase::DayPack(int firstChanged, const BYTE* quote) const {
    TrendDataPack pack;
    pack.count = filledCount;
    pack.firstChanged = std::max(firstChanged, 0);
    pack.reference = basePrice;
    pack.dayHigh = quote != nullptr ? ReadField<LONG>(quote, kIndexPaneQuoteHigh) : basePrice;
    pack.dayLow = quote != nullptr ? ReadField<LONG>(quote, kIndexPaneQuoteLow) : basePrice;
    return pack;
}

void CIndexTrendPaneBase::RedrawPane() {
    m_oldRect = m_rect;
    if (m_view != nullptr)
        m_view->RedrawObject(this);
}

BOOL CIndexTrendPaneBase::GetMinuteTime(int index, long* time) const {
    const StockUserInfo* stock = const_cast<CIndexTrendPaneBase*>(this)->GetStock();
    return filledCount > 0 && stock != nullptr && TodaySlotMinuteStamp(stock->code.market, index, time);
}

void CIndexTrendPaneBase::AddTopText(std::vector<CToptextType>* items, const CString& text, COLORREF colour) {
    CToptextType item;
    item.text = text;
    item.color = colour;
    items->push_back(item);
}

void CIndexTrendPaneBase::GetTopTexts(std::vector<CToptextType>* items) {
    if (items == nullptr)
        return;
    items->clear();
    const StockUserInfo* index = GetStock();
    // The inverse of the background, masked to the 24 colour bits: black, 0, gives 0xFFFFFF.
    if (index != nullptr)
        AddTopText(items, index->GetName(), ~ChartColor("背景") & 0xFFFFFF);
}

int CIndexTrendPaneBase::DayReference(WORD) const {
    const StockUserInfo* index = const_cast<CIndexTrendPaneBase*>(this)->GetStock();
    return index != nullptr ? index->prevClose : basePrice;
}

void CIndexTrendPaneBase::OnAnswer(void* event, CUOView*) {
    int length = 0;
    const BYTE* answer = WholePacketOf(event, &length);
    if (answer == nullptr)
        return;
    const AskDataHead* head = AskHeadOf(answer, length);
    const StockUserInfo* index = GetStock();
    if (head == nullptr || index == nullptr || minutes.empty() || !IsCurrentAskSerial(answer, length))
        return;
    // Quotes are taken before the requester key is tested, because TakeQuote matches them by code
    // alone.
    if (IsAnswerType(answer, length, 0)) {
        TakeQuote(answer, length);
        return;
    }
    if (head->key != AskRequesterId(this) || !(head->code == index->code))
        return;
    if (IsDayAnswer(head->type))
        TakeDayAnswer(answer, length, head->type);
}

// Turns a running total into the volume added since the last call: with a total of 1000, 1250
// gives 250 and raises the total to 1250; 1200 after it gives 0 and the total stays 1250.
int CIndexTrendPaneBase::VolumeGrowth(double cumulative) {
    // A volume that went back counts nothing and leaves the total.
    const double d = cumulative - totalVolume;
    if (d < 0)
        return 0;
    totalVolume = cumulative;
    return static_cast<int>(d);
}

BOOL CIndexTrendPaneBase::TakeDayAnswer(const BYTE* answer, int length, WORD type) {
    TrendAnswerItems items;
    if (!ReadTrendAnswerItems(answer, length, type, &items))
        return FALSE;
    BeginDay(type);
    const BYTE* quote = answer + kIndexPaneQuoteAt;
    const StockUserInfo* index = GetStock();
    filledCount = std::min(pointCount, items.count);
    // Starting from 0, the first minute receives its whole cumulative volume.
    totalVolume = 0;
    for (int i = 0; i < filledCount; ++i) {
        const BYTE* point = items.first + static_cast<size_t>(i) * items.itemSize;
        const auto at = static_cast<size_t>(i);
        const LONG value = ReadField<LONG>(point, 0);
        const DWORD cumulative = ReadField<DWORD>(point, 4);
        minuteVolume[at] = cumulative > 0 ? VolumeGrowth(cumulative) : 0;
        // Prices 3000, 0, 3010 with cumulative volumes 100, 100, 150 become prices 3000, 3000,
        // 3010 and volumes 100, 0, 50. An empty first minute has nothing to repeat and takes the
        // open, or the previous close when the open is not above 0.
        if (minuteVolume[at] > 0 || value > 0) {
            minutes[at] = TrendMinuteRecord{value, 0, 0};
        } else if (i == 0) {
            const LONG open = ReadField<LONG>(quote, 0);
            minutes[at] = TrendMinuteRecord{open > 0 ? open : index->prevClose, 0, 0};
        } else {
            minutes[at] = minutes[at - 1];
        }
        minutes[at].spare = 0;
        TakeDayPoint(at, point, type);
    }
    // DayPack reads basePrice, so it is set before Feed.
    basePrice = DayReference(type);
    Feed(0, quote);
    RedrawPane();
    return TRUE;
}

BOOL CIndexTrendPaneBase::TakeQuote(const BYTE* answer, int length) {
    const StockUserInfo* index = GetStock();
    const BYTE* entry = nullptr;
    if (filledCount <= 0 || FindCodeInRecordAnswer(answer, length, &entry, index->code) < 0 || entry == nullptr ||
        entry + kIndexPaneItemQuoteAt + kIndexPaneQuoteSize > answer + length)
        return FALSE;
    const int slot = ReadField<WORD>(entry, kIndexPaneItemSlotAt);
    if (slot >= pointCount)
        return FALSE;
    const BYTE* quote = entry + kIndexPaneItemQuoteAt;
    const LONG latest = ReadField<LONG>(quote, kIndexPaneQuoteLatest);
    const DWORD cumulative = ReadField<DWORD>(quote, kIndexPaneQuoteVolume);
    const int oldFilled = filledCount;
    const auto at = static_cast<size_t>(slot);
    const BOOL newMinute = slot >= filledCount;
    if (!newMinute) {
        minutes[at].price = latest;
        minuteVolume[at] += VolumeGrowth(cumulative);
    } else {
        // With 5 minutes filled and slot 7, minutes 5 and 6 repeat minute 4 with no volume, minute
        // 7 gets the latest price and the whole growth, and filledCount becomes 8.
        for (int j = filledCount; j < slot; ++j) {
            const auto s = static_cast<size_t>(j);
            minutes[s] = j > 0 ? minutes[s - 1] : TrendMinuteRecord{index->prevClose, 0, 0};
            minuteVolume[s] = 0;
            FillSkippedMinute(s);
        }
        minutes[at] = TrendMinuteRecord{latest, 0, 0};
        minuteVolume[at] = VolumeGrowth(cumulative);
        filledCount = slot + 1;
    }
    TakeQuotedMinute(at, quote, newMinute);
    basePrice = index->prevClose;
    Feed(oldFilled - 1, quote);
    RedrawPane();
    return TRUE;
}
