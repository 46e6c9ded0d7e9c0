/*
 * Checks the numbering, the lookups and the derived kinds against the demo markets. The expected
 * ids rest on Shanghai having four kinds and Shenzhen three, numbered in that order, so a change
 * to the demo data shifts them. The tests alter descriptors directly through the pointers from
 * GetBourseInfo, call the functions under test and then read the arrays back.
 */
#include "common/stock/kind_commands.h"

#include "common/stock/bourse_test_fixture.h"
#include "common/stock/fixed_text.h"
#include "common/stock/market_kind.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
using KindCommandsTest = DemoMarketsTest;

CString KindName(const CUOBourseInfo* bourse, int slot) {
    return FixedFieldText(bourse->kindNames[slot], sizeof(bourse->kindNames[slot]));
}
} // namespace

TEST_F(KindCommandsTest, CommandIdsRunOnAcrossTheDescriptorsOfAClass) {
    CUOBourseInfo* shenzhen = GetBourseInfo(0x1200);
    // A kind with records but no display name still gets its command.
    shenzhen->kindNames[2][0] = '\0';
    // A stale id planted in a slot without name or records, to show that numbering clears the
    // whole array and not just the used slots.
    shenzhen->kindCommandIds[40] = 99;
    ASSERT_TRUE(AssignKindCommandIds(0x1000));
    // Class 0x3000 has no entry in the command table; the ids checked below also show that the
    // refused call left the earlier numbering in place.
    EXPECT_FALSE(AssignKindCommandIds(0x3000));

    // Four Shanghai kinds take 26747 to 26750 and three Shenzhen kinds 26751 to 26753. The other
    // rows are an absent kind, an absent descriptor, and a descriptor whose class is not numbered
    // yet and so still holds 0.
    const struct {
        WORD group;
        int kind;
        int command;
    } cases[] = {
        {0x1100, 0, 26747}, {0x1100, 3, 26750}, {0x1200, 0, 26751}, {0x1200, 2, 26753},
        {0x1100, 9, -1},    {0x1300, 0, -1},    {0x8000, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.group << " " << c.kind);
        EXPECT_EQ(c.command, GetKindCommandId(c.group, c.kind));
        // Only real ids are turned back into market words; 0 and -1 are not commands.
        if (c.command > 0) {
            EXPECT_EQ(c.group | c.kind, GetKindOfCommandId(c.command));
        }
    }
    EXPECT_EQ(0, shenzhen->kindCommandIds[40]) << "old ids are cleared";
    EXPECT_EQ(-1, GetKindOfCommandId(26754));

    ASSERT_TRUE(AssignKindCommandIds(0x8000));
    EXPECT_EQ(27007, GetKindCommandId(0x8000, 0));
    EXPECT_EQ(0x8000, GetKindOfCommandId(27007));
}

TEST_F(KindCommandsTest, TheShanghaiFundKindCollectsTheContiguous500Run) {
    ASSERT_TRUE(AddDerivedKinds(0x1100));
    CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    ASSERT_EQ(5, shanghai->kindCount);
    const MarketKindEntry& fund = shanghai->kinds[4];
    EXPECT_EQ(0x1104, fund.market);
    // The unary plus passes a promoted copy of the field, so the macro does not bind a reference
    // to the member itself.
    EXPECT_EQ(5, +fund.firstPosition);
    EXPECT_EQ(3, +fund.stockCount);
    EXPECT_EQ(shanghai->kinds[1].totalMinutes, fund.totalMinutes) << "a copy of the A-share kind";
    // 570 is 9:30 in minutes from midnight, inherited from the copied kind.
    EXPECT_EQ(570, fund.periods[0].open);
    EXPECT_GBK_EQ("上海基金", KindName(shanghai, 4));
    // 600000 600004 | 500001 500002 500003 | 600036 500005
    const WORD markets[] = {0x1101, 0x1101, 0x1104, 0x1104, 0x1104, 0x1101, 0x1101};
    // Kind 1 starts at position 3, so the seven records are 3 to 9 and the run of funds begins at
    // 5. The last 500 code comes after the break and keeps 0x1101.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(markets[i], shanghai->GetStockAt(3 + i)->code.market) << i;

    // The fund kind gets its id only from a numbering that runs after it was added.
    ASSERT_TRUE(AssignKindCommandIds(0x1000));
    EXPECT_EQ(0x1104, GetKindOfCommandId(GetKindCommandId(0x1100, 4)));
}

TEST_F(KindCommandsTest, ShenzhenFundsAndAFundKindWithoutMembers) {
    CUOBourseInfo* shenzhen = GetBourseInfo(0x1200);
    ASSERT_TRUE(AddDerivedKinds(0x1200));
    // The fund kind lands in slot 3, the first free one, while its market word still carries kind
    // 4.
    EXPECT_EQ(0x1204, shenzhen->kinds[3].market);
    EXPECT_EQ(4, +shenzhen->kinds[3].firstPosition);
    EXPECT_EQ(2, +shenzhen->kinds[3].stockCount);
    EXPECT_GBK_EQ("深圳基金", KindName(shenzhen, 3));

    // Starts over with fresh demo data; the descriptor pointer has to be fetched again because the
    // old descriptors were freed.
    FreeAllBourseInfo();
    RegisterDemoMarkets();
    shenzhen = GetBourseInfo(0x1200);
    // Spoils the prefix of both fund codes, so the scan finds no member and the position ends as 0
    // instead of the initial -1.
    shenzhen->GetStockAt(4)->code.code[0] = '9';
    shenzhen->GetStockAt(5)->code.code[0] = '9';
    ASSERT_TRUE(AddDerivedKinds(0x1200));
    EXPECT_EQ(0, +shenzhen->kinds[3].firstPosition);
    EXPECT_EQ(0, +shenzhen->kinds[3].stockCount);
}

TEST_F(KindCommandsTest, DerivedKindsNeedTheirDescriptorAndAFreeSlot) {
    EXPECT_FALSE(AddDerivedKinds(0x4000));
    RemoveBourseInfo(0x1200);
    EXPECT_FALSE(AddDerivedKinds(0x1200));
    // A newly built descriptor is found but has no first record, which is a different refusal from
    // the missing descriptor above.
    ASSERT_TRUE(RegisterBourseInfo(new CUOBourseInfo(0x1200)));
    EXPECT_FALSE(AddDerivedKinds(0x1200)) << "no records";

    CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    // A full descriptor is refused before any slot is written, so kindCount must not move.
    shanghai->kindCount = kMaxMarketKinds;
    EXPECT_FALSE(AddDerivedKinds(0x1100));
    EXPECT_EQ(kMaxMarketKinds, shanghai->kindCount);
}

TEST_F(KindCommandsTest, AllMarketCategoriesLiveInShanghaisSpareSlots) {
    ASSERT_TRUE(AddDerivedKinds(0x1140));
    CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    // The categories are stored beyond kindCount and do not raise it.
    EXPECT_EQ(4, shanghai->kindCount);
    const struct {
        int slot;
        WORD market;
        const char* name;
    } cases[] = {
        {30, 0x1140, "所有指数"}, {31, 0x1141, "所有A股"},   {32, 0x1142, "所有B股"},
        {33, 0x1143, "所有债券"}, {34, 0x1144, "所有基金 "}, {35, 0x114A, "所有权证 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(c.market, shanghai->kinds[c.slot].market);
        EXPECT_GBK_EQ(c.name, KindName(shanghai, c.slot));
        // These ids are present without a call to AssignKindCommandIds.
        EXPECT_EQ(26757 + c.slot - 30, shanghai->kindCommandIds[c.slot]);
        EXPECT_EQ(c.market, GetKindOfCommandId(26757 + c.slot - 30));
    }

    RemoveBourseInfo(0x1100);
    EXPECT_FALSE(AddDerivedKinds(0x1140));
}

TEST_F(KindCommandsTest, TheKindsNumberingStepsOverTheCategoriesIds) {
    CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    CUOBourseInfo* shenzhen = GetBourseInfo(0x1200);
    // Shanghai's kinds 0 to 6 and Shenzhen's 0 to 2 take 26747 to 26756; Shenzhen's fourth kind
    // comes to the categories' first id.
    for (int slot = 4; slot < 7; ++slot)
        std::strcpy(shanghai->kindNames[slot], "K");
    // A name alone earns an id, even in a slot past kindCount. GetKindCommandId would not search
    // that slot for Shenzhen, so the checks below read kindCommandIds directly.
    std::strcpy(shenzhen->kindNames[3], "K");
    ASSERT_TRUE(AddDerivedKinds(0x1140));
    ASSERT_TRUE(AssignKindCommandIds(0x1000));

    EXPECT_EQ(26753, shanghai->kindCommandIds[6]);
    for (int slot = 30; slot < 36; ++slot)
        EXPECT_EQ(26757 + slot - 30, shanghai->kindCommandIds[slot]) << "renumbering keeps them, " << slot;
    EXPECT_EQ(26754, shenzhen->kindCommandIds[0]);
    EXPECT_EQ(26756, shenzhen->kindCommandIds[2]);
    EXPECT_EQ(26763, shenzhen->kindCommandIds[3]) << "stepped over the categories";
    EXPECT_EQ(0x1140, GetKindOfCommandId(26757));
    EXPECT_EQ(0x1141, GetKindOfCommandId(26758));
}
