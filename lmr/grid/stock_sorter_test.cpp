/*
 * Runs the sorter on three instruments behind one null header place and checks the resulting order
 * as a string. The fixture fills the list as 600003, 600001, 600002, so that sorting has to move
 * something. Financial records are added by the test that needs them and released after each test.
 */
#include "lmr/grid/stock_sorter.h"

#include "common/config/config_test_support.h"
#include "common/stock/finance_records.h"
#include "common/stock/stock_user_info.h"
#include "common/store/finance_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class NamedStock : public StockUserInfo {
public:
    NamedStock(const char* code, const char* name) : m_name(name) {
        this->code.market = 0x1101;
        // Copies exactly six bytes, so the code passed in must have at least six characters.
        std::memcpy(this->code.code, code, 6);
    }
    CString GetName() const override { return m_name; }

private:
    CString m_name;
};

class StockSorterTest : public ::testing::Test {
protected:
    NamedStock a{"600003", "丙"}, b{"600001", "甲"}, c{"600002", "乙"};
    StockInfoArray list;
    StockSorter sorter;
    void SetUp() override {
        list.Add(nullptr); // the header row's place
        list.Add(&a);
        list.Add(&b);
        list.Add(&c);
        sorter.SetFixedRowCount(1, true);
    }
    void TearDown() override { ReleaseFinanceData(1); }
    std::string Codes() {
        std::string out;
        // The null header place prints as "-" without a space, hence "-600001 600002 600003 ".
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            out += list[i] == nullptr ? std::string("-") : std::string(CodeInfoToText(&list[i]->code)) + " ";
        return out;
    }
};

TEST_F(StockSorterTest, CodesSortByTextKeepingTheHeaderPlace) {
    sorter.Sort(&list, 10058, 1);
    EXPECT_EQ("-600001 600002 600003 ", Codes());
    sorter.Sort(&list, 10058, 0);
    EXPECT_EQ("-600003 600002 600001 ", Codes());
}

TEST_F(StockSorterTest, FinancialColumnsSortByTheRecordsValuesAndMissingRecordsCountZero) {
    auto record = [](float value) {
        auto* data = new HisFinanceData{};
        // The index works out as 2, the place that column 11151 is read from.
        data->figures[11151 - 11148 - 1] = value;
        return data;
    };
    ASSERT_TRUE(AddFinanceEntry(&a.code, record(5)));
    ASSERT_TRUE(AddFinanceEntry(&b.code, record(-2)));
    const auto& values = sorter.Sort(&list, 11151, 0);
    EXPECT_EQ("-600003 600002 600001 ", Codes());
    // The records leave out the header place: three records for a list of four entries.
    ASSERT_EQ(3u, values.size());
    EXPECT_DOUBLE_EQ(5, sorter.GetValue(0, &a));
    // Decreasing order is 5, 0, -2, so record 0 belongs to a, and asking for b there gives 0.
    EXPECT_DOUBLE_EQ(0, sorter.GetValue(0, &b));
    EXPECT_DOUBLE_EQ(0, sorter.GetValue(1, nullptr));
    EXPECT_EQ(11151, sorter.LastColumnId());
}

TEST_F(StockSorterTest, AnUnchangedRequestKeepsTheCachedOrder) {
    sorter.Sort(&list, 10058, 1);
    // The swap keeps the length at four, so the second call leaves 600002 in front; only the new
    // direction sorts again.
    std::swap(list[1], list[2]);
    sorter.Sort(&list, 10058, 1);
    EXPECT_EQ("-600002 600001 600003 ", Codes());
    sorter.Sort(&list, 10058, 0);
    EXPECT_EQ("-600003 600002 600001 ", Codes());
}

} // namespace
