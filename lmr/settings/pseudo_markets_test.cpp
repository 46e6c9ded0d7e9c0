#include "lmr/settings/pseudo_markets.h"

#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_test_util.h"
#include "lmr/settings/settings_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

class PseudoMarketsTest : public SettingsFolderTest {
protected:
    void SetUp() override {
        SettingsFolderTest::SetUp();
        RegisterDemoMarkets();
        CreateSpecialBourses();
    }
    void TearDown() override {
        FreeAllBourseInfo();
        SettingsFolderTest::TearDown();
    }
    static std::string codeOf(const StockUserInfo* record) { return std::string(record->code.code, 6); }
};

TEST_F(PseudoMarketsTest, EveryBlockBecomesAnInstrument) {
    const std::string longName(40, 'L');
    WriteBlockFile("银行", {});
    WriteBlockFile(longName.c_str(), {});
    ASSERT_EQ(1, BuildBlockIndexMarket(TRUE));
    CUOBourseInfo* bourse = FindBourseInfo(kBlockMarket);
    ASSERT_EQ(3, bourse->GetStockCount());
    EXPECT_EQ("BK0001", codeOf(bourse->GetStockAt(0)));
    EXPECT_EQ(CString("自选商品"), bourse->GetStockAt(0)->GetName());
    EXPECT_EQ(0x1401, bourse->GetStockAt(0)->code.market);
    EXPECT_EQ("BK0003", codeOf(bourse->GetStockAt(2)));
    std::vector<CString> names{bourse->GetStockAt(1)->GetName(), bourse->GetStockAt(2)->GetName()};
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), CString(std::string(32, 'L').c_str())));
    EXPECT_EQ(0x1401, bourse->kinds[0].market);
    EXPECT_STREQ("热门板块报价表", bourse->kindNames[0]);
    EXPECT_EQ(CString("-"), ReadIniText("自定义板块", "自选商品", "", GetBlockFolder() + "UsrDefblock.def"));

    // A new user block gets the next number; one already listed gets none.
    WriteIniString("自定义板块", "我的", "", GetBlockFolder() + "UsrDefblock.def");
    WriteIniString("自定义板块", "银行", "", GetBlockFolder() + "UsrDefblock.def");
    EXPECT_EQ(1, AppendBlockIndexRecords(bourse));
    ASSERT_EQ(4, bourse->GetStockCount());
    EXPECT_EQ("BK0004", codeOf(bourse->GetStockAt(3)));
    EXPECT_EQ(CString("我的"), bourse->GetStockAt(3)->GetName());
    EXPECT_EQ(0, AppendBlockIndexRecords(bourse));
}

// A report listing the blocks holds their records while the list is built again: they stay records
// of the new list.
TEST_F(PseudoMarketsTest, AListBuiltAgainKeepsTheRecordsATableHolds) {
    WriteBlockFile("银行", {});
    ASSERT_EQ(1, BuildBlockIndexMarket(TRUE));
    CUOBourseInfo* bourse = FindBourseInfo(kBlockMarket);
    ASSERT_EQ(2, bourse->GetStockCount());
    const StockUserInfo* held = bourse->GetStockAt(1);
    WriteBlockFile("地产", {});
    ASSERT_EQ(1, BuildBlockIndexMarket(TRUE));
    ASSERT_EQ(3, bourse->GetStockCount());
    bool listed = false;
    for (int i = 0; i < bourse->GetStockCount(); ++i)
        listed = listed || bourse->GetStockAt(i) == held;
    EXPECT_TRUE(listed);
    EXPECT_EQ(0x1401, held->code.market);
}

TEST_F(PseudoMarketsTest, TenThousandBlocksWrapTheNumber) {
    const std::string folder = platform::NativePath(static_cast<LPCSTR>(GetBlockFolder()));
    for (int i = 0; i < 10000; ++i)
        std::ofstream(folder + "/b" + std::to_string(i) + ".blk");
    ASSERT_EQ(1, BuildBlockIndexMarket(TRUE));
    CUOBourseInfo* bourse = FindBourseInfo(kBlockMarket);
    ASSERT_EQ(10001, bourse->GetStockCount());
    EXPECT_EQ("BK0000", codeOf(bourse->GetStockAt(9999)));
}

TEST_F(PseudoMarketsTest, FormerNamesInReverseOrder) {
    EXPECT_EQ(0, LoadFormerNames(TRUE));
    // The second byte of the GBK name at the cut stays with its character.
    const std::string longName = std::string(63, 'A') + "\xD6\xD0";
    WriteSettingsTestFile("Setting\\oldname.ini",
                          "[股票曾用名]\r\n600000=浦东发展, 浦发老名\r\n699999=不存在\r\n000002=\r\n"
                          "[期货曾用名]\r\nCU2501=" +
                              longName + "\r\n");
    ASSERT_EQ(1, LoadFormerNames(TRUE));
    CUOBourseInfo* bourse = FindBourseInfo(kReservedMarket);
    ASSERT_EQ(3, bourse->GetStockCount());
    EXPECT_EQ(CString("浦发老名"), bourse->GetStockAt(0)->GetName());
    EXPECT_EQ(CString("浦东发展"), bourse->GetStockAt(1)->GetName());
    EXPECT_EQ(0x1101, bourse->GetStockAt(0)->code.market);
    EXPECT_EQ("600000", codeOf(bourse->GetStockAt(1)));
    EXPECT_EQ(CString(std::string(63, 'A').c_str()), bourse->GetStockAt(2)->GetName());
    EXPECT_EQ(0xF001, bourse->kinds[0].market);
    EXPECT_EQ(1, LoadFormerNames(FALSE));
}
