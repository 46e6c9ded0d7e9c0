#pragma once
// How one item's values spread over a block group's stocks and over one block's stocks: the value
// range cut into 100 buckets, the count of stocks per bucket, and the labels of the chart's scales.
#include "formix/analysis/block_analysis_table.h"

#include <array>
#include <utility>
#include <vector>

constexpr int kDistributionBuckets = 100;

struct BlockDistribution {
    // Before any value is taken in.
    double min = 99999.0;
    double max = -99999.0;
    std::array<int, kDistributionBuckets> group{};
    std::array<int, kDistributionBuckets> block{};
    // The largest counts with room above them.
    int groupMax = 0;
    int blockMax = 0;
    // The block's stocks with their values, in block order.
    std::vector<std::pair<const StockUserInfo*, double>> stocks;

    // The first bucket that holds the value, or -1.
    int BucketOf(double value) const;
};

// The item's value of a stock is its result at the item index; a block stock without results counts
// as 0, a group stock without results is left out.
BlockDistribution MakeBlockDistribution(const BlockTypeInfo& group, const TabStockSortData& codes,
                                        int blockIndex, int itemIndex);

// "%.1f" without trailing zeros and point: 10 for 10.0, 2.5 stays.
CString HalfCountLabel(double value);
// The power of ten the value labels are divided by, and its scale text ("X1", "X%d万", ...).
double ValueLabelDivisor(double min, double max);
CString ValueScaleText(double divisor);
