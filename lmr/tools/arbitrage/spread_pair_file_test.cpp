/*
 * Checks the stored text and the key numbering of spread pairs. Pairs are written through the
 * settings functions, or straight into the ini file where a test needs text those functions would
 * not produce, and are then read back as raw keys or as loaded pairs. The tests depend on which
 * contracts the fixture can look up: CU2501, AL2501 and RB2501 must be found, ZZ9999 must not.
 */
#include "lmr/tools/arbitrage/spread_pair_file.h"

#include "lmr/tools/arbitrage/spread_pair_test_support.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_init_packet.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "lmr/settings/public_data.h"
#include "platform/base/profile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SpreadPairFileTest : public spread_pair_testing::SpreadPairTest<> {
protected:
    // A contract that is not found leaves the pair without records, because SetContracts needs
    // both. The returned pointer lives until the calling statement ends, long enough for the get()
    // arguments in the tests.
    static std::unique_ptr<stuSetTLFXinfo> Pair(const char* a, const char* b, int op = 2) {
        auto pair = std::make_unique<stuSetTLFXinfo>();
        pair->SetContracts(Contract(a), Contract(b));
        pair->op = op;
        return pair;
    }
};

TEST_F(SpreadPairFileTest, ANewPairTakesTheNextKeyAndARewriteKeepsTheCount) {
    // Stops here if the contract is unknown, since the pairs below would then be empty and the
    // later failures misleading.
    ASSERT_NE(nullptr, Contract("CU2501"));
    const stuSetTLFXinfo fresh;
    EXPECT_EQ(2, fresh.op);
    EXPECT_EQ(4, fresh.priceField);
    EXPECT_EQ(1, fresh.chartMode);
    EXPECT_EQ(-1, fresh.index);
    UpdateSpreadPairSettings(Pair("CU2501", "AL2501").get(), -1);
    UpdateSpreadPairSettings(Pair("AL2501", "RB2501", 4).get(), -1);
    EXPECT_EQ("2", Key("count"));
    EXPECT_EQ("16384,CU2501;16384,AL2501;2;4;1", Key("1"));
    // An explicit index overwrites key 1 in place, so the count must stay at 2.
    UpdateSpreadPairSettings(Pair("RB2501", "CU2501").get(), 1);
    EXPECT_EQ("2", Key("count"));
    EXPECT_EQ("16384,RB2501;16384,CU2501;2;4;1", Key("1"));
    UpdateSpreadPairSettings(nullptr, -1);
    EXPECT_EQ("2", Key("count"));

    const SpreadPairList pairs = LoadSpreadPairs();
    ASSERT_EQ(2u, pairs.size());
    EXPECT_EQ(1, pairs[0]->index);
    EXPECT_EQ(std::string("RB2501"), std::string(pairs[0]->first->code.code, 6));
    EXPECT_EQ(4, pairs[1]->op);
    EXPECT_NE(Contract("AL2501"), pairs[1]->first) << "the pair owns copies";
}

TEST_F(SpreadPairFileTest, UnreadableKeysAreSkippedAndAMarketWordFromOnOrAbove0x8000IsNegative) {
    const CString file = SpreadPairFile();
    // Direct writes bypass EnsureFile, so the folder is made here.
    CreateDirectoriesForFile(file, TRUE);
    WriteIniString("TLFX", "count", "6", file);
    // Key 1 has four pieces instead of five, key 2 is absent, key 3 has a third part in its first
    // contract and key 4 names an unknown code, which leaves 5 and 6.
    WriteIniString("TLFX", "1", "16384,CU2501;16384,AL2501;2;4", file);
    WriteIniString("TLFX", "3", "16384,CU2501,X;16384,AL2501;2;4;1", file);
    WriteIniString("TLFX", "4", "16384,ZZ9999;16384,AL2501;2;4;1", file);
    WriteIniString("TLFX", "5", "16384,CU2501XYZ;16384,AL2501;-32768;4;2", file);
    WriteIniString("TLFX", "6", "16384,RB2501;16384,AL2501;4;1;2", file);
    const SpreadPairList pairs = LoadSpreadPairs();
    ASSERT_EQ(2u, pairs.size());
    EXPECT_EQ(5, pairs[0]->index) << "codes are cut to six characters";
    EXPECT_EQ(-32768, pairs[0]->op);
    EXPECT_EQ(6, pairs[1]->index);

    stuSetTLFXinfo euro;
    StockUserInfo a;
    // 0x8000 is the lowest market word that turns negative when written as a signed short.
    a.code = MakeBlankPaddedCode(0x8000, "EURUSD");
    euro.SetContracts(&a, &a);
    EXPECT_EQ("-32768,EURUSD;-32768,EURUSD;2;4;1", std::string(SpreadPairValue(euro)));
}

TEST_F(SpreadPairFileTest, ADeleteRenumbersTheListedPairsAndKeepsThoseThatCouldNotBeRead) {
    UpdateSpreadPairSettings(Pair("CU2501", "AL2501").get(), -1);
    UpdateSpreadPairSettings(Pair("AL2501", "RB2501").get(), -1);
    WriteIniString("TLFX", "3", "16384,ZZ9999;16384,AL2501;2;4;1", SpreadPairFile());
    // The count is raised by hand because writing key 4 by its index does not change it.
    WriteIniString("TLFX", "count", "4", SpreadPairFile());
    UpdateSpreadPairSettings(Pair("RB2501", "CU2501").get(), 4);
    SpreadPairList pairs = LoadSpreadPairs();
    ASSERT_EQ(3u, pairs.size());
    // The caller takes the pair out of the list; passing its key as well stops the rewrite from
    // keeping its text.
    pairs.erase(pairs.begin());
    RewriteSpreadPairs(pairs, 1);
    EXPECT_EQ("3", Key("count"));
    EXPECT_EQ("16384,AL2501;16384,RB2501;2;4;1", Key("1"));
    EXPECT_EQ("16384,RB2501;16384,CU2501;2;4;1", Key("2"));
    EXPECT_EQ("16384,ZZ9999;16384,AL2501;2;4;1", Key("3")) << "a contract missing today keeps its pair";
    // Replacing the whole section removes the old key 4 without a separate delete.
    EXPECT_EQ("", Key("4"));
}

} // namespace
