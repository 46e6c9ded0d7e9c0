/*
 * Builds the bucket counts behind a distribution chart and the texts of its scales.
 * MakeBlockDistribution goes over the group twice, first for the range and then for the counts,
 * because BucketOf works only once the range is final. It then places one block's stocks in the
 * same buckets.
 */
#include "formix/analysis/block_distribution.h"

#include "common/stock/stock_user_info.h"

#include <cmath>
#include <cstdlib>

namespace {

// Never 0 for a count, so an empty chart still has a scale: 0 gives 1, 2 gives 3, 25 gives 28.
int WithHeadroom(int largest) {
    return largest + largest / 10 + 1;
}

int LargestCount(const std::array<int, kDistributionBuckets>& counts) {
    int largest = 0;
    for (int count : counts)
        largest = std::max(largest, count);
    return largest;
}

// How many divisions by ten bring the integer part within -99 to 99.
int TensAbove99(double value) {
    // The fraction is cut off first, so 99.9 needs no division; 25000 goes 2500, 250, 25 and gives
    // 3.
    long long whole = std::llabs(static_cast<long long>(value));
    int tens = 0;
    while (whole > 99) {
        whole /= 10;
        ++tens;
    }
    return tens;
}

} // namespace

int BlockDistribution::BucketOf(double value) const {
    const double width = (max - min) / kDistributionBuckets;
    // Each bucket includes its lower edge and excludes its upper one. With no values taken in, the
    // width is negative and no bucket matches.
    for (int j = 0; j < kDistributionBuckets; ++j)
        if (min + width * j <= value && value < min + width * (j + 1))
            return j;
    return -1;
}

BlockDistribution MakeBlockDistribution(const BlockTypeInfo& group, const TabStockSortData& codes,
                                        int blockIndex, int itemIndex) {
    BlockDistribution d;
    auto valueOf = [&](INT_PTR p, double& value) {
        const BlockCalcRet* result = p >= 0 && p < group.results.GetSize() ? group.results[p] : nullptr;
        if (!result || result->values.empty())
            return false;
        const size_t at = static_cast<size_t>(itemIndex);
        // A result that has values but none at this index counts as 0, in the group too.
        value = at < result->values.size() ? result->values[at] : 0.0;
        return true;
    };
    for (INT_PTR p = 0; p < group.stocks.GetSize(); ++p) {
        double value = 0;
        if (valueOf(p, value)) {
            d.min = std::min(d.min, value);
            d.max = std::max(d.max, value);
        }
    }
    // The top is widened so the largest value has a bucket; a negative maximum must not narrow the
    // range, and equal values need a range at all.
    const double widened = d.max + std::fabs(d.max) / 100;
    d.max = widened == d.min ? widened + 1 : widened;
    for (INT_PTR p = 0; p < group.stocks.GetSize(); ++p) {
        double value = 0;
        if (valueOf(p, value))
            if (const int bucket = d.BucketOf(value); bucket >= 0)
                ++d.group[bucket];
    }
    if (blockIndex >= 0 && blockIndex < group.blocks.GetSize()) {
        const BlockInfo& block = *group.blocks[blockIndex];
        for (INT_PTR s = 0; s < block.stocks.GetSize(); ++s) {
            const StockUserInfo* stock = block.stocks[s];
            // The index found also selects the entry in group.results, so codes must follow the
            // order of group.stocks.
            const int p = stock ? codes.FindStockIndex(stock->code) : -1;
            if (p < 0)
                continue;
            double value = 0;
            if (!valueOf(p, value))
                value = 0;
            // The stock is listed even if its value has no bucket, such as a 0 where the group
            // runs from 50 to 100.
            d.stocks.emplace_back(stock, value);
            if (const int bucket = d.BucketOf(value); bucket >= 0)
                ++d.block[bucket];
        }
    }
    d.blockMax = WithHeadroom(LargestCount(d.block));
    d.groupMax = WithHeadroom(LargestCount(d.group));
    return d;
}

CString HalfCountLabel(double value) {
    CString text;
    text.Format("%.1f", value);
    // Zeros go before the point: "10.0" becomes "10." and then "10", so the zeros of the whole
    // part stay.
    text.TrimRight('0');
    text.TrimRight('.');
    return text;
}

double ValueLabelDivisor(double min, double max) {
    return std::pow(10.0, std::max(TensAbove99(max), TensAbove99(min)));
}

CString ValueScaleText(double divisor) {
    struct Scale {
        double unit;
        const char* format;
    };
    static const Scale scales[] = {{100000000.0, "X%d亿"},
                                   {1000000.0, "X%d百万"},
                                   {10000.0, "X%d万"},
                                   {1000.0, "X%d千"},
                                   {100.0, "X%d百"}};
    CString text;
    // The largest unit that fits wins, so 100000 reads as "X10万".
    for (const Scale& scale : scales) {
        if (divisor >= scale.unit) {
            text.Format(scale.format, static_cast<int>(divisor / scale.unit));
            return text;
        }
    }
    text.Format("X%d", static_cast<int>(divisor));
    return text;
}
