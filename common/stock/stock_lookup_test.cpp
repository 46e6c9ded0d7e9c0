#include "common/stock/stock_lookup.h"

#include "common/stock/bourse_test_fixture.h"
#include "common/stock/stock_test_util.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

namespace {
using StockLookupTest = DemoMarketsTest;

CString CodeOf(const StockUserInfo* stock) {
    return stock != nullptr ? CodeInfoToText(&stock->code) : CString("(null)");
}

// Two markets of one class that both list code "000001", registered besides the demo markets.
void RegisterTwins() {
    RegisterBourseInfo(
        BuildDemoMarket(0x2100, "港股主板", {{0x2101, "主板", {{"000001", "长和", "CH"}}, {{570, 720}}}}));
    RegisterBourseInfo(
        BuildDemoMarket(0x2200, "港股创业", {{0x2201, "创业板", {{"000001", "中华", "ZH"}}, {{570, 720}}}}));
}
} // namespace

TEST_F(StockLookupTest, KeysFindTheirRecordOrTheFallback) {
    const CodeInfo known = MakeCode(0x1101, "600036");
    StockUserInfo* stock = GetStockUserInfo(&known, FALSE);
    ASSERT_NE(nullptr, stock);
    EXPECT_GBK_EQ("招商银行", stock->GetName());
    EXPECT_EQ(8, GetStockPosition(&known));

    const CodeInfo unknown = MakeCode(0x1101, "699999");
    const CodeInfo otherMarket = MakeCode(0x1201, "600036");
    for (const CodeInfo* code : {&unknown, &otherMarket, static_cast<const CodeInfo*>(nullptr)}) {
        EXPECT_EQ(nullptr, GetStockUserInfo(code, FALSE));
        EXPECT_EQ(GetDefaultStockUserInfo(), GetStockUserInfo(code, TRUE));
        EXPECT_EQ(-1, GetStockPosition(code));
    }
}

TEST_F(StockLookupTest, TextSearchesHonourFlagsAndTheDefault) {
    const struct {
        const char* text;
        int market;
        int flags;
        BOOL useDefault;
        const char* expectedCode; // null: no record; "default": the default record
    } cases[] = {
        {"600000", 0x1101, SearchByCode, FALSE, "600000"},
        {"600000  ", 0x1100, SearchByCode, FALSE, "600000"},
        {"cu2501", 0x4000, SearchByCode, FALSE, "CU2501"},
        {"Cu2501", 0, SearchByCode, FALSE, "CU2501"},
        {"平安银行", 0x1200, SearchByName, FALSE, "000001"},
        {"zsyh", 0, SearchByAbbreviation, FALSE, "600036"},
        {"eurusd", 0x8001, SearchByCode, FALSE, "EURUSD"},
        // The search filters by group; the class fallback belongs to FindBourseInfo alone.
        {"eurusd", 0x8011, SearchByCode, FALSE, nullptr},
        {"600000", 0x1201, SearchByCode, FALSE, nullptr},
        {"699999", 0, SearchByCode, FALSE, nullptr},
        {"699999", 0, SearchByCode, TRUE, "default"},
        {"699999", 0, SearchByCode | SearchNoDefault, TRUE, nullptr},
        {"", 0, SearchByCode, TRUE, "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " " << std::hex << c.market << " " << c.flags);
        for (auto* find : {&FindStockByCode, &LookupStockInfo}) {
            StockUserInfo* stock = find(c.text, c.market, c.flags, c.useDefault);
            if (c.expectedCode == nullptr)
                EXPECT_EQ(nullptr, stock);
            else if (std::strcmp(c.expectedCode, "default") == 0)
                EXPECT_EQ(GetDefaultStockUserInfo(), stock);
            else
                EXPECT_EQ(CString(c.expectedCode), CodeOf(stock));
        }
    }
}

TEST_F(StockLookupTest, WithMarketZeroTheFirstDescriptorWins) {
    RegisterTwins();
    EXPECT_GBK_EQ("平安银行", FindStockByCode("000001", 0, SearchByCode, FALSE)->GetName());
    EXPECT_GBK_EQ("长和", FindStockByCode("000001", 0x2101, SearchByCode, FALSE)->GetName());
    EXPECT_GBK_EQ("中华", FindStockByCode("000001", 0x2200, SearchByCode, FALSE)->GetName());
    EXPECT_GBK_EQ("平安银行", FindStockPosition("000001", 0x2200, SearchByCode)->GetName())
        << "the market argument is not used";
    RemoveBourseInfo(0x1200);
    EXPECT_GBK_EQ("长和", FindStockByCode("000001", 0, SearchByCode, FALSE)->GetName());
}

TEST_F(StockLookupTest, BlockSearchesAndPseudoMarkets) {
    CreateSpecialBourses();
    CUOBourseInfo* blocks = FindBourseInfo(kBlockMarket);
    blocks->SetStockCount(1);
    blocks->GetStockAt(0)->code = MakeCode(kBlockMarket, "BK0001");
    blocks->AddStockKeys("BK0001", "我的板块", "WDBK", 0);

    EXPECT_EQ(blocks->GetStockAt(0), FindBlockStock("bk0001", SearchByCode));
    EXPECT_EQ(nullptr, FindBlockStock("600000", SearchByCode));
    EXPECT_EQ(nullptr, FindStockPosition("BK0001", 0, SearchByCode));
    EXPECT_EQ(blocks->GetStockAt(0), FindStockByCode("BK0001", 0, SearchByCode, FALSE));

    CUOBourseInfo* reserved = FindBourseInfo(kReservedMarket);
    reserved->SetStockCount(1);
    reserved->AddStockKeys("RS0001", "保留", "BL", 0);
    EXPECT_EQ(nullptr, FindStockByCode("RS0001", 0, SearchByCode, FALSE));
    EXPECT_EQ(nullptr, FindStockByCode("RS0001", kReservedMarket, SearchByCode, FALSE));
}

TEST_F(StockLookupTest, PositionsWithTheHighBitAreNoRecords) {
    CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    shanghai->AddStockKeys("688000", "高位", "GW", 0x8001);
    EXPECT_EQ(nullptr, FindStockByCode("688000", 0, SearchByCode, FALSE));
}

TEST_F(StockLookupTest, NextAndPreviousWalkInsideTheKind) {
    // Kind 0x1101 holds 600000 600004 500001 500002 500003 600036 500005.
    const struct {
        const char* from;
        bool next;
        const char* expected;
    } cases[] = {
        {"600000", true, "600004"},  {"500005", true, "600000"}, {"600000", false, "500005"},
        {"600004", false, "600000"}, {"699999", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << (c.next ? " next" : " prev"));
        StockUserInfo* stock = (c.next ? &GetNextStock : &GetPrevStock)(c.from, 0x1101, SearchByCode);
        if (c.expected == nullptr)
            EXPECT_EQ(nullptr, stock);
        else
            EXPECT_EQ(CString(c.expected), CodeOf(stock));
    }
    // Without a market the walk has no kind to go through.
    EXPECT_EQ(nullptr, GetNextStock("600000", 0, SearchByCode));

    CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    shanghai->GetStockAt(5)->code.code[0] = ' ';
    shanghai->GetStockAt(6)->code.code[0] = '\0';
    EXPECT_EQ(CString("500003"), CodeOf(GetNextStock("600004", 0x1101, SearchByCode)));
    EXPECT_EQ(CString("600004"), CodeOf(GetPrevStock("500003", 0x1101, SearchByCode)));

    // With one valid record the walk comes back to it and gives nothing.
    CUOBourseInfo* futures = GetBourseInfo(0x4000);
    futures->GetStockAt(0)->code.code[0] = '\0';
    futures->GetStockAt(2)->code.code[0] = '\0';
    EXPECT_EQ(nullptr, GetNextStock("AL2501", 0x4000, SearchByCode));
    EXPECT_EQ(nullptr, GetPrevStock("AL2501", 0x4000, SearchByCode));
}

TEST_F(StockLookupTest, AWalkFromARecordBehindTheKindStaysInsideIt) {
    // A record left behind the kinds by a re-initialisation and indexed again.
    CUOBourseInfo* shenzhen = GetBourseInfo(0x1200);
    const int behind = shenzhen->GetStockCount() + 3;
    shenzhen->GrowStocks(behind + 1);
    shenzhen->GetStockAt(behind)->code = MakeCode(0x1201, "000099");
    shenzhen->AddStockKeys("000099", "遗留", "YL", behind);

    EXPECT_EQ(CString("000001"), CodeOf(GetNextStock("000099", 0x1201, SearchByCode)));
    EXPECT_EQ(CString("184689"), CodeOf(GetPrevStock("000099", 0x1201, SearchByCode)));

    // With no valid record in the kind the walk ends after one round instead of running on.
    for (int i = 2; i < 6; ++i)
        shenzhen->GetStockAt(i)->code.code[0] = '\0';
    EXPECT_EQ(nullptr, GetNextStock("000099", 0x1201, SearchByCode));
    EXPECT_EQ(nullptr, GetPrevStock("000099", 0x1201, SearchByCode));
}

TEST_F(StockLookupTest, ExtraDataGoesToTheGroupsDescriptor) {
    auto data = std::make_unique<StockInfoData>();
    data->text = "block";
    EXPECT_TRUE(SetExtraData("600000", 0x1101, std::move(data)));
    EXPECT_EQ(CString("block"), GetExtraData("600000", 0x1103)->text);
    EXPECT_EQ(nullptr, GetExtraData("600000", 0x1201));
    EXPECT_FALSE(SetExtraData("600000", 0x1101, std::make_unique<StockInfoData>()));
    EXPECT_FALSE(SetExtraData("600000", 0x5100, std::make_unique<StockInfoData>()));
    EXPECT_EQ(nullptr, GetExtraData("600000", 0x5100));
}

TEST(StockLookupSpeedTest, TenThousandInstrumentsAreFoundThroughTheIndex) {
    constexpr int kCount = 10000;
    auto* bourse = new CUOBourseInfo(0x1100);
    bourse->kindCount = 1;
    bourse->kinds[0].market = 0x1101;
    bourse->kinds[0].stockCount = kCount;
    bourse->SetStockCount(kCount);
    for (int i = 0; i < kCount; ++i) {
        CString code;
        code.Format("%06d", 600000 + i);
        bourse->GetStockAt(i)->code = MakeCode(0x1101, static_cast<LPCSTR>(code));
        bourse->AddStockKeys(code, code + "name", "ABCD", i);
    }
    ASSERT_TRUE(RegisterBourseInfo(bourse));
    // The search reads the index, not the records: a record whose key changed is still found where
    // the index put it.
    bourse->GetStockAt(kCount - 1)->code = MakeCode(0x1101, "XXXXXX");
    EXPECT_EQ(bourse->GetStockAt(kCount - 1), FindStockByCode("609999", 0x1101, SearchByCode, FALSE));

    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < kCount; ++i) {
            char code[16];
            std::snprintf(code, sizeof(code), "%06d", 600000 + i);
            ASSERT_EQ(bourse->GetStockAt(i), FindStockByCode(code, 0x1101, SearchByCode, FALSE));
        }
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed, std::chrono::seconds(5)) << "100,000 lookups among 10,000 instruments";
    FreeAllBourseInfo();
}
