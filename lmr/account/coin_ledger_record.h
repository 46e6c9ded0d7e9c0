#pragma once
// The coin ledger as the account service sends it: one record naming the account, with a row of
// 304 bytes per entry (coins, days of validity, item, description, date, time, IP and MAC address).
// The record is outside bytes: every text is read at most to its field's size, and rows only as far
// as the record reaches.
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

// The record's account and the rows its count names that lie inside its length bytes; a negative
// count is none.
CoinLedgerRecord ReadCoinLedgerRecord(const BYTE* record, size_t length);
// The length the record's own count gives it: the head and count rows (a negative count none).
size_t StatedCoinLedgerLength(const BYTE* record);
