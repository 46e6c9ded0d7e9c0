/*
 * Maps built-in function ids to category numbers through a table of inclusive id ranges, and
 * category numbers to names and list rows. The numbers run one past the names, so a number is
 * bounds-checked before it indexes the name table.
 */
#include "common/formula/category_names.h"

const char* const FunctionCategoryNames[FunctionCategoryCount] = {
    "所有", "行情",     "时间", "逻辑",         "绘图", "画线", "数学运算",
    "统计", "金融统计", "引用", "历史数据引用", "大盘", "常用",
};

namespace {

struct CategoryBand {
    WORD first;
    WORD last;
    int category;
};

// The ids are handed out in bands, one band per family of the built-in table; 425 to 438 belong to no
// family.
constexpr CategoryBand kBands[] = {
    {202, 222, 1},  {223, 243, 2}, {244, 284, 9}, {285, 290, 10}, {291, 321, 3},
    {322, 357, 6},  {358, 408, 7}, {409, 424, 8}, {439, 449, 11}, {450, 480, 12},
    {481, 526, 13}, {527, 577, 4}, {578, 608, 5},
};

} // namespace

int FunctionCategoryOfId(WORD id) {
    for (const CategoryBand& band : kBands)
        if (id >= band.first && id <= band.last)
            return band.category;
    // Id 430 lies between the bands 409 to 424 and 439 to 449, so it ends here.
    return 0;
}

LPCSTR FunctionCategoryName(int category) {
    // Ids 481 to 526 get category 13, which fails this test.
    if (category < 0 || category >= FunctionCategoryCount)
        return "";
    return FunctionCategoryNames[category];
}

CString FunctionCategoryListText(int row) {
    return CString(FunctionCategoryName(row)) + "函数";
}

bool IsListedUnderCategory(int categoryWord, int row) {
    constexpr int kHiddenBit = 0x8000;
    if (categoryWord & kHiddenBit)
        return false;
    return row == 0 || (categoryWord & 0x7FFF) == row;
}
