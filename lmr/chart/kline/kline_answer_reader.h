#pragma once
// Reads the K-line answers and the quote lists a K-line pane takes from servers and from the local
// store. Every count is checked against the packet length before anything is read: an answer whose
// counted records would pass its end is malformed and read as nothing.
#include "common/stock/bar_records.h"
#include "common/stock/code_info.h"
#include "lmr/chart/framework/answer_view.h"
#include "platform/base/win_types.h"

#include <vector>

inline constexpr WORD kBarAnswerType = 0x0400;
inline constexpr WORD kLocalBarAnswerType = 0x0402;
inline constexpr WORD kPagedBarAnswerType = 0x0409;
inline constexpr WORD kTimedBarAnswerType = 0x040D;
inline constexpr WORD kKLineAnswerType = 0x0E07;
inline constexpr WORD kQuoteListAnswerType = 0x0A01;
// A quote list asked for the instruments' static data: the same record walk as 0x0A01.
inline constexpr WORD kStaticListAnswerType = 0x0201;
// Real-time second records of futures, 20 bytes each.
inline constexpr WORD kSecondRecordAnswerType = 0x0A10;
inline constexpr int kSecondRecordSize = 20;
// The static part of a quote-list entry: 24 bytes after the entry's code.
inline constexpr int kStaticPartSize = 24;
// The bar record as sent: the first 32 bytes of a StockDay.
inline constexpr int kSentBarSize = 32;
// Flag word of bars that came from a server.
inline constexpr DWORD kServerBarFlag = 0x800;

struct KLineAnswer {
    WORD type = 0;
    CodeInfo code{};
    int count = 0;
    // Seconds since 1970 of the newest bar; 0 when the answer has none.
    int newestTime = 0;
    // Only the layouts that carry them.
    bool hasStartOffset = false;
    int startOffset = 0;
    bool hasPeriod = false;
    int period = 0;
    const BYTE* bars = nullptr;
};

bool IsKLineAnswerType(WORD type);
// False for another type, a negative count or bars past the end.
bool ReadKLineAnswer(const AnswerView& received, KLineAnswer* out);
// The sent bars as 40-byte bars with the flag word set.
std::vector<StockDay> WidenSentBars(const BYTE* bars, int count, DWORD flag);

// One instrument's entry of a quote list: its 32-byte head and the real-time record after it.
struct QuoteEntry {
    CodeInfo code{};
    // Minutes since the start of the trading day.
    SHORT minute = 0;
    WORD seconds = 0;
    // Server time of the quote, seconds since 1970; 0 when absent.
    DWORD serverTime = 0;
    LONG open = 0;
    LONG high = 0;
    LONG low = 0;
    LONG latest = 0;
    DWORD totalVolume = 0;
    // The fifth field: a float amount, an int (open interest) for futures.
    DWORD fifthBits = 0;
    // The entry's static part (24 bytes); null for a second record.
    const BYTE* staticPart = nullptr;
    const BYTE* record = nullptr;
    int recordSize = 0;
    float FifthAsFloat() const;
    int FifthAsInt() const { return static_cast<int>(fifthBits); }
};

enum class QuoteSearch { Found, Missing, Malformed };

// The entry of the code in a 0x0A01 or 0x0201 quote list. Each entry is 32 bytes plus its market class's record
// size; a size of 0 ends the list, and a list whose entries would pass its end is malformed whole.
QuoteSearch FindQuoteEntry(const AnswerView& received, const CodeInfo& code, QuoteEntry* out);

// The records of a 0x0A10 answer as quotes of the answer's code: minute and seconds, the time at
// record offset 4, the latest price, the total volume and the fifth field as a futures quote has it (an int). False,
// with nothing read, for another type, a negative count or records past the end.
bool ReadSecondRecords(const AnswerView& received, std::vector<QuoteEntry>* out);
