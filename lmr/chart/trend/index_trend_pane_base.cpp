/*
 * Keeps one price and one volume per minute of an index and feeds them to the figures above and
 * below each other in the pane. AllocPoints sizes the slots, a day answer then fills them from the
 * start, and quotes change or extend them; until a day answer has filled a minute, quotes are
 * ignored. Both paths turn cumulative volumes into minute volumes through the shared totalVolume,
 * set basePrice, and only then call Feed. The cursor code reads the same slots and treats
 * filledCount as their end.
 */
#include "lmr/chart/trend/index_trend_pane_base.h"

#include "lmr/chart/drawing/figures/draw_y_splitter.h"
#include "lmr/chart/drawing/figures/toptext_type.h"
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_box.h"
#include "lmr/chart/trend/draw_trend_index.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/trend_answer_reader.h"
#include "lmr/chart/trend/trend_cursor.h"
#include "lmr/chart/trend/trend_market_tests.h"

#include "common/config/comm_notify_record.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_user_info.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"
#include "lmr/tables/command_ids.h"
#include "platform/base/bounded_bytes.h"
#include "platform/window/input_api.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kIndexPaneAskSize = 28;
constexpr int kIndexPaneQuoteAt = 16;
constexpr int kIndexPaneQuoteHigh = 4;
constexpr int kIndexPaneQuoteLow = 8;
constexpr int kIndexPaneQuoteLatest = 12;
constexpr int kIndexPaneQuoteVolume = 16;
constexpr int kIndexPaneQuoteSize = 80;
constexpr int kIndexPaneItemSlotAt = 8;
// An item of a quote answer is 32 bytes of head, with the minute slot at byte 8, followed by the
// 80-byte quote, 112 bytes in all.
constexpr int kIndexPaneItemQuoteAt = 32;
constexpr UINT kIndexPaneKeyEnter = 13;
constexpr UINT kIndexPaneKeyEscape = 27;
constexpr UINT kIndexPaneKeyLeft = 37;
constexpr UINT kIndexPaneKeyUp = 38;
constexpr UINT kIndexPaneKeyRight = 39;
constexpr UINT kIndexPaneKeyDown = 40;
constexpr int kIndexPaneMostZoomStep = 7;
// The key answer of an information pop-up.
constexpr BOOL kIndexPaneInfoShown = 2;

} // namespace

CIndexTrendPaneBase::CIndexTrendPaneBase() {
    // A negative index means that no cross cursor is shown.
    m_nCursorIndex = -1;
    SetHelpText("[大盘-分时走势]");
}

CIndexTrendPaneBase::CIndexTrendPaneBase(const RECT& rect, CUOView* view) : CCutBase(rect, view) {
    m_nCursorIndex = -1;
    SetHelpText("[大盘-分时走势]");
    AddStyle(1);
}

CIndexTrendPaneBase::~CIndexTrendPaneBase() = default;

// The index line and the volume come first in m_arFigures, then the further figures in the order
// given, with null entries skipped. AllocPoints, StepZoom and MoveCursor cast every entry of that
// list to CDrawTechKLine unchecked, so nothing of another type may be added to it.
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

void CIndexTrendPaneBase::AddSplitter(CIntradayFigure* upper, CIntradayFigure* lower, DWORD id,
                                      CUOView* view) {
    auto* bar = new CDrawYSplitter(RECT{}, view, this);
    bar->sizeHint[0] = 2;
    bar->sizeHint[1] = 2;
    // The neighbours are recorded by object id, read at this moment, so both figures need their
    // ids before the splitter is added.
    bar->AddUpperNeighbour(upper->GetObjectID());
    bar->AddLowerNeighbour(lower->GetObjectID());
    bar->AssignObjectID(id, 1);
    m_arObjects.push_back(bar);
    AddChild(bar);
}

// Has to run before the first answer, since OnAnswer drops everything while minutes is empty. With
// 240 slots present, a count of 0 empties those 240 and keeps the size. A pane's further series
// are resized in AllocFurther before the figures learn the new count.
void CIndexTrendPaneBase::AllocPoints(int count) {
    filledCount = 0;
    if (count <= 0)
        count = pointCount;
    const auto n = static_cast<size_t>(std::max(count, 0));
    minutes.assign(n, TrendMinuteRecord{0, 0, 0});
    minuteVolume.assign(n, 0);
    AllocFurther(n);
    pointCount = count;
    for (CUODrawObj* figure : m_arFigures)
        static_cast<CDrawTechKLine*>(figure)->SetDataCount(count);
}

// The caller owns the returned array and must release it with delete[]; SendAsk does so through a
// unique_ptr. The code stands in the record twice, in the head and again right behind it. The
// requester id put in the head is what OnAnswer later compares to recognise the pane's own day
// answer.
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

// A quote too short to hold the day's high or low gives basePrice for it, so basePrice has to be
// up to date before a pane's Feed builds its pack. A negative firstChanged becomes 0, a full
// update.
TrendDataPack CIndexTrendPaneBase::DayPack(int firstChanged, const BoundedBytes& quote) const {
    TrendDataPack pack;
    pack.count = filledCount;
    pack.firstChanged = std::max(firstChanged, 0);
    pack.reference = basePrice;
    pack.dayHigh = quote.Read<LONG>(kIndexPaneQuoteHigh).value_or(basePrice);
    pack.dayLow = quote.Read<LONG>(kIndexPaneQuoteLow).value_or(basePrice);
    return pack;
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
    // The mask keeps the top byte of the COLORREF at zero after the inversion: a background of
    // 0x102030 gives 0xEFDFCF.
    if (index != nullptr)
        AddTopText(items, index->GetName(), ~ChartColor("背景") & 0xFFFFFF);
}

// The previous close serves for every answer type here; a pane whose reference depends on the type
// overrides this. Without an index the present reference stays.
int CIndexTrendPaneBase::DayReference(WORD) const {
    const StockUserInfo* index = const_cast<CIndexTrendPaneBase*>(this)->GetStock();
    return index != nullptr ? index->prevClose : basePrice;
}

void CIndexTrendPaneBase::OnAnswer(const AnswerView& received, CUOView*) {
    const StockUserInfo* index = GetStock();
    if (index == nullptr || minutes.empty() || !IsCurrentAskSerial(received.Data(), received.Length()))
        return;
    // Quotes are handled before the requester test because TakeQuote finds the index by its code
    // among the answer's records. A day answer must carry both this pane's requester id and the
    // index's code.
    if (IsAnswerType(received.Data(), received.Length(), 0)) {
        TakeQuote(received);
        return;
    }
    if (received.Requester() != AskRequesterId(this) || !(received.Code() == index->code))
        return;
    if (IsDayAnswer(received.Type()))
        TakeDayAnswer(received);
}

// Calls must follow the order of the minutes, as each one moves totalVolume. From a total of 1000,
// a cumulative 1500 gives 500; a following 1400 gives 0 and leaves 1500, so 1600 then gives 100.
int CIndexTrendPaneBase::VolumeGrowth(double cumulative) {
    // A volume that went back counts nothing and leaves the total.
    const double d = cumulative - totalVolume;
    if (d < 0)
        return 0;
    totalVolume = cumulative;
    return static_cast<int>(d);
}

BOOL CIndexTrendPaneBase::TakeDayAnswer(const AnswerView& received) {
    const WORD type = received.Type();
    TrendAnswerItems items;
    if (!ReadTrendAnswerItems(received.Data(), received.Length(), type, &items))
        return FALSE;
    // Comes after the items have been read, so an unreadable answer leaves the present day
    // untouched.
    BeginDay(type);
    const BoundedBytes quote = received.Part(kIndexPaneQuoteAt, kIndexPaneQuoteSize);
    const StockUserInfo* index = GetStock();
    filledCount = std::min(pointCount, items.count);
    // Starting from zero gives the first minute its whole cumulative volume.
    totalVolume = 0;
    for (int i = 0; i < filledCount; ++i) {
        const BoundedBytes point = items.Item(i);
        const auto at = static_cast<size_t>(i);
        const LONG value = point.Field<LONG>(0);
        const DWORD cumulative = point.Field<DWORD>(4);
        minuteVolume[at] = cumulative > 0 ? VolumeGrowth(cumulative) : 0;
        // Only the price is the day's: the information marks of a minute stay where the pane keeps them.
        if (minuteVolume[at] > 0 || value > 0) {
            minutes[at].price = value;
        } else if (i == 0) {
            const LONG open = quote.Field<LONG>(0);
            minutes[at].price = open > 0 ? open : index->prevClose;
        } else {
            minutes[at] = minutes[at - 1];
        }
        if (!KeepsSlotMarks())
            minutes[at].spare = 0;
        TakeDayPoint(at, point, type);
    }
    // Set before Feed, whose pack takes its reference from basePrice.
    basePrice = DayReference(type);
    Feed(0, quote);
    RedrawPane();
    return TRUE;
}

// Applies one real-time quote to its minute. It returns FALSE and changes nothing when no day is
// loaded, the index is not among the records, the item is cut short or the slot lies beyond the
// day.
BOOL CIndexTrendPaneBase::TakeQuote(const AnswerView& received) {
    const StockUserInfo* index = GetStock();
    const BYTE* found = nullptr;
    if (filledCount <= 0 ||
        FindCodeInRecordAnswer(received.Data(), received.Length(), &found, index->code) < 0 ||
        found == nullptr)
        return FALSE;
    const BoundedBytes entry = received.Part(static_cast<size_t>(found - received.Data()),
                                             kIndexPaneItemQuoteAt + kIndexPaneQuoteSize);
    if (!entry.Holds(0, kIndexPaneItemQuoteAt + kIndexPaneQuoteSize))
        return FALSE;
    // The slot is read as an unsigned WORD and cannot be negative, so the upper bound is the only
    // one to test.
    const int slot = entry.Field<WORD>(kIndexPaneItemSlotAt);
    if (slot >= pointCount)
        return FALSE;
    const BoundedBytes quote = entry.Part(kIndexPaneItemQuoteAt, kIndexPaneQuoteSize);
    const LONG latest = quote.Field<LONG>(kIndexPaneQuoteLatest);
    const DWORD cumulative = quote.Field<DWORD>(kIndexPaneQuoteVolume);
    const int oldFilled = filledCount;
    const auto at = static_cast<size_t>(slot);
    const BOOL newMinute = slot >= filledCount;
    if (!newMinute) {
        minutes[at].price = latest;
        // Several quotes fall into one minute, so the growth is added to what the minute already
        // has.
        minuteVolume[at] += VolumeGrowth(cumulative);
    } else {
        // Minutes without a quote repeat the one before with no volume, so the line has no gap.
        // With 10 minutes filled and a quote for slot 13, slots 10 to 12 are filled in, slot 13
        // takes the quote and filledCount becomes 14. All volume since the last total goes to slot
        // 13.
        for (int j = filledCount; j < slot; ++j) {
            const auto s = static_cast<size_t>(j);
            minutes[s] = j > 0 ? minutes[s - 1] : TrendMinuteRecord{index->prevClose, 0, 0};
            minuteVolume[s] = 0;
            FillSkippedMinute(s);
        }
        minutes[at].price = latest;
        minuteVolume[at] = VolumeGrowth(cumulative);
        filledCount = slot + 1;
    }
    TakeQuotedMinute(at, quote, newMinute);
    basePrice = index->prevClose;
    // Starts at the last minute filled before this quote: with 10 filled it is minute 9, so the
    // minutes added above are covered as well.
    Feed(oldFilled - 1, quote);
    RedrawPane();
    return TRUE;
}

int CIndexTrendPaneBase::StepZoom(int delta) {
    // A zoomStep of -1 means none has been chosen yet; the first key press then asks for step 0
    // whichever way it points. Later presses move by delta, and a step outside the limits is
    // refused: from 7, one more up changes nothing.
    const int step = zoomStep == -1 ? 0 : zoomStep + delta;
    if (step < lowestZoomStep || step > kIndexPaneMostZoomStep || step == zoomStep)
        return 0;
    zoomStep = step;
    for (CUODrawObj* figure : m_arFigures)
        static_cast<CDrawTechKLine*>(figure)->SetZoom(step, m_view, nullptr, -1);
    RedrawPane();
    return 0;
}

int CIndexTrendPaneBase::OnKeyDown(UINT key, UINT, UINT) {
    if (key == kIndexPaneKeyUp || key == kIndexPaneKeyDown)
        StepZoom(key == kIndexPaneKeyUp ? 1 : -1);
    return 0;
}

// Fills four texts in a fixed order, or leaves the array empty when there is no index, no cursor
// or no filled minute under it; MoveCursor takes the empty array as a sign to leave the info box
// alone. The array itself must not be null.
CStringArray* CIndexTrendPaneBase::CursorValueTexts(CStringArray* out) {
    out->RemoveAll();
    const StockUserInfo* index = GetStock();
    const int slot = m_nCursorIndex;
    long packed = 0;
    if (index == nullptr || slot < 0 || slot >= filledCount || !GetMinuteTime(slot, &packed))
        return out;
    // The packed minute stamp's month, day, hour and minute.
    const auto time = static_cast<unsigned>(packed % 100000000);
    const int unit = GetCodePriceUnit(&index->code);
    const short decimals = static_cast<short>(GetCodeDecimals(&index->code));
    const int price = minutes[static_cast<size_t>(slot)].price;
    const CUOBourseInfo* bourse = GetBourseInfo(index->code.market);
    char text[64] = {};
    // A minute of the market's own day shows its clock time, another day's its whole stamp.
    if (bourse != nullptr && static_cast<LONG>(time / 10000) == bourse->tradeDate % 10000) {
        CString clock;
        clock.Format("+%02u:%02u", time / 100 % 100, time % 100);
        out->Add(clock);
    } else {
        FormatUnsignedValue(time, 0, 1, -8, text, 0, sizeof(text));
        out->Add(text);
    }
    FormatLongValue(price, basePrice, unit, decimals, text, 0, sizeof(text));
    out->Add(text);
    // A minute without a price shows a change of 0 rather than the whole reference as a loss. With
    // a price of 3050 and a reference of 3000 the change is 50 before scaling by the unit.
    if (price > 0)
        FormatLongValue(price - basePrice, 0, unit, decimals, text, 0, sizeof(text));
    else
        FormatLongValue(0, 0, 0, 0, text, 0, sizeof(text));
    out->Add(text);
    FormatUnsignedValue(static_cast<unsigned>(minuteVolume[static_cast<size_t>(slot)]), 0, 1, 0, text, 0,
                        sizeof(text));
    out->Add(text);
    return out;
}

void CIndexTrendPaneBase::MoveCursor(int slot, int y, CUOView* view) {
    // Returning to the same minute costs nothing, but a repeated hide still runs through to the
    // redraw.
    if (slot == m_nCursorIndex && slot >= 0)
        return;
    if (slot < 0)
        SetCursorMode(0);
    else if (GetCursorMode() == 0)
        SetCursorMode(1);
    m_nCursorIndex = slot;
    if (slot < 0) {
        RedrawPane();
        return;
    }
    for (CUODrawObj* figure : m_arFigures)
        static_cast<CDrawTechKLine*>(figure)->MoveCursorTo(slot, view, nullptr);
    // Read after the figures have moved, because bringing the minute into view can change the
    // first visible slot and with it the x of every slot.
    const int x = static_cast<int>(trendFigure->GetSlotX(slot));
    m_ptCross = POINT{x, y};
    m_ptCursorMouse = POINT{x, y};
    CStringArray values;
    if (m_pInfoBox != nullptr && CursorValueTexts(&values)->GetSize() > 0)
        m_pInfoBox->Update(values, view, nullptr);
}

// The active figure gets the key first, and the pane sees only what it leaves. TRUE means the key
// was used, FALSE hands it back to the caller.
BOOL CIndexTrendPaneBase::OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) {
    if (m_pActiveFigure != nullptr && m_pActiveFigure->OnKeyDown(key, repeat, flags, view))
        return TRUE;
    if (trendFigure == nullptr)
        return FALSE;
    const bool shown = GetCursorMode() != 0 && m_nCursorIndex >= 0;
    const int n = filledCount;
    const int first = trendFigure->GetFirstVisible();
    if (key == kIndexPaneKeyEnter) {
        // Shift+Enter is the frame's "信息地雷" button, Ctrl+Enter opens the cursor minute's first
        // item; Enter alone is taken and does nothing here.
        if (GetKeyState(VK_SHIFT) < 0) {
            SendFrameCommand(view, kInfoMinesCommand);
        } else if (GetKeyState(VK_CONTROL) < 0) {
            OpenCursorSlotItem();
            return kIndexPaneInfoShown;
        }
        return TRUE;
    }
    if (key == kIndexPaneKeyEscape) {
        // The cross option is cleared even with no cursor showing, but the key then counts as
        // unused, so Escape can still act elsewhere.
        GetPublicData()->ClearOptionBits(kCrossOption, 0);
        if (!shown)
            return FALSE;
        MoveCursor(-1, 0, view);
        return TRUE;
    }
    const TrendCursorSpan span{n, first, trendFigure->GetVisibleCount(), trendFigure->GetVisibleEnd()};
    const TrendCursorStep step =
        StepTrendCursor(key, span, m_nCursorIndex, shown, GetKeyState(VK_CONTROL) < 0);
    if (!step.taken)
        return FALSE;
    // Left and Right bring a hidden cursor up.
    if (!shown && n > 0 && (key == kIndexPaneKeyLeft || key == kIndexPaneKeyRight))
        GetPublicData()->SetOptionBits(kCrossOption, 0);
    const int c = step.slot;
    // A step that lands outside the filled minutes moves nothing, though the key still counts as
    // taken.
    if (c >= 0 && c < n) {
        const int price = minutes[static_cast<size_t>(c)].price;
        long time = 0;
        GetMinuteTime(c, &time);
        // The cross sits on the index line: its height is the minute's price mapped through the
        // trend figure.
        const int y =
            trendFigure->DataToPoint(CDoublePoint{static_cast<double>(time), static_cast<double>(price)}).y;
        MoveCursor(c, y, view);
    }
    // The cursor move scrolled the chart, so the whole pane has to be redrawn.
    if (trendFigure->GetFirstVisible() != first)
        RedrawPane();
    return TRUE;
}

int CIndexTrendPaneBase::HitTestHandles(int x, int y, CUOView* view, int message, int flags) {
    // The base class is called for its effect alone; the result comes from the slot test, which is
    // limited to filled minutes.
    CCutBase::HitTestHandles(x, y, view, message, flags);
    return HitTestTrendSlot(m_pActiveFigure, POINT{x, y}, filledCount,
                            [&](int slot) { MoveCursor(slot, y, view); });
}

BOOL CIndexTrendPaneBase::MoveHandle(int handle, int x, int y, CUOView* view, int flags) {
    return DragTrendCursor(m_pActiveFigure, handle, POINT{x, y}, view, flags, filledCount, m_nCursorIndex,
                           [&](int slot) { MoveCursor(slot, y, view); });
}

HCURSOR CIndexTrendPaneBase::GetHandleCursor(int handle) {
    return TrendHandleCursor(m_pActiveFigure, handle);
}

void CIndexTrendPaneBase::SendAsk() {
    StockUserInfo* index = GetStock();
    if (m_view == nullptr || index == nullptr)
        return;
    // The same serial goes into the record and the batch, and OnAnswer drops answers whose serial
    // is no longer current.
    const BYTE serial = NextAskSerial(1);
    AskPacketList packets;
    std::vector<int> lengths;
    std::vector<StockUserInfo*> stocks{index};
    int length = 0;
    // MakeAsk may add packets and stocks of its own to the lists. The record it returns is copied
    // in behind those packets and then freed here; a null or empty one is left out.
    std::unique_ptr<BYTE[]> own(MakeAsk(&index, serial, &length, 0, &stocks, &packets, &lengths));
    if (own && length > 0)
        packets.emplace_back(own.get(), own.get() + length);
    SendAskBatch(serial, packets, stocks, 1);
}
