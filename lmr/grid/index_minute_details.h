#pragma once
// The minutes behind the index detail lists (every minute, or every fifth): the day's index minute
// answer and the index's real-time records, each listed minute with what traded since the one before.
#include "platform/base/win_types.h"

#include <vector>

constexpr WORD kIndexMinuteAnswerType = 0x0605;

#pragma pack(push, 1)
// One minute of the index minute answer.
struct IndexMinuteRecord {
    // Price units.
    LONG value;
    // Day totals up to the minute.
    DWORD totalVolume;
    float totalAmount;
    SHORT rising;
    SHORT falling;
};
#pragma pack(pop)
static_assert(sizeof(IndexMinuteRecord) == 16);

// One listed minute; kept in memory only.
struct StockNewTolRiseDataEx {
    IndexMinuteRecord item{};
    SHORT minute = 0;
    // Traded since the previous listed minute.
    DWORD volume = 0;
    float amount = 0;
};

// The minutes of an index minute answer: a 16-bit count at offset 16, the records from offset 20.
// False, with items untouched, for a packet too short for its head or for the records it counts.
bool ReadIndexMinuteAnswer(const BYTE* packet, int length, std::vector<IndexMinuteRecord>& items);

class CIndexMinuteDetails {
public:
    explicit CIndexMinuteDetails(bool everyFifthMinute) : fiveMinutes(everyFifthMinute) {}

    // Replaces the list by the answer's minutes (item i is minute i). Minutes without volume or
    // amount are left out; a five-minute list keeps every fifth minute and always the last.
    void TakeAnswer(const std::vector<IndexMinuteRecord>& items);
    // Lists the minute a real-time record reports when its volume moved on and the minute is not
    // listed yet (a five-minute list takes only every fifth minute). True when a minute was listed.
    bool AppendRealTime(const IndexMinuteRecord& item, int minute);

    std::vector<StockNewTolRiseDataEx>& Records() { return records; }
    const std::vector<StockNewTolRiseDataEx>& Records() const { return records; }
    const IndexMinuteRecord& LatestPoint() const { return latest; }

private:
    void Append(const IndexMinuteRecord& item, int minute, const IndexMinuteRecord& since);

    bool fiveMinutes;
    std::vector<StockNewTolRiseDataEx> records;
    IndexMinuteRecord latest{};
};
