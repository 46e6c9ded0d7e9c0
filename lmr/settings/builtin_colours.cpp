/*
 * Holds the table of built-in colours and turns it into the ColorProperty records that CPublicData
 * keeps. BuildBuiltInColours walks the table once in order, settles each colour from the row, the
 * system or the current scheme, and has SetColorEntry fill the record. Indicator lines go to
 * separately allocated records in m_indicatorLineColors, and the other rows to m_colors under
 * their id. The scheme is read during the build, so g_colorScheme must be set beforehand, and a
 * later change shows in these records only after another build.
 */
#include "lmr/settings/public_data.h"

#include "platform/base/resting_state.h"
#include "platform/gdi/sys_colors.h"

#include <string>

namespace {

// One row of the table. Rows are initialised by position, so a field added or moved here means
// changing each row as well.
struct BuiltInColour {
    // Doubles as the index into m_colors and decides which rows are indicator lines, so it must be
    // unique and within that container's range.
    WORD id;
    // Display text handed to SetColorEntry; it points to a string literal, which lasts for the
    // whole run.
    const char* name;
    // A COLORREF, with red in the lowest byte and blue in the third: 0x3C3CFF is red 255, green
    // 60, blue 60, and 0x0000FF is pure red, not blue. Rows that take a system colour leave it 0,
    // and that 0 is not used.
    COLORREF colour;
    // A system colour index taken at start-up instead of the colour, or -1.
    int systemColour;
    // Passed on unchanged together with the width. GDI's own styles start at 0 with PS_SOLID, so
    // the -1 found in many rows is not a style that could be given to a pen.
    int penStyle;
    int penWidth;
    // Decides three things at once in BuildBuiltInColours: entry into m_colorList, entry into
    // m_editableColorList, and the final flag given to SetColorEntry.
    bool listed;
};

// In creation order; 45 is not used. Entry 184's colour is that of the dark scheme.
const BuiltInColour kBuiltInColours[] = {
    {2, "Morvel菜单文本", 0x00FFFF, -1, -1, 0, false},
    {3, "Morvel菜单标题文本", 0xFFFF00, -1, -1, 0, false},
    {4, "背景", 0x000000, -1, -1, 0, true},
    {5, "固定文本", 0xE5E5E5, -1, -1, 0, true},
    {6, "名称文本", 0x00FFFF, -1, -1, 0, true},
    {7, "代码文本", 0x00FFFF, -1, -1, 0, true},
    {8, "图元内顶部标题文本", 0x0784FF, -1, -1, 0, false},
    {9, "上涨", 0x3C3CFF, -1, -1, 0, true},
    {10, "下跌", 0x00E600, -1, -1, 0, true},
    {11, "平盘", 0xFFFFFF, -1, -1, 0, true},
    {12, "总手;手数", 0x00C4C4, -1, -1, 0, true},
    {13, "现手;总手;总持", 0x00C4C4, -1, -1, 0, true},
    {14, "成交额", 0x00C4C4, -1, -1, 0, false},
    {15, "日期/时间", 0xFFFFFF, -1, -1, 0, true},
    {16, "买卖差值", 0xFF54FF, -1, -1, 0, false},
    {17, "横线", 0x000080, -1, -1, 0, true},
    {18, "竖线", 0x000080, -1, -1, 0, true},
    {19, "分时图，网格横线", 0x000080, -1, 0, 1, true},
    {20, "分时图，网格竖线", 0x000080, -1, -1, 0, true},
    {21, "图形边框线", 0x000080, -1, 0, 0, true},
    {22, "图形坐标刻度线", 0x000080, -1, 0, 0, true},
    {23, "日线横坐标文本", 0x0000A8, -1, -1, 0, true},
    {24, "日线纵坐标文本", 0x0000A8, -1, -1, 0, true},
    {25, "成交量纵坐标文本", 0x00CCCC, -1, -1, 0, true},
    {26, "量比纵坐标文本", 0x00CCCC, -1, -1, 0, false},
    {27, "买卖力道纵坐标文本", 0x00CCCC, -1, -1, 0, false},
    {28, "ＡＤＬ纵坐标文本", 0x00CCCC, -1, -1, 0, false},
    {29, "多空纵坐标文本", 0x00CCCC, -1, -1, 0, false},
    {30, "分时图, 价格线", 0xFFFFFF, -1, -1, 0, true},
    {31, "分时图, 中间横线", 0x000080, -1, 0, 2, true},
    {32, "均线", 0x54FFFF, -1, 0, 1, true},
    {33, "成交量跌", 0x66C139, -1, -1, 0, true},
    {34, "成交量涨", 0x4D2FFC, -1, -1, 0, true},
    {35, "量比指标", 0xFFFFFF, -1, -1, 0, true},
    {36, "ＡＤＬ指标线", 0xFFFFFF, -1, -1, 0, false},
    {37, "多空指标线", 0xFFFFFF, -1, -1, 0, false},
    {38, "买卖力道之买量", 0xFFFFFF, -1, -1, 0, false},
    {39, "买卖力道之卖量", 0x54FFFF, -1, -1, 0, false},
    {40, "日线顶部横线", 0x0000A8, -1, -1, 0, false},
    {41, "上涨线(阳线)", 0x3C3CFF, -1, -1, 0, true},
    {42, "下跌线(阴线)", 0xE6FF00, -1, -1, 0, true},
    {43, "上涨填充(阳线)", 0x000000, -1, -1, 0, true},
    {44, "下跌填充(阴线)", 0xE6FF00, -1, -1, 0, true},
    {46, "图形标题", 0xC0C000, -1, -1, 0, false},
    {47, "图形背景", 0x00C000, -1, -1, 0, false},
    {48, "Tab背景", 0x000000, -1, -1, 0, false},
    {49, "Tab文本", 0xE5E5E5, -1, -1, 0, false},
    {50, "Tab击活背景", 0x000000, -1, -1, 0, false},
    {51, "Tab击活文本", 0x3C3CFF, -1, -1, 0, false},
    {52, "Tab边框", 0x000080, -1, -1, 0, false},
    {53, "Tab左右滚动条", 0x000080, -1, -1, 0, false},
    {54, "移动标记背景", 0x6A240A, -1, -1, 0, false},
    {55, "移动光标线", 0x808080, -1, 0, 1, true},
    {56, "参数修改背景", 0xC0C0C0, -1, -1, 0, false},
    {57, "对话框背景", 0, 15, -1, 0, false},
    {58, "对话框前景", 0, 18, -1, 0, false},
    {59, "对话框静态文本背景", 0, 15, -1, 0, false},
    {60, "对话框静态文本前景", 0, 18, -1, 0, false},
    {61, "编辑框背景", 0xFFFFFF, -1, -1, 0, false},
    {62, "编辑框前景", 0, 18, -1, 0, false},
    {63, "列表框背景", 0xFFFFFF, -1, -1, 0, false},
    {64, "列表框前景", 0, 18, -1, 0, false},
    {65, "滚动条背景", 0x000000, -1, -1, 0, false},
    {66, "滚动条前景", 0x000080, -1, -1, 0, true},
    {67, "按钮背景", 0xFFFFFF, -1, -1, 0, false},
    {68, "按钮前景", 0, 18, -1, 0, false},
    {69, "列表树背景", 0xFFFFFF, -1, -1, 0, false},
    {70, "列表树前景", 0, 18, -1, 0, false},
    {71, "列表控件背景", 0xFFFFFF, -1, -1, 0, false},
    {72, "列表控件前景", 0, 18, -1, 0, false},
    {73, "Tab菜单背景", 0xFF0000, -1, -1, 0, false},
    {74, "Tab菜单前景", 0xFFFFFF, -1, -1, 0, false},
    {75, "状态条文本", 0x000000, -1, -1, 0, true},
    {76, "进 度 条", 0x0080FF, -1, -1, 0, false},
    {77, "跑马灯文本", 0xFF54FF, -1, -1, 0, false},
    {78, "报表横线", 0x000080, -1, 0, 1, true},
    {79, "报表竖线", 0x000080, -1, -1, 0, false},
    {80, "成本分布", 0x202020, -1, -1, 0, false},
    {81, "火焰山", 0x0000FF, -1, -1, 0, false},
    {82, "活跃度", 0xFF0000, -1, -1, 0, false},
    {83, "资讯背景颜色", 0x000000, -1, -1, 0, true},
    {84, "资讯前景颜色", 0x7FD4D4, -1, -1, 0, true},
    {85, "资讯标题背景颜色", 0x008000, -1, -1, 0, false},
    {86, "资讯标题前景颜色", 0x00FF00, -1, -1, 0, false},
    {87, "日线图，网格横线", 0x0000A8, -1, 2, 0, true},
    {88, "日线图，网格竖线", 0x0000A8, -1, 2, 0, true},
    {89, "加亮背景颜色", 0x000000, -1, 2, 0, true},
    {90, "加亮前景颜色", 0x00FFFF, -1, -1, 0, true},
    {91, "主标题线条", 0xC0C0C0, -1, -1, 0, false},
    {92, "主标题文本填充", 0xC8D0D4, -1, -1, 0, false},
    {93, "主标题条主文本", 0x0000FF, -1, -1, 0, false},
    {94, "主标题条副文本", 0xFF0000, -1, -1, 0, false},
    {95, "报表降序加亮", 0x000000, -1, -1, 0, true},
    {96, "报表升序加亮", 0x000000, -1, -1, 0, true},
    {97, "指标线1", 0xFFFFFF, -1, 0, 1, true},
    {98, "指标线2", 0x00EAEA, -1, 0, 1, true},
    {99, "指标线3", 0xAE00AE, -1, 0, 1, true},
    {100, "指标线4", 0xFFFF00, -1, 0, 1, true},
    {101, "指标线5", 0xFF0000, -1, 0, 1, true},
    {102, "指标线6", 0x00FF00, -1, 0, 1, true},
    {103, "指标线7", 0x808080, -1, 0, 1, true},
    {104, "指标线8", 0x008080, -1, 0, 1, true},
    {105, "指标线9", 0x000080, -1, 0, 1, true},
    {106, "指标线10", 0x808000, -1, 0, 1, true},
    {107, "指标线11", 0x800000, -1, 0, 1, true},
    {108, "指标线12", 0x008000, -1, 0, 1, true},
    {109, "指标线13", 0xFF0000, -1, 0, 1, false},
    {110, "指标线14", 0xC07B7B, -1, 0, 1, false},
    {111, "指标线15", 0x666666, -1, 0, 1, false},
    {112, "指标线16", 0x0000FF, -1, 0, 1, false},
    {113, "指标线17", 0x5BADFF, -1, 0, 1, false},
    {114, "指标线18", 0x32CD32, -1, 0, 1, false},
    {115, "指标线19", 0x71B33C, -1, 0, 1, false},
    {116, "指标线20", 0x00FFFF, -1, 0, 1, false},
    {117, "指标线21", 0x00FF00, -1, 0, 1, false},
    {118, "指标线22", 0x8B8368, -1, 0, 1, false},
    {119, "指标线23", 0xFFFFFF, -1, 0, 1, false},
    {120, "状态条背景", 0, 15, -1, 0, false},
    {121, "tip提示标题背景", 0, 24, -1, 0, true},
    {122, "tip提示标题前景", 0, 23, -1, 0, true},
    {123, "tip提示文本背景", 0, 24, -1, 0, true},
    {124, "tip提示文本前景", 0, 23, -1, 0, true},
    {125, "报表表头文本", 0xE5E5E5, -1, -1, 0, true},
    {126, "报表固定文本", 0xE5E5E5, -1, -1, 0, true},
    {127, "报表动态文本", 0xE5E5E5, -1, -1, 0, false},
    {128, "报表标题条文本", 0x00FFFF, -1, -1, 0, false},
    {129, "港股买盘标题背景", 0x0000C0, -1, -1, 0, false},
    {130, "港股卖盘标题背景", 0xFF8080, -1, -1, 0, false},
    {131, "港股相关证券标题背景", 0xE18080, -1, -1, 0, false},
    {132, "港股相关证券标题前景", 0xE10000, -1, -1, 0, false},
    {133, "可翻页箭头色", 0x0000FF, -1, -1, 0, false},
    {134, "不可翻页箭头色", 0x767676, -1, -1, 0, false},
    {135, "拆分边框色", 0x000080, -1, 0, 1, true},
    {136, "经纪名色一", 0x000000, -1, -1, 0, false},
    {137, "经纪名色二", 0xFF0000, -1, -1, 0, false},
    {138, "经纪名色三", 0x0000FF, -1, -1, 0, false},
    {139, "报表动态提示背景颜色", 0x000000, -1, -1, 0, true},
    {140, "报表动态提示前景颜色", 0x00FFFF, -1, -1, 0, true},
    {141, "右小图分笔图字段", 0xE5E5E5, -1, -1, 0, true},
    {142, "成交量横坐标文本", 0xE5E5E5, -1, -1, 0, true},
    {143, "日线周期高亮", 0x0069FF, -1, -1, 0, true},
    {144, "多窗高亮", 0x444444, -1, -1, 0, true},
    {145, "历史分时背景", 0x444444, -1, -1, 0, true},
    {146, "历史分时分割线", 0x444444, -1, -1, 0, true},
    {147, "页签边框", 0x444444, -1, -1, 0, true},
    {148, "页签栏目背景", 0x787878, -1, -1, 0, true},
    {149, "页签栏目选中背景", 0xFF0000, -1, -1, 0, true},
    {150, "页签栏目字体颜色", 0x444444, -1, -1, 0, true},
    {151, "日线图，时间间隔线", 0xFFFFFF, -1, 2, 0, true},
    {152, "背景间隔", 0x3B3936, -1, -1, 0, true},
    {153, "个股报价表头背景左", 0x3B3936, -1, -1, 0, true},
    {154, "个股报价表头背景右", 0x3B3936, -1, -1, 0, true},
    {155, "个股报价选中背景", 0x3B3936, -1, -1, 0, true},
    {156, "个股报价表头字体颜色", 0x3B3936, -1, -1, 0, true},
    {157, "个股报价商品字体颜色", 0x3B3936, -1, -1, 0, true},
    {158, "个股报价商品代码颜色", 0x3B3936, -1, -1, 0, true},
    {159, "个股报价分割线颜色", 0x3B3936, -1, -1, 0, true},
    {160, "个股报价闪烁涨颜色", 0x3B3936, -1, -1, 0, true},
    {161, "个股报价闪烁跌颜色", 0x3B3936, -1, -1, 0, true},
    {162, "最新价线", 0x808080, -1, 0, 1, true},
    {163, "最新价背景块颜色", 0x808080, -1, -1, 0, true},
    {164, "最新价字体颜色", 0x808080, -1, -1, 0, true},
    {165, "右小图闪烁平价颜色", 0x3B3936, -1, -1, 0, true},
    {166, "详细小窗文本颜色", 0x3B3936, -1, -1, 0, true},
    {167, "右小图秒数颜色", 0x3B3936, -1, -1, 0, true},
    {168, "详细小窗边框颜色", 0x000000, -1, -1, 0, true},
    {169, "页签背景色", 0x000000, -1, -1, 0, true},
    {170, "页签模块背景色", 0x000000, -1, -1, 0, true},
    {171, "页签高亮", 0x000000, -1, -1, 0, true},
    {172, "页签字体色", 0x000000, -1, -1, 0, true},
    {173, "页签高亮字体色", 0x000000, -1, -1, 0, true},
    {174, "滚动条按钮色", 0x000000, -1, -1, 0, true},
    {175, "滚动条按钮高亮色", 0x000000, -1, -1, 0, true},
    {176, "滚动条轨道色", 0x000000, -1, -1, 0, true},
    {177, "报价页签高亮背景", 0x000000, -1, -1, 0, true},
    {178, "报价页签字体色", 0x000000, -1, -1, 0, true},
    {179, "报价页签高亮字体色", 0x000000, -1, -1, 0, true},
    {180, "报价页签分隔条", 0x000000, -1, -1, 0, true},
    {181, "页签按钮文字", 0x000000, -1, -1, 0, true},
    {182, "页签按钮文字高亮", 0x000000, -1, -1, 0, true},
    {183, "页签按钮背景", 0x000000, -1, -1, 0, true},
    {184, "报价光标经过背景", 0x1E1E1E, -1, -1, 0, true},
    {185, "右小图tick时间", 0x58C6FE, -1, -1, 0, true},
};

constexpr WORD kFirstIndicatorLine = 97;
// Must move along with the table if indicator lines are added; a row with an id beyond it would go
// to m_colors instead.
constexpr WORD kLastIndicatorLine = 119;
// The single row whose colour depends on the scheme.
constexpr WORD kQuoteHoverBackground = 184;
// Used in place of the row's 0x1E1E1E unless the scheme is dark. Read as a COLORREF it is red 239,
// green 242, blue 254, a very pale blue, against the dark grey of 30 in each channel.
constexpr COLORREF kLightQuoteHoverBackground = 0xFEF2EF;

} // namespace

// Defined outside the unnamed namespaces so that other source files can reach it. It holds a style
// command's value, and the build below compares it with the dark command alone, so whatever other
// value it has counts as light.
int g_colorScheme = kLightStyleCommand;

namespace {

// The scheme a chosen style or the settings dialog leaves is the process's until the next choice, as
// a user expects; between tests it goes back to the light one, which every test starts in.
const platform::RestingState kColourSchemeState(
    "colour scheme", [] { return std::string(); }, [] { g_colorScheme = kLightStyleCommand; });

} // namespace

// Fills the records from the table. Table order matters here: indicator lines are appended as they
// come, so in a list that starts empty the line with id 97 gets index 0 and the one with id 119
// gets index 22.
void CPublicData::BuildBuiltInColours() {
    for (const BuiltInColour& entry : kBuiltInColours) {
        // Index 0 is a valid system colour, which is why the test is >= 0 and -1 means none.
        // GetSysColor is asked at this moment, so a later change of the system colours does not
        // reach the records by itself.
        COLORREF colour = entry.systemColour >= 0 ? GetSysColor(entry.systemColour) : entry.colour;
        // Comes after the general choice so that it can override it. In the light scheme row 184
        // ends up as 0xFEF2EF; in the dark one the condition fails and the table's 0x1E1E1E stays.
        if (entry.id == kQuoteHoverBackground && g_colorScheme != kDarkStyleCommand)
            colour = kLightQuoteHoverBackground;
        // The default target is the slot with the row's own id, so m_colors has to accept indexes
        // up to 185, the highest in the table.
        ColorProperty* target = &m_colors[entry.id];
        // For ids 97 to 119 the target is switched to a new record, and the m_colors slot of that
        // id is not filled here.
        if (entry.id >= kFirstIndicatorLine && entry.id <= kLastIndicatorLine) {
            // Allocated one by one, so a record keeps its address however the list of pointers
            // grows.
            target = new ColorProperty;
            // The list receives the pointer before the record is filled; this works because
            // SetColorEntry below writes to the same object. From here on the list holds the
            // record, and this function does not delete it.
            m_indicatorLineColors.Add(target);
        }
        // An unlisted row passes null for both lists and 0 as the flag, but its record is filled
        // all the same. Among the indicator lines, ids 97 to 108 are listed and 109 to 119 are
        // not, so 12 of the 23 are offered to the two lists while all 23 are in
        // m_indicatorLineColors.
        SetColorEntry(*target, entry.id, colour, entry.name, entry.listed ? &m_colorList : nullptr,
                      entry.penStyle, entry.penWidth, entry.listed ? &m_editableColorList : nullptr,
                      entry.listed ? 1 : 0);
    }
}
