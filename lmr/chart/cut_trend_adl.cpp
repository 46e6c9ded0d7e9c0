/*
 * Runs an index pane of two or three stacked figures, fed from arrays that hold one value per
 * trading minute. The page kind picks the third figure and with it the request type that MakeAsk
 * sends. ChangeStock sizes the arrays, and answers are dropped until that has happened. OnAnswer
 * then passes a day's answer to TakeDayAnswer, which refills the arrays from the first minute, and
 * a pushed quote to TakeQuote, which updates or extends them. Both finish in Feed, which hands the
 * arrays to the figures. The filled count and the last total volume link the two paths, so a quote
 * can only continue a day already loaded.
 */
#include "lmr/chart/cut_trend_adl.h"

#include "lmr/chart/ask_records.h"
#include "lmr/chart/chart_entries.h"
#include "lmr/chart/code_lookups.h"
#include "lmr/chart/draw_trend_index.h"
#include "lmr/chart/draw_trend_series.h"
#include "lmr/chart/draw_trend_volume.h"
#include "lmr/chart/draw_y_splitter.h"
#include "lmr/chart/toptext_type.h"
#include "lmr/chart/trend_answer_reader.h"
#include "lmr/chart/trend_market_tests.h"
#include "lmr/chart/uo_view.h"

#include "common/config/comm_notify_record.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/minute_axis.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/byte_fields.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kAdlAskSize = 28;
// Where the quote stands in a day's answer. In a pushed record the minute slot is at 8 and the
// quote at 32; the offsets named after the quote count from the start of the quote itself.
constexpr int kAdlQuoteAt = 16;
constexpr int kAdlItemSlotAt = 8;
constexpr int kAdlItemQuoteAt = 32;
constexpr int kAdlQuoteHigh = 4;
constexpr int kAdlQuoteLow = 8;
constexpr int kAdlQuoteLatest = 12;
constexpr int kAdlQuoteVolume = 16;
constexpr int kAdlQuoteBuy = 32;
constexpr int kAdlQuoteSell = 36;
constexpr int kAdlQuoteCountA = 44;
constexpr int kAdlQuoteCountB = 46;
constexpr int kAdlQuoteAdl = 60;
// TakeQuote checks this many bytes before reading, so it has to cover the highest field read, the
// four bytes at 60.
constexpr int kAdlQuoteSize = 80;
constexpr DWORD kAdlAxisStyle = 0x88080;
constexpr DWORD kAdlBottomStyle = 0xA8080;
constexpr int kAdlSplitterHeight = 5;
constexpr int kAdlBuySellUnit = 100;

} // namespace

CCutMajorIndexADLBBI::CCutMajorIndexADLBBI() {
    m_nCursorIndex = -1;
    SetHelpText("[大盘-分时走势]");
}

// Builds the figures first, then the splitter bars that name them as neighbours, and loads the
// index last. The figure pointers and the request type set here are not changed afterwards, so a
// pane keeps its kind when its index changes.
CCutMajorIndexADLBBI::CCutMajorIndexADLBBI(const RECT& rect, CUOView* view, StockUserInfo* index, int kind)
    : CCutBase(rect, view), paneKind(kind) {
    m_nCursorIndex = -1;
    SetHelpText("[大盘-分时走势]");
    AddStyle(1);
    trendFigure = new CDrawTMajorIndexTrend(RECT{}, RECT{}, 0x40);
    volumeFigure = new CDrawTVolume(RECT{}, RECT{}, 0x88080);
    std::vector<CIntradayFigure*> figures{trendFigure, volumeFigure};
    // The kinds come in pairs that share a third figure. The figure is held twice, under its own
    // type and as bottomFigure, so that layout and styling need not know which one it is.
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
    if (bottomFigure != nullptr)
        figures.push_back(bottomFigure);
    // Figures have to be in m_arFigures as well as among the children: AllocPoints walks that list
    // to size them.
    for (CIntradayFigure* figure : figures) {
        figure->SetParent(this);
        figure->SetView(view);
        figure->SetTrendPane(this);
        m_arFigures.push_back(figure);
        AddChild(figure);
    }
    // Any other kind keeps the index and its volumes alone.
    if (bottomFigure == nullptr)
        return;
    // The volume figure was built with these bits as the lowest figure. With a third one below it
    // they move down, and the new lowest figure gets 0x20000 on top of them.
    volumeFigure->GetGraphics()->RemoveStyle(kAdlAxisStyle);
    bottomFigure->GetGraphics()->AddStyle(kAdlBottomStyle);
    const std::pair<CIntradayFigure*, CIntradayFigure*> pairs[] = {{trendFigure, volumeFigure},
                                                                   {volumeFigure, bottomFigure}};
    // The first bar, between trend and volume, gets the first id, and SetRect tells the two bars
    // apart by it.
    DWORD id = CUOBase::kSplitterIdFirst;
    for (const auto& [upper, lower] : pairs) {
        auto* bar = new CDrawYSplitter(RECT{}, view, this);
        bar->sizeHint[0] = 2;
        bar->sizeHint[1] = 2;
        bar->AddUpperNeighbour(upper->GetObjectID());
        bar->AddLowerNeighbour(lower->GetObjectID());
        bar->AssignObjectID(id++, 1);
        m_arObjects.push_back(bar);
        AddChild(bar);
    }
    // Comes last because it feeds the figures and asks for a redraw. Called from a constructor, it
    // runs this class's version even for an object of a derived class.
    ChangeStock(index);
}

CCutMajorIndexADLBBI::~CCutMajorIndexADLBBI() = default;

// Resets every minute to zero. The series of a figure the pane lacks get no elements, and the
// answer code uses that emptiness as its test for the figure.
void CCutMajorIndexADLBBI::AllocPoints(int count) {
    const auto n = static_cast<size_t>(std::max(count, 0));
    minutes.assign(n, TrendMinuteRecord{0, 0, 0});
    minuteVolume.assign(n, 0);
    minuteAdl.assign(adlFigure != nullptr ? n : 0, 0);
    minuteLongShort.assign(longShortFigure != nullptr ? n : 0, 0);
    minuteBuy.assign(buySellFigure != nullptr ? n : 0, 0);
    minuteSell.assign(buySellFigure != nullptr ? n : 0, 0);
    pointCount = count;
    // The cast is unchecked, so whatever is put in m_arFigures must be a CDrawTechKLine.
    for (CUODrawObj* figure : m_arFigures)
        static_cast<CDrawTechKLine*>(figure)->SetDataCount(count);
}

// Returns 0 whether or not the index was taken, so the result says nothing about success.
BOOL CCutMajorIndexADLBBI::ChangeStock(StockUserInfo* index) {
    if (index == nullptr)
        return 0;
    SetStock(index);
    basePrice = index->prevClose;
    trendFigure->SetValueLimits(GetCodePriceUnit(&index->code), GetCodeDecimals(&index->code), FALSE);
    volumeFigure->SetValueLimits(1, 0, FALSE);
    if (GetBourseInfo(index->code.market) == nullptr)
        return 0;
    AllocPoints(TrendPointsPerDay(index->code.market));
    SetCursorMode(0);
    m_nCursorIndex = -1;
    // The total and the filled count go back to zero before Feed, so the figures get a pack with
    // no minutes, and quotes are refused until a day's answer arrives.
    lastTotalVolume = 0;
    filledCount = 0;
    if (bottomFigure != nullptr)
        bottomFigure->SetValueLimits(buySellFigure != nullptr ? kAdlBuySellUnit : 1, 0, FALSE);
    // Resizing may have moved the arrays, so pointers handed out by an earlier Feed can be dead;
    // this passes the new ones.
    Feed(0, nullptr);
    trendFigure->SetHelpText(index->GetName());
    trendFigure->SetReference(index->prevClose);
    m_oldRect = m_rect;
    if (m_view != nullptr)
        m_view->RedrawObject(this);
    return 0;
}

BOOL CCutMajorIndexADLBBI::SetRect(const RECT& rect, CUOView* view) {
    if (!CUODrawObj::SetRect(rect, view))
        return FALSE;
    const int height = rect.bottom - rect.top;
    const bool third = bottomFigure != nullptr;
    // With a third figure a height of 400 splits into 200, 100 and 100. Without one the division
    // comes first: 400 / 3 * 2 = 266 for the trend and the remaining 134 for the volumes. The
    // lowest figure takes what rounding leaves.
    const int trendBottom = rect.top + (third ? height / 2 : height / 3 * 2);
    const int volumeBottom = third ? trendBottom + height / 4 : rect.bottom;
    trendFigure->MoveTo(RECT{rect.left, rect.top, rect.right, trendBottom});
    volumeFigure->MoveTo(RECT{rect.left, trendBottom, rect.right, volumeBottom});
    if (third)
        bottomFigure->MoveTo(RECT{rect.left, volumeBottom, rect.right, rect.bottom});
    for (CUODrawObj* object : m_arObjects) {
        // A bar starts on the boundary and reaches 5 down into the lower figure.
        const int at = object->GetObjectID() == CUOBase::kSplitterIdFirst ? trendBottom : volumeBottom;
        object->MoveTo(RECT{rect.left, at, rect.right, at + kAdlSplitterHeight});
    }
    return TRUE;
}

BOOL CCutMajorIndexADLBBI::GetMinuteTime(int index, long* time) const {
    // GetStock is not const in the interface, so the cast is needed here; the stock is only read.
    const StockUserInfo* stock = const_cast<CCutMajorIndexADLBBI*>(this)->GetStock();
    return filledCount > 0 && stock != nullptr && TodaySlotMinuteStamp(stock->code.market, index, time);
}

void CCutMajorIndexADLBBI::GetTopTexts(std::vector<CToptextType>* items) {
    if (items == nullptr)
        return;
    items->clear();
    const StockUserInfo* index = GetStock();
    if (index == nullptr)
        return;
    CToptextType name;
    name.text = index->GetName();
    // The inverse of the background, so white gives black and black gives white. The mask clears
    // the top byte, which the inversion would otherwise set.
    name.color = ~ChartColor("背景") & 0xFFFFFF;
    items->push_back(name);
}

// An instrument passed in through stockRef goes before the pane's own. The length is zeroed first,
// so a null result comes with length 0. The caller owns the returned array and frees it with
// delete[].
BYTE* CCutMajorIndexADLBBI::MakeAsk(StockUserInfo** stockRef, BYTE serial, int* outLength, int,
                                    std::vector<StockUserInfo*>*, AskPacketList*, std::vector<int>*) {
    StockUserInfo* index = stockRef != nullptr && *stockRef != nullptr ? *stockRef : GetStock();
    if (outLength != nullptr)
        *outLength = 0;
    if (index == nullptr)
        return nullptr;
    const auto record = [&](WORD type) {
        std::vector<BYTE> bytes(kAdlAskSize, 0);
        AskDataHead head{};
        head.type = type;
        head.serial = serial;
        // OnAnswer compares this key with the answer's to know its own replies.
        head.key = AskRequesterId(this);
        head.code = index->code;
        head.count = 1;
        std::memcpy(bytes.data(), &head, sizeof(head));
        std::memcpy(bytes.data() + sizeof(head), &index->code, sizeof(CodeInfo));
        return bytes;
    };
    // The third figure's answer carries the index line too; a pane without one asks the plain day.
    const std::vector<BYTE> own = record(askType != 0 ? askType : 0x0703);
    auto* bytes = new BYTE[own.size()];
    std::memcpy(bytes, own.data(), own.size());
    if (outLength != nullptr)
        *outLength = kAdlAskSize;
    return bytes;
}

// Sends the arrays to the figures, reusing one pack: count, first changed minute and reference
// stay, and only the series are switched before each update. The pack and its pointer lists live
// on this stack frame and are gone once Feed returns. Without a quote the day's high and low go
// out as 0.
void CCutMajorIndexADLBBI::Feed(int firstChanged, const BYTE* quote) {
    TrendDataPack pack;
    pack.count = filledCount;
    pack.firstChanged = std::max(firstChanged, 0);
    pack.reference = basePrice;
    pack.dayHigh = quote != nullptr ? ReadField<LONG>(quote, kAdlQuoteHigh) : 0;
    pack.dayLow = quote != nullptr ? ReadField<LONG>(quote, kAdlQuoteLow) : 0;
    void* upper[] = {minutes.data()};
    pack.seriesCount = 1;
    pack.series = upper;
    trendFigure->OnUpdate(&pack, m_view);
    // The volume figure also gets the minute prices, as its second series.
    void* volumes[] = {minuteVolume.data(), minutes.data()};
    pack.seriesCount = 2;
    pack.series = volumes;
    volumeFigure->OnUpdate(&pack, m_view);
    if (adlFigure != nullptr || longShortFigure != nullptr) {
        void* line[] = {adlFigure != nullptr ? minuteAdl.data() : minuteLongShort.data()};
        pack.seriesCount = 1;
        pack.series = line;
        bottomFigure->OnUpdate(&pack, m_view);
    } else if (buySellFigure != nullptr) {
        void* power[] = {minuteBuy.data(), minuteSell.data()};
        pack.seriesCount = 2;
        pack.series = power;
        buySellFigure->OnUpdate(&pack, m_view);
    }
}

void CCutMajorIndexADLBBI::OnAnswer(void* event, CUOView*) {
    int length = 0;
    const BYTE* answer = WholePacketOf(event, &length);
    if (answer == nullptr)
        return;
    const AskDataHead* head = AskHeadOf(answer, length);
    const StockUserInfo* index = GetStock();
    // Empty minutes mean that no index has been loaded yet, so there is nowhere to store an
    // answer.
    if (head == nullptr || index == nullptr || minutes.empty() || !IsCurrentAskSerial(answer, length))
        return;
    // Quotes are handled before the key check, so they need not carry this pane's key; TakeQuote
    // looks for the index code in them instead.
    if (IsAnswerType(answer, length, 0)) {
        TakeQuote(answer, length);
        return;
    }
    // A late reply for an index the pane has since left fails the code comparison and is dropped.
    if (head->key != AskRequesterId(this) || !(head->code == index->code))
        return;
    if (head->type == 0x0703 || head->type == kAdlAsk || head->type == kLongShortAsk || head->type == kBuySellAsk)
        TakeDayAnswer(answer, length, head->type);
}

BOOL CCutMajorIndexADLBBI::TakeDayAnswer(const BYTE* answer, int length, WORD type) {
    TrendAnswerItems items;
    if (!ReadTrendAnswerItems(answer, length, type, &items))
        return FALSE;
    const BYTE* quote = answer + kAdlQuoteAt;
    const StockUserInfo* index = GetStock();
    // Capped at the size of the arrays, so an answer with more items than the day has minutes
    // cannot write past them.
    filledCount = std::min(pointCount, items.count);
    lastTotalVolume = 0;
    for (int i = 0; i < filledCount; ++i) {
        const BYTE* point = items.first + static_cast<size_t>(i) * items.itemSize;
        const auto at = static_cast<size_t>(i);
        const LONG value = ReadField<LONG>(point, 0);
        // The answer carries the day's running total. Totals of 500, 0 and 800 give minute volumes
        // of 500, 0 and 300: the zero adds nothing and does not reset the total.
        const auto cumulative = static_cast<LONG>(ReadField<DWORD>(point, 4));
        minuteVolume[at] = 0;
        if (cumulative > 0) {
            minuteVolume[at] = cumulative - lastTotalVolume;
            lastTotalVolume = cumulative;
        }
        if (minuteVolume[at] > 0 || value > 0) {
            minutes[at] = TrendMinuteRecord{value, 0, 0};
        } else if (i == 0) {
            // An empty first minute has none before it to repeat, so it takes the opening price,
            // or the previous close when there is no opening price either.
            const LONG open = ReadField<LONG>(quote, 0);
            minutes[at] = TrendMinuteRecord{open > 0 ? open : index->prevClose, 0, 0};
        } else {
            minutes[at] = minutes[at - 1];
        }
        minutes[at].spare = 0;
        // Zeros repeat the minute before.
        const auto carried = [&](std::vector<int>& series, LONG v) {
            // A zero in the first minute stays zero; values of 0, 120, 0 become 0, 120, 120.
            series[at] = v == 0 && i > 0 ? series[at - 1] : v;
        };
        if (type == kAdlAsk && !minuteAdl.empty())
            carried(minuteAdl, ReadField<LONG>(point, 8));
        else if (type == kLongShortAsk && !minuteLongShort.empty())
            minuteLongShort[at] = ReadField<SHORT>(point, 10) - ReadField<SHORT>(point, 12);
        else if (type == kBuySellAsk && buySellFigure != nullptr) {
            carried(minuteBuy, ReadField<LONG>(point, 8));
            carried(minuteSell, ReadField<LONG>(point, 12));
        }
    }
    // Read again before Feed, which passes it on as the reference; the stock's previous close may
    // have changed since the index was loaded.
    basePrice = index->prevClose;
    Feed(0, quote);
    return TRUE;
}

BOOL CCutMajorIndexADLBBI::TakeQuote(const BYTE* answer, int length) {
    const StockUserInfo* index = GetStock();
    const BYTE* entry = nullptr;
    // The record found must hold the whole quote, 32 + 80 = 112 bytes from its start, before
    // anything is read from it.
    if (filledCount <= 0 || FindCodeInRecordAnswer(answer, length, &entry, index->code) < 0 || entry == nullptr ||
        entry + kAdlItemQuoteAt + kAdlQuoteSize > answer + length)
        return FALSE;
    // Read as an unsigned WORD, so only the upper limit needs a check.
    const int slot = ReadField<WORD>(entry, kAdlItemSlotAt);
    if (slot >= pointCount)
        return FALSE;
    const BYTE* quote = entry + kAdlItemQuoteAt;
    const LONG latest = ReadField<LONG>(quote, kAdlQuoteLatest);
    const auto cumulative = static_cast<LONG>(ReadField<DWORD>(quote, kAdlQuoteVolume));
    // A volume that went back counts nothing and leaves the total.
    const auto growth = [&]() {
        // With a total of 800, a quote of 950 counts 150. A following 900 counts 0, and the total
        // stays at 950. Each call moves the total, so call it once per quote.
        const LONG d = cumulative - lastTotalVolume;
        if (d < 0)
            return 0;
        lastTotalVolume = cumulative;
        // Both returns must be int, or the lambda's result type could not be deduced.
        return static_cast<int>(d);
    };
    const auto third = [&](size_t at) {
        if (!minuteLongShort.empty())
            minuteLongShort[at] = ReadField<SHORT>(quote, kAdlQuoteCountA) - ReadField<SHORT>(quote, kAdlQuoteCountB);
        else if (buySellFigure != nullptr) {
            minuteBuy[at] = ReadField<LONG>(quote, kAdlQuoteBuy);
            minuteSell[at] = ReadField<LONG>(quote, kAdlQuoteSell);
        } else if (!minuteAdl.empty()) {
            minuteAdl[at] = ReadField<LONG>(quote, kAdlQuoteAdl);
        }
    };
    // Kept because filledCount may grow below. With 10 minutes filled and a quote for slot 12,
    // minutes 10 and 11 are filled in, the count becomes 13 and the figures are told to start from
    // minute 9.
    const int oldFilled = filledCount;
    const auto at = static_cast<size_t>(slot);
    if (slot < filledCount) {
        // A further quote for a minute already held replaces its price but adds to its volume.
        minutes[at].price = latest;
        minuteVolume[at] += growth();
    } else {
        // Minutes without a quote repeat the last price and advance/decline value, while volume
        // and buy and sell power are zero there.
        for (int j = filledCount; j < slot; ++j) {
            const auto s = static_cast<size_t>(j);
            minutes[s] = j > 0 ? minutes[s - 1] : TrendMinuteRecord{index->prevClose, 0, 0};
            minuteVolume[s] = 0;
            if (buySellFigure != nullptr)
                minuteBuy[s] = minuteSell[s] = 0;
            if (!minuteAdl.empty())
                minuteAdl[s] = j > 0 ? minuteAdl[s - 1] : 0;
        }
        minutes[at] = TrendMinuteRecord{latest, 0, 0};
        // Whatever was traded during skipped minutes is counted in this one, since the total only
        // shows the sum.
        minuteVolume[at] = growth();
        filledCount = slot + 1;
    }
    third(at);
    Feed(oldFilled - 1, quote);
    m_oldRect = m_rect;
    if (m_view != nullptr)
        m_view->RedrawObject(this);
    return TRUE;
}
