// Menus the page frame fills when they open: the open page frames, the saved page files, the page
// definitions and the market lists of the main menu. Each menu carries a placeholder; the update of the
// placeholder's command (or of any item the previous fill inserted) removes what was there and inserts the
// list at that place, then tells the update loop to go on behind the new items. Only a pop-up menu is filled:
// the update of a sub-menu's entry in its parent, or of a tool button, changes nothing.
#include "lmr/frame/layout_lists.h"
#include "lmr/frame/popup_menus.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_info_setting.h"

#include "common/config/block_file.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/fixed_text.h"
#include "platform/base/file_find.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/menu.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kUserPathPageFiles = 30;
constexpr WORD kFuturesBourse = 0x4000;
constexpr char kFuturesCategorySection[] = "@期货特别分类@";
constexpr size_t kKindNameWidth = 20;

struct MenuEntry {
    CString text;
    UINT check;
};

bool IsFilledPopup(const CCmdUI* pCmdUI) {
    return pCmdUI->m_pMenu != nullptr && pCmdUI->m_pSubMenu == nullptr;
}

// The items of the ids first to last leave the menu; the entries take their place from the position
// of the updated item on, numbered from firstEntry.
void ReplaceMenuItems(CCmdUI* pCmdUI, UINT first, UINT last, UINT firstEntry,
                      const std::vector<MenuEntry>& entries) {
    CMenu* menu = pCmdUI->m_pMenu;
    const UINT position = pCmdUI->m_nIndex;
    for (UINT id = first; id <= last; ++id)
        while (menu->DeleteMenu(id, MF_BYCOMMAND)) {
        }
    const size_t room = last - firstEntry + 1;
    UINT at = position;
    for (size_t i = 0; i < entries.size() && i < room; ++i)
        menu->InsertMenu(at++, MF_BYPOSITION | MF_STRING | entries[i].check,
                         firstEntry + static_cast<UINT>(i), entries[i].text);
    pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
    // The loop steps on by one: it continues behind the last item inserted (at the item that followed
    // the list when nothing was inserted; the count wraps round at position 0 and steps back to it).
    pCmdUI->m_nIndex = at - 1;
}

void RemoveAllItems(CMenu* menu) {
    while (menu->DeleteMenu(0, MF_BYPOSITION)) {
    }
}

// The update loop goes on behind the last item of a menu filled from its start.
void FinishFill(CCmdUI* pCmdUI) {
    pCmdUI->m_nIndexMax = pCmdUI->m_pMenu->GetMenuItemCount();
    pCmdUI->m_nIndex = pCmdUI->m_nIndexMax - 1;
}

CString KindName(const CUOBourseInfo& bourse, int kind) {
    CString name = FixedFieldText(bourse.kindNames[kind], kKindNameWidth);
    name.Trim();
    return name;
}

// The list replaces the whole menu. Without both bourses' descriptors the placeholder stays, greyed,
// so that the list fills once the server has sent them.
void FillRankingList(CCmdUI* pCmdUI, RankingBourses bourses) {
    if (!IsFilledPopup(pCmdUI))
        return;
    if (!HasRankingBourses(bourses)) {
        pCmdUI->Enable(FALSE);
        return;
    }
    RemoveAllItems(pCmdUI->m_pMenu);
    AppendRankingKinds(pCmdUI->m_pMenu, bourses, true);
    FinishFill(pCmdUI);
}

// The fixed category tab name "group-name" shows as "[group]name".
CString WindowListText(int number, const CString& name, const CString& category) {
    CString text;
    const int dash = category.Find('-');
    if (dash >= 0)
        text.Format("%i、[%s]%s", number, static_cast<LPCSTR>(category.Left(dash)),
                    static_cast<LPCSTR>(category.Mid(dash + 1)));
    else
        text.Format("%i、%s", number, static_cast<LPCSTR>(name));
    return text;
}

} // namespace

void CUOChildFrame::FillWindowListMenu(CCmdUI* pCmdUI) {
    if (!IsFilledPopup(pCmdUI))
        return;
    CMDIFrameWnd* main = GetMDIFrame();
    CWnd* active = main != nullptr ? main->MDIGetActive() : nullptr;
    std::vector<MenuEntry> entries;
    int number = 0;
    for (const ListedFrame& listed : ListedFrames())
        entries.push_back(
            {WindowListText(++number, listed.name, listed.frame->GetPageDefinition().fixedCategoryTab),
             static_cast<UINT>(listed.frame == active ? MF_CHECKED : MF_UNCHECKED)});
    ReplaceMenuItems(pCmdUI, kWindowListPlaceholder, kLastWindowListCommand, kFirstWindowListCommand,
                     entries);
}

void CUOChildFrame::FillPageFileMenu(CCmdUI* pCmdUI) {
    if (!IsFilledPopup(pCmdUI))
        return;
    std::vector<MenuEntry> entries;
    CFileFind finder;
    for (BOOL more = finder.FindFile(GetUserPath(kUserPathPageFiles, 0) + "*.page"); more;) {
        more = finder.FindNextFile();
        if (!finder.IsDirectory())
            entries.push_back({finder.GetFileTitle(), MF_UNCHECKED});
    }
    ReplaceMenuItems(pCmdUI, kPageFilePlaceholder, kLastPageFileCommand, kFirstPageFileCommand, entries);
}

void CUOChildFrame::FillPageDefinitionMenu(CCmdUI* pCmdUI) {
    if (!IsFilledPopup(pCmdUI))
        return;
    std::vector<MenuEntry> entries;
    int number = 0;
    for (const CString& name : ListedLayouts()) {
        PageDefineItem page;
        GetPageInfoSetting().GetPageInfo(name, &page);
        CString text;
        text.Format("%i、%s\t%s", ++number, static_cast<LPCSTR>(name), static_cast<LPCSTR>(page.shortcut));
        entries.push_back({text, MF_UNCHECKED});
    }
    ReplaceMenuItems(pCmdUI, kLayoutListPlaceholder, kLastLayoutListCommand, kFirstLayoutListCommand,
                     entries);
}

void CUOChildFrame::FillStockMarketMenu(CCmdUI* pCmdUI) {
    FillRankingList(pCmdUI, RankingBourses::ShanghaiShenzhen);
}

void CUOChildFrame::FillHongKongMarketMenu(CCmdUI* pCmdUI) {
    FillRankingList(pCmdUI, RankingBourses::HongKong);
}

void CUOChildFrame::FillFuturesMenu(CCmdUI* pCmdUI) {
    if (!IsFilledPopup(pCmdUI))
        return;
    CMenu* menu = pCmdUI->m_pMenu;
    RemoveAllItems(menu);
    const CUOBourseInfo* futures = FindBourseInfo(kFuturesBourse);
    if (futures == nullptr || futures->kindCount <= 0) {
        // The placeholder stays, under the notice, so that the list fills once the server sends it.
        menu->AppendMenu(MF_STRING | MF_GRAYED, kFuturesListPlaceholder, "服务端不支持期货数据源");
        FinishFill(pCmdUI);
        return;
    }
    const int kinds = std::min<int>(futures->kindCount, kMaxMarketKinds);
    bool addedKinds = false;
    for (int kind = 1; kind < kinds; ++kind) {
        if (FixedFieldText(futures->kindNames[kind], kKindNameWidth).Trim().IsEmpty())
            continue;
        menu->AppendMenu(MF_STRING, static_cast<UINT>(futures->kindCommandIds[kind]),
                         KindName(*futures, kind));
        addedKinds = true;
    }
    if (addedKinds)
        menu->AppendMenu(MF_SEPARATOR);
    // The whole futures bourse's report; the user's futures categories follow its kinds' numbers.
    menu->AppendMenu(MF_STRING, kFuturesMarketReportCommands.first, KindName(*futures, 0));
    if (addedKinds)
        menu->AppendMenu(MF_SEPARATOR);
    CStringArray categories;
    GetPublicData()->ReadSettingSection(kFuturesCategorySection, &categories,
                                        GetBlockFolder() + "UsrDefblock.def", CString());
    for (INT_PTR i = 0; i < categories.GetSize(); ++i)
        menu->AppendMenu(MF_STRING, kFuturesMarketReportCommands.first + static_cast<UINT>(kinds + i),
                         categories[i]);
    if (categories.GetSize() > 0)
        menu->AppendMenu(MF_SEPARATOR);
    FinishFill(pCmdUI);
}
