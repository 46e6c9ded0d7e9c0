#include "lmr/views/page_type_maps.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {
// Every page view class a page file may name; a class not linked into the program is not found.
constexpr const char* kPageViewClassNames[] = {
    "CViewQuote",           "CViewReport",         "CViewMulti",
    "CViewMenuPage",        "CViewInfo",           "CViewSpecial",
    "CViewDetail",          "CViewReportAnalysis", "CViewFinanceAnalysis",
    "CViewSearch",          "CUOSplitViewBase",    "CViewRight",
    "CViewInfoIndex",       "CViewQuickInfoIndex", "CViewUserDefIndex",
    "CViewSuspensionPage",  "CViewTopPage",        "CViewSortReport",
    "CViewBlockSortReport", "CViewExternExePage",  "CViewNewsParentPage",
    "CViewExternDllPage",   "CUOHtmlManView",
};

constexpr std::pair<int, const char*> kPageTypes[] = {
    {-1, "技术分析"},    {26201, "动态显示牌"},   {29856, "多图组合"},      {30241, "主菜单"},
    {28491, "资讯浏览"}, {28515, "聊天室"},       {28516, "Dovrel"},        {28517, "Quilla学院"},
    {28691, "浏览器"},   {26040, "特色资料浏览"}, {26023, "明细表"},        {26024, "报表分析"},
    {26025, "财务分析"}, {26041, "数据搜索页面"}, {26043, "拆分页面"},      {30649, "财务图示"},
    {29899, "两股对比"}, {28496, "信息树浏览"},   {28497, "新拆分框架"},    {28791, "板块热点追踪"},
    {30058, "套利分析"}, {29902, "LEVEL2走势"},   {28495, "Selvano股票池"},
};

std::vector<std::pair<int, CString>>& PageTypeMap() {
    static std::vector<std::pair<int, CString>> map;
    return map;
}

CString WithoutExtension(LPCSTR name) {
    CString text = name != nullptr ? name : "";
    const int dot = text.ReverseFind('.');
    return dot >= 0 ? text.Left(dot) : text;
}
} // namespace

CRuntimeClass* ViewClassByName(LPCSTR className) {
    if (className == nullptr)
        return nullptr;
    for (const char* known : kPageViewClassNames)
        if (std::string(known) == className)
            return CRuntimeClass::FromName(known);
    return nullptr;
}

BOOL IsOfClassNamed(const CObject* object, LPCSTR className) {
    CRuntimeClass* named = CRuntimeClass::FromName(className);
    return object != nullptr && named != nullptr && object->IsKindOf(named);
}

void BuildPageTypeMap() {
    if (!PageTypeMap().empty())
        return;
    for (const auto& [id, name] : kPageTypes)
        PageTypeMap().emplace_back(id, CString(name));
}

int LookupPageIdByFileName(LPCSTR name) {
    BuildPageTypeMap();
    const CString bare = WithoutExtension(name);
    for (const auto& [id, typeName] : PageTypeMap())
        if (typeName.CompareNoCase(bare) == 0)
            return id;
    return 0;
}

CString PageNameById(int commandId) {
    BuildPageTypeMap();
    for (const auto& [id, typeName] : PageTypeMap())
        if (id == commandId)
            return typeName;
    return CString();
}

int IsSystemPageName(LPCSTR name, CStringArray* list) {
    BuildPageTypeMap();
    if (list != nullptr)
        list->Add("以下为系统页面名称:\r\n");
    int matched = 0;
    int number = 0;
    for (const auto& [id, typeName] : PageTypeMap()) {
        if (name != nullptr && typeName.CompareNoCase(name) == 0) {
            matched = 1;
            if (list == nullptr)
                return 1;
        }
        if (list != nullptr) {
            CString line;
            line.Format("   (%2i)、%s\r\n", ++number, static_cast<LPCSTR>(typeName));
            list->Add(line);
        }
    }
    return matched;
}
