// The content of an analysis unit: a view of a catalogue entry, made when the user picks it from
// the unit's "插入内容" menu, shown over the whole unit and kept with the page.
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_content.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/skinned_popup_menu.h"
#include "lmr/views/uo_split_view_base.h"

#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/window/input_api.h"

namespace {
constexpr UINT kUnitMenuId = 26012;
constexpr char kUnitCaption[] = "分析单元：%i";
constexpr WPARAM kDropForContent = 0x1011;

// Pages of these kinds show their own instrument (an index, a list, a ranking) and keep its code.
bool KeepsOwnCode(LONG kind) {
    return kind == 130 || kind == 17 || kind == 320 || kind == 304;
}
} // namespace

void CUOSplitViewBase::CloseCurrentContent() {
    CloseCurrentTab();
    CViewCutPage* shown = GetMainChartView();
    SetContentId(shown != nullptr ? shown->GetContentId() : -1);
    Invalidate();
}

CViewCutPage* CUOSplitViewBase::InsertContent(int commandId, BOOL addTab) {
    if (HasSplitter() || !HasNoPane())
        return nullptr;
    if (GetMainChartView() != nullptr && !addTab)
        CloseCurrentContent();
    const PageContentItem* item = FindPageContentItem(commandId);
    if (item == nullptr || item->viewClass.IsEmpty())
        return nullptr;
    CViewCutPage* view = CreateSubView(CRuntimeClass::FromName(item->viewClass), item->caption, 1, -1);
    if (view == nullptr)
        return nullptr;
    view->SetContentId(commandId);
    SetContentId(commandId);
    view->OnInitialUpdate();
    StockLinkParam record = item->linkParam;
    view->AddState(kStateInSplitPage, FALSE);
    if (!KeepsOwnCode(record.type)) {
        const CodeInfo& kept = GetPageRecord()->code;
        const CodeInfo& current = kept.code[0] != 0 ? kept : GetLastLinkedCode();
        if (StockUserInfo* stock = GetStockUserInfo(&current, TRUE))
            record.code = stock->code;
    }
    view->SetPageRecord(&record);
    view->GotoStock(&record, 1, 1, nullptr, 0);
    UpdateTabBar(kFollowTabCount);
    view->SetPageRect(RECT{}, -1);
    view->SendRequests();
    return view;
}

CString CUOSplitViewBase::GetTitle() {
    CViewCutPage* shown = GetMainChartView();
    if (shown == nullptr)
        return CString();
    if (TestState(kStateDesignView)) {
        CString caption;
        caption.Format(kUnitCaption, static_cast<int>(GetUnitNumber()));
        return caption;
    }
    return shown->GetTitle();
}

void CUOSplitViewBase::OnViewRButtonUp(UINT flags, int x, int y) {
    if (GetMainChartView() != nullptr || HasSplitter() || !HasNoPane()) {
        CUOTabManagerView::OnViewRButtonUp(flags, x, y);
        return;
    }
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kEscapeCommand, "返回\tEsc");
    CMenu units;
    if (units.LoadMenu(kUnitMenuId))
        if (CMenu* operations = units.GetSubMenu(0))
            menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(operations->GetSafeHmenu()), "单元操作");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(GetPageContentMenu()->GetSafeHmenu()), "插入内容");
    CPoint at(x, y);
    ClientToScreen(&at);
    const UINT chosen = TrackSkinnedPopupMenu(this, &menu, at.x, at.y, TPM_RIGHTBUTTON | TPM_RETURNCMD, 0);
    // The sub-menus belong to their own objects.
    while (menu.GetMenuItemCount() > 0)
        menu.RemoveMenu(0, MF_BYPOSITION);
    if (chosen == 0)
        return;
    if (RunUnitCommand(chosen))
        return;
    if (chosen >= kInsertCellLeftCommand && chosen <= kZoomCellCommand)
        OnUnitCommand(chosen);
    else if (CPageFrameBase* frame = GetPageChildFrame())
        frame->SendMessage(WM_COMMAND, chosen, 0);
}

void CUOSplitViewBase::Serialize(CArchive& ar) {
    // The content id goes with the unit's block: a unit writes that of the content it shows now
    // (content moves between units as they split), and the content made on reading takes it back.
    CViewCutPage* shown = GetMainChartView();
    if (ar.IsStoring() && shown != nullptr)
        SetContentId(shown->GetContentId());
    CUOTabManagerView::Serialize(ar);
    if (ar.IsStoring())
        return;
    // Content made by the unit's insert menu takes its title on its tab, then starts its timer.
    if (CViewCutPage* made = GetMainChartView()) {
        made->SetContentId(GetContentId());
        if (const PageContentItem* item = FindPageContentItem(GetContentId())) {
            SetTabTitle(ContentTabTitle(*item), made);
            made->StartPageTimer(item);
        }
    }
}

int CUOSplitViewBase::InsertUnitLeftRight(int where) {
    CViewCutPage* shown = GetMainChartView();
    return shown != nullptr ? shown->InsertUnitLeftRight(where) : CViewCutPage::InsertUnitLeftRight(where);
}

int CUOSplitViewBase::InsertUnitTopBottom(int where) {
    CViewCutPage* shown = GetMainChartView();
    return shown != nullptr ? shown->InsertUnitTopBottom(where) : CViewCutPage::InsertUnitTopBottom(where);
}

void CUOSplitViewBase::DeleteUnit() {
    if (CViewCutPage* shown = GetMainChartView())
        shown->DeleteUnit();
    else
        CViewCutPage::DeleteUnit();
}

int CUOSplitViewBase::OnAcceptData(WPARAM wParam, void* record) {
    // The unit has no panes of its own: what the frame receives is for its shown content.
    CViewCutPage* shown = GetMainChartView();
    if (shown == nullptr || shown == this || !::IsWindow(shown->m_hWnd))
        return -1;
    return shown->OnAcceptData(wParam, record);
}

int CUOSplitViewBase::OnCompileDragData(WPARAM code, LPARAM data) {
    if (code != kDropForContent)
        return CUOTabManagerView::OnCompileDragData(code, data);
    CViewCutPage* shown = GetMainChartView();
    return shown != nullptr
               ? static_cast<int>(shown->SendMessage(messages::CompileDragDataMessage(), code, data))
               : 0;
}
