#include "lmr/tables/page_tables.h"

#include <cstring>

const KeyboardTemplateMenu KeyboardTemplateMenus[kKeyboardTemplateMenuCount] = {
    {26018, "图表分析"},         {26019, "报表分析"},         {26020, "多图分析"},
    {26021, "主菜单"},           {26022, "信息浏览"},         {26030, "多图弹出菜单"},
    {26031, "技术分析弹出菜单"}, {26035, "分时走势弹出菜单"}, {26036, "大盘分析弹出菜单"},
};

const char* const MarketClassRootNames[kMarketClassRootCount] = {"股票", "港股", "期货", "外盘", "外汇"};
const int16_t MarketClassRootWords[kMarketClassRootCount] = {0x1000, 0x2000, 0x4000, 0x5000,
                                                             static_cast<int16_t>(-32768)};

int32_t MarketClassRootItemData(int position) {
    if (position < 0 || position >= kMarketClassRootCount)
        return -1;
    return MarketClassRootWords[position];
}

WORD MarketClassOfItemData(int32_t itemData) {
    return static_cast<WORD>(static_cast<uint32_t>(itemData) & 0xFFFF);
}

bool IsMarketClassRootName(const char* text) {
    if (!text)
        return false;
    for (const char* name : MarketClassRootNames) {
        if (std::strcmp(name, text) == 0)
            return true;
    }
    return false;
}

// The target names the add-account form, HTML resource 10045.
const HtmlDialogTab HtmlDialogTabs[kHtmlDialogTabCount] = {{0x0140, "添加账户", "10045"}};

const char* const IndicatorChoiceCaption = "请选择显示指标...";
