#include "rorovozi/list_tables.h"

#include <numeric>

const ListColumn PositionColumns[13] = {
    {"订单号", 80, 2, CellShown::Text},       {"时间", 120, 4, CellShown::Text},
    {"类型", 80, 6, CellShown::Side},         {"交易量", 80, 7, CellShown::Text},
    {"交易品种", 80, 5, CellShown::Text},     {"商品名称", 120, 0, CellShown::Name},
    {"建仓价", 80, 8, CellShown::Price},      {"止损", 80, 9, CellShown::Price},
    {"止盈", 80, 10, CellShown::Price},       {"持仓价", 80, 11, CellShown::Price},
    {"平仓价", 80, 12, CellShown::Price},     {"利润", 80, 13, CellShown::Money},
    {"占用保证金", 80, 15, CellShown::Money},
};

const ListColumn PendingColumns[11] = {
    {"订单号", 80, 2, CellShown::Text},       {"时间", 120, 4, CellShown::Text},
    {"交易品种", 80, 5, CellShown::Text},     {"商品名称", 120, 0, CellShown::Name},
    {"类型", 80, 6, CellShown::Side},         {"交易量", 80, 7, CellShown::Text},
    {"委托价", 80, 8, CellShown::Price},      {"止损", 80, 9, CellShown::Price},
    {"止盈", 80, 10, CellShown::Price},       {"冻结保证金", 80, 11, CellShown::Money},
    {"冻结手续费", 80, 12, CellShown::Money},
};

const ListColumn HistoryColumns[9] = {
    {"订单号", 80, 0, CellShown::Text},   {"平仓时间", 120, 4, CellShown::Text},
    {"交易品种", 80, 5, CellShown::Text}, {"商品名称", 120, 0, CellShown::Name},
    {"类型", 80, 6, CellShown::Side},     {"交易量", 80, 7, CellShown::Text},
    {"入场价", 80, 8, CellShown::Price},  {"成交价", 80, 9, CellShown::Price},
    {"盈亏", 80, 10, CellShown::Money},
};

const char* const AccountCaptions[8] = {"账户",       "净值",       "利润",       "可用保证金",
                                        "占用保证金", "冻结保证金", "冻结手续费", "可用保证金百分比"};

const char* const OrderTypeNames[5] = {"MarketOpen", "MarketClose", "LimitOpen", "LimitClose", "Cancelled"};

std::span<const ListColumn> ColumnsOfTab(int tab) {
    switch (tab) {
    case 1:
        return PendingColumns;
    case 2:
        return HistoryColumns;
    default:
        return PositionColumns;
    }
}

std::vector<int> ColumnWidths(std::span<const ListColumn> columns, int width) {
    const int sum =
        std::accumulate(columns.begin(), columns.end(), 0,
                        [](int total, const ListColumn& column) { return total + column.weight; });
    std::vector<int> widths;
    for (const ListColumn& column : columns)
        widths.push_back(column.weight * width / sum);
    return widths;
}
