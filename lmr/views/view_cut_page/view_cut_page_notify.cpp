// The page container's notifications: formulas dragged from the formula manager or compiled again,
// the K-line pan mode and notifications for the page under the mouse, and the repaint of the page.
#include "lmr/chart/framework/pane_notify_record.h"
#include "lmr/chart/framework/recompile_notice.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/controls/zov_dialog_template.h"
#include "common/controls/zov_message_box.h"
#include "common/messages/carrier_codes.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/message_box.h"
#include "platform/window/splitter_wnd.h"

#include <algorithm>
#include <iterator>

namespace {
// Formula-library codes of a drop and the pane codes they become.
constexpr int kDropIgnored = 0x1011;
constexpr int kDropIndicatorGroups = 0x1009;
constexpr int kPaneIndicatorGroups = 0x1000;
constexpr int kDropText = 0x1016;
constexpr int kDropOther = 0x1018;
constexpr int kDropStyle = 0x101B;
constexpr int kPaneStyle = 0x101A;
constexpr int kDropFormula = 0x1004;
// The codes whose data is a formula for the pane to lay on a figure: one chosen in the formula
// manager, the keyboard wizard or an indicator menu, one picked in the formula browser or saved in
// the editor, and the pane items the page frame hands every page.
constexpr WPARAM kFormulaCodes[] = {drag_code::OfferToSubViews, drag_code::ChartViewOnly, drag_code::OfferToSubViewsToo,
                                    drag_code::OfferToSubViewsAlso};

bool CarriesFormula(int code) {
    return std::find(std::begin(kFormulaCodes), std::end(kFormulaCodes), static_cast<WPARAM>(code)) !=
           std::end(kFormulaCodes);
}

// The pane command that tells the pane of its pan mode, and the page style of the mode.
constexpr int kPanPaneCommand = -1;
constexpr DWORD kPanStyle = 0x8000;

int NotifyPane(CUODrawObj* pane, int code, int kind, LPARAM data) {
    PaneNotifyRecord record;
    record.kind = kind;
    record.data = reinterpret_cast<void*>(data);
    return pane->OnPaneCommand(code, reinterpret_cast<LPARAM>(&record));
}
} // namespace

void CViewCutPage::OnFormulaUpdate(WPARAM, LPARAM formula) {
    NotifyObjectsOfUpdate(messages::CompileUpdateDataMessage(), reinterpret_cast<void*>(formula));
}

LRESULT CViewCutPage::OnCompileUpdateDataMessage(WPARAM wParam, LPARAM lParam) {
    if (IsRecompileNotice(static_cast<UINT>(wParam)))
        NotifyObjectsOfUpdate(static_cast<UINT>(wParam), reinterpret_cast<void*>(lParam));
    else
        OnFormulaUpdate(wParam, lParam);
    return 0;
}

void CViewCutPage::NotifyObjectsOfUpdate(UINT message, void* param) {
    for (POSITION pos = objectList.GetHeadPosition(); pos != nullptr;)
        if (CUOBase* object = objectList.GetNext(pos))
            object->Layout(this, message, param);
}

CViewCutPage* CViewCutPage::GetHostView() {
    if (IsInMultiViewFrame())
        if (CWnd* parent = GetParent(); parent != nullptr)
            if (auto* host = dynamic_cast<CViewCutPage*>(parent->GetParent()))
                return host;
    return this;
}

int CViewCutPage::OnCompileDragData(WPARAM wParam, LPARAM data) {
    const int code = static_cast<int>(wParam);
    if (m_pMainView != nullptr) {
        m_pMainView->OnCompileDragData(wParam, data);
        return 0;
    }
    if (code == kDropIgnored)
        return 0;
    if (data == 0) {
        RedrawAll(0, nullptr);
        return 0;
    }
    if (!IsActivePage() && !GetHostView()->IsActivePage())
        return 0;
    if (currentCut == nullptr)
        return 0;
    switch (code) {
    case kDropIndicatorGroups:
        currentCut->OnPaneCommand(kPaneIndicatorGroups, data);
        return 0;
    case kDropText:
    case kDropOther:
        return currentCut->OnPaneCommand(code, data);
    case kDropStyle:
        currentCut->OnPaneCommand(kPaneStyle, data);
        return 0;
    case kDropFormula:
        return NotifyPane(currentCut, code, PaneNotifyRecord::kDroppedFormula, data);
    default:
        // The split page's frame offers its view every item first: an instrument, a period or a page
        // by name, a link or an address comes as a page record, which the pane would read as a
        // formula. The page leaves those to the frame, which applies them itself.
        return CarriesFormula(code) ? NotifyPane(currentCut, code, PaneNotifyRecord::kFormulaData, data) : 0;
    }
}

CViewCutPage* CViewCutPage::FindFramePageHolding(CWnd* window) {
    CPageFrameBase* frame = GetPageChildFrame();
    for (CWnd* at = window; at != nullptr && frame != nullptr; at = at->GetParent())
        if (auto* page = dynamic_cast<CViewCutPage*>(at);
            page != nullptr && page->GetPageChildFrame() == frame)
            return page;
    return nullptr;
}

LRESULT CViewCutPage::OnPanModeMessage(WPARAM wParam, LPARAM lParam) {
    if (wParam & kPanModeToPane) {
        if (currentCut != nullptr)
            currentCut->OnPaneCommand(static_cast<int>(kPanModeToPane), lParam);
        return 0;
    }
    if ((wParam & kPanModeToggle) && currentCut != nullptr) {
        int kind = PaneNotifyRecord::kPanOff;
        if (TestCutStyle(kPanStyle)) {
            RemoveCutStyle(kPanStyle, TRUE);
        } else {
            ZovMessageBox(m_hWnd, "将切换到K线平移状态。\n可用Esc键返回到非平移状态!", "提示",
                          MB_ICONEXCLAMATION | kZovRemindAgainBox, 0, FALSE, "K线平移状态");
            AddCutStyle(kPanStyle, TRUE);
            kind = PaneNotifyRecord::kPanOn;
        }
        PaneNotifyRecord record;
        record.kind = kind;
        currentCut->OnPaneCommand(kPanPaneCommand, reinterpret_cast<LPARAM>(&record));
        return 0;
    }
    const auto* record = reinterpret_cast<const PaneNotifyRecord*>(lParam);
    if (record == nullptr)
        return 0;
    if (record->kind >= PaneNotifyRecord::kNamedPageFirst &&
        record->kind <= PaneNotifyRecord::kNamedPageLast) {
        SetLastClickedPage(dynamic_cast<CViewCutPage*>(CWnd::FromHandlePermanent(record->window)));
    } else {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        CWnd* under = CWnd::FromHandle(::WindowFromPoint(cursor));
        if (under == nullptr)
            return 0;
        CViewCutPage* page = FindFramePageHolding(under);
        if (page == nullptr || !record->IsValid())
            return 0;
        SetLastClickedPage(page);
        if (record->kind == PaneNotifyRecord::kCode || record->kind == PaneNotifyRecord::kCodeList)
            return page->SetCode(static_cast<const StockUserInfo*>(record->data), 1, nullptr, nullptr);
    }
    CViewCutPage* last = GetLastClickedPage();
    if (last != nullptr && last->currentCut != nullptr)
        return last->currentCut->OnPaneCommand(static_cast<int>(wParam), lParam);
    return 0;
}

void CViewCutPage::RedrawAll(UINT a, void* b) {
    if (IsLinkedWindowMode()) {
        m_pLinkedWnd->Redraw(1, 0);
    } else if (currentCut != nullptr) {
        if (IsActivePage())
            currentCut->Layout(this, a, b);
        else
            currentCut->Layout(this, 0, nullptr);
    }
    for (CWnd* bar : {static_cast<CWnd*>(GetTabBar()), static_cast<CWnd*>(GetSideTabBar())})
        if (bar != nullptr && ::IsWindow(bar->m_hWnd) && bar->IsWindowVisible())
            bar->Invalidate(FALSE);
    if (m_pSplitter != nullptr && ::IsWindow(m_pSplitter->m_hWnd) && m_pSplitter->IsWindowVisible())
        m_pSplitter->Invalidate(FALSE);
}
