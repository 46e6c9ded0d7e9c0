#pragma once
// A past day's trend answer as the past-day quote tables read it: the day at 16, its reference price
// at 20, its quote at 24 and the minute it reached at 136. The answer is a table's only while the
// page's trend pane shows the answer's day, or no day yet.
#include "platform/base/bounded_bytes.h"
#include "platform/base/win_types.h"

#include <array>
#include <cstddef>
#include <optional>

class AnswerView;
class CUOView;

// What a table fills from the answer: the day's quote, cut where the packet ends, and the trade
// record the answer stands for, zero but for the minute in its first word.
struct PastDayRecords {
    BoundedBytes quote;
    std::array<BYTE, 24> trade;
};

// The records of the answer for a quote of quoteSize bytes, once the day's reference price is kept
// for the page's other tables; none when the answer is short, its minute is out of range or the trend
// pane shows another day.
std::optional<PastDayRecords> ReadPastDayRecords(const AnswerView& received, CUOView* view, size_t quoteSize);
