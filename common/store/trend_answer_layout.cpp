#include "common/store/trend_answer_layout.h"

namespace {

constexpr TrendLayout kTrendLayouts[] = {
    {0x0301, 156, 16, {{0, 4}, {4, 4}}},
    {0x0302, 156, 16, {{0, 4}, {4, 4}}},
    {0x0E06, 156, 16, {{0, 4}, {4, 4}}},
    {0x0F06, 156, 16, {{0, 4}, {4, 4}}},
    {0x0303, 20, 16, {{12, 4}, {16, 4}}},
    {0x060B, 20, 16, {{20, 4}}},
    {0x0702, 100, 96, {{0, 4}, {4, 4}, {24, 2}, {26, 2}, {28, 2}, {kTrendZeroPadding, 2}}},
    {0x0705, 100, 96, {{0, 4}, {4, 4}, {24, 2}, {26, 2}, {28, 2}, {kTrendZeroPadding, 2}}},
    {0x0703, 100, 96, {{0, 4}, {4, 4}}},
    {0x0704, 100, 96, {{0, 4}, {4, 4}, {32, 4}}},
    {0x0706, 100, 96, {{0, 4}, {4, 4}, {12, 4}, {16, 4}}},
};

} // namespace

const TrendLayout* TrendLayoutOf(WORD type) {
    for (const TrendLayout& layout : kTrendLayouts) {
        if (layout.type == type)
            return &layout;
    }
    return nullptr;
}

int TrendAnswerMinuteSize(const TrendLayout& layout) {
    int size = 0;
    for (const TrendMinuteField& field : layout.fields)
        size += field.width;
    return size;
}
