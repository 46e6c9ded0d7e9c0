#include "lmr/settings/public_data.h"

#include "common/stock/bourse_test_fixture.h"
#include "common/stock/quote_snapshot.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_test_util.h"

#include <gtest/gtest.h>

#include <cstring>

class StarFieldTest : public DemoMarketsTest {
protected:
    void SetUp() override {
        DemoMarketsTest::SetUp();
        std::memset(&m_quote, 0, sizeof(m_quote));
        m_quote.volumeUnit = 100;
        const CodeInfo key = MakeCode(0x1101, "600000");
        m_stock = *GetStockUserInfo(&key, FALSE);
        m_stock.prevClose = 10000;
        m_stock.avgVolume5 = 0;
    }
    double value(UINT id, int priceUnit = 1000) {
        return GetPublicData()->GetStarFieldValue(&m_quote, &m_stock, priceUnit, 0, id);
    }
    RealtimeQuoteRecord m_quote;
    StockUserInfo m_stock;
};

TEST(StarFieldMaskTest, RequestBitsOfTheChosenFields) {
    CPublicData& data = *GetPublicData();
    struct Case {
        std::initializer_list<int> ids;
        int result, first, second;
    } cases[] = {
        {{11157, 11151, 0}, 0, 0, 0},           {{11157, 10049, 0}, 1, 0x8, 0},
        {{10071, 0}, 1, 0x2AAAA80, 0},          {{10072, 0}, 1, 0x6AAAA80, 0},
        {{10065, 10066, 0}, 1, 0x4000000, 0xC}, {{10104, 10113, 0}, 1, 0x100 | 0x20000 | 0x4000000, 0},
        {{10049, 0, 10048}, 1, 0x8, 0},         {{10058, 10123, 10090, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int first = -1, second = -1;
        EXPECT_EQ(c.result, data.GetStarFieldMasks(&first, &second, c.ids));
        EXPECT_EQ(c.first, first);
        EXPECT_EQ(c.second, second);
    }
}

TEST_F(StarFieldTest, ValuesOfQuoteFields) {
    m_quote.last = 11000;
    EXPECT_DOUBLE_EQ(10.0, value(10057));
    EXPECT_DOUBLE_EQ(1.0, value(10050));
    EXPECT_DOUBLE_EQ(11.0, value(10049));
    m_quote.last = 0;
    EXPECT_DOUBLE_EQ(0.0, value(10057));

    const DWORD buys[5] = {100, 50, 50, 50, 50};
    for (int i = 0; i < 5; ++i) {
        m_quote.bids[i].volume = buys[i];
        m_quote.asks[i].volume = 20;
    }
    EXPECT_DOUBLE_EQ(50.0, value(10071));
    EXPECT_DOUBLE_EQ(2.0, value(10072));
    for (int i = 0; i < 5; ++i)
        m_quote.bids[i].volume = 20;
    EXPECT_DOUBLE_EQ(0.0, value(10071));
    for (int i = 0; i < 5; ++i) {
        m_quote.bids[i].volume = 0xFFFFFFFF;
        m_quote.asks[i].volume = 0;
    }
    EXPECT_DOUBLE_EQ(100.0, value(10071));

    m_quote.bids[1].price = 9990;
    m_quote.bids[1].volume = 300;
    EXPECT_DOUBLE_EQ(9.99, value(10104));
    EXPECT_DOUBLE_EQ(3.0, value(10105));

    m_quote.totalVolume = 5000;
    m_quote.high = 12000;
    m_quote.low = 9000;
    EXPECT_DOUBLE_EQ(0.0, value(10060));
    EXPECT_DOUBLE_EQ(0.3, value(10070));
    m_stock.prevClose = 0;
    EXPECT_DOUBLE_EQ(0.0, value(10070));
    EXPECT_DOUBLE_EQ(0.0, value(10122));
    EXPECT_DOUBLE_EQ(0.0, value(11160));
    EXPECT_DOUBLE_EQ(0.0, value(10090));
    for (UINT id = 10048; id <= 10124; ++id)
        EXPECT_DOUBLE_EQ(0.0, value(id, 0)) << id;
    EXPECT_DOUBLE_EQ(0.0, GetPublicData()->GetStarFieldValue(&m_quote, nullptr, 1000, 0, 10049));
}
