// The main menu's pop-ups that the operator fills from files: the custom menu and the information
// menu from "InfoTree.ini", the service menu from "ServiceTree.ini". Each pop-up carries a placeholder
// item whose update handler runs when the pop-up first opens after the menu was loaded: it removes
// the placeholder, adds the configured items and moves the update record past them, so the update
// loop goes on after the new items. With the placeholder gone, a filled pop-up stays as it is.
#include "lmr/frame/main_frame/main_frame.h"

#include "lmr/frame/configured_menu_entries.h"

#include "lmr/tables/command_ids.h"
#include "lmr/views/menu_item_text.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/zov_menu.h"
#include "platform/window/cmd_ui.h"

#include <vector>

namespace {
// The section whose items go straight into the information pop-up.
constexpr char kInfoMenuTopSection[] = "添加资料子菜单";

std::vector<CString> ConfiguredMenuSections(const CString& file) {
    CStringArray names;
    ReadIniKeyNames(nullptr, names, file);
    return std::vector<CString>(names.GetData(), names.GetData() + names.GetSize());
}

// The section's key names; false when there are none to read.
bool ReadConfiguredMenuKeys(const CString& section, const CString& file, CStringArray& keys) {
    return ReadIniKeyNames(section, keys, file) != 0;
}

std::vector<CString> SplitMenuPath(const CString& section) {
    std::vector<CString> parts;
    int start = 0;
    for (int dash = section.Find('-'); dash >= 0; dash = section.Find('-', start)) {
        parts.push_back(section.Mid(start, dash - start));
        start = dash + 1;
    }
    parts.push_back(section.Mid(start));
    return parts;
}

// Where an item whose caption contains the text lies: the menu that holds it (the menu itself or one
// of its pop-ups at any depth) and its position there. A pop-up's own items are searched before the
// pop-up itself, earlier items before later ones. A null menu when none.
struct MenuItemPlace {
    CMenu* menu = nullptr;
    int position = -1;
};

MenuItemPlace FindMenuItemPlace(CMenu* menu, const CString& text) {
    const int here = FindMenuItemText(menu, text, false, false);
    const int count = static_cast<int>(menu->GetMenuItemCount());
    for (int position = 0; position < count; ++position) {
        if (CMenu* sub = menu->GetSubMenu(position))
            if (const MenuItemPlace inside = FindMenuItemPlace(sub, text); inside.menu != nullptr)
                return inside;
        if (position == here)
            return {menu, here};
    }
    return {};
}

// The section's keys appended to the pop-up: separators for "菜单分割条", command items numbered from
// nextId for the others while the ids last. Answers how many entries were appended.
UINT AppendConfiguredItems(CMenu* popup, const CStringArray& keys, UINT& nextId) {
    UINT appended = 0;
    for (int i = 0; i < keys.GetSize(); ++i) {
        if (keys[i] == kConfiguredMenuSeparatorKey)
            popup->AppendMenu(MF_SEPARATOR);
        else if (nextId <= kLastInfoMenuItem)
            popup->AppendMenu(MF_STRING, nextId++, keys[i]);
        else
            continue;
        ++appended;
    }
    return appended;
}

// Inserts the pop-up's menu into the parent at the position, captioned; the parent owns it from then on.
CMenu* InsertConfiguredPopup(CMenu* parent, UINT position, CZovMenu& popup, const CString& caption) {
    const HMENU handle = popup.Detach();
    parent->InsertMenu(position, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(handle), caption);
    return CMenu::FromHandle(handle);
}
} // namespace

void CMainFrame::OnUpdateCustomMenu(CCmdUI* pCmdUI) {
    CMenu* custom = pCmdUI->m_pMenu;
    if (custom == nullptr)
        return;
    const CString file = ConfiguredMenuFile(ConfiguredMenu::Custom);
    std::vector<CString> sections;
    for (CString section : ConfiguredMenuSections(file))
        if (section.TrimLeft(); IsCustomMenuSection(section))
            sections.push_back(section);
    if (sections.empty())
        return;
    custom->DeleteMenu(kCustomMenuPlaceholder, MF_BYCOMMAND);
    --pCmdUI->m_nIndex;
    UINT nextId = kFirstCustomMenuItem;
    for (const CString& section : sections) {
        CStringArray keys;
        if (!ReadConfiguredMenuKeys(section, file, keys))
            continue;
        const std::vector<CString> parts = SplitMenuPath(section);
        // Walk the path as far as its pop-ups exist; the first part is the prefix itself.
        CMenu* reached = custom;
        CString missing;
        for (size_t i = 1; i < parts.size() && missing.IsEmpty(); ++i) {
            const int position = FindMenuItemText(reached, parts[i], false, false);
            CMenu* sub = position >= 0 ? reached->GetSubMenu(position) : nullptr;
            if (sub == nullptr)
                missing = parts[i];
            else
                reached = sub;
        }
        if (keys.GetSize() == 0)
            continue;
        // Only the first missing part becomes a pop-up; the parts after it are not made.
        CZovMenu made;
        CMenu* target = reached;
        if (!missing.IsEmpty()) {
            made.CreatePopupMenu();
            target = &made;
        }
        const UINT appended = AppendConfiguredItems(target, keys, nextId);
        if (target == custom)
            pCmdUI->m_nIndex += appended;
        if (!missing.IsEmpty()) {
            InsertConfiguredPopup(reached, 0, made, missing);
            if (reached == custom)
                ++pCmdUI->m_nIndex;
        }
    }
    pCmdUI->m_nIndexMax = custom->GetMenuItemCount();
}

void CMainFrame::OnUpdateInfoMenu(CCmdUI* pCmdUI) {
    CMenu* info = pCmdUI->m_pMenu;
    if (info == nullptr)
        return;
    const CString file = ConfiguredMenuFile(ConfiguredMenu::Info);
    const std::vector<CString> sections = ConfiguredMenuSections(file);
    info->DeleteMenu(kInfoMenuPlaceholder, MF_BYCOMMAND);
    // Whatever the resource had behind the placeholder gives way to the configured items.
    while (info->GetMenuItemCount() > pCmdUI->m_nIndex)
        info->DeleteMenu(pCmdUI->m_nIndex, MF_BYPOSITION);
    if (!sections.empty()) {
        info->AppendMenu(MF_SEPARATOR);
        ++pCmdUI->m_nIndex;
    }
    UINT nextId = kFirstInfoMenuItem;
    for (const CString& section : sections) {
        if (!IsInfoMenuSection(section))
            continue;
        CStringArray keys;
        if (!ReadConfiguredMenuKeys(section, file, keys))
            continue;
        const bool intoTopLevel = section.CompareNoCase(kInfoMenuTopSection) == 0;
        CMenu* target = info;
        if (!intoTopLevel) {
            for (const CString& part : SplitMenuPath(section)) {
                const MenuItemPlace found = FindMenuItemPlace(target, part);
                if (CMenu* sub = found.menu != nullptr ? found.menu->GetSubMenu(found.position) : nullptr) {
                    target = sub;
                    continue;
                }
                CZovMenu made;
                made.CreatePopupMenu();
                if (target == info)
                    target = InsertConfiguredPopup(info, pCmdUI->m_nIndex++, made, part);
                else
                    target = InsertConfiguredPopup(target, 0, made, part);
            }
        }
        const UINT appended = AppendConfiguredItems(target, keys, nextId);
        if (intoTopLevel)
            pCmdUI->m_nIndex += appended;
    }
    --pCmdUI->m_nIndex;
    pCmdUI->m_nIndexMax = info->GetMenuItemCount();
}

void CMainFrame::OnUpdateServiceMenu(CCmdUI* pCmdUI) {
    CMenu* service = pCmdUI->m_pMenu;
    if (service == nullptr)
        return;
    const CString file = ConfiguredMenuFile(ConfiguredMenu::Service);
    const std::vector<CString> sections = ConfiguredMenuSections(file);
    service->DeleteMenu(kServiceMenuPlaceholder, MF_BYCOMMAND);
    UINT nextId = kFirstServiceMenuItem;
    const size_t first = !sections.empty() && sections.front() == kServiceTitleSection ? 1 : 0;
    for (size_t i = first; i < sections.size(); ++i) {
        CStringArray keys;
        if (!ReadConfiguredMenuKeys(sections[i], file, keys) || keys.GetSize() == 0 ||
            nextId > kLastServiceMenuItem)
            continue;
        // Grayed until the update pass finds a page frame that carries the service commands out.
        if (keys.GetSize() == 1) {
            service->AppendMenu(MF_STRING | MF_GRAYED, nextId++, keys[0]);
            continue;
        }
        CZovMenu made;
        made.CreatePopupMenu();
        for (int k = 0; k < keys.GetSize() && nextId <= kLastServiceMenuItem; ++k)
            made.AppendMenu(MF_STRING | MF_GRAYED, nextId++, keys[k]);
        service->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(made.Detach()), sections[i]);
    }
}
