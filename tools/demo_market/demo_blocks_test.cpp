#include "tools/demo_market/demo_blocks.h"
#include "tools/demo_market/demo_store_test_support.h"

#include "common/config/block_file.h"
#include "common/config/ini_file.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class DemoSelfSelectTest : public DemoStoreTestBase {
protected:
    const DemoModel model{7, 20261216};

    std::vector<CodeInfo> SelfSelectCodes() {
        std::vector<CodeInfo> codes;
        for (const BlockFileEntry& entry : LoadBlockFile("自选商品").entries)
            codes.push_back(entry.code);
        return codes;
    }
};

TEST_F(DemoSelfSelectTest, ANewUserGetsTenListedStocksListedAmongTheUserBlocks) {
    ASSERT_TRUE(WriteDemoSelfSelectBlock(model));
    const std::vector<CodeInfo> codes = SelfSelectCodes();
    ASSERT_EQ(10u, codes.size());
    for (const CodeInfo& code : codes) {
        const int at = model.Find(code.market, std::string(code.code, 6));
        ASSERT_GE(at, 0);
        EXPECT_FALSE(model.Instruments()[static_cast<size_t>(at)].isIndex);
    }
    EXPECT_EQ(DemoSelfSelectCodes(model), codes);
    EXPECT_EQ(CString("-"), ReadIniText("自定义板块", "自选商品", "", GetBlockFolder() + "UsrDefblock.def"));
}

TEST_F(DemoSelfSelectTest, AUsersOwnSelectionIsLeftAlone) {
    const std::vector<CodeInfo> own{DemoSelfSelectCodes(model)[3]};
    ASSERT_TRUE(WriteBlockFile("自选商品", own));
    WriteIniString("自定义板块", "自选商品", "1", GetBlockFolder() + "UsrDefblock.def");
    ASSERT_TRUE(WriteDemoSelfSelectBlock(model));
    EXPECT_EQ(own, SelfSelectCodes());
    EXPECT_EQ(CString("1"), ReadIniText("自定义板块", "自选商品", "", GetBlockFolder() + "UsrDefblock.def"));

    // A block the terminal listed but left empty counts as none.
    ASSERT_TRUE(CreateEmptyBlockFile("自选商品"));
    ASSERT_TRUE(WriteDemoSelfSelectBlock(model));
    EXPECT_EQ(10u, SelfSelectCodes().size());
    EXPECT_EQ(CString("1"), ReadIniText("自定义板块", "自选商品", "", GetBlockFolder() + "UsrDefblock.def"));
}

TEST_F(DemoSelfSelectTest, ANewUserGetsAFollowBlockOfFiveStocksAmongHisFavourites) {
    ASSERT_TRUE(WriteDemoSelfSelectBlock(model));
    ASSERT_TRUE(WriteDemoFollowBlock(model));
    std::vector<CodeInfo> codes;
    for (const BlockFileEntry& entry : LoadBlockFile("关注一").entries)
        codes.push_back(entry.code);
    ASSERT_EQ(5u, codes.size());
    EXPECT_EQ(DemoFollowBlockCodes(model), codes);
    for (const CodeInfo& code : DemoSelfSelectCodes(model))
        EXPECT_EQ(std::find(codes.begin(), codes.end(), code), codes.end()) << "not in the own selection";
    const CString users = GetBlockFolder() + "UsrDefblock.def";
    CStringArray listed;
    ReadIniKeyNames("自定义板块", listed, users);
    ASSERT_EQ(2, listed.GetSize());
    EXPECT_EQ(CString("关注一"), listed[1]);
    CStringArray favourites;
    ReadIniKeyNames("常用板块", favourites, users);
    ASSERT_EQ(1, favourites.GetSize());
    EXPECT_EQ(CString("关注一"), favourites[0]);
}

TEST_F(DemoSelfSelectTest, AUserWithABlockOfHisOwnGetsNoFollowBlock) {
    WriteIniString("自定义板块", "我的", "", GetBlockFolder() + "UsrDefblock.def");
    ASSERT_TRUE(WriteDemoFollowBlock(model));
    EXPECT_EQ(BlockFileFormat::Unknown, LoadBlockFile("关注一").format);
}

} // namespace
