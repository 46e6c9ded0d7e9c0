/*
 * Wraps menu handles in CMenu objects, passes menu operations to the window system and refreshes
 * the state of popup items before they are used. Handles attached to an object sit in one map
 * shared by all threads under a lock; other handles get temporary objects from a per-thread map.
 * Lookups try the shared map first, so an attached object is found in preference to a temporary
 * one. Owner-drawn items are dispatched to attached objects alone.
 */
#include "platform/window/menu.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/base/string_table.h"
#include "platform/window/menu_drawing.h"
#include "platform/window/menu_table.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// A function-local static is built on first use, so a CMenu attached during static initialisation
// elsewhere still finds the lock ready. The map below follows the same pattern.
std::mutex& PermanentLock() {
    static std::mutex lock;
    return lock;
}

// Objects attached to handles; menus are reached from any thread that holds their handle.
std::map<HMENU, CMenu*>& Permanent() {
    static std::map<HMENU, CMenu*> map;
    return map;
}

thread_local std::map<HMENU, std::unique_ptr<CMenu>> temporary;

void ForgetPermanent(CMenu* menu) {
    std::lock_guard lock(PermanentLock());
    auto it = Permanent().find(menu->m_hMenu);
    // The object is compared as well as the handle, since a temporary object or a later Attach may
    // use the same handle. Another object's entry must survive.
    if (it != Permanent().end() && it->second == menu)
        Permanent().erase(it);
}

BOOL AttachCreated(CMenu& menu, HMENU created) {
    return created ? menu.Attach(created) : FALSE;
}

} // namespace

CMenu::~CMenu() {
    // A CMenu destroys the menu it holds, so call Detach first if the menu must outlive the
    // object.
    DestroyMenu();
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu) {
    std::lock_guard lock(PermanentLock());
    auto it = Permanent().find(hMenu);
    return it == Permanent().end() ? nullptr : it->second;
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
    // The returned pointer may be a temporary object, freed by DeleteTempMap or by a later call
    // once its menu is destroyed. Do not store it.
    if (!hMenu || !::IsMenu(hMenu))
        return nullptr;
    if (CMenu* p = FromHandlePermanent(hMenu))
        return p;
    // Objects of menus destroyed since are dropped here, so a handle never finds a stale object.
    for (auto it = temporary.begin(); it != temporary.end();) {
        if (::IsMenu(it->first)) {
            ++it;
            continue;
        }
        // Cleared before the erase because the destructor would otherwise call DestroyMenu on a
        // handle that is no longer this object's.
        it->second->m_hMenu = nullptr;
        it = temporary.erase(it);
    }
    // Indexing creates an empty slot for a new handle, filled just below. Repeated lookups on one
    // thread therefore return the same object.
    auto& slot = temporary[hMenu];
    if (!slot) {
        slot = std::make_unique<CMenu>();
        slot->m_hMenu = hMenu;
    }
    return slot.get();
}

void CMenu::DeleteTempMap() {
    // Temporary objects only borrow their menus, so the handles are cleared to keep the
    // destructors from destroying menus still in use. Only the calling thread's objects go.
    for (auto& [h, m] : temporary)
        m->m_hMenu = nullptr;
    temporary.clear();
}

BOOL CMenu::Attach(HMENU hMenu) {
    // An object holds one menu at a time, so Detach or DestroyMenu has to come before a second
    // Attach.
    if (!hMenu || m_hMenu)
        return FALSE;
    m_hMenu = hMenu;
    std::lock_guard lock(PermanentLock());
    // Attaching a handle that another object already holds makes lookups return the newer object.
    Permanent()[hMenu] = this;
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU h = m_hMenu;
    // The map entry goes first because ForgetPermanent uses m_hMenu as its key.
    if (h)
        ForgetPermanent(this);
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::CreateMenu() {
    return AttachCreated(*this, ::CreateMenu());
}

BOOL CMenu::CreatePopupMenu() {
    return AttachCreated(*this, ::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) {
    return AttachCreated(*this, ::LoadMenu(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
    return LoadMenu(MAKEINTRESOURCE(nIDResource));
}

BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate) {
    return AttachCreated(*this, ::LoadMenuIndirect(lpMenuTemplate));
}

BOOL CMenu::DestroyMenu() {
    // Detaching first removes the map entry before the handle dies, so a reused handle value
    // cannot find this object. A second call finds no handle and returns FALSE.
    HMENU h = Detach();
    return h ? ::DestroyMenu(h) : FALSE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}
// Unlike DeleteMenu, this leaves an item's submenu alive, so its handle can be used again.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}
BOOL CMenu::InsertMenuItem(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos) {
    return ::InsertMenuItem(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}
BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos) {
    return ::GetMenuItemInfo(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}
BOOL CMenu::SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos) {
    return ::SetMenuItemInfo(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

UINT CMenu::GetMenuItemCount() const {
    // A failed count of -1 comes back as the largest UINT, not as 0.
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}
UINT CMenu::GetMenuItemID(int nPos) const {
    return ::GetMenuItemID(m_hMenu, nPos);
}
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    return ::GetMenuState(m_hMenu, nID, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const {
    return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    // The first call only measures. For "&Open" it returns 5, so the buffer has room for 6
    // characters including the terminator. A missing or empty text leaves rString empty.
    int length = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
    CString text;
    if (length > 0)
        ::GetMenuString(m_hMenu, nIDItem, text.GetBuffer(length + 1), length + 1, nFlags);
    text.ReleaseBuffer(length > 0 ? length : 0);
    rString = text;
    return length;
}
CMenu* CMenu::GetSubMenu(int nPos) const {
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}
BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) {
    return ::SetMenuDefaultItem(m_hMenu, uItem, static_cast<UINT>(fByPos));
}
UINT CMenu::GetDefaultItem(UINT gmdiFlags, BOOL fByPos) {
    return ::GetMenuDefaultItem(m_hMenu, static_cast<UINT>(fByPos), gmdiFlags);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
    // With TPM_RETURNCMD in nFlags the result is the chosen command id, not a success flag.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm) {
    return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, pWnd ? pWnd->GetSafeHwnd() : nullptr, lptpm);
}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

bool platform::MeasureMenuItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    if (!lpMeasureItemStruct || lpMeasureItemStruct->CtlType != ODT_MENU)
        return false;
    // The measure record carries no menu handle, so the menu comes from MenuBeingMeasured. A menu
    // without an attached object gives false, which tells the caller nothing was measured.
    CMenu* menu = CMenu::FromHandlePermanent(MenuBeingMeasured());
    if (!menu)
        return false;
    menu->MeasureItem(lpMeasureItemStruct);
    return true;
}

bool platform::DrawMenuItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (!lpDrawItemStruct || lpDrawItemStruct->CtlType != ODT_MENU)
        return false;
    // For a menu item the record's window field holds the menu.
    CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem));
    if (!menu)
        return false;
    menu->DrawItem(lpDrawItemStruct);
    return true;
}

CMenu* CWnd::GetMenu() const {
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu) {
    // A null pMenu removes the window's menu bar.
    return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr);
}

void CWnd::DrawMenuBar() {
    ::DrawMenuBar(m_hWnd);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
    // When bRevert is TRUE the window system resets the menu and returns null, so this returns
    // null too.
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

// This and the menu handlers that follow pass the message on to Default, so a window that
// overrides none of them keeps the standard menu behaviour.
void CWnd::OnInitMenu(CMenu*) {
    Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) {
    Default();
}
void CWnd::OnUnInitMenuPopup(CMenu*, UINT) {
    Default();
}
void CWnd::OnMenuSelect(UINT, UINT, HMENU) {
    Default();
}
LRESULT CWnd::OnMenuChar(UINT, UINT, CMenu*) {
    return Default();
}
void CWnd::OnEnterMenuLoop(BOOL) {
    Default();
}
void CWnd::OnExitMenuLoop(BOOL) {
    Default();
}

void platform::UpdateMenuCommandUI(CMenu* pPopup, CCmdTarget* pTarget, BOOL bAutoEnable) {
    if (!pPopup || !pTarget)
        return;
    CCmdUI state;
    state.m_pMenu = pPopup;
    state.m_nIndexMax = pPopup->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // separator
        state.m_pSubMenu = nullptr;
        // Ids from SC_SIZE upward are system commands, which must not be greyed just because the
        // target has no handler.
        BOOL disableIfNoHandler = bAutoEnable && state.m_nID < SC_SIZE;
        if (state.m_nID == static_cast<UINT>(-1)) {
            state.m_pSubMenu = pPopup->GetSubMenu(static_cast<int>(state.m_nIndex));
            // An item that opens a submenu has the id -1, so it is updated under the id of the
            // submenu's first item. It is skipped if that submenu is empty or begins with a
            // separator or another submenu, and it is never disabled for lack of a handler.
            state.m_nID = state.m_pSubMenu ? state.m_pSubMenu->GetMenuItemID(0) : 0;
            if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
                continue;
            disableIfNoHandler = FALSE;
        }
        state.DoUpdate(pTarget, disableIfNoHandler);
        // A handler may have added or removed items: keep the index on the item that follows.
        const UINT count = pPopup->GetMenuItemCount();
        if (count < state.m_nIndexMax) {
            // If the handler for item 2 of five removes that item, count is 4 and the index drops
            // to 1; the loop's increment then lands on 2, the item that followed. At index 0 the
            // unsigned value wraps, and the increment brings it back to 0.
            state.m_nIndex -= state.m_nIndexMax - count;
            while (state.m_nIndex < count &&
                   pPopup->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = count;
    }
}
