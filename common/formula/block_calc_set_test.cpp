/*
 * Exercises the clearing of a block set and of a block type list: records allocated here are
 * handed over for deletion, while stocks and blocks are only pointed at and must survive.
 */
#include "common/formula/block_calc_set.h"

#include <gtest/gtest.h>

namespace {

TEST(BlockCalcSetTest, ClearDeletesOwnedRecordsAndKeepsTheInstruments) {
    // No object lives at this address, so Clear may drop the pointer but must not read or delete
    // through it.
    auto* stock = reinterpret_cast<StockUserInfo*>(0x1000);
    BlockCalcSet set;
    set.name = "行业";
    for (int i = 0; i < 2; ++i) {
        auto* block = new BlockInfo;
        block->name = "b";
        block->stocks.Add(stock);
        block->texts.Add("t");
        set.blocks.Add(block);
        set.results.Add(new BlockCalcRet{{1.0, 2.0}});
        set.others.Add(new BlockOtherData{3.0});
    }
    set.stocks.Add(stock);
    set.Clear();
    EXPECT_EQ(set.blocks.GetSize(), 0);
    EXPECT_EQ(set.stocks.GetSize(), 0);
    EXPECT_EQ(set.others.GetSize(), 0);
    EXPECT_EQ(set.results.GetSize(), 0);
    EXPECT_EQ(set.name, "行业");
    // Added after Clear, so the set goes out of scope still holding a record.
    set.results.Add(new BlockCalcRet);
}

TEST(BlockCalcSetTest, ABlockTypeListDeletesItsGroupsWhenClearedOrGone) {
    // The sanitized build reports a group left behind, or a block freed that is not the list's; a null
    // entry is passed over.
    BlockInfo block;
    // Declared after block, so it is destroyed first, while its groups' pointers are still valid.
    BlockTypeInfoList list;
    for (BlockTypeInfo* group :
         {new BlockTypeInfo, static_cast<BlockTypeInfo*>(nullptr), new BlockTypeInfo}) {
        if (group != nullptr)
            group->blocks.Add(&block);
        list.groups.Add(group);
    }
    ClearBlockTypeList(list);
    EXPECT_EQ(list.groups.GetSize(), 0);
    ClearBlockTypeList(list);
    list.groups.Add(new BlockTypeInfo);
}

} // namespace
