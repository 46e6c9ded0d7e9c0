#include "lmr/views/external_order_menu.h"

#include "lmr/views/page_frame_base.h"

#include "common/config/ini_file.h"
#include "common/config/program_profile.h"
#include "platform/window/menu.h"
#include "platform/window/menu_api.h"

namespace {

CString ApplicationProfile() {
    return ProgramProfileFile();
}
} // namespace

void ShowExternalOrderMenu(CWnd* window, int x, int y) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return;
    const CString profile = ApplicationProfile();
    CStringArray keys;
    ReadIniKeyNames(kExternalOrderSection, keys, profile);
    CStringArray names, commands;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        const CString command = ReadIniText(kExternalOrderSection, keys[i], "", profile);
        if (command.IsEmpty())
            continue;
        names.Add(keys[i]);
        commands.Add(command);
    }
    INT_PTR chosen = -1;
    if (names.GetSize() == 1) {
        chosen = 0;
    } else if (names.GetSize() > 1) {
        CMenu menu;
        menu.CreatePopupMenu();
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(i + 1), names[i]);
        chosen = static_cast<INT_PTR>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y,
                                                          window != nullptr ? window : frame)) -
                 1;
        menu.DestroyMenu();
    }
    if (chosen >= 0 && chosen < names.GetSize() && ExternalOrderOpener)
        ExternalOrderOpener(frame, commands[chosen], kExternalOrderSection, "");
}
