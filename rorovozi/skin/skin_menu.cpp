#include "rorovozi/skin/skin_menu.h"

#include "platform/window/wnd.h"

BOOL CSkinMenu::AppendMenu(UINT id, const char* text, void*, void*, UINT) {
    return m_menu.AppendMenu(MF_STRING, id, text);
}

BOOL CSkinMenu::TrackPopupMenu(int x, int y, CWnd* window) {
    return m_menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, x, y, window);
}
