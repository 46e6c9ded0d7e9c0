// The view base's menus: the context menu any view shows for its frame, the main-menu page's own
// menu, the current pane's extra menu item; with them the stored picture and the analysis unit a
// page sits in, which the menus' commands work on.
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/skinned_popup_menu.h"
#include "lmr/views/uo_base_view.h"
#include "lmr/views/uo_split_view_base.h"

#include "platform/gdi/cdc.h"
#include "platform/window/menu_table.h"

namespace {

constexpr UINT kMenuPageMenuId = 26037;

const platform::MenuTableRegistrar s_menuPageMenu(kMenuPageMenuId,
                                                  {{"主菜单",
                                                    {{kEscapeCommand, "返回\tEsc"},
                                                     {kConnectCommand, "连接到行情..."},
                                                     {kDisconnectCommand, "断开连接"},
                                                     {kInfoConnectCommand, "连接到资讯..."},
                                                     {kInfoDisconnectCommand, "断开资讯连接"},
                                                     {kFormulaManagerCommand, "公式管理\tCtrl+F"},
                                                     {kAppExitCommand, "退出"}}}});

// The main-menu page lives above the views; it is known here by its class name.
bool IsMainMenuPage(const CWnd* window) {
    const CRuntimeClass* menuPage = CRuntimeClass::FromName("CViewMenuPage");
    return menuPage != nullptr && window->IsKindOf(menuPage);
}

} // namespace

int CUOBaseView::ShowContextMenu(CUOView* sender, int x, int y, CMenu* menu, CWnd* frame, int, int) {
    if (menu == nullptr)
        return 0;
    CPoint at(x, y);
    if (sender != this)
        ::GetCursorPos(&at);
    TrackSkinnedPopupMenu(frame, menu, at.x, at.y, TPM_RIGHTBUTTON, 0);
    return 1;
}

void CUOBaseView::OnViewRButtonUp(UINT, int x, int y) {
    if (!m_bActive || !IsMainMenuPage(this))
        return;
    CMenu menu;
    if (!menu.LoadMenu(kMenuPageMenuId))
        return;
    CPoint at(x, y);
    ClientToScreen(&at);
    if (CMenu* popup = menu.GetSubMenu(0))
        ShowContextMenu(this, at.x, at.y, popup, ActivePageFrame(), 0, 0);
}

CString* CUOBaseView::BuildPaneMenu(void* menu) {
    CUODrawObj* pane = GetCurrentCut();
    return pane != nullptr ? pane->GetExtraMenuText(menu) : nullptr;
}

CUOSplitViewBase* CUOBaseView::GetSplitViewParent() {
    if (dynamic_cast<CViewCutPage*>(this) == nullptr)
        return nullptr;
    for (CWnd* at = GetParent(); at != nullptr; at = at->GetParent())
        if (auto* unit = dynamic_cast<CUOSplitViewBase*>(at))
            return unit;
    return nullptr;
}

void CUOBaseView::DrawMemPicture(CDC* dc) {
    CBitmap* stored = GetMemPicture();
    const CRect& rect = *GetPictureRect();
    if (dc == nullptr || stored == nullptr || stored->m_hObject == nullptr || rect.IsRectEmpty())
        return;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(stored);
    dc->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}
