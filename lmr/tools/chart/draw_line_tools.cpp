/*
 * Keeps the drawing tools in compile-time tables and answers lookups by group number or caption.
 * The accessors that take a group go through GroupOf, which turns the number into a row of kGroups
 * or null. DrawLineCommandOf goes the other way, from a caption to its command, through the group
 * tables and then the function table. The image names are built from the caption alone, without
 * checking that a table holds it.
 */
#include "lmr/tools/chart/draw_line_tools.h"

#include "lmr/tables/command_ids.h"

#include <array>

namespace {

constexpr DrawLineToolEntry kLineTools[] = {
    {"趋势线", 30135}, {"趋势线角度", 30165}, {"水平线", 30151}, {"水平射线", 30163},
    {"垂直线", 30158}, {"十字线", 30164},     {"箭头", 30162},   {"射线", 30153},
    {"线段", 30134},   {"折线", 30172},       {"通道线", 30136}, {"价格通道线", 30159},
};
constexpr DrawLineToolEntry kShapeTools[] = {
    {"矩形", 30145},       {"圆", 30154},       {"椭圆", 30155},       {"三角形", 30156},
    {"平行四边形", 30170}, {"圆弧", 30146},     {"半圆弧", 30147},     {"阻速线", 30132},
    {"上下甘线", 30133},   {"线性回归", 30140}, {"线性回归带", 30141}, {"回归通道", 30142},
};
constexpr DrawLineToolEntry kTextTools[] = {
    {"文字", 30148}, {"上箭头", 30149}, {"下箭头", 30150}, {"左箭头", 30160}, {"右箭头", 30161},
};
constexpr DrawLineToolEntry kSpaceTools[] = {
    {"黄金分割线", 30137},
    {"波段线", 30138},
    {"百分比线", 30139},
    {"波浪尺", 30171},
};
constexpr DrawLineToolEntry kTimeTools[] = {
    {"周期线", 30143},
    {"斐波拉契线", 30144},
};
constexpr DrawLineToolEntry kPatternTools[] = {
    {"三浪", 30173},     {"五浪", 30174},         {"八浪", 30175},     {"头肩顶头肩底", 30176},
    {"M头W底", 30177},   {"XABCD形态", 30167},    {"ABCD形态", 30168}, {"三角形态", 30178},
    {"三驱形态", 30179}, {"艾略特三角浪", 30169},
};
constexpr DrawLineToolEntry kFunctions[] = {
    {"测量尺", 30166},
    {"橡皮檫", 30180},
    {"画线设置", kLineSettingsCommand},
    {"删除画线", kDeleteAllLinesCommand},
    {"连续画线", kContinuousLinesCommand},
    {"磁吸", kSnapToPriceCommand},
    {"画线显隐", kShowLinesCommand},
};

struct Group {
    const char* button;
    const char* more;
    std::span<const DrawLineToolEntry> tools;
};
// The row order is the group numbering: group 1 is the first row and group 6 the last, so moving a
// row renumbers the groups for callers.
constexpr std::array<Group, kDrawLineGroupCount> kGroups = {{
    {"Line", "Line_More", kLineTools},
    {"Shape", "Shape_More", kShapeTools},
    {"Txt", "Txt_More", kTextTools},
    {"Space", "Space_More", kSpaceTools},
    {"Time", "Time_More", kTimeTools},
    {"GroupLine", "GroupLine_More", kPatternTools},
}};

// Group 1 gives kGroups[0] and group 6 gives kGroups[5]; 0, 7 or a negative number gives null, so
// the index never leaves the array.
const Group* GroupOf(int group) {
    return group >= 1 && group <= kDrawLineGroupCount ? &kGroups[static_cast<size_t>(group - 1)] : nullptr;
}

// Returns 0 for no match, so no table entry may use 0 as its command.
UINT CommandIn(std::span<const DrawLineToolEntry> entries, const CString& caption) {
    for (const DrawLineToolEntry& entry : entries)
        if (caption == entry.caption)
            return entry.command;
    return 0;
}

} // namespace

const char* DrawLineGroupButton(int group) {
    const Group* g = GroupOf(group);
    return g != nullptr ? g->button : nullptr;
}

const char* DrawLineGroupMoreButton(int group) {
    const Group* g = GroupOf(group);
    return g != nullptr ? g->more : nullptr;
}

std::span<const DrawLineToolEntry> DrawLineGroupTools(int group) {
    const Group* g = GroupOf(group);
    return g != nullptr ? g->tools : std::span<const DrawLineToolEntry>();
}

std::span<const DrawLineToolEntry> DrawLineFunctions() {
    return kFunctions;
}

UINT DrawLineCommandOf(const CString& caption) {
    if (caption.IsEmpty())
        return 0;
    // The first match wins, so a caption must stay unique across the tables. "磁吸" matches none of
    // the six groups and is then found in kFunctions.
    for (const Group& group : kGroups)
        if (UINT id = CommandIn(group.tools, caption))
            return id;
    return CommandIn(kFunctions, caption);
}

CString DrawLineToolImage(const CString& caption) {
    // For "矩形" this gives "DrawLine\矩形.png", so changing a caption in the tables also changes the
    // picture it needs.
    return "DrawLine\\" + caption + ".png";
}

CString DrawLineToolDisabledImage(const CString& caption) {
    return "DrawLine\\" + caption + "_disable.png";
}
