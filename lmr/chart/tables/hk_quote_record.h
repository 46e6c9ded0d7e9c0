#pragma once
// What every Hong Kong table beside a chart reads of an answer: the 108-byte Hong Kong real-time
// record, the 24-byte trade record in front of it, where the pair lies in each answer kind, and
// the shared handling of an answer (which answers fill, which only redraw).
#include "common/stock/code_info.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/win_types.h"

#include <functional>

class AnswerView;
class CDrawRTable;
class CUOView;

#pragma pack(push, 1)
struct HKQuoteRecord {
    LONG open;
    LONG high;
    LONG low;
    LONG nominal;
    DWORD volume;
    float turnover;
    LONG bestBid;
    LONG bestAsk;
    // The yield of a stock, the premium of a warrant.
    LONG yieldOrPremium;
    LONG bidVolumes[5];
    LONG askVolumes[5];
    SHORT askOrders[5];
    SHORT bidOrders[5];
    LONG iep;
    LONG iev;
    // Shares per lot; 0 when not sent.
    LONG boardLot;
};
#pragma pack(pop)
static_assert(sizeof(HKQuoteRecord) == 108);

// The trade record as the Hong Kong tables read it.
struct HKTradeValues {
    WORD minuteIndex = 0;
    LONG currentVolume = 0;
    DWORD sellSpread = 0;
    DWORD buySpread = 0;
    // The price-earnings ratio times 100.
    LONG earningsRatio = 0;
};
HKTradeValues ReadHKTrade(const BoundedBytes& trade);

// A fill of a Hong Kong table from a record pair; reference 0 means the stock's previous close.
using HKFill = std::function<void(const HKQuoteRecord& record, const HKTradeValues& trade, int reference)>;

// Hands an answer event to a Hong Kong table: the record pair of its stock goes to fill. TRUE when
// the table is to be redrawn: after a list holding its stock and after any answer of its stock,
// even one that filled nothing. Past-day tables take none of these answers.
BOOL DispatchHKAnswer(CDrawRTable& table, const AnswerView& received, const HKFill& fill);

// Shares in K above a thousand and in M from a million and one, each after its marker.
CString HKShareText(DWORD shares);

// The nominal price's change against the reference and that change in per cent, as the Hong Kong
// tables show them; without a nominal price or a reference both read as an unchanged price.
struct HKChangeTexts {
    CString change;
    CString percent;
};
HKChangeTexts HKNominalChangeTexts(LONG nominal, int reference, int unit, int decimals);

// A fixed text field of at most limit bytes, ending at its first zero, cut so that no double-byte
// character is split.
CString GbkFieldText(const char* field, int limit);

// A product or sum taken in 64 bits, held to the range of the formatters' int values: a price from a
// packet times 100 must not wrap.
int ClampToInt(long long value);
// The same for a computed price or ratio; not-a-number gives 0.
int ClampToInt(double value);
