#include "formix/analysis/block_analysis_items.h"
#include "formix/analysis/block_analysis_table.h"
#include "formix/analysis/block_group_test_support.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(BlockItemFileTest, ItemsRoundTripAndLinesBeforeTheFirstNameAreIgnored) {
    std::vector<ListColHandName> columns = FixedBlockColumns();
    ParseItemFile(";ignored\n3-1\n[N]\r\n;F\r\n1-2\n\n[均线]\n;MA\n4-0\n[bare]\n", columns);
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_STREQ(columns[0].name, "板块名");
    EXPECT_TRUE(columns[0].formula.IsEmpty());
    EXPECT_EQ(columns[0].format, 0);
    EXPECT_STREQ(columns[1].name, "股票数");
    EXPECT_STREQ(columns[2].name, "N");
    EXPECT_STREQ(columns[2].formula, "F");
    EXPECT_EQ(columns[2].format, 1);
    EXPECT_EQ(columns[2].method, 2);
    EXPECT_STREQ(columns[3].formula, "MA");
    EXPECT_EQ(columns[3].format, 4);
    EXPECT_TRUE(columns[4].formula.IsEmpty());
    EXPECT_EQ(columns[4].format, 0);

    const std::string path = platform::testing::InProgramFolder("blockanalyse.def");
    ASSERT_TRUE(SaveItemFile(path.c_str(), columns));
    EXPECT_EQ(platform::testing::ReadTestFile(path), "[N]\n;F\n1-2\n[均线]\n;MA\n4-0\n[bare]\n;\n0-0\n");
    std::vector<ListColHandName> again = FixedBlockColumns();
    LoadItemFile(path.c_str(), again);
    ASSERT_EQ(again.size(), columns.size());
    for (size_t c = 0; c < again.size(); ++c) {
        EXPECT_STREQ(again[c].name, columns[c].name);
        EXPECT_STREQ(again[c].formula, columns[c].formula);
        EXPECT_EQ(again[c].format, columns[c].format);
        EXPECT_EQ(again[c].method, columns[c].method);
    }

    ASSERT_TRUE(SaveItemFile(path.c_str(), FixedBlockColumns()));
    EXPECT_EQ(platform::testing::ReadTestFile(path), "");
}

TEST(BlockItemFileTest, AWordIsCutAt255Bytes) {
    std::vector<ListColHandName> columns = FixedBlockColumns();
    ParseItemFile("[A]\n;" + std::string(400, 'x') + "\n", columns);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[2].formula.GetLength(), 254);
}

TEST(BlockItemFileTest, EachFormatShowsZeroAndOtherValuesItsWay) {
    struct Case {
        int format;
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {0, 0, "0"},     {0, 12.9, "12"},      {1, 0, "0.00"}, {1, 2.345, "2.35"},
        {2, 0, "0.000"}, {2, 2.3456, "2.346"}, {3, 0, "0"},    {3, 123.45, "1.234500e+02"},
        {4, 0, "0"},     {4, 1.5, "1.500"},    {9, 0, "0"},    {9, 1.005, "1.00"},
        {-1, 7, "7.00"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FormatItemValue(c.format, c.value), c.shown) << c.format << " " << c.value;
}

class BlockTabTest : public ::testing::Test, protected block_testing::BlockGroupRecords {
protected:
    BlockInfo* Block(const char* name, const std::vector<StockUserInfo*>& members) {
        return AddBlock(group, name, members);
    }
    void Result(StockUserInfo* stock, std::vector<double> values, double weight) {
        AddResult(group, stock, std::move(values), weight);
    }
    std::vector<ListColHandName> Columns(std::vector<int> methods) {
        std::vector<ListColHandName> columns = FixedBlockColumns();
        for (int method : methods) {
            ListColHandName item;
            item.name = "x";
            item.method = method;
            columns.push_back(item);
        }
        return columns;
    }
    void Calculate(const std::vector<ListColHandName>& columns) {
        TabStockSortData codes;
        codes.Build(group.stocks);
        AppendBlockRows(table, group, columns.size());
        CalcBlockTab(
            table, group, codes, columns, [&](int step) { progress.push_back(step); },
            [&] { progress.push_back(-1); });
    }

    BlockTypeInfo group;
    ListDrowData table;
    std::vector<int> progress;
};

TEST_F(BlockTabTest, EachMethodOverTheBlocksStocksWithProgressAfterEveryBlockThatHasStocks) {
    StockUserInfo* a = Stock(0x1101, "600000");
    StockUserInfo* b = Stock(0x1101, "600001");
    StockUserInfo* c = Stock(0x1101, "600002");
    StockUserInfo* d = Stock(0x1101, "600003");
    Block("空", {});
    Block("四支", {a, b, c, d});
    Block("零权重", {c});
    Result(a, {10, 10, 10}, 1);
    Result(b, {20, 30, 20}, 3);
    // c has a result of no item and no weight; d has no result at all.
    Result(c, {}, 0);
    Calculate(Columns({kItemMean, kItemWeightedMean, kItemSum}));

    EXPECT_EQ(table.validColumns, 5);
    EXPECT_EQ(table.rows[0]->values, (std::vector<double>{0, 0, 0, 0})) << "an empty block shows zeros";
    EXPECT_EQ(table.rows[1]->values, (std::vector<double>{4, 7.5, 25, 30}));
    EXPECT_EQ(table.rows[2]->values, (std::vector<double>{1, 0, 0, 0})) << "no weight gives 0, not NaN";
    EXPECT_EQ(progress, (std::vector<int>{133, 166, -1}));
}

TEST_F(BlockTabTest, TheSameCodeInTwoMarketsKeepsItsOwnResult) {
    StockUserInfo* shanghai = Stock(0x1101, "000001");
    StockUserInfo* shenzhen = Stock(0x1201, "000001");
    StockUserInfo* letters = Stock(0x1101, "1A0001");
    Block("沪", {shanghai});
    Block("深", {shenzhen});
    Block("字母", {letters});
    Result(shenzhen, {2}, 1);
    Result(letters, {3}, 1);
    Result(shanghai, {1}, 1);
    Calculate(Columns({kItemSum}));
    EXPECT_EQ(table.rows[0]->values[1], 1);
    EXPECT_EQ(table.rows[1]->values[1], 2);
    EXPECT_EQ(table.rows[2]->values[1], 3);
}

TEST_F(BlockTabTest, AShortResultAddsOnlyTheValuesItHasAndTheirWeight) {
    StockUserInfo* full = Stock(0x1101, "600000");
    StockUserInfo* shortOne = Stock(0x1101, "600001");
    Block("块", {full, shortOne});
    Result(full, {4, 4}, 1);
    Result(shortOne, {8}, 3);
    Calculate(Columns({kItemWeightedMean, kItemWeightedMean}));
    EXPECT_EQ(table.rows[0]->values, (std::vector<double>{2, 7, 4}));
}

TEST_F(BlockTabTest, SortingOrdersNamesUpAndValuesDownAndTheSavedTextKeepsEveryHeader) {
    StockUserInfo* a = Stock(0x1101, "600000");
    Block("银行板块", {a});
    Block("钢铁", {a, a});
    Result(a, {1.5, 1.5}, 1);
    Calculate(Columns({kItemSum, kItemMean}));
    const LineDrowData& bank = *table.rows[0];
    const LineDrowData& steel = *table.rows[1];
    EXPECT_EQ(CompareBlockRows(bank, steel, 0), -CompareBlockRows(steel, bank, 0));
    EXPECT_EQ(CompareBlockRows(bank, steel, 0), std::strcmp("银行板块", "钢铁") < 0 ? -1 : 1);
    EXPECT_EQ(CompareBlockRows(bank, steel, 1), 1) << "more stocks come first";
    EXPECT_EQ(CompareBlockRows(bank, steel, 2), 1);
    EXPECT_EQ(CompareBlockRows(bank, bank, 2), 0);

    // A header for every column, the eight-byte name followed by one tab.
    std::vector<ListColHandName> columns = Columns({kItemSum, kItemMean, kItemSum});
    columns[2].name = "甲";
    columns[3].name = "乙";
    columns[4].name = "丙";
    EXPECT_STREQ(BlockResultsText(table, columns), "板块名\t\t股票数\t\t甲\t\t乙\t\t丙\t\t\r\n"
                                                   "银行板块\t1\t\t1.50\t\t1.50\t\t\r\n"
                                                   "钢铁\t\t2\t\t3.00\t\t1.50\t\t\r\n");
}

} // namespace
