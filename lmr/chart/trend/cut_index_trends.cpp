/*
 * Keeps and draws the intraday trends of several indexes, each with a price figure and, if asked
 * for, a volume figure. Loading the records builds the figures and empties the day series. The
 * pane then asks for each index's minute trend; that answer replaces the series, and pushed quotes
 * update or extend it minute by minute. Both ways end in FeedFigures, which passes the series to
 * the figures. Index i means the same instrument in the records, the series and the figure lists,
 * so these have to stay in step.
 */
#include "lmr/chart/trend/cut_index_trends.h"

#include "lmr/chart/drawing/figures/draw_y_splitter.h"
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/draw_trend_index.h"
#include "lmr/chart/trend/draw_trend_volume.h"

#include "common/config/comm_notify_record.h"
#include "common/stock/market_kind.h"
#include "platform/base/archive.h"
#include "platform/base/bounded_bytes.h"
#include "platform/window/input_api.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Prices are whole numbers in thousandths; the titles divide by this.
constexpr int kIndexPriceDivisor = 1000;
constexpr SHORT kTitleDecimals = 2;
constexpr UINT kKeyEscape = 27;
constexpr UINT kKeyEnd = 35;
constexpr UINT kKeyHome = 36;
constexpr UINT kKeyLeft = 37;
constexpr UINT kKeyUp = 38;
constexpr UINT kKeyRight = 39;
constexpr UINT kKeyDown = 40;
constexpr int kSplitterThickness = 5;
// The count of a minute-trend answer is a 32-bit value well below this.
constexpr LONG kMostTrendPoints = 65536;

bool IsCtrlHeld() {
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

} // namespace

// The number of indexes is fixed here, while their records and figures come later. A cursor index
// of -1 means no cursor.
CCutIndexTrends::CCutIndexTrends(const RECT& rect, CUOView* view, int count, bool volumes)
    : CCutBase(rect, view), series(static_cast<size_t>(count)), withVolumes(volumes) {
    m_nCursorIndex = -1;
}

// Gives null until records have been loaded, so callers can use it as their test for a usable
// index.
const StockUserInfo* CCutIndexTrends::IndexRecord(int i) const {
    if (!recordsValid || i < 0 || i >= static_cast<int>(records.size()))
        return nullptr;
    return &records[static_cast<size_t>(i)];
}

// Indexes from bottomRowFrom on take the bottom-row style. With volumes, m_arFigures holds price
// and volume figures in turn, so its positions are not index numbers; the two separate lists are
// the ones to look up by index.
void CCutIndexTrends::AddFigures(const RECT& priceMargins, DWORD priceStyle, DWORD bottomRowStyle,
                                 int bottomRowFrom) {
    const int count = static_cast<int>(series.size());
    for (int i = 0; i < count; ++i) {
        auto* price = new CDrawTMajorIndexTrend(CRect(), priceMargins,
                                                i >= bottomRowFrom ? bottomRowStyle : priceStyle);
        price->SetParent(this);
        price->SetView(m_view);
        price->GetGraphics()->AddStyle(CGraphics::kTopArea);
        m_arFigures.push_back(price);
        AddChild(price);
        priceFigures.push_back(price);
        if (!withVolumes)
            continue;
        auto* volume = new CDrawTVolume(CRect(), CRect(0, 0, 60, 0), 0);
        volume->SetParent(this);
        volume->SetView(m_view);
        m_arFigures.push_back(volume);
        AddChild(volume);
        volumeFigures.push_back(volume);
    }
    keyFigure = priceFigures.empty() ? nullptr : priceFigures.front();
    zoomStep = 0;
}

// The bar goes into m_arObjects and not m_arFigures, because the cursor and zoom loops cast each
// entry of m_arFigures to CDrawTechKLine.
void CCutIndexTrends::AttachBar(CDrawSplitterBar* bar, DWORD id, BYTE dragAxis) {
    bar->sizeHint[0] = 2;
    bar->sizeHint[1] = 2;
    bar->AssignObjectID(id, dragAxis);
    m_arObjects.push_back(bar);
    AddChild(bar);
}

void CCutIndexTrends::PlaceSplitter(CDrawSplitterBar* bar, const RECT& rect) {
    bar->MoveTo(rect);
    bar->AdjustNeighbours();
}

// Scales a figure's present share to a new whole: 120 of 400 in a whole of 600 gives 180. The
// fixed length is used when no proportion is wanted or nothing has been laid out yet. Multiplying
// as double keeps the product from overflowing an int.
int CCutIndexTrends::ProportionalLength(BOOL proportional, int current, int unionLength, int whole,
                                        int fixed) {
    if (!proportional || current <= 0 || unionLength <= 0)
        return fixed;
    return static_cast<int>(static_cast<double>(whole) * current / unionLength);
}

// An empty rectangle adds nothing to the union, so one figure not yet placed leaves the other's
// rectangle as the span.
CRect CCutIndexTrends::LaidSpan(CUODrawObj* first, CUODrawObj* last) {
    CRect firstRect;
    CRect lastRect;
    first->GetRect(&firstRect);
    last->GetRect(&lastRect);
    CRect whole;
    whole.UnionRect(&firstRect, &lastRect);
    return whole;
}

void CCutIndexTrends::FinishLayout(const RECT& rect, CUOView* view) {
    m_oldRect = rect;
    if (view != nullptr)
        view->RedrawObject(this);
}

void CCutIndexTrends::Serialize(CArchive& ar) {
    CCutBase::Serialize(ar);
    if (ar.IsStoring()) {
        // The record count is not written here, so a copy is padded or cut to the number of
        // indexes. This holds even before any records exist, and loading reads back exactly that
        // many.
        std::vector<StockUserInfo> stored = records;
        stored.resize(series.size());
        for (StockUserInfo& record : stored)
            record.Serialize(ar);
        return;
    }
    // Reading into a local list leaves the present records in place until all the new ones have
    // been read.
    std::vector<StockUserInfo> loaded(series.size());
    for (StockUserInfo& record : loaded)
        record.Serialize(ar);
    records = std::move(loaded);
    // Figures are built on the first load and reused afterwards. They have to exist, and
    // recordsValid has to be set, before ResetIndexData, which uses both.
    if (priceFigures.empty())
        BuildFigures();
    recordsValid = 1;
    ResetIndexData();
}

BOOL CCutIndexTrends::SetRect(const RECT& rect, CUOView* view) {
    CCutBase::SetRect(rect, view);
    Layout(rect, view, FALSE);
    return TRUE;
}

// Prepares each index for the day of its record: value limits, buffer sizes, previous close and an
// empty series, which is then fed to the figures so that they drop the old points.
void CCutIndexTrends::ResetIndexData() {
    if (!recordsValid)
        return;
    for (int i = 0; i < IndexCount(); ++i) {
        const StockUserInfo& record = records[static_cast<size_t>(i)];
        IndexDaySeries& s = series[static_cast<size_t>(i)];
        CDrawTMajorIndexTrend* price = PriceFigure(i);
        price->SetValueLimits(GetCodePriceUnit(&record.code), GetCodeDecimals(&record.code), FALSE);
        s.prevClose = record.prevClose;
        const MarketKindEntry* kind = GetMarketTypeEntry(record.code.market);
        if (kind == nullptr)
            break;
        // One slot more than the trading minutes, so that both ends of the day have a place: 240
        // minutes give slots 0 to 240.
        const int capacity = kind->totalMinutes + 1;
        price->SetDataCount(capacity);
        if (CDrawTVolume* volume = VolumeFigure(i))
            volume->SetDataCount(capacity);
        // Buffers are replaced only when the size changes; otherwise setting the count to 0 is
        // what empties the series.
        if (capacity != s.capacity) {
            s.records.assign(static_cast<size_t>(capacity), TrendMinuteRecord{0, 0, 0});
            if (withVolumes)
                s.volumes.assign(static_cast<size_t>(capacity), 0);
            s.capacity = capacity;
        }
        s.count = 0;
        s.lastTotalVolume = 0;
        FeedFigures(i, 0);
        price->SetReference(s.prevClose);
    }
}

// firstChanged is the first minute whose data differ from the last feed; 0 means the whole series.
// The volume figure gets two series, its bars first and then the price records.
void CCutIndexTrends::FeedFigures(int i, int firstChanged) {
    IndexDaySeries& s = series[static_cast<size_t>(i)];
    void* prices[] = {s.records.data()};
    TrendDataPack pack;
    pack.count = s.count;
    pack.firstChanged = firstChanged;
    pack.reference = s.prevClose;
    PriceFigure(i)->OnUpdate(pack.WithSeries(prices), m_view);
    if (CDrawTVolume* volume = VolumeFigure(i)) {
        void* bars[] = {s.volumes.data(), s.records.data()};
        volume->OnUpdate(pack.WithSeries(bars), m_view);
    }
}

// The packets, one per index, go into the lists, so the single-packet results stay null and 0. The
// stock pointers point into the records and become invalid when a load replaces them.
BYTE* CCutIndexTrends::MakeAsk(StockUserInfo**, BYTE serial, int* outLength, int,
                               std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                               std::vector<int>* lengths) {
    if (outLength != nullptr)
        *outLength = 0;
    if (!recordsValid || packets == nullptr)
        return nullptr;
    for (int i = 0; i < IndexCount(); ++i) {
        StockUserInfo& record = records[static_cast<size_t>(i)];
        AskDataHead head{};
        head.type = kMinuteTrendAsk;
        head.serial = serial;
        // The price figure's id comes back in the answer and lets FindIndexOfAnswer tell which
        // index it belongs to.
        head.key = AskRequesterId(PriceFigure(i));
        head.code = record.code;
        head.count = 1;
        std::vector<BYTE> packet(kAskSize, 0);
        std::memcpy(packet.data(), &head, sizeof(head));
        std::memcpy(packet.data() + sizeof(head), &record.code, sizeof(record.code));
        packets->push_back(std::move(packet));
        if (lengths != nullptr)
            lengths->push_back(kAskSize);
        if (stocks != nullptr)
            stocks->push_back(&record);
    }
    return nullptr;
}

void CCutIndexTrends::SendAsk() {
    if (m_view == nullptr || !recordsValid)
        return;
    // One serial covers the whole batch, and OnAnswer drops packets whose serial is not current.
    const BYTE serial = NextAskSerial(1);
    AskPacketList packets;
    std::vector<int> lengths;
    std::vector<StockUserInfo*> stocks;
    MakeAsk(nullptr, serial, nullptr, 0, &stocks, &packets, &lengths);
    AddBatchStocks(&stocks);
    SendAskBatch(serial, packets, stocks, 1);
}

// Both the requester and the code have to match. The requester separates two indexes with the same
// code, and the code turns away an answer to a record that has since been replaced. Gives -1 when
// nothing matches.
int CCutIndexTrends::FindIndexOfAnswer(const BYTE* answer, int length) const {
    const std::optional<AnswerView> head = AnswerView::OfBytes(answer, length);
    if (!head)
        return -1;
    for (int i = 0; i < IndexCount(); ++i) {
        const StockUserInfo* record = IndexRecord(i);
        if (record != nullptr && head->Requester() == AskRequesterId(PriceFigure(i)) &&
            head->Code() == record->code)
            return i;
    }
    return -1;
}

// Fills minutes without a push up to, but not including, m. With 3 minutes held and m = 5, slots 3
// and 4 repeat slot 2 with no volume; a series with no minutes starts from the previous close. The
// caller has to keep m below the capacity.
void CCutIndexTrends::FillUpTo(IndexDaySeries& s, int m) {
    for (; s.count < m; ++s.count) {
        const size_t j = static_cast<size_t>(s.count);
        if (j == 0) {
            s.records[0] = TrendMinuteRecord{s.prevClose, 0, 0};
        } else {
            s.records[j] = s.records[j - 1];
        }
        if (withVolumes)
            s.volumes[j] = 0;
    }
}

// One push can carry several indexes, so each looks for its own entry, and an index that is absent
// or cut short is skipped without affecting the others.
void CCutIndexTrends::TakeQuotes(const BYTE* answer, int length) {
    for (int i = 0; i < IndexCount(); ++i) {
        const StockUserInfo* record = IndexRecord(i);
        IndexDaySeries& s = series[static_cast<size_t>(i)];
        const BYTE* entry = nullptr;
        if (record == nullptr || s.records.empty() ||
            FindCodeInRecordAnswer(answer, length, &entry, record->code) < 0 || entry == nullptr ||
            entry + kQuoteVolumeOffset + 4 > answer + length)
            continue;
        const BoundedBytes quote(entry, static_cast<size_t>(answer + length - entry));
        const int m = quote.Field<WORD>(kQuoteMinuteOffset);
        const LONG latest = quote.Field<LONG>(kQuotePriceOffset);
        const LONG total = quote.Field<LONG>(kQuoteVolumeOffset);
        // A minute beyond the day's buffer has no slot and is ignored.
        if (m >= s.capacity)
            continue;
        const int oldCount = s.count;
        const size_t at = static_cast<size_t>(m);
        // Pushes carry the day's running total, so a minute's volume is a difference. If the last
        // total was 1000, a push of 1030 in a minute already held adds 30 to its bar, while in a
        // new minute 30 becomes the bar.
        if (m < s.count) {
            s.records[at].price = latest;
            if (withVolumes)
                s.volumes[at] += total - s.lastTotalVolume;
        } else {
            FillUpTo(s, m);
            s.records[at].price = latest;
            if (withVolumes)
                s.volumes[at] = total - s.lastTotalVolume;
            ++s.count;
        }
        s.lastTotalVolume = total;
        // A first push has no minute before it that could have changed.
        FeedFigures(i, std::max(oldCount - 1, 0));
    }
}

// Replaces the whole series with the answer's points. The checks all come before the first write,
// so a refused answer leaves the series as it was.
BOOL CCutIndexTrends::TakeMinuteTrend(const BYTE* answer, int length) {
    const int i = FindIndexOfAnswer(answer, length);
    if (i < 0 || length < kTrendPointsOffset)
        return FALSE;
    IndexDaySeries& s = series[static_cast<size_t>(i)];
    const BoundedBytes bytes(answer, static_cast<size_t>(length));
    // The announced count is limited before use, and the size is worked out in 64 bits, so a wrong
    // count can neither overflow nor lead past the packet.
    const LONG announced = bytes.Field<LONG>(kTrendCountOffset);
    if (announced < 0 || announced >= kMostTrendPoints ||
        kTrendPointsOffset + static_cast<long long>(announced) * kTrendPointSize > length)
        return FALSE;
    // Points beyond the day's slots are dropped.
    s.count = std::min(s.capacity, static_cast<int>(announced));
    s.lastTotalVolume = 0;
    for (int j = 0; j < s.count; ++j) {
        const BoundedBytes point =
            bytes.Part(kTrendPointsOffset + static_cast<size_t>(j) * kTrendPointSize, kTrendPointSize);
        const LONG price = point.Field<LONG>(0);
        const LONG total = point.Field<LONG>(4);
        const size_t at = static_cast<size_t>(j);
        int volume = 0;
        // Totals are cumulative, and a zero total means no volume, not a restart: totals of 100,
        // 150, 0 and 180 give bars of 100, 50, 0 and 30.
        if (withVolumes && total != 0) {
            volume = total - s.lastTotalVolume;
            s.lastTotalVolume = total;
        }
        if (withVolumes)
            s.volumes[at] = volume;
        s.records[at].spare = 0;
        // A point without data repeats the price before it, or the previous close at the start, so
        // that the line stays level instead of falling to zero. Without volumes, only a price
        // above zero counts as data.
        if (withVolumes ? (volume != 0 || price != 0) : price > 0)
            s.records[at].price = price;
        else
            s.records[at].price = j == 0 ? s.prevClose : s.records[at - 1].price;
    }
    FeedFigures(i, 0);
    return TRUE;
}

// The serial is tested before the type. A refused minute trend ends here without a new layout.
void CCutIndexTrends::OnAnswer(const AnswerView& received, CUOView* view) {
    const BYTE* answer = received.Data();
    const int length = received.Length();
    if (!IsCurrentAskSerial(answer, length))
        return;
    if (IsAnswerType(answer, length, 0))
        TakeQuotes(answer, length);
    else if (IsAnswerType(answer, length, kMinuteTrendAsk) && !TakeMinuteTrend(answer, length))
        return;
    // An empty rectangle means there is no area to lay out yet; the series has been updated all
    // the same.
    if (!::IsRectEmpty(&m_rect))
        Layout(m_rect, view, TRUE);
}

// Gives no items without a named record, the name alone before the first minute, and otherwise
// name, last price and change. Draw relies on there being 0, 1 or 3 items.
std::vector<CToptextType> CCutIndexTrends::TitleItems(int i) const {
    const StockUserInfo* record = IndexRecord(i);
    if (record == nullptr || record->GetName().IsEmpty())
        return {};
    CToptextType name;
    name.text = record->GetName();
    name.color = ChartColor("名称文本");
    const IndexDaySeries& s = Series(i);
    if (s.records.empty() || s.count <= 0)
        return {name};
    const int p = s.records[static_cast<size_t>(s.count - 1)].price;
    const int c = s.prevClose;
    // Colour carries the direction and the change is shown without a sign. A price of 3012340
    // against a close of 3000000 shows 3012.34 and 12.34 in the rising colour.
    const COLORREF direction = ChartColor(p < c ? "下跌" : p == c ? "平盘" : "上涨");
    CToptextType last;
    last.value = static_cast<double>(p) / kIndexPriceDivisor;
    last.decimals = kTitleDecimals;
    last.color = direction;
    CToptextType change;
    change.value = std::abs(static_cast<double>(p) - c) / kIndexPriceDivisor;
    change.decimals = kTitleDecimals;
    change.color = direction;
    change.flags = CToptextType::kMarked;
    return {name, last, change};
}

void CCutIndexTrends::Draw(CDC* dc, CUOView*) {
    for (int i = 0; i < IndexCount(); ++i) {
        const std::vector<CToptextType> items = TitleItems(i);
        if (items.empty())
            continue;
        CGraphics* graphics = PriceFigure(i)->GetGraphics();
        graphics->BeginDraw(dc);
        // The graphics object receives pointers into the items list, which therefore has to live
        // until drawing is done.
        if (items.size() == 1)
            graphics->DrawTitleItems({&items[0]});
        else
            graphics->DrawTitleItems({&items[0], &items[1], &items[2]});
        graphics->EndDraw();
    }
}

// A negative index is only remembered and the figures are not told. The cast is unchecked, so
// whatever is added to m_arFigures has to be a CDrawTechKLine.
void CCutIndexTrends::MoveCursor(int index, CUOView* view) {
    if (index == m_nCursorIndex)
        return;
    m_nCursorIndex = index;
    if (index < 0)
        return;
    for (CUODrawObj* figure : m_arFigures)
        static_cast<CDrawTechKLine*>(figure)->MoveCursorTo(index, view, nullptr);
}

BOOL CCutIndexTrends::MoveCursorByKey(UINT key) {
    int c = m_nCursorIndex;
    // The first visible minute is kept from before the move; a difference afterwards shows that
    // the cursor scrolled the figure and the pane needs a redraw.
    const int d = keyFigure->GetFirstVisible();
    const int n = Series(0).count;
    const int v = keyFigure->GetVisibleCount();
    const bool ctrl = IsCtrlHeld();
    switch (key) {
    case kKeyEnd:
        c = ctrl ? n - 1 : std::min(keyFigure->GetVisibleEnd() - 1, n - 1);
        break;
    case kKeyHome:
        c = ctrl ? 0 : d;
        break;
    case kKeyLeft:
        // With Ctrl the cursor jumps a quarter of the visible minutes: 20 when 80 are shown.
        c = ctrl ? c - v / 4 : c - 1;
        // Left past the first minute is refused when the view already starts there; otherwise the
        // cursor stops at 0, which lets the view scroll back.
        if (c < 0) {
            if (d == 0)
                return FALSE;
            c = 0;
        }
        break;
    case kKeyRight:
        c = std::min(ctrl ? c + v / 4 : c + 1, n - 1);
        break;
    default:
        return FALSE;
    }
    MoveCursor(c, m_view);
    if (keyFigure->GetFirstVisible() != d)
        FinishLayout(m_rect, m_view);
    return TRUE;
}

// The key figure gets the key first, and the cursor keys are tried only if it declines. Escape
// drops the cursor but still reports the key as not handled. The null test also covers
// MoveCursorByKey, which uses the figure unchecked.
BOOL CCutIndexTrends::OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) {
    if (keyFigure == nullptr)
        return FALSE;
    if (keyFigure->OnKeyDown(key, repeat, flags, view))
        return TRUE;
    if (key == kKeyEscape) {
        m_nCursorIndex = -1;
        return FALSE;
    }
    return MoveCursorByKey(key);
}

int CCutIndexTrends::OnKeyDown(UINT key, UINT, UINT) {
    if (key == kKeyUp)
        StepZoom(1);
    else if (key == kKeyDown)
        StepZoom(-1);
    return 0;
}

int CCutIndexTrends::StepZoom(int delta) {
    // A step of -1 counts as unset, so the first key of either direction goes to step 0. Casting
    // to unsigned makes a negative step huge, so one comparison refuses both ends of the range.
    const int step = zoomStep == -1 ? 0 : zoomStep + delta;
    if (static_cast<unsigned>(step) > kHighestZoomStep || step == zoomStep)
        return 0;
    zoomStep = step;
    // Price and volume figures get the same step, which keeps their minutes aligned.
    for (CUODrawObj* figure : m_arFigures) {
        auto* trend = static_cast<CDrawTechKLine*>(figure);
        trend->SetZoom(step, nullptr, nullptr, trend->dataCount);
    }
    FinishLayout(m_rect, m_view);
    return 0;
}
