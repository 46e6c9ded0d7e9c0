/*
 * Exercises the shared key, record and filter helpers mostly through tables of inputs with
 * expected answers. The filter text and the excluded-market set are state of the whole process, so
 * each case sets its own value before asking, and one case's setting stays until the next replaces
 * it. The record cases build keys and records by hand and need no loaded market data. Only the
 * lookup of a key's record or the default relies on the demo markets fixture.
 */
#include "common/config/stock_filter.h"

#include "common/stock/bourse_test_fixture.h"
#include "common/stock/stock_test_util.h"

#include <gtest/gtest.h>

#include <cstring>

// The rows fix the order of the rules. Market 0 is not filtered even by ERRORFILTER, which
// excludes every other market wherever it stands in the text. A market token covers all codes of
// that market, while an instrument token needs both parts to agree, so "|1101-600000|" leaves
// market 0x1101 with an empty code unfiltered. Codes compare without regard to case, as "cu2501"
// shows.
TEST(StockFilterTest, FilterTokensExcludeMarketsAndInstruments) {
    const struct {
        const char* filter;
        WORD market;
        const char* code;
        bool filtered;
    } cases[] = {
        {"", 0x1101, "600000", false},
        {"|1101|", 0x1101, "", true},
        {"|1101|", 0x1101, "600000", true},
        {"|1101|", 0x1201, "000001", false},
        {"|1101-600000|", 0x1101, "600000", true},
        {"|1101-600000|", 0x1101, "600001", false},
        {"|1101-600000|", 0x1101, "", false},
        {"|1101-600000|", 0x1201, "600000", false},
        {"|1101-CU2501|", 0x1101, "cu2501", true},
        {"|8001|", 0x8001, "", true},
        {"|8001-EURUSD|", 0x8001, "EURUSD", true},
        // The sign extension is cut away: the digits are "8001", never "FFFF8001".
        {"|FFFF8001|", 0x8001, "", false},
        {"|1101|ERRORFILTER", 0x4000, "CU2501", true},
        {"ERRORFILTER", 0, "600000", false},
        {"|1101|", 0, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.filter << " " << std::hex << c.market << " " << c.code);
        SetStockFilterText(c.filter);
        EXPECT_EQ(c.filtered, IsStockFiltered(c.market, c.code) != FALSE);
    }
    SetStockFilterText("|1101|");
    // A null code asks about the market alone, just as an empty one does.
    EXPECT_TRUE(IsStockFiltered(0x1101, nullptr));
    EXPECT_EQ(CString("|1101|"), GetStockFilterText());
}

TEST(StockFilterTest, ExcludedMarketsComeFromTheRestrictedViewingValue) {
    // Holds only while nothing earlier in the process has put 0x1101 in the set.
    EXPECT_FALSE(IsMarketExcluded(0x1101));
    // The blank before 8001 is tolerated. 10000 is read as 0x10000, whose low 16 bits are 0, so it
    // is dropped like the plain 0. The value 4000 sits under another name and must not count.
    ReplaceExcludedMarkets("news=1|market=1101;2101; 8001;10000;0|other=4000");
    const struct {
        WORD market;
        bool excluded;
    } cases[] = {
        {0x1101, true}, {0x2101, true}, {0x8001, true}, {0x4000, false}, {0x1201, false}, {0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.market);
        EXPECT_EQ(c.excluded, IsMarketExcluded(c.market) != FALSE);
    }
    ReplaceExcludedMarkets("market=4000");
    EXPECT_FALSE(IsMarketExcluded(0x1101)) << "each reply replaces the set";
    EXPECT_TRUE(IsMarketExcluded(0x4000));
    ReplaceExcludedMarkets("");
    EXPECT_FALSE(IsMarketExcluded(0x4000));
}

TEST(StockRecordOperationsTest, KeysCompareAndCopyByteForByte) {
    const CodeInfo a = MakeCode(0x1101, "600000");
    const CodeInfo b = MakeCode(0x1101, "600001");
    const CodeInfo blankPadded = MakeCode(0x1200, "2A01  ");
    // The explicit length of 6 keeps the two NULs, which a plain literal would lose by ending at
    // the first one. Blank and NUL padding are different bytes, so the two keys must differ.
    const CodeInfo nulPadded = MakeCode(0x1200, std::string_view("2A01\0\0", 6));
    EXPECT_EQ(0, CompareCodes(&a, &a));
    EXPECT_LT(CompareCodes(&a, &b), 0);
    EXPECT_GT(CompareCodes(&b, &a), 0);
    EXPECT_NE(0, CompareCodes(&blankPadded, &nulPadded));
    EXPECT_EQ(0, CompareCodesOrNull(&a, nullptr));
    EXPECT_LT(CompareCodesOrNull(&a, &b), 0);

    StockUserInfo stock = MakeStock(0x1101, "600001", "浦发银行");
    EXPECT_LT(CompareCodeWithStock(&a, &stock), 0);
    EXPECT_EQ(0, CompareCodeWithStockOrNull(&a, nullptr));
    EXPECT_EQ(0, CompareCodeWithStockOrNull(&b, &stock));

    CodeInfo copy = a;
    // The copy function takes a reference to a non-const pointer, so a named variable is needed; a
    // literal nullptr would not bind.
    StockUserInfo* pointer = &stock;
    CopyStockCode(&copy, pointer);
    EXPECT_EQ(b, copy);
    pointer = nullptr;
    CopyStockCode(&copy, pointer);
    const CodeInfo zero{};
    EXPECT_EQ(0, std::memcmp(&zero, &copy, sizeof(copy)));

    // 0x801F masked with 0xFFF0 is 0x8010, which is -32752 as a signed 16-bit value, hence the
    // cast on the expected side.
    EXPECT_EQ(static_cast<SHORT>(0x8010), GetBourseKey(0x801F));
    EXPECT_EQ(0x1100, GetBourseKey(0x1101));
    EXPECT_EQ(0xF, GetKindIndex(0x801F));
}

TEST(StockRecordOperationsTest, TextsOfARecord) {
    // The X behind the NUL must not appear in the text, although it lies within the six code
    // bytes.
    StockUserInfo stock = MakeStock(0x1200, std::string_view("2A01\0X", 6), "深证成指");
    EXPECT_EQ(CString("2A01"), GetStockCodeText(&stock));
    // Sixteen characters are copied without a terminator, so the reader has to stop by count.
    std::memcpy(stock.abbreviation, "SZCZSZCJSZCQSZCX", 16);
    EXPECT_EQ(CString("SZCZSZCJSZCQSZCX"), GetStockAbbreviation(&stock));
    EXPECT_EQ(CString(), GetStockCodeText(nullptr));
    EXPECT_EQ(CString(), GetStockAbbreviation(nullptr));
}

// The fixture's markets must hold 000002 and lack 000099 under 0x1201. The default record is
// recognised by its address.
TEST_F(DemoMarketsTest, TheRecordOrTheDefault) {
    const CodeInfo known = MakeCode(0x1201, "000002");
    const CodeInfo unknown = MakeCode(0x1201, "000099");
    EXPECT_EQ(CString("000002"), GetStockCodeText(GetStockUserInfoOrDefault(&known)));
    EXPECT_EQ(GetDefaultStockUserInfo(), GetStockUserInfoOrDefault(&unknown));
    EXPECT_EQ(GetDefaultStockUserInfo(), GetStockUserInfoOrDefault(nullptr));
}

// Positions count bytes: in GBK each of these Chinese characters takes two, so "银行" starts at 4.
// The start value -7 shows that position is written only for a partial match, and 5 shows that
// flag is cleared on every path, even without a record. "payh" fails here because this search
// ignores the abbreviation.
TEST(StockRecordOperationsTest, PickerMatches) {
    StockUserInfo stock = MakeStock(0x1101, "000001", "平安银行");
    std::memcpy(stock.abbreviation, "PAYH\0\0\0\0", 8);
    const struct {
        const char* text;
        int result;
        int position;
    } textCases[] = {
        {"000001", 2, -7}, {"平安银行", 2, -7}, {"0000", 0, 0},        {"01", 0, 4},
        {"银行", 0, 4},    {"payh", -1, -7},    {"平安银行X", -1, -7},
    };
    for (const auto& c : textCases) {
        SCOPED_TRACE(c.text);
        int position = -7;
        int flag = 5;
        EXPECT_EQ(c.result, MatchStockText(&stock, c.text, &position, &flag));
        EXPECT_EQ(c.position, position);
        EXPECT_EQ(0, flag);
    }
    int position = 0, flag = 5;
    EXPECT_EQ(-1, MatchStockText(nullptr, "0", &position, &flag));
    EXPECT_EQ(0, flag);

    // Level 1 files the polyphonic 行 under its reading xing.
    EXPECT_EQ(0, MatchStockInitials(&stock, "PAYX"));
    // The initials may match anywhere, not just from the start, but case counts.
    EXPECT_EQ(0, MatchStockInitials(&stock, "AY"));
    EXPECT_EQ(-1, MatchStockInitials(&stock, "payx"));
    EXPECT_EQ(-1, MatchStockInitials(nullptr, "P"));

    // Only whole texts match here: "PAY" is a mere beginning of the abbreviation and "平安" of the
    // name.
    const struct {
        const char* text;
        bool match;
    } exactCases[] = {
        {"平安银行", true}, {"000001", true}, {"payh", true}, {"PAYH", true}, {"PAY", false}, {"平安", false},
    };
    for (const auto& c : exactCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.match, MatchStockExactly(&stock, c.text) != FALSE);
    }
    EXPECT_FALSE(MatchStockExactly(nullptr, "000001"));
}

TEST(StockRecordOperationsTest, CompactKeysMatchOverTheirWidths) {
    // The keys lie at offsets 0, 6 and 14: "600000", "PFYHXXXX" and "ABCD". Only the key's width
    // is compared, so a longer text such as "6000001" still matches, while a shorter one such as
    // "60000" does not. Case counts.
    const BYTE entry[kCompactKeySize] = {'6', '0', '0', '0', '0', '0', 'P', 'F', 'Y',
                                         'H', 'X', 'X', 'X', 'X', 'A', 'B', 'C', 'D'};
    const struct {
        const char* text;
        bool match;
    } cases[] = {
        {"600000", true}, {"6000001", true}, {"60000", false}, {"PFYHXXXX", true}, {"PFYHXXXXY", true},
        {"PFYH", false},  {"ABCD", true},    {"ABCDE", true},  {"abcd", false},    {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.match, MatchCompactKey(entry, c.text) != FALSE);
    }
}
