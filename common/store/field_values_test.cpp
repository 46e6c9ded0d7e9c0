/*
 * Checks the field getters, the id parser and the history functions against hand-computed numbers.
 * The quote tests read one sample snapshot and vary it one field at a time. The history tests
 * share a fixture that builds records from a list of dates and releases them afterwards, and a
 * pair of counting hooks shows that the key block is allocated and freed once.
 */
#include "common/store/field_values.h"

#include "common/stock/code_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr double kInvalid = kInvalidFieldValue;

// Prices are in thousandths, so the tests pass a divisor of 1000. The five bids add up to 15000
// and the five asks to 7500, which the imbalance rows rely on.
RealtimeQuoteRecord SampleSnapshot() {
    RealtimeQuoteRecord q{};
    q.prevClose = 10000;
    q.open = 10100;
    q.high = 10500;
    q.low = 9900;
    q.last = 10200;
    q.totalVolume = 250000;
    q.amount = 2550000.0f;
    for (int i = 0; i < 5; ++i) {
        q.bids[i] = {10200 - 10 * i, static_cast<DWORD>(1000 * (i + 1))};
        q.asks[i] = {10210 + 10 * i, static_cast<DWORD>(500 * (i + 1))};
    }
    q.volumeUnit = 100;
    q.referenceVolume = 200000;
    q.lastTradeMinute = 119;
    q.currentVolume = 3000;
    q.activeBuyVolume = 140000;
    q.activeSellVolume = 110000;
    q.circulatingCapital = 50000;
    q.earningsPerShare = 0.5;
    q.minutePointsPerDay = 240;
    return q;
}

// Some fields appear twice, by field number and by column id, and both must agree. The tolerance
// absorbs rounding in quotients such as 100 / 3.
TEST(QuoteColumnValueTest, EachFieldAndItsColumnId) {
    const RealtimeQuoteRecord q = SampleSnapshot();
    struct Case {
        int id;
        double expected;
    };
    // Worked rows: 16 is (15000 - 7500) / 100 = 75 hands; 13 is (10500 - 9900) * 100 / 10000 = 6;
    // 37 is 250000 / 5 / 10000 = 5, as a capital of 50000 is five times ten thousand. 40 lies past
    // the last field.
    const Case cases[] = {
        {3, 10.0},
        {10059, 10.0},
        {4, 10.1},
        {5, 10.5},
        {6, 9.9},
        {7, 10.2},
        {8, 2500},
        {10051, 2500},
        {9, 30},
        {10, 255.0},
        {11, 10.2},
        {12, 0.2},
        {13, 6.0},
        {14, 2.0},
        {15, 100.0 / 3},
        {16, 75},
        {17, 2.5},
        {18, 10},
        {25, 10},
        {19, 5},
        {20, 10.2},
        {21, 10.21},
        {22, 1100},
        {23, 1400},
        {26, 20},
        {27, 30},
        {29, 10.19},
        {30, 10.18},
        {32, 10},
        {33, 15},
        {35, 10.22},
        {36, 10.23},
        {37, 250000 / 5.0 / 10000},
        {38, 2000},
        {39, 10.2 / 0.5},
        {40, kInvalid},
        {10124, 10.2 / 0.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, GetQuoteColumnValue(&q, c.id, 1000), 1e-4) << c.id;
}

TEST(QuoteColumnValueTest, GuardedFieldsGiveTheInvalidValue) {
    RealtimeQuoteRecord q = SampleSnapshot();
    struct Case {
        const char* what;
        void (*change)(RealtimeQuoteRecord&);
        int id;
        double expected;
    };
    // Adding 7500 to the first ask brings both totals to 15000, which triggers the equal case. A
    // missing capital yields 0 where the other missing inputs yield the invalid value. A capital
    // of exactly 10000 is not above the limit and divides by the full figure.
    const Case cases[] = {
        {"average price without volume", [](RealtimeQuoteRecord& r) { r.totalVolume = 0; }, 11, kInvalid},
        {"equal bid and ask totals", [](RealtimeQuoteRecord& r) { r.asks[0].volume += 7500; }, 15, kInvalid},
        {"no five-day volume", [](RealtimeQuoteRecord& r) { r.referenceVolume = 0; }, 17, kInvalid},
        {"amplitude without close", [](RealtimeQuoteRecord& r) { r.prevClose = 0; }, 13, kInvalid},
        {"change without last", [](RealtimeQuoteRecord& r) { r.last = 0; }, 14, kInvalid},
        {"turnover without capital", [](RealtimeQuoteRecord& r) { r.circulatingCapital = 0; }, 37, 0},
        {"turnover of exactly 10000", [](RealtimeQuoteRecord& r) { r.circulatingCapital = 10000; }, 37,
         250000 / 10000.0 / 10000},
        {"no earnings", [](RealtimeQuoteRecord& r) { r.earningsPerShare = 0; }, 39, kInvalid},
        {"hand below 1 counts 100", [](RealtimeQuoteRecord& r) { r.volumeUnit = 0; }, 8, 2500},
    };
    for (const Case& c : cases) {
        // A fresh copy per row keeps one change from leaking into the next.
        RealtimeQuoteRecord changed = q;
        c.change(changed);
        EXPECT_DOUBLE_EQ(c.expected, GetQuoteColumnValue(&changed, c.id, 1000)) << c.what;
    }
    // The raw stored price comes back, since nothing scales it down.
    EXPECT_DOUBLE_EQ(10200, GetQuoteColumnValue(&q, 7, 0)) << "divisor 0 counts as 1";
    EXPECT_DOUBLE_EQ(kInvalid, GetQuoteColumnValue(nullptr, 7, 1000));
}

TEST(FinanceFieldValueTest, IdsMapToTheirElements) {
    HisFinanceData record{};
    // Each element holds its own 1-based number, so an expected value names the element an id
    // reads. The loop reaches index 38, the highest one the ids use.
    for (int k = 0; k < 39; ++k)
        record.figures[k] = static_cast<float>(k + 1); // element k + 1
    EXPECT_DOUBLE_EQ(3, GetFinanceFieldValue(&record, 11151));
    EXPECT_DOUBLE_EQ(11, GetFinanceFieldValue(&record, 11159));
    // 11160 and 11171 are the two edges of the gap between the id runs.
    EXPECT_DOUBLE_EQ(kInvalid, GetFinanceFieldValue(&record, 11160));
    EXPECT_DOUBLE_EQ(kInvalid, GetFinanceFieldValue(&record, 11171));
    EXPECT_DOUBLE_EQ(12, GetFinanceFieldValue(&record, 11172));
    EXPECT_DOUBLE_EQ(39, GetFinanceFieldValue(&record, 11199));
    EXPECT_DOUBLE_EQ(kInvalid, GetFinanceFieldValue(&record, 11200));

    // The three markets take the three branches of GetCirculatingHands: the general one, kind 2
    // and the index.
    const CodeInfo stock{0x1101, {'6', '0', '0', '0', '0', '0'}};
    const CodeInfo bShare{0x1102, {'9', '0', '0', '9', '0', '1'}};
    const CodeInfo index{0x1100, {'1', 'A', '0', '0', '0', '1'}};
    EXPECT_DOUBLE_EQ(900, GetCirculatingHands(&record, &stock)) << "流通A股, element 9";
    EXPECT_DOUBLE_EQ(700, GetCirculatingHands(&record, &bShare)) << "B股, element 7";
    EXPECT_DOUBLE_EQ(0, GetCirculatingHands(&record, &index));
    EXPECT_DOUBLE_EQ(kInvalid, GetCirculatingHands(&record, nullptr));
    // Index 8 is element 9, the one the stock reads. The marker is a power of two, so the float
    // stores it exactly and the comparison still finds it.
    record.figures[8] = static_cast<float>(kInvalid);
    EXPECT_DOUBLE_EQ(kInvalid, GetCirculatingHands(&record, &stock)) << "passes unscaled";
}

TEST(FinanceFieldValueTest, FieldIdTexts) {
    struct Case {
        const char* text;
        int id;
    };
    // Covers both ends of the accepted range, 0 and 999, the first number beyond it, text that
    // does not start with a digit, and a number too large for strtol.
    const Case cases[] = {{" 12 ", 50012},
                          {"0", 50000},
                          {"999", 50999},
                          {"1000", -1},
                          {"A12", -1},
                          {"", -1},
                          {"99999999999999999999", -1}};
    for (const Case& c : cases) {
        // Starting from 7 shows that both words are written even when the text is rejected.
        LONG pair[2] = {7, 7};
        EXPECT_EQ(c.id, ParseFinanceFieldId(c.text, pair)) << c.text;
        EXPECT_EQ(c.id, pair[0]);
        EXPECT_EQ(0, pair[1]);
    }
}

class FinanceHistoryTest : public ::testing::Test {
protected:
    // Can be called repeatedly within a test, because it releases the previous records first. The
    // records come from calloc since ClearFinanceHistory returns them with free.
    void Fill(const std::vector<LONG>& dates) {
        ClearFinanceHistory(&block);
        block.byteLength = static_cast<LONG>(dates.size() * sizeof(FinanceHistoryRecord));
        block.records =
            static_cast<FinanceHistoryRecord*>(std::calloc(dates.size(), sizeof(FinanceHistoryRecord)));
        for (size_t i = 0; i < dates.size(); ++i) {
            std::memcpy(block.records[i].code, "600000", 6);
            block.records[i].reportDate = dates[i];
            block.records[i].values[5] = static_cast<float>(i);
        }
    }
    // The order matters: the key block has to be released while the hook that matches its
    // allocation is still installed. Resetting the hooks keeps them from reaching the next test.
    void TearDown() override {
        ClearFinanceHistory(&block);
        SetFinanceKeyHooks(nullptr, nullptr);
    }
    FinanceHistory block;
};

// After sorting, the order is 20201231, 20210630, 20211231, 20220630, at indexes 0 to 3.
TEST_F(FinanceHistoryTest, SortedRecordsAreFoundByDate) {
    Fill({20220630, 20201231, 20211231, 20210630});
    // The lookups below depend on the order, so a failed sort ends the test here.
    ASSERT_EQ(1, SortFinanceByDate(&block));
    // LONG{} makes an aligned copy; the macro takes its arguments by reference, and the packed
    // field is not aligned.
    EXPECT_EQ(20201231, LONG{block.records[0].reportDate});
    EXPECT_EQ(20220630, LONG{block.records[3].reportDate});
    // Bisecting and scanning must agree on an exact date; the -1 as end covers all the records.
    EXPECT_EQ(2, FindFinanceRecord(&block, 20211231, 0, -1, 0, 1));
    EXPECT_EQ(2, FindFinanceRecord(&block, 20211231, 0, -1, 0, 0));
    EXPECT_EQ(-1, FindFinanceRecord(&block, 20211230, 0, -1, 0, 1));
    EXPECT_EQ(3, FindFinanceRecord(&block, 20301231, 0, -1, 1, 0)) << "after the last: the last";
    // 99 is cut to the count of 4 before the search.
    EXPECT_EQ(3, FindFinanceRecord(&block, 20301231, 0, 99, 1, 0)) << "never past the block";
    // The search probes index 1, moves right to index 2 and stops there, as 20211001 lies between
    // those two dates.
    EXPECT_EQ(2, FindFinanceRecord(&block, 20211001, 0, -1, 1, 0)) << "the first after a gap";
    EXPECT_DOUBLE_EQ(20211231, GetFinanceHistoryValue(GetFinanceRecord(&block, 2), 50118));
    EXPECT_DOUBLE_EQ(kInvalid, GetFinanceHistoryValue(GetFinanceRecord(&block, 2), 50119));
    EXPECT_EQ(nullptr, GetFinanceRecord(&block, 4));
    EXPECT_EQ(4, GetFinanceRecordCount(&block));

    int first = 0, last = 0;
    // No record has this date: the lookup gives -1, and the end is that plus one.
    GetFinanceDateRange(&block, 20190101, 20190101, &first, &last);
    EXPECT_EQ(-1, first);
    EXPECT_EQ(0, last);
    GetFinanceDateRange(&block, -1, -1, &first, &last);
    EXPECT_EQ(3, first);
    EXPECT_EQ(4, last);
    GetFinanceDateRange(&block, 20210630, 20210630, &first, &last);
    EXPECT_EQ(1, first);
    EXPECT_EQ(2, last);
    // With two different dates the second index is the position of the last date's own record,
    // here 3.
    GetFinanceDateRange(&block, 20210630, 20220630, &first, &last);
    EXPECT_EQ(1, first);
    EXPECT_EQ(3, last);
}

TEST_F(FinanceHistoryTest, MissingDataByCodeAndDate) {
    // The block has no records yet, so it counts as missing before any code or date is looked at.
    EXPECT_EQ(1, IsFinanceDataMissing(&block, ""));
    // One record is present, but its date lies before the 19710101 limit.
    Fill({19700101});
    EXPECT_EQ(1, IsFinanceDataMissing(&block, ""));
    Fill({20200101});
    EXPECT_EQ(0, IsFinanceDataMissing(&block, "600000"));
    EXPECT_EQ(1, IsFinanceDataMissing(&block, "600001"));
    EXPECT_EQ(0, SortFinanceByDate(nullptr));
}

// The hooks are plain function pointers without a context argument, so the counters have to be
// static.
struct FinanceKeyLedger {
    static inline int allocs = 0;
    static inline int frees = 0;
    static void* Alloc(INT_PTR size, int kind) {
        ++allocs;
        EXPECT_EQ(48, size);
        EXPECT_EQ(0, kind);
        // Pairs with the free below, so the block never mixes allocators.
        return std::calloc(static_cast<size_t>(size), 1);
    }
    static void Free(void* block, int kind) {
        ++frees;
        EXPECT_EQ(0, kind);
        std::free(block);
    }
};

TEST_F(FinanceHistoryTest, CachedKeyGoesThroughTheHooksAndCutsLongTexts) {
    SetFinanceKeyHooks(FinanceKeyLedger::Alloc, FinanceKeyLedger::Free);
    // Forty characters, nine more than the key keeps.
    const std::string longText(40, 'x');
    SetCachedKey(&block, 1, 2, longText.c_str());
    // The second call overwrites the long text with a short one in the same block; the match on
    // "abc" below would fail if any x remained.
    SetCachedKey(&block, 1, 2, "abc");
    EXPECT_EQ(1, FinanceKeyLedger::allocs) << "the block is made once";
    EXPECT_EQ(1, IsCachedKey(&block, 99, 2, "abc")) << "the first value is not compared";
    EXPECT_EQ(0, IsCachedKey(&block, 1, 3, "abc"));
    EXPECT_EQ(0, IsCachedKey(&block, 1, 2, "abcd"));
    // Going back to the long text shows the cut: its first 31 characters are what the key now
    // matches.
    SetCachedKey(&block, 1, 2, longText.c_str());
    EXPECT_EQ(1, IsCachedKey(&block, 1, 2, longText.substr(0, 31).c_str()));
    // Byte 39 is the one directly after the longest possible text.
    EXPECT_EQ(0, block.cachedKey[8 + 31]) << "the text stays terminated";
    // Cleared here so that the free can be counted; TearDown then finds a null key and does not
    // call the hook again.
    ClearFinanceHistory(&block);
    EXPECT_EQ(1, FinanceKeyLedger::frees);
    EXPECT_EQ(nullptr, block.cachedKey);
}

} // namespace
