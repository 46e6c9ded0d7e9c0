// The order-line files of the instruments: whole records only, a damaged file moved aside, a line's
// records taken out through a temporary file.
#include "lmr/tools/trading/order_line_file.h"

#include "common/config/config_test_support.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

OrderLineRecord LineOf(int32_t number, int32_t placed) {
    OrderLineRecord record;
    std::memset(&record, 0, sizeof record);
    record.market = 0x1101;
    std::memcpy(record.code, "600000", 6);
    record.lineNumber = number;
    record.placed = placed;
    return record;
}

std::string BytesOf(std::initializer_list<OrderLineRecord> records) {
    std::string bytes;
    for (const OrderLineRecord& record : records)
        bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    return bytes;
}

class OrderLineFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        path = platform::testing::InProgramFolder("DrawLineRorovozi/600000.rorovozi");
    }
    void Write(const std::string& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string path;
};

TEST_F(OrderLineFileTest, OnlyWholeRecordsAreRead) {
    std::vector<OrderLineRecord> records;
    const struct {
        size_t length;
        bool whole;
        size_t count;
    } cases[] = {{0, true, 0}, {17564, true, 1}, {2 * 17564, true, 2}, {17563, false, 0}, {17565, false, 0}};
    for (const auto& c : cases) {
        const std::string bytes(c.length, '\0');
        EXPECT_EQ(ParseOrderLines(bytes, &records), c.whole) << c.length;
        EXPECT_EQ(records.size(), c.count) << c.length;
    }
}

TEST_F(OrderLineFileTest, ADamagedFileIsMovedAsideWhole) {
    const std::string damaged = BytesOf({LineOf(1, 1)}) + "x";
    Write(damaged);
    EXPECT_TRUE(ReadOrderLines("600000").empty());
    EXPECT_FALSE(fs::exists(path));
    std::ifstream kept(path + ".bad", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);
}

TEST_F(OrderLineFileTest, RemovingALineKeepsTheOtherPlacedLinesAndTheLastOneTakesTheFile) {
    Write(BytesOf({LineOf(1, 1), LineOf(2, 0), LineOf(3, 1), LineOf(1, 1)}));
    ASSERT_EQ(ReadOrderLines("600000").size(), 3u);
    EXPECT_TRUE(RemoveOrderLine("600000", 1));
    const std::vector<OrderLineRecord> left = ReadOrderLines("600000");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(+left[0].lineNumber, 3);
    EXPECT_EQ(fs::file_size(path), 17564u);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_TRUE(RemoveOrderLine("600000", 3));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(RemoveOrderLine("600000", 3)) << "no file: nothing to do";
}

} // namespace
