#include "common/config/code_text_item.h"

#include <gtest/gtest.h>

TEST(CodeTextItemTest, NewItemHasCodeZeroAndNoText) {
    CodeTextItem item;
    EXPECT_EQ(0, item.nCode);
    EXPECT_TRUE(item.strText.IsEmpty());
}
