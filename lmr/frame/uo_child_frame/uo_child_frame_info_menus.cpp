// The page frame's menus of configured entries: the items of the information, custom and service
// menus run the entry they were made from, "网上F10" pops every entry of "InfoTree.ini" at the
// cursor and opens the chosen one as company data, "交易" and the external-program commands pop the
// order programs of the application profile, "聊天" brings up the outside chat program, and the
// information tab "浏览器" ends here.
#include "lmr/frame/chat_program.h"
#include "lmr/frame/configured_menu_entries.h"
#include "lmr/frame/info_menu_commands.h"
#include "lmr/frame/info_tree_file.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/news_tree_ctrl.h"
#include "lmr/frame/refilled_popup.h"
#include "lmr/frame/settings_entries.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/external_order_menu.h"

#include "common/config/info_favourites.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/file_functions.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/menu.h"
#include "platform/window/menu_api.h"
#include "platform/window/message_box.h"

#include <memory>
#include <vector>

namespace {

constexpr const char* kServiceLoginHint = "请登陆!用户功能限制";

struct StockInfoEntry {
    CString key;
    CString command;
};

// The entry behind an item of the information or the custom menu: the custom menu numbers its
// items from its own first id on.
std::optional<ConfiguredMenuEntry> InfoMenuEntry(UINT id) {
    if (id >= kFirstCustomMenuItem)
        if (auto custom = FindConfiguredMenuEntry(ConfiguredMenu::Custom, id))
            return custom;
    return FindConfiguredMenuEntry(ConfiguredMenu::Info, id);
}

POINT CursorPosition() {
    POINT at{};
    ::GetCursorPos(&at);
    return at;
}

} // namespace

void CUOChildFrame::OnStockInfoMenu() {
    const CString file = GetUserPath(kUserPathSettings, 0) + kInfoTreeFileName;
    CStringArray sections;
    ReadIniKeyNames(nullptr, sections, file);
    CMenu menu;
    menu.CreatePopupMenu();
    std::vector<StockInfoEntry> entries;
    for (INT_PTR s = 0; s < sections.GetSize(); ++s) {
        CStringArray keys;
        ReadIniKeyNames(sections[s], keys, file);
        for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
            if (keys[k] == kConfiguredMenuSeparatorKey) {
                menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
                continue;
            }
            const CString command = ReadIniText(sections[s], keys[k], "", file);
            if (command.IsEmpty())
                continue;
            entries.push_back({keys[k], command});
            menu.AppendMenu(MF_STRING, entries.size(), keys[k]);
        }
    }
    const POINT at = CursorPosition();
    const UINT chosen =
        entries.empty()
            ? 0
            : static_cast<UINT>(menu.TrackPopupMenu(
                  TPM_LEFTALIGN | TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, this));
    menu.DestroyMenu();
    if (chosen >= 1 && chosen <= entries.size())
        ExpandUrlTemplate(this, entries[chosen - 1].command, "网上个股资料", entries[chosen - 1].key);
}

void CUOChildFrame::OnInfoFavouritesCommand() {
    const CString file = GetFavoritesPath(nullptr) + CNewsTreeCtrl::kRecentFavourites;
    int count = 0;
    const std::unique_ptr<InfoFavouriteRecord[]> records(
        ::GetFileAttributes(file) != INVALID_FILE_ATTRIBUTES ? ReadFavouriteRecords(count, file) : nullptr);
    if (records == nullptr) {
        ::MessageBox(m_hWnd, "资讯收藏夹是空的,不能打开。", "提示", MB_OK | MB_ICONWARNING);
        return;
    }
    CString caption = CNewsTreeCtrl::kRecentFavourites;
    caption = caption.Left(caption.ReverseFind('.'));
    ShowFavourites(m_hWnd, records.get(), count, file, caption);
}

void CUOChildFrame::OnCommentaryCommand() {
    ShowStoredCommentary(this, "实时解盘", "实时解盘");
}

void CUOChildFrame::OnChatProgramCommand() {
    // An odd mode shows a chat program that is up instead of starting a second one.
    constexpr int kShowOrStart = 1;
    LaunchChatProgram(GetPublicData()->m_userRights.get(), GetMainFrameObject(), kShowOrStart);
}

void CUOChildFrame::OnExternalProgramMenu(UINT) {
    const POINT at = CursorPosition();
    ShowExternalOrderMenu(this, at.x, at.y);
}

void CUOChildFrame::OnInfoMenuCommand(UINT id) {
    if (HasCommandRunner(id)) {
        RunMenuCommand(id, {CommandSource::Kind::Menu, nullptr});
        return;
    }
    if (const auto entry = InfoMenuEntry(id); entry && !entry->command.IsEmpty())
        ExpandUrlTemplate(this, entry->command, entry->section, entry->key);
}

void CUOChildFrame::OnUpdateInfoMenuCommand(CCmdUI* pCmdUI) {
    const auto entry = InfoMenuEntry(pCmdUI->m_nID);
    pCmdUI->Enable(HasCommandRunner(pCmdUI->m_nID) || (entry && !entry->command.IsEmpty()));
}

void CUOChildFrame::OnServiceMenuCommand(UINT id) {
    // Without the main window's menu bar there is no service menu to have chosen from.
    CWnd* main = GetTopLevelParent();
    if (id == kServiceMenuPlaceholder || main == nullptr || main->GetMenu() == nullptr)
        return;
    const auto entry = FindConfiguredMenuEntry(ConfiguredMenu::Service, id);
    if (!entry || entry->command.IsEmpty()) {
        ::MessageBox(m_hWnd, "无此信息!", "提示", MB_OK | MB_ICONWARNING);
        return;
    }
    OpenServiceCommand(this, entry->command, entry->section, entry->key);
}

void CUOChildFrame::OnUpdateServiceMenuCommand(CCmdUI* pCmdUI) {
    // No server answer grants the user the service right, so while a page frame is open the menu
    // holds the login hint alone; its entries still run when another route names them.
    CMenu* menu = EmptiedPopupOf(pCmdUI);
    if (menu == nullptr)
        return;
    menu->AppendMenu(MF_STRING, kServiceMenuPlaceholder, kServiceLoginHint);
    EndRefill(pCmdUI, menu);
}

void CUOChildFrame::OpenInfoCategory(int code) {
    // The information categories the keyboard codes 71 to 76 name.
    static constexpr const char* kCategories[] = {"紧急公告",  "财经信息", "券商信息2",
                                                  "券商信息1", "深证信息", "上证信息"};
    if (code < kFirstInfoCategoryCode || code > kLastInfoCategoryCode)
        return;
    CString key;
    CString section;
    const CString command = GetIniEntryAnySection(kInfoTreeFileName, 0, &key, &section,
                                                  kCategories[code - kFirstInfoCategoryCode]);
    if (command.IsEmpty()) {
        ::MessageBox(m_hWnd, "无此信息!", "提示", MB_OK | MB_ICONWARNING);
        return;
    }
    ExpandUrlTemplate(this, command, section, key);
}

void CUOChildFrame::RequestInstrumentInfo() {
    const StockUserInfo* stock = GetCurrentStock();
    if (stock == nullptr || (stock->code.market & 0xF000) != 0x1000)
        return;
    const char* category = (stock->code.market & 0x0F00) == 0x0100 ? "上证信息" : "深证信息";
    CString key;
    CString section;
    if (!GetIniEntryAnySection(kInfoTreeFileName, 0, &key, &section, category).IsEmpty())
        RequestFeaturedList(this, section, key, kInfoTreeFileName);
}
