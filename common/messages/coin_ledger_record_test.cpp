#include "common/messages/coin_ledger_record.h"

#include "common/messages/coin_ledger_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace coin_ledger_testing;

std::vector<std::string> Items(const CoinLedgerRecord& ledger) {
    std::vector<std::string> items;
    for (const CoinLedgerRow& row : ledger.rows)
        items.emplace_back(row.itemName, strnlen(row.itemName, sizeof row.itemName));
    return items;
}

TEST(CoinLedgerRecordTest, RowsAreReadOnlyAsFarAsTheRecordAndEachFieldReach) {
    LedgerEntry full = kMonthly;
    const std::string name(64, 'N');
    full.item = name;
    const std::string account(132, 'a');
    struct Case {
        const char* what;
        std::vector<BYTE> record;
        size_t cut; // bytes taken off the end
        std::vector<std::string> items;
        std::string account;
    };
    const Case cases[] = {
        {"an empty ledger", LedgerRecord("8001", {}), 0, {}, "8001"},
        {"a negative count", LedgerRecord("8001", {kMonthly}, -5), 0, {}, "8001"},
        {"a count past the rows", LedgerRecord("8001", {kMonthly}, 7), 0, {kMonthly.item}, "8001"},
        {"a row cut short", LedgerRecord("8001", {kMonthly, kLevel2}), 1, {kMonthly.item}, "8001"},
        {"a name filling its field", LedgerRecord("8001", {full}), 0, {name}, "8001"},
        {"an account filling its field", LedgerRecord(account, {kLevel2}), 0, {kLevel2.item}, account},
        {"a head cut short", LedgerRecord("8001", {kMonthly}), sizeof(CoinLedgerRow) + 10, {}, "8001"},
        {"a head cut inside the account",
         LedgerRecord("80012345", {}),
         kCoinLedgerRowsOffset - 20,
         {},
         "8001"},
    };
    for (const Case& c : cases) {
        const size_t length = c.record.size() - c.cut;
        const CoinLedgerRecord ledger = ReadCoinLedgerRecord(c.record.data(), length);
        EXPECT_EQ(Items(ledger), c.items) << c.what;
        EXPECT_EQ(std::string(ledger.account), c.account) << c.what;
        // The bounded copy says exactly the rows read, and reads the same.
        const std::vector<BYTE> bounded = BoundedCoinLedgerRecord(c.record.data(), length);
        EXPECT_EQ(StatedCoinLedgerLength(bounded.data()), bounded.size()) << c.what;
        EXPECT_EQ(Items(ReadCoinLedgerRecord(bounded.data(), bounded.size())), c.items) << c.what;
    }
}

TEST(CoinLedgerRecordTest, OnlyKindThreeIsALedger) {
    std::vector<BYTE> record = LedgerRecord("8001", {});
    EXPECT_TRUE(IsCoinLedgerRecord(record.data(), record.size()));
    EXPECT_FALSE(IsCoinLedgerRecord(record.data(), kCoinRecordKindOffset + 3));
    EXPECT_FALSE(IsCoinLedgerRecord(nullptr, 100));
    WriteField<int32_t>(record.data(), kCoinRecordKindOffset, 2);
    EXPECT_FALSE(IsCoinLedgerRecord(record.data(), record.size()));
}

} // namespace
