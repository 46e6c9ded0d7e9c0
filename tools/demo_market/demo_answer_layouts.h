#pragma once
// Test support: where the fields of the demo's answers and notices lie, as the terminal's readers
// take them. The tests read an answer through the program's own reader where it has one outside a
// window; the others are read field by field at these names.
#include <cstddef>

// Every answer: its type at 0, the requester echoed at 4, a count or a length at 16, the body at 20.
namespace answer_head {
constexpr size_t kType = 0;
constexpr size_t kRequester = 4;
constexpr size_t kCount = 16;
constexpr size_t kBody = 20;
} // namespace answer_head

// Rankings (0x020D, 0x020E): the kind, the entries given, the whole ranking's size and the first
// row, then 16-byte entries of code, latest price and value. The multi-chart page's (0x0205): the
// kinds, the rows of each kind and the period, then the entries kind by kind.
namespace ranking_answer {
constexpr size_t kKind = 16;
constexpr size_t kCount = 18;
constexpr size_t kTotal = 20;
constexpr size_t kFirstRow = 24;
constexpr size_t kEntries = 28;
constexpr size_t kPanelKinds = 16;
constexpr size_t kPanelRows = 18;
constexpr size_t kPanelPeriod = 22;
constexpr size_t kPanelEntries = 24;
constexpr size_t kEntrySize = 16;
constexpr size_t kEntryPrice = 8;
constexpr size_t kEntryValue = 12;
} // namespace ranking_answer

// Short-term alarms (0x0A0C): a 16-bit count at 16, 24-byte events from 20.
namespace short_alarm_answer {
constexpr size_t kCount = answer_head::kCount;
constexpr size_t kEvents = answer_head::kBody;
constexpr size_t kEventSize = 24;
constexpr size_t kEventFlags = 8;
} // namespace short_alarm_answer

// Acknowledgements of the usage and user-id reports (0x0E0A, 0x0E0C): 1 at 16, "ok" at 22.
namespace acknowledgement {
constexpr size_t kResult = answer_head::kCount;
constexpr size_t kText = 22;
constexpr size_t kSize = 25;
} // namespace acknowledgement

// Downloads (0x0403): the answer's kind and data type, the data's length, the data. The market
// list's count stands where the length does, its 66-byte entries (market word, name) where the
// data does.
namespace download_answer {
constexpr size_t kKind = 16;
constexpr size_t kDataType = 18;
constexpr size_t kLength = 22;
constexpr size_t kData = 26;
constexpr size_t kMarketSize = 66;
constexpr size_t kMarketName = 2;
} // namespace download_answer

// The account service's data behind an answer's head (0x0C0A, 0x0D04): the transport head (the
// length of what follows it at 4, network order; a sequence word at 8; their check at 12), then the
// packet head (direction 1, the function at 4, the text's length at 11, an error number at 15) and
// the text.
namespace account_data {
constexpr size_t kTransportLength = 4;
constexpr size_t kTransportSequence = 8;
constexpr size_t kTransportCheck = 12;
constexpr size_t kPacket = 16;
constexpr size_t kDirection = 0;
constexpr size_t kFunction = 4;
constexpr size_t kTextLength = 11;
constexpr size_t kError = 15;
constexpr size_t kText = 19;
} // namespace account_data

// The notices after a login. A system notice (0x0104): the text's length at 16, the text at 20. A
// news item (0x0906), 340 bytes: its index in the column at 16, the column's index file, the date
// and time, the title. A strategy notice (0x0E0D): the time (seconds since 1970) at 16, the
// strategy, the publisher, the sender, then the guidance's length and the guidance.
namespace notice {
constexpr size_t kTextLength = answer_head::kCount;
constexpr size_t kText = answer_head::kBody;
constexpr size_t kNewsSize = 340;
constexpr size_t kNewsPath = 20;
constexpr size_t kNewsDate = 87;
constexpr size_t kNewsTime = 91;
constexpr size_t kNewsTitle = 95;
constexpr size_t kStrategyTime = 16;
constexpr size_t kStrategyName = 20;
constexpr size_t kStrategyPublisher = 52;
constexpr size_t kStrategySender = 116;
constexpr size_t kGuidanceLength = 181;
constexpr size_t kGuidance = 185;
} // namespace notice
