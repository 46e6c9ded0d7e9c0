#include "lmr/chart/cut_trend_index.h"

#include "lmr/chart/ask_dispatch.h"
#include "lmr/chart/chart_entries.h"
#include "lmr/chart/code_lookups.h"
#include "lmr/chart/draw_trend_index.h"
#include "lmr/chart/draw_trend_volume.h"
#include "lmr/chart/draw_y_splitter.h"
#include "lmr/chart/toptext_type.h"
#include "lmr/chart/trend_answer_reader.h"
#include "lmr/chart/trend_market_tests.h"
#include "lmr/chart/uo_view.h"

#include "common/config/comm_notify_record.h"
#include "common/formula/stock_link_param.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/minute_axis.h"
#include "platform/base/byte_fields.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kIndexAskSize = 28;
constexpr int kIndexQuoteAt = 16;
constexpr int kIndexQuoteHigh = 4;
constexpr int kIndexQuoteLow = 8;
constexpr int kIndexQuoteLatest = 12;
constexpr int kIndexQuoteVolume = 16;
constexpr int kIndexQuoteLead = 42;
constexpr int kIndexQuoteCountA = 44;
constexpr int kIndexQuoteCountB = 46;
constexpr int kIndexItemQuoteAt = 32;
constexpr int kIndexItemSlotAt = 8;
constexpr int kIndexPointLead = 8;
constexpr int kIndexPointCountA = 10;
constexpr int kIndexPointCountB = 12;
constexpr DWORD kIndexTitleStrip = 0x20000;
constexpr int kIndexSplitterHeight = 5;

COLORREF IndexInvertedBackground() {
    return ~ChartColor("背景") & 0xFFFFFF;
}

} // namespace

CCutMajorIndexTrend::CCutMajorIndexTrend() {
    m_nCursorIndex = -1;
    SetHelpText("[大盘-分时走势]");
}

CCutMajorIndexTrend::CCutMajorIndexTrend(const RECT& rect, StockUserInfo* index, CUOView* view)
    : CCutBase(rect, view) {
    m_nCursorIndex = -1;
    SetHelpText("[大盘-分时走势]");
    AddStyle(1);
    CreateIndexFigures(index, view);
    m_oldRect = rect;
}

CCutMajorIndexTrend::~CCutMajorIndexTrend() = default;

void CCutMajorIndexTrend::MapIndexCodeAlias(StockUserInfo* record) {
    if (record == nullptr || !IsStockIndexMarket(record->code.market))
        return;
    if (std::memcmp(record->code.code, "1A0001", 6) == 0)
        std::memcpy(record->code.code, "000001", 6);
    else if (std::memcmp(record->code.code, "2A01  ", 6) == 0)
        std::memcpy(record->code.code, "399001", 6);
}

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
        SetStock(index);
        indexInfo.CopyFrom(index);
        MapIndexCodeAlias(&indexInfo);
    }
    if (trendFigure == nullptr)
        return;
    if (IsLeadPage()) {
        trendFigure->GetGraphics()->AddStyle(kIndexTitleStrip);
        trendFigure->SetHelpText(m_view->GetPageRecord()->type == kShanghaiLeadPage ? "上证领先" : "深证领先");
    } else {
        trendFigure->GetGraphics()->RemoveStyle(kIndexTitleStrip);
        if (index != nullptr)
            trendFigure->SetHelpText(index->GetName());
    }
}

void CCutMajorIndexTrend::CreateIndexFigures(StockUserInfo* index, CUOView* view) {
    trendFigure = new CDrawTMajorIndexTrend(RECT{}, RECT{}, 0x40);
    volumeFigure = new CDrawTVolume(RECT{}, RECT{}, 0x88080);
    for (CIntradayFigure* figure : std::initializer_list<CIntradayFigure*>{trendFigure, volumeFigure}) {
        figure->SetParent(this);
        figure->SetView(view);
        figure->SetTrendPane(this);
        m_arFigures.push_back(figure);
        AddChild(figure);
    }
    SetView(view);
    TakeIndex(index);
    auto* bar = new CDrawYSplitter(RECT{}, view, this);
    bar->sizeHint[0] = 2;
    bar->sizeHint[1] = 2;
    bar->AddUpperNeighbour(trendFigure->GetObjectID());
    bar->AddLowerNeighbour(volumeFigure->GetObjectID());
    bar->AssignObjectID(CUOBase::kSplitterIdFirst, 1);
    m_arObjects.push_back(bar);
    AddChild(bar);
    if (StartDay() && index != nullptr)
        trendFigure->SetReference(index->prevClose);
}

BOOL CCutMajorIndexTrend::StartDay() {
    const StockUserInfo* index = GetStock();
    if (index != nullptr) {
        const CUOBourseInfo* bourse = GetBourseInfo(index->code.market & 0x1300);
        if (bourse == nullptr || bourse->tradeDate <= 0)
            return FALSE;
        trendFigure->SetValueLimits(GetCodePriceUnit(&index->code), GetCodeDecimals(&index->code), FALSE);
    }
    volumeFigure->SetValueLimits(1, 0, FALSE);
    AllocIndexPoints(kDayPoints);
    return TRUE;
}

void CCutMajorIndexTrend::AllocIndexPoints(int count) {
    filledCount = 0;
    if (count <= 0)
        count = pointCount;
    const auto n = static_cast<size_t>(count);
    minutes.assign(n, TrendMinuteRecord{0, 0, 0});
    minuteVolume.assign(n, 0);
    if (!minuteLead.empty() || !minuteLongShort.empty()) {
        minuteLead.assign(n, 0);
        minuteLongShort.assign(n, 0);
    }
    pointCount = count;
    trendFigure->SetDataCount(count);
    volumeFigure->SetDataCount(count);
}

BOOL CCutMajorIndexTrend::ChangeStock(StockUserInfo* index) {
    TakeIndex(index);
    if (!StartDay())
        return 0;
    if (index != nullptr) {
        trendFigure->SetReference(index->prevClose);
        basePrice = index->prevClose;
    }
    totalVolume = 0;
    Feed(0, nullptr);
    m_oldRect = m_rect;
    if (m_view != nullptr)
        m_view->RedrawObject(this);
    m_rcTimeLabel = RECT{};
    m_rcValueLabel = RECT{};
    infoLoaded = 0;
    return 0;
}

BOOL CCutMajorIndexTrend::SetRect(const RECT& rect, CUOView* view) {
    if (!CUODrawObj::SetRect(rect, view))
        return FALSE;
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
    int split = rect.top + height / 3 * 2;
    if (keepRatio && !::IsRectEmpty(&upper)) {
        RECT both{};
        ::UnionRect(&both, &upper, &lower);
        const float share = static_cast<float>(upper.bottom - upper.top) / static_cast<float>(both.bottom - both.top);
        split = rect.top + static_cast<int>(height * share);
    }
    trendFigure->MoveTo(RECT{rect.left, rect.top, rect.right, split});
    volumeFigure->MoveTo(RECT{rect.left, split, rect.right, rect.bottom});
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

BOOL CCutMajorIndexTrend::GetMinuteTime(int index, long* time) const {
    const StockUserInfo* stock = const_cast<CCutMajorIndexTrend*>(this)->GetStock();
    return filledCount > 0 && stock != nullptr && TodaySlotMinuteStamp(stock->code.market, index, time);
}

void CCutMajorIndexTrend::GetTopTexts(std::vector<CToptextType>* items) {
    if (items == nullptr)
        return;
    items->clear();
    const StockUserInfo* index = GetStock();
    if (index == nullptr)
        return;
    const auto add = [items](const CString& text, COLORREF colour) {
        CToptextType item;
        item.text = text;
        item.color = colour;
        items->push_back(item);
    };
    add(index->GetName(), IndexInvertedBackground());
    add("分时", ChartColor("分时图, 价格线"));
    if (IsLeadPage()) {
        add("领先", ChartColor("均线"));
        add("多空", ChartColor("上涨"));
    }
    add("成交量", ChartColor("成交量纵坐标文本"));
}

BYTE* CCutMajorIndexTrend::MakeAsk(StockUserInfo** stockRef, BYTE serial, int* outLength, int,
                                   std::vector<StockUserInfo*>*, AskPacketList*, std::vector<int>*) {
    StockUserInfo* index = stockRef != nullptr && *stockRef != nullptr ? *stockRef : GetStock();
    const CodeInfo code = index != nullptr ? index->code : CodeInfo{};
    AskDataHead head{};
    head.type = IsLeadPage() ? kLeadAsk : kIndexAsk;
    head.serial = serial;
    head.key = AskRequesterId(this);
    head.code = code;
    head.count = 1;
    auto* record = new BYTE[kIndexAskSize]();
    std::memcpy(record, &head, sizeof(head));
    std::memcpy(record + sizeof(head), &code, sizeof(code));
    if (outLength != nullptr)
        *outLength = kIndexAskSize;
    return record;
}

void CCutMajorIndexTrend::SendAsk() {
    StockUserInfo* index = GetStock();
    if (m_view == nullptr || index == nullptr)
        return;
    const BYTE serial = NextAskSerial(1);
    AskPacketList packets;
    std::vector<int> lengths;
    std::vector<StockUserInfo*> stocks{index};
    int length = 0;
    std::unique_ptr<BYTE[]> own(MakeAsk(&index, serial, &length, 0, &stocks, &packets, &lengths));
    if (own && length > 0)
        packets.emplace_back(own.get(), own.get() + length);
    SendAskBatch(serial, packets, stocks, 1);
}

int CCutMajorIndexTrend::LeadValue(SHORT lead) const {
    const StockUserInfo* index = const_cast<CCutMajorIndexTrend*>(this)->GetStock();
    const int close = index != nullptr ? index->prevClose : 0;
    return static_cast<int>((lead / 10000.0 + 1.0) * close);
}

void CCutMajorIndexTrend::Feed(int firstChanged, const BYTE* quote) {
    TrendDataPack pack;
    pack.count = filledCount;
    pack.firstChanged = std::max(firstChanged, 0);
    pack.reference = basePrice;
    pack.dayHigh = quote != nullptr ? ReadField<LONG>(quote, kIndexQuoteHigh) : basePrice;
    pack.dayLow = quote != nullptr ? ReadField<LONG>(quote, kIndexQuoteLow) : basePrice;
    void* upper[] = {minutes.data(), minuteLead.data(), minuteLongShort.data()};
    pack.seriesCount = IsLeadPage() && !minuteLead.empty() ? 3 : 1;
    pack.series = upper;
    trendFigure->OnUpdate(&pack, m_view);
    void* lower[] = {minuteVolume.data(), minutes.data()};
    pack.seriesCount = 2;
    pack.series = lower;
    volumeFigure->OnUpdate(&pack, m_view);
}

void CCutMajorIndexTrend::OnAnswer(void* event, CUOView*) {
    int length = 0;
    const BYTE* answer = WholePacketOf(event, &length);
    if (answer == nullptr)
        return;
    const AskDataHead* head = AskHeadOf(answer, length);
    const StockUserInfo* index = GetStock();
    if (head == nullptr || index == nullptr || !IsCurrentAskSerial(answer, length) || minutes.empty())
        return;
    if (IsAnswerType(answer, length, 0)) {
        TakeQuote(answer, length);
        return;
    }
    if (head->key != AskRequesterId(this) || !(head->code == index->code))
        return;
    if (head->type == kIndexAsk || head->type == kLeadAsk)
        TakeDayAnswer(answer, length, head->type);
}

BOOL CCutMajorIndexTrend::TakeDayAnswer(const BYTE* answer, int length, WORD type) {
    TrendAnswerItems items;
    if (!ReadTrendAnswerItems(answer, length, type, &items))
        return FALSE;
    const bool lead = type == kLeadAsk;
    if (lead) {
        minuteLead.assign(static_cast<size_t>(pointCount), 0);
        minuteLongShort.assign(static_cast<size_t>(pointCount), 0);
    }
    const BYTE* quote = answer + kIndexQuoteAt;
    const StockUserInfo* index = GetStock();
    filledCount = std::min(pointCount, items.count);
    totalVolume = 0;
    SHORT lastLead = 0;
    for (int i = 0; i < filledCount; ++i) {
        const BYTE* point = items.first + static_cast<size_t>(i) * items.itemSize;
        const auto at = static_cast<size_t>(i);
        const LONG value = ReadField<LONG>(point, 0);
        const DWORD cumulative = ReadField<DWORD>(point, 4);
        minuteVolume[at] = 0;
        if (cumulative > 0) {
            const double d = cumulative - totalVolume;
            minuteVolume[at] = d > 0 ? static_cast<int>(d) : 0;
            if (d >= 0)
                totalVolume = cumulative;
        }
        if (minuteVolume[at] > 0 || value > 0) {
            minutes[at] = TrendMinuteRecord{value, 0, 0};
        } else if (i == 0) {
            const LONG open = ReadField<LONG>(quote, 0);
            minutes[at] = TrendMinuteRecord{open > 0 ? open : index->prevClose, 0, 0};
        } else {
            minutes[at] = minutes[at - 1];
        }
        if (lead) {
            // Runs of zero leads carry the last one forward.
            const SHORT pointLead = ReadField<SHORT>(point, kIndexPointLead);
            if (pointLead != 0 || i == 0)
                lastLead = pointLead;
            minuteLead[at] = LeadValue(lastLead);
            minuteLongShort[at] = ReadField<SHORT>(point, kIndexPointCountA) - ReadField<SHORT>(point, kIndexPointCountB);
        }
    }
    basePrice = lead ? indexInfo.prevClose : index->prevClose;
    Feed(0, quote);
    m_oldRect = m_rect;
    if (m_view != nullptr)
        m_view->RedrawObject(this);
    return TRUE;
}

BOOL CCutMajorIndexTrend::TakeQuote(const BYTE* answer, int length) {
    const StockUserInfo* index = GetStock();
    const BYTE* entry = nullptr;
    if (filledCount <= 0 || FindCodeInRecordAnswer(answer, length, &entry, index->code) < 0 || entry == nullptr ||
        entry + kIndexItemQuoteAt + kIndexQuoteCountB + 2 > answer + length)
        return FALSE;
    const int slot = ReadField<WORD>(entry, kIndexItemSlotAt);
    if (slot >= pointCount)
        return FALSE;
    const BYTE* quote = entry + kIndexItemQuoteAt;
    const LONG latest = ReadField<LONG>(quote, kIndexQuoteLatest);
    const DWORD cumulative = ReadField<DWORD>(quote, kIndexQuoteVolume);
    const SHORT lead = ReadField<SHORT>(quote, kIndexQuoteLead);
    const int longShort = ReadField<SHORT>(quote, kIndexQuoteCountA) - ReadField<SHORT>(quote, kIndexQuoteCountB);
    const int oldFilled = filledCount;
    // A volume that went back counts nothing and leaves the total.
    const auto growth = [&]() {
        const double d = cumulative - totalVolume;
        if (d < 0)
            return 0;
        totalVolume = cumulative;
        return static_cast<int>(d);
    };
    const auto at = static_cast<size_t>(slot);
    if (slot < filledCount) {
        minutes[at].price = latest;
        minuteVolume[at] += growth();
        if (!minuteLongShort.empty())
            minuteLongShort[at] = longShort;
        if (!minuteLead.empty() && lead != 0)
            minuteLead[at] = LeadValue(lead);
    } else {
        for (int j = filledCount; j < slot; ++j) {
            const auto s = static_cast<size_t>(j);
            minutes[s] = j > 0 ? minutes[s - 1] : TrendMinuteRecord{index->prevClose, 0, 0};
            minuteVolume[s] = 0;
            if (!minuteLongShort.empty()) {
                minuteLongShort[s] = 0;
                minuteLead[s] = j > 0 ? minuteLead[s - 1] : 0;
            }
        }
        minutes[at] = TrendMinuteRecord{latest, 0, 0};
        minuteVolume[at] = growth();
        if (!minuteLongShort.empty()) {
            minuteLongShort[at] = longShort;
            minuteLead[at] = lead != 0 ? LeadValue(lead) : (slot > 0 ? minuteLead[at - 1] : 0);
        }
        filledCount = slot + 1;
    }
    basePrice = index->prevClose;
    Feed(oldFilled - 1, quote);
    m_oldRect = m_rect;
    if (m_view != nullptr)
        m_view->RedrawObject(this);
    return TRUE;
}
