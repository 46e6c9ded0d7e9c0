#pragma once
// Ledger records as the account service sends them, for the tests of the record and its window.
#include "common/messages/coin_ledger_record.h"
#include "platform/base/byte_fields.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace coin_ledger_testing {

struct LedgerEntry {
    int coins, days;
    std::string item, description;
    int date, time;
    std::string ip, mac;
};

inline void SetField(char* field, size_t width, const std::string& text) {
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), std::min(width, text.size()));
}

// The record of the account's entries; its count says the entries unless told otherwise.
inline std::vector<BYTE> LedgerRecord(const std::string& account, const std::vector<LedgerEntry>& entries,
                                      std::optional<int32_t> count = std::nullopt) {
    std::vector<BYTE> record(kCoinLedgerRowsOffset + entries.size() * sizeof(CoinLedgerRow), 0);
    WriteField<int32_t>(record.data(), kCoinRecordKindOffset, kCoinLedgerKind);
    SetField(reinterpret_cast<char*>(record.data() + kCoinLedgerAccountOffset),
             kCoinLedgerCountOffset - kCoinLedgerAccountOffset, account);
    WriteField<int32_t>(record.data(), kCoinLedgerCountOffset,
                        count.value_or(static_cast<int32_t>(entries.size())));
    for (size_t i = 0; i < entries.size(); ++i) {
        CoinLedgerRow row{};
        row.coins = entries[i].coins;
        row.days = entries[i].days;
        SetField(row.itemName, sizeof row.itemName, entries[i].item);
        SetField(row.description, sizeof row.description, entries[i].description);
        row.date = entries[i].date;
        row.time = entries[i].time;
        SetField(row.ip, sizeof row.ip, entries[i].ip);
        SetField(row.mac, sizeof row.mac, entries[i].mac);
        std::memcpy(record.data() + kCoinLedgerRowsOffset + i * sizeof row, &row, sizeof row);
    }
    return record;
}

inline const LedgerEntry kMonthly{30,       31,    "  包月资讯 ", "一个月的资讯服务",
                                  20250304, 93005, "127.0.0.1",   "00-16-3E-01-02-03"};
inline const LedgerEntry kLevel2{-120, 0, "深度行情", " 退订 ", 20250305, 140000, "127.0.0.2", ""};

} // namespace coin_ledger_testing
