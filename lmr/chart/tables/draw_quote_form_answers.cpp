// The answers the quote form takes: real-time lists and items, the ETF record, the day's trend and
// tick answers and a past day's trend, each read only within the packet received.
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_quote_form.h"
#include "lmr/chart/tables/draw_r_answers.h"

#include "common/config/answer_extras.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_user_info.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr WORD kFormQuoteAnswer = 0x0201;
constexpr WORD kFormEtfAnswer = 0x0307;
constexpr WORD kFormTrendAnswer = 0x0301;
constexpr WORD kFormTickAnswer = 0x0305;
constexpr WORD kFormPastTrendAnswer = 0x0304;
constexpr WORD kFormPastTrendAnswer2 = 0x0309;
constexpr int kFormItemHead = 32;
constexpr int kPastTrendNeeded = 138;

// The quote of the stock's market class at offset, padded with zeros to a stock quote's size;
// false when the packet ends before it.
bool FormQuoteAt(const BYTE* packet, int length, int offset, const CodeInfo& code,
                 BYTE (&quote)[CDrawRStockForm::kQuoteSize]) {
    const int size = std::min(GetRealTimeRecordSize(&code, 0), static_cast<int>(CDrawRStockForm::kQuoteSize));
    if (size <= 0 || offset + size > length)
        return false;
    std::memset(quote, 0, sizeof(quote));
    std::memcpy(quote, packet + offset, static_cast<size_t>(size));
    return true;
}

} // namespace

void CDrawRStockForm::FillFromItem(const BYTE* item, int available, CDC* dc) {
    if (kind == kEtf) {
        BYTE record[kEtfRecordSize] = {};
        const int copied = std::min(available, kFormItemHead + kQuoteSize);
        std::memcpy(record + 8, item, static_cast<size_t>(copied));
        WriteEtfValues(BoundedBytes(record, sizeof record), 0, FALSE);
        return;
    }
    QuoteSupplement supplement{};
    std::memcpy(&supplement, item + 8, sizeof(supplement));
    // The quotes of some markets are shorter than a stock's: what the item lacks reads as zero.
    BYTE quote[kQuoteSize] = {};
    const int copied = std::clamp(available - kFormItemHead, 0, kQuoteSize);
    std::memcpy(quote, item + kFormItemHead, static_cast<size_t>(copied));
    FillValues(BoundedBytes(quote, sizeof quote), &supplement, dc, 0);
}

BOOL CDrawRStockForm::TakeAnswer(const AnswerView& received, CDC* dc, CUOView*, BOOL* redrawAlways) {
    const BYTE* packet = received.Data();
    const int length = received.Length();
    const StockUserInfo* stock = GetStock();
    const bool pastDay = HasStyle(kPastDay) != 0;
    if (IsAnswerType(packet, length, 0)) {
        const BYTE* item = nullptr;
        if (pastDay || FindQuoteItem(packet, length, stock->code, &item) < 0)
            return FALSE;
        FillFromItem(item, static_cast<int>(packet + length - item), dc);
        *redrawAlways = FALSE;
        return TRUE;
    }
    if (!IsSameCode(&received.Code(), &stock->code))
        return FALSE;
    *redrawAlways = TRUE;
    // The head's count: the instruments a list holds, the day's points of a trend.
    const SHORT count = received.Read<SHORT>(16).value_or(0);
    WORD type = received.Type();
    if (type == GetAskTypeE06())
        type = kFormTrendAnswer;
    switch (type) {
    case kFormQuoteAnswer: {
        if (pastDay || length < 20 + kFormItemHead || count < 1)
            return FALSE;
        if (20 + GetRealTimeRecordSize(&stock->code, kFormItemHead) > length)
            return FALSE;
        FillFromItem(packet + 20, length - 20, dc);
        return TRUE;
    }
    case kFormEtfAnswer:
        if (kind != kEtf || length < kEtfRecordSize)
            return FALSE;
        FillEtfValues(received.Part(0, kEtfRecordSize), dc, 0);
        return TRUE;
    case kFormTrendAnswer: {
        BYTE quote[kQuoteSize];
        if (pastDay || !FormQuoteAt(packet, length, 44, stock->code, quote))
            return FALSE;
        // The block at 20 leads with the answer's trade date: only its volumes are read, and the
        // minute comes from the count of the day's points.
        QuoteSupplement supplement{};
        supplement.minuteIndex = static_cast<WORD>(count > 1 ? count - 1 : 0);
        std::memcpy(&supplement.currentVolume, packet + 24, 12);
        FillValues(BoundedBytes(quote, sizeof quote), &supplement, dc, 0);
        return TRUE;
    }
    case kFormTickAnswer: {
        BYTE quote[kQuoteSize];
        if (pastDay || !FormQuoteAt(packet, length, 40, stock->code, quote))
            return FALSE;
        QuoteSupplement supplement{};
        std::memcpy(&supplement, packet + 16, sizeof(supplement));
        FillValues(BoundedBytes(quote, sizeof quote), &supplement, dc, 0);
        return TRUE;
    }
    case kFormPastTrendAnswer:
    case kFormPastTrendAnswer2: {
        if (length < kPastTrendNeeded)
            return FALSE;
        LONG date = 0;
        LONG previousClose = 0;
        std::memcpy(&date, packet + 16, sizeof(date));
        std::memcpy(&previousClose, packet + 20, sizeof(previousClose));
        const CUOBourseInfo* bourse = GetBourseInfo(stock->code.market);
        if (!pastDay && (bourse == nullptr || bourse->tradeDate != date))
            return FALSE;
        QuoteSupplement supplement{};
        std::memcpy(&supplement.minuteIndex, packet + 136, sizeof(supplement.minuteIndex));
        historyReferencePrice = previousClose;
        FillValues(received.Part(24, kQuoteSize), &supplement, dc, previousClose);
        return TRUE;
    }
    default:
        return TRUE;
    }
}

void CDrawRStockForm::OnAnswer(const AnswerView& received, CUOView* view) {
    if (!TakesAnswer(received))
        return;
    BOOL redrawAlways = TRUE;
    if (!TakeAnswer(received, nullptr, view, &redrawAlways))
        return;
    // A pushed quote repaints the form while its pane shows it: the right-hand pane hands its panels
    // the page's answers itself, so they are never the page's active objects.
    if (!redrawAlways && !IsVisible())
        return;
    RepaintWhole(view);
}
