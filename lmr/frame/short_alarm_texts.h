#pragma once
// Short-term alarms as the quote server pushes them (answer 0x0A0C: a 16-bit entry count at 16, the
// 24-byte entries from 20): each entry names one event of an instrument's trading, which becomes a
// row of the short-term alarm lists with its text, time and price. A hit can be forwarded to other
// users in one send record, whose layout is built here.
// FIXME: the transfer dialog that delivers a send record is not built.
#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"

#include "platform/base/cstring.h"

#include <string>
#include <vector>

#pragma pack(push, 1)
struct ShortAlarmEntry {
    CodeInfo code;
    DWORD flags;
    // Seconds since 1970.
    DWORD time;
    // Thousandths.
    LONG price;
    float value;
};
#pragma pack(pop)
static_assert(sizeof(ShortAlarmEntry) == 24);

inline constexpr WORD kShortAlarmAnswer = 0x0A0C;

struct ShortAlarmRow {
    LONG lead = 0;
    StockUserInfo stock;
    CString text;
    CString timeText;
    CString priceText;
    // 1 when the event's price is above the instrument's previous close.
    int rise = 0;
    SHORT extra[2] = {-1, -1};
};

// The event named by the first flag bit that has a kind, with ":" and its value when the value is
// not 0; empty for no flags.
CString FormatShortAlarmText(const ShortAlarmEntry& entry);
// The name of the notice category of flag bit 0..31; empty for a bit without one.
CString ShortAlarmKindName(int bit);
// The entries of the answer that lie whole inside it, in the order received.
std::vector<ShortAlarmEntry> ReadShortAlarmAnswer(const BYTE* answer, size_t length);
ShortAlarmRow MakeShortAlarmRow(const ShortAlarmEntry& entry);

// What a hit carries to other users: 144 bytes, its texts cut to their fields.
#pragma pack(push, 1)
struct HitRecord {
    CodeInfo code;
    char text[64];
    char timeText[32];
    char priceText[32];
    LONG rise;
    SHORT extra[2];
};
#pragma pack(pop)
static_assert(sizeof(HitRecord) == 144);

HitRecord MakeHitRecord(const ShortAlarmRow& row);
// The part of each ";"-separated entry before its first ".", joined with ";".
CString HitReceiverList(const CString& receivers);
// The send record of the hit for the receivers (the list's text, n bytes): n + 263 bytes. Empty
// without receivers.
std::string BuildHitSendRecord(DWORD value, const CString& receivers, const HitRecord& hit,
                               const CString& user);
