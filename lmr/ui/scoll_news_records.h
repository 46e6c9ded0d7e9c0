#pragma once
// The outside bytes the scrolling news bar reads, apart from its window: the announcement file and
// the announcement records it holds, the real-time announcements of an information index answer
// (0x0502), the quote records of quote answers (0x0A03, 0x0201), and the field texts a stock item
// shows for a quote record. Every length and count is checked against the bytes that came.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

struct CommNotifyRecord;

// One stored announcement: the information entry as received, then bytes 8-15 and 32-287 of the
// answer's head.
inline constexpr size_t kAnnouncementRecordSize = 1617;
inline constexpr size_t kAnnouncementEntrySize = 1353;
inline constexpr size_t kAnnouncementHeadCopyAt = 1353;
inline constexpr size_t kAnnouncementDescriptorAt = 1361;
using AnnouncementRecord = std::array<BYTE, kAnnouncementRecordSize>;

// The title (at most 64 bytes) and the second text (at most 80 bytes) of a record.
CString AnnouncementTitle(const AnnouncementRecord& record);
CString AnnouncementLink(const AnnouncementRecord& record);
bool HasAnnouncementTitle(const AnnouncementRecord& record);

// The records of an announcement file's bytes; none unless the length is a positive multiple of
// the record size.
std::vector<AnnouncementRecord> SplitAnnouncementFile(std::string_view bytes);

// The announcement answer the bar takes: type 0x0502 whose word at 4 is 0x0502 too.
bool IsAnnouncementAnswer(const BYTE* packet, size_t length);
// The records of such an answer: its entries newest first (date and time), at most the newest
// `most`, those with a title, each with the answer's head bytes. None for any other packet or one
// too short to give the head bytes.
std::vector<AnnouncementRecord> AnnouncementsOfAnswer(const CommNotifyRecord* record, size_t most);

// A quote record as the bar reads it: the 32-byte head and at most 112 bytes of the record after
// it, zero-filled to 145 bytes.
inline constexpr size_t kNewsQuoteBufferSize = 145;
using NewsQuoteBuffer = std::array<BYTE, kNewsQuoteBufferSize>;
// Each record of a quote answer (count at 16, records from 20), until one of a market without a
// record or one that runs past the packet.
void ForEachNewsQuoteRecord(const BYTE* packet, size_t length,
                            const std::function<void(const NewsQuoteBuffer&)>& visit);

// What the field texts need besides the record: the stock's previous close and average volume,
// its price divisor and decimals, and its market's trend points and elapsed trading minutes.
struct NewsQuoteContext {
    LONG prevClose = 0;
    DWORD averageVolume = 0;
    int divisor = 0;
    int decimals = 0;
    int trendPoints = 0;
    int elapsedMinutes = 0;
};
// The field text of every column id the record gives a value for, each with its sign character.
// The volume ratio is left out while the average volume or the elapsed minutes are 0.
std::vector<std::pair<UINT, CString>> NewsQuoteFieldTexts(const NewsQuoteBuffer& quote,
                                                          const NewsQuoteContext& context);
