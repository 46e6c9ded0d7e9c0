/*
 * Locates the trade and quote records of a table's stock inside an answer packet and passes them
 * to the table's fill callback. DispatchHKAnswer picks the offset by answer type, HKPairAt checks
 * that both records fit there, and ReadHKTrade unpacks the first. The returned flag asks for a
 * redraw and does not tell whether fill ran. The remaining functions are stateless helpers for the
 * texts and numbers such tables show.
 */
#include "lmr/chart/tables/hk_quote_record.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/chart/tables/draw_r_table.h"

#include "common/config/answer_extras.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

constexpr WORD kHKQuoteAnswer = 0x0201;
constexpr WORD kHKTrendAnswer = 0x0301;
constexpr WORD kHKTickAnswer = 0x0305;
constexpr int kHKListHead = 20;
constexpr int kHKTradeSize = 24;
// 8 + 24 + 108 = 140 bytes, so a quote answer must reach 20 + 140 = 160 bytes before its entry is
// looked at.
constexpr int kHKEntrySize = 8 + kHKTradeSize + static_cast<int>(sizeof(HKQuoteRecord));

// The pair at trade / trade + 24 when the packet holds both.
bool HKPairAt(const BYTE* packet, int length, int tradeAt, HKQuoteRecord* record, HKTradeValues* trade) {
    // The two records take 132 bytes from tradeAt, so a pair at 20 needs a packet of 152 bytes. On
    // a shorter one neither output is touched.
    if (tradeAt + kHKTradeSize + static_cast<int>(sizeof(HKQuoteRecord)) > length)
        return false;
    *trade = ReadHKTrade(BoundedBytes(packet + tradeAt, kHKTradeSize));
    std::memcpy(record, packet + tradeAt + kHKTradeSize, sizeof(*record));
    return true;
}

} // namespace

HKTradeValues ReadHKTrade(const BoundedBytes& trade) {
    HKTradeValues values;
    values.minuteIndex = trade.Field<WORD>(0);
    values.currentVolume = trade.Field<LONG>(4);
    values.sellSpread = trade.Field<DWORD>(8);
    values.buySpread = trade.Field<DWORD>(12);
    values.earningsRatio = trade.Field<LONG>(20);
    return values;
}

BOOL DispatchHKAnswer(CDrawRTable& table, const AnswerView& received, const HKFill& fill) {
    if (!table.TakesAnswer(received))
        return FALSE;
    const BYTE* packet = received.Data();
    const int length = received.Length();
    const StockUserInfo* stock = table.GetStock();
    const bool pastDay = table.HasStyle(CDrawRTable::kPastDay) != 0;
    HKQuoteRecord record{};
    HKTradeValues trade;
    if (IsAnswerType(packet, length, 0)) {
        const BYTE* item = nullptr;
        if (pastDay || FindQuoteItem(packet, length, stock->code, &item) < 0)
            return FALSE;
        const int at = static_cast<int>(item - packet) + static_cast<int>(sizeof(CodeInfo));
        if (HKPairAt(packet, length, at, &record, &trade))
            fill(record, trade, 0);
        return TRUE;
    }
    // This must follow the list branch: a list may hold the stock behind other codes, while the
    // answers below are matched by the code in their head.
    if (!IsSameCode(&received.Code(), &stock->code))
        return FALSE;
    WORD type = received.Type();
    // This type carries its pair at 20 like a trend answer, so it shares that case.
    if (type == GetAskTypeE06())
        type = kHKTrendAnswer;
    switch (type) {
    case kHKQuoteAnswer: {
        if (pastDay || received.Read<LONG>(16).value_or(0) < 1)
            return FALSE;
        // Only a Hong Kong record of this table's stock fills: a list answered to another table of
        // the page may name another instrument first.
        if (length < kHKListHead + kHKEntrySize)
            return TRUE;
        CodeInfo first{};
        std::memcpy(&first, packet + kHKListHead, sizeof(first));
        if (GetRealTimeRecordSize(&first, 0) == static_cast<int>(sizeof(HKQuoteRecord)) &&
            first == stock->code && HKPairAt(packet, length, kHKListHead + 8, &record, &trade))
            fill(record, trade, 0);
        return TRUE;
    }
    case kHKTrendAnswer:
        if (pastDay)
            return FALSE;
        if (HKPairAt(packet, length, 20, &record, &trade))
            fill(record, trade, 0);
        return TRUE;
    case kHKTickAnswer:
        if (pastDay)
            return FALSE;
        if (HKPairAt(packet, length, 16, &record, &trade))
            fill(record, trade, 0);
        return TRUE;
    default:
        return TRUE;
    }
}

CString HKShareText(DWORD shares) {
    CString text;
    const LONG value = static_cast<LONG>(shares);
    // Both limits are exclusive: 1000 stays a plain count, 1001 is the first in K, and 1000000 is
    // still in K.
    if (shares >= 1000001) {
        CUODrawObj::FormatLong(value, 0, 1000000, 2, text, 0);
        text += "M";
    } else if (shares <= 1000) {
        CUODrawObj::FormatLong(value, 0, 1, 0, text, 0);
    } else {
        CUODrawObj::FormatLong(value, 0, 1000, 2, text, 0);
        text += "K";
    }
    return text;
}

HKChangeTexts HKNominalChangeTexts(LONG nominal, int reference, int unit, int decimals) {
    // The reference is the divisor of the percentage below, so zero must not get past here.
    if (nominal <= 0 || reference <= 0) {
        const CString unchanged = CUODrawObj::FormatLong(0, reference, unit, decimals, 0);
        return {unchanged, unchanged};
    }
    // A nominal of 10200 against 10000 changes by 200, and 200 * 100 over the reference gives 2.00
    // per cent.
    return {CUODrawObj::FormatLong(nominal - reference, 0, unit, decimals, 0),
            CUODrawObj::FormatLong(ClampToInt((static_cast<long long>(nominal) - reference) * 100), 0,
                                   reference, 2, 4)};
}

// Steps by whole characters, taking a byte from 0x80 up as the first of two. With a limit of 5,
// two letters and two double-byte characters give 4 bytes, as the last character would need a
// sixth. The limit is tested before the second byte is read, which keeps the read inside the
// field.
CString GbkFieldText(const char* field, int limit) {
    int n = 0;
    while (n < limit && field[n] != 0) {
        const int width = static_cast<BYTE>(field[n]) >= 0x80 ? 2 : 1;
        if (n + width > limit || (width == 2 && field[n + 1] == 0))
            break;
        n += width;
    }
    return CString(field, n);
}

int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int ClampToInt(double value) {
    // Clamping leaves not-a-number as it is, and converting that to int is undefined; infinities
    // are caught by the clamp.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
