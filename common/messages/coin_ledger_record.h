#pragma once
// The coin ledger as the account service sends it and the communication library hands it to the
// main window ("ZOV Comm Data" 1035, which carries no length): one record naming the account, with
// a row of 304 bytes per entry (coins, days of validity, item, description, date, time, IP and MAC
// address). The library bounds the record before it hands it on, so the window can go by the
// record's own count; every text is read at most to its field's size.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#pragma pack(push, 1)
struct CoinLedgerRow {
    int32_t coins;
    int32_t days;
    char itemName[64];
    char description[128];
    int32_t date;
    int32_t time;
    char ip[32];
    char mac[64];
};
#pragma pack(pop)
static_assert(sizeof(CoinLedgerRow) == 304);

constexpr size_t kCoinRecordKindOffset = 4;
constexpr size_t kCoinLedgerAccountOffset = 16;
constexpr size_t kCoinLedgerCountOffset = 148;
constexpr size_t kCoinLedgerRowsOffset = 152;
constexpr int32_t kCoinLedgerKind = 3;

struct CoinLedgerRecord {
    CString account;
    std::vector<CoinLedgerRow> rows;
};

// The other coin records carry one notice in the ledger's place: kind 2 the account's new balance
// and the service's text, any other kind the text of a coin operation that failed. The library
// pads such a record to its whole size before it hands it on.
constexpr int32_t kCoinBalanceKind = 2;
constexpr size_t kCoinBalanceOffset = 148;
constexpr size_t kCoinNoticeTextOffset = 152;
constexpr size_t kCoinNoticeTextLength = 256;
constexpr size_t kCoinNoticeLength = kCoinNoticeTextOffset + kCoinNoticeTextLength;

struct CoinNotice {
    int32_t kind = 0;
    int32_t balance = 0;
    CString text;
};

// Whether the record of length bytes is a coin ledger (kind 3).
bool IsCoinLedgerRecord(const BYTE* record, size_t length);
// The record's account and the rows its count names that lie inside its length bytes; a negative
// count is none.
CoinLedgerRecord ReadCoinLedgerRecord(const BYTE* record, size_t length);
// A copy of the ledger record of length bytes that holds at least its head and whose count names
// only the whole rows inside it (a negative count none), so that its stated length can be trusted.
std::vector<BYTE> BoundedCoinLedgerRecord(const BYTE* record, size_t length);
// The notice of a record of length bytes; what lies outside the record reads as zeros.
CoinNotice ReadCoinNotice(const BYTE* record, size_t length);
// A copy of any coin record that its reader may trust: a ledger bounded as above, any other kind
// zero-padded (or cut) to a whole notice.
std::vector<BYTE> BoundedCoinRecord(const BYTE* record, size_t length);
// The length a bounded record's own count gives it.
size_t StatedCoinLedgerLength(const BYTE* record);
