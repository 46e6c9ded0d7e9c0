/*
 * Follows one record through construction, copying and resetting, and checks at each stage what
 * became of its text.
 */
#include "common/formula/stock_list_request.h"

#include <gtest/gtest.h>

namespace {

TEST(StockListRequestTest, TheTextNeverTravelsWithTheRecord) {
    CArray<StockUserInfo*, StockUserInfo*> list;
    const StockListRequest made(7, 8, CString("given"), 9, &list);
    EXPECT_EQ(made.word1, 7u);
    EXPECT_EQ(made.word2, 8u);
    EXPECT_EQ(made.word3, 9);
    EXPECT_EQ(made.stocks, &list);
    EXPECT_TRUE(made.text.IsEmpty());

    StockListRequest copy;
    // Text put in beforehand tells a copy that leaves the field alone from one that overwrites it
    // with the source's empty text.
    copy.text = "kept";
    copy.CopyFrom(made);
    EXPECT_EQ(copy.word1, 7u);
    EXPECT_EQ(copy.word2, 8u);
    EXPECT_EQ(copy.word3, 9);
    EXPECT_EQ(copy.stocks, &list);
    EXPECT_STREQ(copy.text, "kept");

    copy.Init();
    EXPECT_EQ(copy.word1, 0u);
    EXPECT_EQ(copy.word2, 0u);
    EXPECT_EQ(copy.word3, 0);
    EXPECT_EQ(copy.stocks, nullptr);
    EXPECT_TRUE(copy.text.IsEmpty());
}

} // namespace
