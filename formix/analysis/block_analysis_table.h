#pragma once
// One tab of the block analysis: a row per block with its stock count and item results, the table
// that finds a stock's position in the group, the statistics over each block's stocks, the row
// order of a sort, and the text the results are saved as.
#include "formix/analysis/block_analysis_items.h"

#include "common/formula/block_calc_set.h"
#include "common/stock/code_info.h"

#include <functional>
#include <memory>
#include <vector>

struct LineDrowData {
    CString name;
    // values[0] the block's stock count, values[c - 1] the result of column c.
    std::vector<double> values;
};

struct ListDrowData {
    // 2 until a calculation filled the item columns.
    int validColumns = kFixedColumns;
    std::vector<std::unique_ptr<LineDrowData>> rows;
};

// The group's stocks by their whole key, so the same code in two markets are two stocks.
class TabStockSortData {
public:
    void Build(const CArray<StockUserInfo*, StockUserInfo*>& stocks);
    // The stock's position in the group's stock list, or -1.
    int FindStockIndex(const CodeInfo& code) const;

private:
    struct Entry {
        CodeInfo code;
        int index;
    };
    std::vector<Entry> m_entries;
};

// A row per block of the group, each with its stock count and zero results.
void AppendBlockRows(ListDrowData& table, const BlockTypeInfo& group, size_t columnCount);

// The statistics of every block of the group into the table's rows. After each block that has
// stocks, progress gets block index × 100 ÷ block count + 100; done follows the last block.
void CalcBlockTab(ListDrowData& table, const BlockTypeInfo& group, const TabStockSortData& codes,
                  const std::vector<ListColHandName>& columns, const std::function<void(int)>& progress,
                  const std::function<void()>& done);

// How two rows order when sorted by a column: the names ascending, the values descending.
int CompareBlockRows(const LineDrowData& a, const LineDrowData& b, int column);

// The saved text of a tab: the header of every column, then a line per row.
CString BlockResultsText(const ListDrowData& table, const std::vector<ListColHandName>& columns);
