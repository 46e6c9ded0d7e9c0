/*
 * Checks the table's order and the functions that copy a row, build a ranking word and title a
 * grid. The masks are written as literals, so a changed table row shows up here.
 */
#include "lmr/tables/ranking_kinds.h"

namespace {

TEST(RankingKindsTest, PageOrderPutsRisingKindsFirst) {
    int count = 0;
    const RankingKind* kinds = GetRankingKinds(count);
    ASSERT_EQ(count, 9);
    EXPECT_STREQ(kinds[0].name, "今日涨幅排名");
    EXPECT_STREQ(kinds[1].name, "快速涨幅排名");
    EXPECT_STREQ(kinds[2].name, "今日委比前几名");
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(kinds[i].index, i);
        // Clearing the lowest set bit must leave nothing: 0x0040 & 0x003F is 0, while two bits
        // would leave one.
        EXPECT_EQ(kinds[i].mask & (kinds[i].mask - 1), 0) << "one bit";
    }
}

TEST(RankingKindsTest, CopiesByMaskAreTheCallersOwn) {
    auto first = NewRankingKindByMask(0x0008);
    auto second = NewRankingKindByMask(0x0008);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->index, 4);
    EXPECT_EQ(first->owner, nullptr);
    // 0x0003 joins the bits of rows 0 and 3 and equals neither mask.
    EXPECT_EQ(NewRankingKindByMask(0x0003), nullptr);
    EXPECT_EQ(NewRankingKindByMask(0), nullptr);
}

TEST(RankingKindsTest, ChoosingAKindKeepsTheMinuteCount) {
    EXPECT_EQ(RankingWordWithKind(0x00050001, 7), 0x00050080u);
    EXPECT_EQ(RankingWordWithKind(0xFF050001, 1), 0x00050004u);
    // Row 9 is one past the last, so the word comes back unchanged.
    EXPECT_EQ(RankingWordWithKind(0x00050001, 9), 0x00050001u);
}

TEST(RankingKindsTest, QuickGridsNameTheirMinutes) {
    auto rise = NewRankingKindByMask(0x0004);
    auto fall = NewRankingKindByMask(0x0008);
    auto amplitude = NewRankingKindByMask(0x0040);
    EXPECT_STREQ(RankingGridTitle(*rise, 0), "快速涨幅排名");
    EXPECT_STREQ(RankingGridTitle(*rise, 5), "5分钟涨幅排名");
    EXPECT_STREQ(RankingGridTitle(*fall, 0), "快速跌幅排名");
    EXPECT_STREQ(RankingGridTitle(*fall, 3), "3分钟跌幅排名");
    // Only the two quick kinds use the minutes; here the 3 is ignored.
    EXPECT_STREQ(RankingGridTitle(*amplitude, 3), "今日振幅排名");
}

} // namespace
