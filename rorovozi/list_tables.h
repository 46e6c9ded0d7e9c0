#pragma once
// The constant tables of the trading window's lists and of the order dialog: the columns per tab
// (caption, width weight and the answer field each shows), the account captions and the order-type
// wire names.
#include <span>
#include <vector>

// How a column shows its answer field: as it stands, as the side (买/卖), as the instrument's name
// (the field is not read), as a price in the instrument's decimals, or as money in two decimals.
enum class CellShown { Text, Side, Name, Price, Money };

struct ListColumn {
    const char* caption;
    int weight;
    int field;
    CellShown shown;
};

extern const ListColumn PositionColumns[13];
extern const ListColumn PendingColumns[11];
extern const ListColumn HistoryColumns[9];
extern const char* const AccountCaptions[8];
extern const char* const OrderTypeNames[5];

// The columns of tab 0, 1 or 2.
std::span<const ListColumn> ColumnsOfTab(int tab);
// Widths of a table's columns sharing width: weight × width ÷ sum of weights, truncated.
std::vector<int> ColumnWidths(std::span<const ListColumn> columns, int width);
