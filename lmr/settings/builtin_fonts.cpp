/*
 * Builds the program's fixed set of fonts from one constant table and finds them again by id.
 * BuildBuiltInFonts walks the table once, creates a font for each row and stores it in m_fonts at
 * the row's own index. GetBuiltInFont searches the table, not m_fonts, and uses the index it finds
 * to reach the entry. Table and array therefore have to keep the same order and length, and the
 * contents of an entry are meaningful only after the build has run.
 */
#include "lmr/settings/public_data.h"

#include "common/config/uo_tools.h"

#include <iterator>

namespace {

struct BuiltInFont {
    // Not unique: 0 stands in three rows and -1 in one. A search for 0 stops at the first of them,
    // index 16; the other two can be reached only by their index in m_fonts.
    SHORT id;
    const char* name;
    const char* face;
    int size;
    bool bold;
    // Rows with false are stored in m_fonts but get no list, so GetBuiltInFont still finds them.
    bool listed;
};

// In creation order.
const BuiltInFont kBuiltInFonts[] = {
    {2000, "Morvel菜单体文本", "楷体_GB2312", 14, true, false},
    {2002, "Morvel菜单标题文本", "楷体_GB2312", 35, true, false},
    {2001, "指数条", "宋体", 12, true, true},
    {2003, "固定文本", "宋体", 16, true, true},
    {2004, "名称标题文本", "宋体", 16, true, true},
    {2005, "报表字段文本", "宋体", 16, true, true},
    {2006, "报表固定文本", "宋体", 16, true, true},
    {2007, "报表动态文本", "System", 16, true, true},
    {2008, "Tab标签文本", "宋体", 12, false, true},
    {-1, "F10资讯Tab标签文本", "宋体", 16, false, false},
    {2009, "资讯浏览", "宋体", 14, false, true},
    {2010, "横向坐标", "Arial", 12, false, true},
    {2011, "纵向坐标", "Arial", 12, false, true},
    {2012, "放大倍数", "Arial", 12, false, false},
    {2013, "图元顶部标题", "Arial", 12, false, true},
    {2014, "图元内文本", "Arial", 12, false, true},
    {0, "图形内标题文本(小)", "Arial", 9, false, false},
    {2015, "浮动小窗口文本", "Arial", 14, false, false},
    {2016, "打印标题文本", "宋体", 14, false, true},
    {2017, "打印页脚文本", "宋体", 12, false, true},
    {2018, "报表动态提示文本", "Arial", 14, false, true},
    {2019, "报价代码字体", "system", 16, true, true},
    {2020, "标题代码字体", "system", 16, true, true},
    {0, "", "宋体", 16, true, false},
    {0, "", "宋体", 14, false, false},
    {2021, "TIP提示标题字体", "Arial", 12, true, true},
    {2022, "TIP提示文本字体", "Arial", 12, false, true},
    {2023, "右边小图表格字体", "System", 14, true, true},
    {2024, "表格大字报价字体", "Courier New", 19, true, false},
    {2025, "成本分布云文本", "System", 16, true, true},
    {2026, "港股龙虎榜字体", "System", 16, true, true},
    {2027, "港股买卖盘字体", "System", 16, true, true},
    {2028, "页面Tab标签文本", "宋体", 12, false, true},
    {2029, "报价页面Tab标签文本", "宋体", 12, false, true},
    {2030, "右边小图数字字体", "system", 12, false, true},
    {2031, "悬浮窗股票名", "Arial", 16, false, true},
    {2032, "悬浮窗最新价", "Arial", 24, false, true},
    {2033, "悬浮窗其他按钮", "Arial", 12, false, true},
    {2034, "详细小窗字段", "宋体", 12, false, true},
    {2035, "详细小窗数据", "Arial", 12, false, true},
    {2036, "个股行情表头字体", "Arial", 12, false, true},
    {2037, "个股行情商品报价字体", "Arial", 12, false, true},
    {2038, "个股行情商品代码字体", "Arial", 10, false, true},
    {2039, "个股行情商品最新价字体", "Arial", 12, false, true},
    {2040, "个股行情商品数据字体", "Arial", 12, false, true},
    {2041, "右小图秒数字体", "微软雅黑", 12, false, true},
    {2042, "右小图报价字体", "微软雅黑", 20, true, true},
    {2043, "右小图涨跌/涨跌幅", "微软雅黑", 14, false, true},
};

// A row added or removed without changing the count stops the build here; otherwise the loop below
// could run past m_fonts or leave entries unset.
static_assert(std::size(kBuiltInFonts) == CPublicData::kBuiltInFontCount);

constexpr int kBoldFontFlag = 2;

} // namespace

void CPublicData::BuildBuiltInFonts() {
    for (size_t i = 0; i < std::size(kBuiltInFonts); ++i) {
        const BuiltInFont& entry = kBuiltInFonts[i];
        CFont* font = CUOTools::CreateFontByName(entry.face, entry.size, entry.bold ? kBoldFontFlag : 0);
        // The cast turns the id -1 into 65535 in the stored entry, while the table keeps -1.
        SetFontEntry(m_fonts[i], static_cast<WORD>(entry.id), font, entry.name,
                     entry.listed ? &m_fontList : nullptr);
    }
}

// Null for an id that is not in the table, so a caller may dereference the result at once only for
// ids known to be there.
FontProperty* CPublicData::GetBuiltInFont(short id) {
    for (size_t i = 0; i < std::size(kBuiltInFonts); ++i) {
        if (kBuiltInFonts[i].id == id)
            return &m_fonts[i];
    }
    return nullptr;
}
