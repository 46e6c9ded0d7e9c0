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

// Whether the record of length bytes is a coin ledger (kind 3).
bool IsCoinLedgerRecord(const BYTE* record, size_t length);
// The record's account and the rows its count names that lie inside its length bytes; a negative
// count is none.
CoinLedgerRecord ReadCoinLedgerRecord(const BYTE* record, size_t length);
// A copy of the ledger record of length bytes that holds at least its head and whose count names
// only the whole rows inside it (a negative count none), so that its stated length can be trusted.
std::vector<BYTE> BoundedCoinLedgerRecord(const BYTE* record, size_t length);
// The length a bounded record's own count gives it.
size_t StatedCoinLedgerLength(const BYTE* record);
