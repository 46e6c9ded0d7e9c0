#pragma once
// The data-download protocol (type 0x0403): the request that asks a server for the list of
// downloadable markets or for the bars of markets and instruments, and its answers (the market
// list, a whole bar file, a supplement to merge, the end of a request). Answers are outside bytes:
// every field and entry is read within the packet's length.
#include "common/stock/bar_records.h"
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_time.h"
#include "platform/base/win_types.h"

#include <optional>
#include <string_view>
#include <vector>

constexpr WORD kMaintDataType = 0x0403;
constexpr WORD kMaintPromptType = 0x0104;

enum MaintOperation : WORD { kMaintDownload = 1, kMaintModify = 2, kMaintList = 128 };
enum MaintAnswerKind : WORD {
    kMaintFileAnswer = 1,
    kMaintSupplementAnswer = 8,
    kMaintListAnswer = 128,
    kMaintFinishedAnswer = 4096,
};
// Flag bits of a request.
constexpr BYTE kMaintNoCurrentDay = 0x01;
constexpr BYTE kMaintNoTicks = 0x02;
// From and to of a request that does not limit the dates.
constexpr DWORD kMaintAllDates = 0xFFFFFFFF;

// What a request asks, kept by the download window between requests.
struct MaintAskData {
    WORD operation = kMaintDownload;
    DWORD dataType = 0;
    DWORD from = kMaintAllDates;
    DWORD to = kMaintAllDates;
    DWORD password = 0;
    BYTE flags = 0;
    WORD multiplier = 0;
};

// The request record: the 20-byte head (type 0x0403, the requester key), the payload and the codes
// (an empty code stands for a whole market), 62 + 8 x codes bytes.
std::vector<BYTE> BuildMaintRequest(const MaintAskData& ask, DWORD requesterKey,
                                    const std::vector<CodeInfo>& codes);

// The modify request of one instrument's bars (operation 2): the head with count word 298, the
// fields of the ask without dates and flags, the code at payload 26, the bars' byte length at 284 and
// the bars from 288; 325 + 40 x bars bytes.
std::vector<BYTE> BuildMaintModifyRequest(const MaintAskData& ask, DWORD requesterKey, const CodeInfo& code,
                                          const StockDay* bars, int count);

// One 0x0403 answer; data points into the packet.
struct MaintAnswer {
    CodeInfo code{};
    WORD kind = 0;
    WORD dataType = 0;
    // The period multiplier of a whole file.
    WORD multiplier = 0;
    // The data length, or for the market list the number of entries.
    DWORD length = 0;
    std::string_view data;
};
// No answer for a packet of another type, or one too short for its head or for the data it claims.
std::optional<MaintAnswer> ParseMaintAnswer(const BYTE* packet, size_t size);

struct MaintMarketEntry {
    WORD market = 0;
    CString name;
};
// The entries of a market-list answer that the packet holds whole (at most the number it claims).
std::vector<MaintMarketEntry> ParseMaintMarketList(const BYTE* packet, size_t size);

// The text of a prompt answer (type 0x0104), empty for another type or a length past the packet.
CString ParseMaintPrompt(const BYTE* packet, size_t size);

// The date forms of the requests: yyyymmdd, and the minute stamp yymmddhhmm with yy the year less
// 1990, cut to the start of the day or set to its end (time part 2400).
DWORD MaintDayDate(const CTime& day);
DWORD MaintMinuteStamp(const CTime& day, bool endOfDay);
