#pragma once
// The quote answers every futures table beside a chart reads: where the 96-byte quote and its
// trade record lie in each answer kind, read only when the packet holds them whole; past-day tables
// take the past day's answers alone.
#include "platform/base/win_types.h"

#include <functional>

class CDrawRTable;
class CUOView;

enum class FuturesAnswer {
    // Not the table's: no redraw.
    kRefused,
    // A quote answer of the table's stock (filled when the packet held the records).
    kTaken,
    // Another kind of answer of the table's stock.
    kOther,
};

using FuturesFill = std::function<void(const BYTE* quote, const BYTE* trade)>;

FuturesAnswer DispatchFuturesQuote(CDrawRTable& table, const BYTE* packet, int length, CUOView* view,
                                   const FuturesFill& fill);
