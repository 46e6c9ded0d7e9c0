#include "common/stock/new_stock_position.h"

#include "platform/base/file.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A file the position may not write into (opened for reading only) makes every write fail with a
// file exception; the position answers 0 and the exception goes no further.
TEST(NewStockPositionTest, AFailingWriteAnswersZeroAndRaisesNothing) {
    const std::string path = platform::testing::WriteTestFile("Data\\trend.dat", std::string(4096, '\0'));
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    const std::vector<BYTE> block(1000, 7);
    NewStockPosition fresh;
    EXPECT_EQ(0, fresh.WriteData(&file, block.data(), 432, 1000)) << "the first write reserves the block";
    NewStockPosition placed;
    placed.headPos = 64;
    placed.dataPos = 512;
    placed.dataCapacity = 1000;
    EXPECT_EQ(0, placed.WriteData(&file, block.data(), 432, 1000)) << "the lead part in place";
    EXPECT_EQ(0, placed.WriteData(&file, block.data(), 900, 1000)) << "the minute part in place";
    EXPECT_EQ(0, placed.WriteSnapshot(&file, block.data(), 24, 112));
    file.Close();
}

} // namespace
