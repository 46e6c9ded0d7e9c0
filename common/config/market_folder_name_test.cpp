#include "common/config/market_folder_name.h"

#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

std::string FolderOf(WORD wMarket) {
    char buffer[260];
    std::memset(buffer, 'x', sizeof(buffer));
    return GetMarketDataFolderName(wMarket, buffer, sizeof(buffer));
}

} // namespace

TEST(MarketFolderNameTest, KindBitsAreIgnoredAndUnlistedGroupsGiveEmptyText) {
    struct Case {
        WORD wMarket;
        const char* pszExpected;
    };
    const Case cases[] = {
        {0x1100, "国内股票-上证证券"},
        {0x1101, "国内股票-上证证券"},
        {0x120F, "国内股票-深证证券"},
        {0x2301, "港股-指数市场"},
        {0x4413, "期货-lme盘"},
        {0x4680, "期货-B股转港股"},
        {0x51A7, "国际指数-中国台湾"},
        {0x5E35, "外盘-CME"},
        {0x5E60, "外盘-纽约商品交易所电子盘"},
        {0x5F40, "外盘-纽约交易所"},
        {0x8302, "外汇-期汇"},
        // Class or exchange words that name no group of their own.
        {0x1000, ""},
        {0x1400, ""},
        {0x3000, ""},
        {0x4400, ""},
        {0x5100, ""},
        {0x5E00, ""},
        {0x8000, ""},
        {0xFFF0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.wMarket);
        EXPECT_GBK_EQ(c.pszExpected, FolderOf(c.wMarket));
    }
}

TEST(MarketFolderNameTest, EveryListedGroupHasItsOwnFolder) {
    std::set<std::string> names;
    int nListed = 0;
    for (unsigned group = 0; group <= 0xFFF0; group += 0x10) {
        const std::string name = FolderOf(static_cast<WORD>(group));
        if (name.empty())
            continue;
        ++nListed;
        names.insert(name);
        EXPECT_EQ(FolderOf(static_cast<WORD>(group | 0xF)), name) << std::hex << group;
    }
    EXPECT_EQ(61, nListed);
    EXPECT_EQ(61u, names.size());
}

TEST(MarketFolderNameTest, ShortBufferIsClearedAndStaysTerminated) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(buffer, GetMarketDataFolderName(0x5300, buffer, sizeof(buffer)));
    EXPECT_GBK_EQ("外盘-CB", std::string(buffer));
    EXPECT_EQ('\0', buffer[7]);

    std::memset(buffer, 'x', sizeof(buffer));
    GetMarketDataFolderName(0x3000, buffer, sizeof(buffer));
    EXPECT_EQ(std::string(8, '\0'), std::string(buffer, sizeof(buffer)));
}

TEST(MarketFolderNameTest, LongNameFallsBackToTheWholeWordInHex) {
    struct Case {
        WORD wMarket;
        const char* pszExpected;
    };
    const Case cases[] = {
        {0x1101, "国内股票-上证证券"},
        {0x5E35, "外盘-CME"},
        {0x3000, "3000"},
        {0x1401, "1401"},
        {0xFFFF, "ffff"},
    };
    for (const Case& c : cases) {
        char buffer[64];
        std::memset(buffer, 'x', sizeof(buffer));
        EXPECT_GBK_EQ(c.pszExpected, std::string(GetMarketLongName(c.wMarket, buffer, sizeof(buffer))))
            << std::hex << c.wMarket;
    }
}
