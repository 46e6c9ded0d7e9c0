/*
 * Tests registration, the two lookups, removal and the collectors, partly on descriptors made here
 * and partly on the demo markets. All tests share the one process-wide registry, so both fixtures
 * free it after each test; a key left behind would make the next registration of it fail.
 * Descriptors that were registered are freed there, except where a test empties the registry
 * without deleting.
 */
#include "common/stock/bourse_registry.h"

#include "common/stock/bourse_test_fixture.h"

#include <gtest/gtest.h>

namespace {
class BourseRegistryTest : public ::testing::Test {
protected:
    void TearDown() override { FreeAllBourseInfo(); }

    static CUOBourseInfo* Register(WORD key, int kinds = 0) {
        auto* bourse = new CUOBourseInfo(key);
        // The count is set without filling kind entries, which is enough for HasFuturesMarket, as
        // it reads the count only.
        bourse->kindCount = static_cast<SHORT>(kinds);
        EXPECT_TRUE(RegisterBourseInfo(bourse));
        return bourse;
    }
};

TEST_F(BourseRegistryTest, RegistrationRefusesNullKeyZeroAndTakenKeys) {
    EXPECT_FALSE(RegisterBourseInfo(nullptr));
    // A local object suits the refused cases: nothing has to free it, and the registry must not
    // hold it, because TearDown deletes what it finds.
    CUOBourseInfo zero(0);
    EXPECT_FALSE(RegisterBourseInfo(&zero));
    CUOBourseInfo* first = Register(0x1100);
    CUOBourseInfo second(0x1100);
    EXPECT_FALSE(RegisterBourseInfo(&second)) << "the caller keeps a descriptor that was not taken";
    EXPECT_EQ(first, FindBourseInfo(0x1100));
}

TEST_F(BourseRegistryTest, FindFallsBackToTheClassAndGetUsesTheGroup) {
    CUOBourseInfo* forex = Register(0x8000);
    CUOBourseInfo* shanghai = Register(0x1100);
    CUOBourseInfo* exact = Register(0x1101);
    // 0x1105 sets the lookups apart: find misses 0x1105 and then class 0x1000, while get cuts the
    // word to 0x1100 first. 0x8011 succeeds in both because the class word 0x8000 is itself a
    // registered key.
    const struct {
        int market;
        CUOBourseInfo* find;
        CUOBourseInfo* get;
    } cases[] = {
        {0, nullptr, nullptr},        {0x8011, forex, forex},     {0x8010, forex, forex},
        {0x1100, shanghai, shanghai}, {0x1101, exact, shanghai},  {0x1105, nullptr, shanghai},
        {0x1200, nullptr, nullptr},   {0x4000, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.market);
        EXPECT_EQ(c.find, FindBourseInfo(c.market));
        EXPECT_EQ(c.get, GetBourseInfo(c.market));
    }
}

TEST_F(BourseRegistryTest, RemovingAndEmptying) {
    Register(0x1100);
    CUOBourseInfo* shenzhen = Register(0x1200);
    EXPECT_FALSE(RemoveBourseInfo(0x4000));
    EXPECT_TRUE(RemoveBourseInfo(0x1103)) << "removal goes by the group";
    EXPECT_EQ(nullptr, FindBourseInfo(0x1100));
    EXPECT_TRUE(EmptyBourseRegistry());
    EXPECT_FALSE(EmptyBourseRegistry());
    EXPECT_EQ(nullptr, FindBourseInfo(0x1200));
    // The registry forgot this descriptor without deleting it, so TearDown can no longer reach it.
    delete shenzhen;
}

TEST_F(BourseRegistryTest, SpecialMarketsAndFutures) {
    EXPECT_FALSE(HasFuturesMarket());
    CreateSpecialBourses();
    ASSERT_NE(nullptr, FindBourseInfo(kBlockMarket));
    ASSERT_NE(nullptr, FindBourseInfo(kReservedMarket));
    CUOBourseInfo* blocks = FindBourseInfo(kBlockMarket);
    CreateSpecialBourses();
    EXPECT_EQ(blocks, FindBourseInfo(kBlockMarket));

    Register(0x4000);
    EXPECT_FALSE(HasFuturesMarket()) << "a futures market without kinds";
    // The old descriptor has to go first, since a taken key is not replaced and Register would
    // report a failure.
    RemoveBourseInfo(0x4000);
    Register(0x4000, 1);
    EXPECT_TRUE(HasFuturesMarket());
}

TEST_F(BourseRegistryTest, CollectingKeepsKeyOrder) {
    // The keys are registered out of order, so an ascending result cannot come from the order of
    // registration.
    for (WORD key : {0x1200, 0x1100, 0x1140, 0x2100, 0x8000})
        Register(key);
    const struct {
        WORD market;
        int mode;
        std::vector<WORD> keys;
    } cases[] = {
        {0x1000, CollectByClass, {0x1100, 0x1140, 0x1200}},
        {0x1100, CollectByExchange, {0x1100, 0x1140}},
        {0x1140, CollectByGroup, {0x1140}},
        {0x8000, CollectByClass, {0x8000}},
        {0x4000, CollectByClass, {}},
        {0x1000, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.market);
        CArray<CUOBourseInfo*, CUOBourseInfo*> bourses;
        ASSERT_EQ(static_cast<int>(c.keys.size()), CollectBourses(c.market, bourses, c.mode));
        for (size_t i = 0; i < c.keys.size(); ++i)
            EXPECT_EQ(c.keys[i], bourses[static_cast<INT_PTR>(i)]->key);
    }

    // Inserted before the first element that is null or larger.
    CArray<CUOBourseInfo*, CUOBourseInfo*> mixed;
    mixed.Add(FindBourseInfo(0x1140));
    mixed.Add(nullptr);
    // 0x1100 goes before the 0x1140 in front. The registered 0x1140 then passes both smaller or
    // equal keys and stops at the null, landing at index 2 and pushing the null to 3.
    EXPECT_EQ(4, CollectBourses(0x1100, mixed, CollectByExchange));
    EXPECT_EQ(0x1100, mixed[0]->key);
    EXPECT_EQ(0x1140, mixed[1]->key);
    EXPECT_EQ(0x1140, mixed[2]->key);
    EXPECT_EQ(nullptr, mixed[3]);

    CArray<int, int> words;
    // 0x1150 is not registered and stands for a word the caller already had. The call returns the
    // 3 words it added, while the array then holds 4.
    words.Add(0x1150);
    EXPECT_EQ(3, CollectMarketWords(0x1000, words));
    ASSERT_EQ(4, words.GetSize());
    const int expected[] = {0x1100, 0x1140, 0x1150, 0x1200};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expected[i], words[i]);
}

TEST_F(DemoMarketsTest, CollectAllStocksSkipsThePseudoMarkets) {
    CreateSpecialBourses();
    // The block market 0x1400 lies in class 0x1000, so its five records would show up in the
    // filtered count as well as in the full one if it were not skipped.
    FindBourseInfo(kBlockMarket)->SetStockCount(5);
    const int shanghai = GetBourseInfo(0x1100)->GetStockCount();
    const int shenzhen = GetBourseInfo(0x1200)->GetStockCount();
    const int all =
        shanghai + shenzhen + GetBourseInfo(0x4000)->GetStockCount() + GetBourseInfo(0x8000)->GetStockCount();
    EXPECT_EQ(all, CollectAllStocks(nullptr, 0));
    EXPECT_EQ(shanghai + shenzhen, CollectAllStocks(nullptr, 0x1000));

    CArray<StockUserInfo*, StockUserInfo*> stocks;
    // The null element shows that records are appended and that the result is the array's size,
    // which includes what was there before.
    stocks.Add(nullptr);
    EXPECT_EQ(1 + shanghai + shenzhen, CollectAllStocks(&stocks, 0x1000));
    EXPECT_EQ(GetBourseInfo(0x1100)->GetStockAt(0), stocks[1]);
    EXPECT_EQ(2, CollectAllStocks(nullptr, 0x8000));
}

} // namespace
