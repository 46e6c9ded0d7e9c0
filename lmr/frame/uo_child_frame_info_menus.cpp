// The page frame's menus of configured entries: "网上F10" pops every entry of "InfoTree.ini" at the
// cursor and opens the chosen one as company data, "交易" and the external-program commands pop the
// order programs of the application profile, and the information tab "浏览器" ends here.
#include "lmr/frame/info_menu_commands.h"
#include "lmr/frame/info_tree_file.h"
#include "lmr/frame/uo_child_frame.h"
#include "lmr/views/external_order_menu.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/window/menu.h"
#include "platform/window/menu_api.h"

#include <vector>

namespace {

constexpr const char* kMenuSeparatorKey = "菜单分割条";

struct StockInfoEntry {
    CString key;
    CString command;
};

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
            if (keys[k] == kMenuSeparatorKey) {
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

void CUOChildFrame::OnExternalProgramMenu(UINT) {
    const POINT at = CursorPosition();
    ShowExternalOrderMenu(this, at.x, at.y);
}
