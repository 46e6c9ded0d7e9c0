#pragma once
// The quote answers every futures table beside a chart reads: where the 96-byte quote and its
// trade record lie in each answer kind, read only when the packet holds them whole; past-day tables
// take the past day's answers alone.
#include "platform/base/bounded_bytes.h"
#include "platform/base/win_types.h"

#include <functional>

class AnswerView;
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

using FuturesFill = std::function<void(const BoundedBytes& quote, const BoundedBytes& trade)>;

FuturesAnswer DispatchFuturesQuote(CDrawRTable& table, const AnswerView& received, CUOView* view,
                                   const FuturesFill& fill);
