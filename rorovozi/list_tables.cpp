#include "rorovozi/list_tables.h"

#include <numeric>

const ListColumn PositionColumns[13] = {
    {"订单号", 80},    {"时间", 120},  {"类型", 80},       {"交易量", 80}, {"交易品种", 80},
    {"商品名称", 120}, {"建仓价", 80}, {"止损", 80},       {"止盈", 80},   {"持仓价", 80},
    {"平仓价", 80},    {"利润", 80},   {"占用保证金", 80},
};

const ListColumn PendingColumns[11] = {
    {"订单号", 80}, {"时间", 120}, {"交易品种", 80}, {"商品名称", 120},  {"类型", 80},       {"交易量", 80},
    {"委托价", 80}, {"止损", 80},  {"止盈", 80},     {"冻结保证金", 80}, {"冻结手续费", 80},
};

const ListColumn HistoryColumns[9] = {
    {"订单号", 80}, {"平仓时间", 120}, {"交易品种", 80}, {"商品名称", 120}, {"类型", 80},
    {"交易量", 80}, {"入场价", 80},    {"成交价", 80},   {"盈亏", 80},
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
