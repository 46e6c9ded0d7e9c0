/*
 * Both loaders name CMenu::LoadMenu explicitly, so loading of CZovMenu's own is bypassed.
 */
#include "lmr/frame/manager_menu.h"

IMPLEMENT_DYNCREATE(CManagerMenu, CZovMenu)

BOOL CManagerMenu::LoadMenuById(UINT nIDResource) {
    return CMenu::LoadMenu(nIDResource);
}

BOOL CManagerMenu::LoadMenuByName(LPCTSTR lpszResourceName) {
    return CMenu::LoadMenu(lpszResourceName);
}
