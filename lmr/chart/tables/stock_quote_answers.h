#pragma once
// The quote answers the stock tables beside a chart read: the 112-byte quote and its trade record
// in a pushed list, a quote answer, the day's trend and tick answers and a past day's trend, each
// read only when the packet holds it whole; past-day tables take the past day's answers alone.
#include "platform/base/bounded_bytes.h"
#include "platform/base/win_types.h"

#include <functional>

class AnswerView;
class CDrawRTable;
class CUOView;

enum class StockAnswer {
    // Not the table's, or not whole: no redraw.
    kRefused,
    // Filled from a pushed list: redrawn only while the table is shown.
    kListFilled,
    // Filled from an answer of the table's stock.
    kFilled,
};

// reference 0 or less: the stock's previous close.
using StockFill = std::function<void(const BoundedBytes& quote, const BoundedBytes& trade, int reference)>;

StockAnswer DispatchStockQuote(CDrawRTable& table, const AnswerView& received, CUOView* view,
                               const StockFill& fill);
