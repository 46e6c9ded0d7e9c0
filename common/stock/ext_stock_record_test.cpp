/*
 * Checks that a freshly cleared record still supports virtual calls, copying into a plain record
 * and deletion.
 */
#include "common/stock/ext_stock_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(ExtStockRecordTest, FieldsStartAtZeroAndTheRecordStaysAWorkingObject) {
    auto record = std::make_unique<ExtStockRecord>();
    EXPECT_EQ(record->code.code[0], 0);
    EXPECT_EQ(record->prevClose, 0);
    EXPECT_EQ(record->avgVolume5, 0u);
    EXPECT_EQ(record->GetName(), "") << "calls through its dispatch table still work";
    std::strcpy(record->name, "浦发银行");
    StockUserInfo copy;
    copy.CopyFrom(record.get());
    EXPECT_EQ(copy.GetName(), "浦发银行");
    // The record is now destroyed as a StockUserInfo, which is only defined behaviour because the
    // base destructor is virtual.
    std::unique_ptr<StockUserInfo> asBase = std::move(record); // deleted through the base
}

} // namespace
