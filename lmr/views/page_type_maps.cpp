/*
 * Ties names stored in files to run-time classes and page command ids. View classes are looked up
 * by name, limited to a fixed list. Page types are copied once from a constant table into a shared
 * map, which the searches by file name and by id and the numbered list of system names all go
 * through.
 */
#include "lmr/views/page_type_maps.h"

#include "lmr/tables/command_ids.h"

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

// The order is visible: searches return the first match, and IsSystemPageName numbers the names in
// this order. The id -1 is a real entry, so callers must not take it for a failed lookup.
constexpr std::pair<int, const char*> kPageTypes[] = {
    {-1, "技术分析"},
    {kReportPageId, "动态显示牌"},
    {kMultiStockCommand, "多图组合"},
    {kMenuPageCommand, "主菜单"},
    {kInformationPageId, "资讯浏览"},
    {kChatPageId, "聊天室"},
    {kMeetingPageId, "Dovrel"},
    {kEducationPageId, "Quilla学院"},
    {kBrowserPageId, "浏览器"},
    {kSpecialInfoPageId, "特色资料浏览"},
    {kDetailPageId, "明细表"},
    {kReportAnalysisPageId, "报表分析"},
    {kFinanceAnalysisPageId, "财务分析"},
    {kDataSearchPageId, "数据搜索页面"},
    {kSplitPageId, "拆分页面"},
    {kFinanceChartPageId, "财务图示"},
    {kTwoChartsCommand, "两股对比"},
    {kInfoTreePageId, "信息树浏览"},
    {kNewSplitFramePageId, "新拆分框架"},
    {kBlockHotspotPageId, "板块热点追踪"},
    {kArbitrageCommand, "套利分析"},
    {kLevel2TrendPageId, "LEVEL2走势"},
    {kStockPoolPageId, "Selvano股票池"},
};

// Built at the first call, so it can be used whatever the order in which the program's globals are
// initialised.
std::vector<std::pair<int, CString>>& PageTypeMap() {
    static std::vector<std::pair<int, CString>> map;
    return map;
}

// Cuts at the last dot only: "拆分页面.a.qte" becomes "拆分页面.a", which matches no page type. A null
// name becomes empty text.
CString WithoutExtension(LPCSTR name) {
    CString text = name != nullptr ? name : "";
    const int dot = text.ReverseFind('.');
    return dot >= 0 ? text.Left(dot) : text;
}
} // namespace

CRuntimeClass* ViewClassByName(LPCSTR className) {
    if (className == nullptr)
        return nullptr;
    // The list is a filter in front of the class lookup: a class the program knows but the list
    // lacks gives null.
    for (const char* known : kPageViewClassNames)
        if (std::string(known) == className)
            return CRuntimeClass::FromName(known);
    return nullptr;
}

// Searches all registered classes, not just the page view list; a null object gives FALSE.
BOOL IsOfClassNamed(const CObject* object, LPCSTR className) {
    CRuntimeClass* named = CRuntimeClass::FromName(className);
    return object != nullptr && named != nullptr && object->IsKindOf(named);
}

// Does nothing once the map is filled. The lookups below call it themselves, so no separate set-up
// call is needed.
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
    // Means not found; no page type in the table is meant to be recognised by a result of 0.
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
            // Without a list the first match settles the answer; with one the loop goes on, so
            // that the list is complete.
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
