// The main frame's own menu commands and menu updates: the help file, context help handed to the
// active page frame, the tools menu's outside programs, the colour and font template lists and the
// window-arrange menu.
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "lmr/settings/config_files.h"
#include "lmr/settings/external_programs.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "common/config/program_utilities.h"
#include "common/config/user_path.h"
#include "platform/base/processes.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/menu.h"

#include <algorithm>
#include <vector>

namespace {
constexpr char kHelpFileName[] = "HELP.CHM";
constexpr int kColourTemplateItems = 9;
constexpr int kFontTemplateItems = 10;

// Appends up to `limit` template names from `first` on, the current one checked; how many.
int AppendTemplateItems(CMenu* menu, const CStringArray& names, int limit, UINT first,
                        const CString& current) {
    const int count = std::min(limit, static_cast<int>(names.GetSize()));
    for (int i = 0; i < count; ++i) {
        const UINT id = first + static_cast<UINT>(i);
        menu->AppendMenu(MF_STRING, id, names[i]);
        if (!current.IsEmpty() && names[i].CompareNoCase(current) == 0)
            menu->CheckMenuItem(id, MF_BYCOMMAND | MF_CHECKED);
    }
    return count;
}
} // namespace

void CMainFrame::OnHelpTopics() {
    const CString help = GetUserPath(kUserPathSettings, 0) + kHelpFileName;
    ::ShellExecute(m_hWnd, "open", help, nullptr, nullptr, SW_SHOWNORMAL);
}

void CMainFrame::OnContextHelp() {
    if (CWnd* page = ActivePageWindow())
        page->SendMessage(WM_COMMAND, kContextHelpCommand, 0);
}

void CMainFrame::OpenLayoutPage(CUOChildFrame* keep) {
    std::vector<HWND> others;
    for (const auto& [name, frame] : GetPageFrameMap())
        if (frame != keep && frame != nullptr && ::IsWindow(frame->m_hWnd))
            others.push_back(frame->m_hWnd);
    // A page frame refuses to close while the program runs: its window goes instead.
    for (HWND other : others)
        if (::IsWindow(other))
            ::DestroyWindow(other);
}

void CMainFrame::OnUpdateToolsMenu(CCmdUI* pCmdUI) {
    CMenu* menu = pCmdUI->m_pMenu;
    if (menu == nullptr)
        return;
    for (UINT id = kExternalProgramMenuCommands.first; id <= kExternalProgramMenuCommands.last; ++id)
        menu->DeleteMenu(id, MF_BYCOMMAND);
    const int inserted = InsertExternalProgramMenuItems(menu);
    if (inserted > 0) {
        pCmdUI->m_nIndex += static_cast<UINT>(inserted - 1);
    } else {
        // Without programs the separator that leads into the list goes too.
        const UINT count = menu->GetMenuItemCount();
        if (count > 0)
            menu->DeleteMenu(count - 1, MF_BYPOSITION);
        pCmdUI->m_nIndex = pCmdUI->m_nIndex >= 2 ? pCmdUI->m_nIndex - 2 : 0;
    }
    pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
}

void CMainFrame::OnUpdateStyleTemplates(CCmdUI* pCmdUI, UINT command) {
    CMenu* menu = pCmdUI->m_pMenu;
    if (menu == nullptr)
        return;
    TrimMenuItems(menu, static_cast<int>(pCmdUI->m_nIndex) + 1);
    CString colour;
    CString font;
    CString key;
    GetPublicData()->GetCurrentTemplates(colour, font, key);
    CStringArray names;
    if (command == kColourTemplatesCommand) {
        if (ReadConfigSectionNames(&names, kConfigColours) > 0) {
            menu->AppendMenu(MF_SEPARATOR);
            AppendTemplateItems(menu, names, kColourTemplateItems, kFirstColourTemplateCommand, colour);
        }
    } else if (command == kFontTemplatesCommand) {
        ReadConfigSectionNames(&names, kConfigFonts);
        AppendTemplateItems(menu, names, kFontTemplateItems, kFirstFontTemplateCommand, font);
    }
    const UINT count = menu->GetMenuItemCount();
    pCmdUI->m_nIndex = count > 0 ? count - 1 : 0;
    pCmdUI->m_nIndexMax = count;
}

void CMainFrame::OnUpdateWindowArrange(CCmdUI* pCmdUI) {
    CMenu* menu = pCmdUI->m_pMenu;
    if (menu == nullptr)
        return;
    for (int i = 0; i < 2 && menu->GetMenuItemCount() > 0; ++i)
        menu->DeleteMenu(0, MF_BYPOSITION);
}
