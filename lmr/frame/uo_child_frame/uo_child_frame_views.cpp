// The page frame's views: which view is active, the active pane and its history, the page at the
// top, and the repaint of every view.
#include "lmr/frame/dialogs/dlg_tool_bar_base.h"
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"

#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_chat.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/base/exception.h"
#include "platform/window/splitter_wnd.h"
#include "platform/window/view.h"

#include <algorithm>

namespace {
bool IsLiveWindow(const CWnd* window) {
    return window != nullptr && ::IsWindow(window->m_hWnd);
}
} // namespace

CWnd* CUOChildFrame::PaneRef::Live() const {
    return window != nullptr && ::IsWindow(handle) && CWnd::FromHandlePermanent(handle) == window ? window
                                                                                                  : nullptr;
}

CViewCutPage* CUOChildFrame::GetTopLevelPage() {
    CViewCutPage* from = GetCurrentPage();
    if (from == nullptr && !m_splitViews.empty())
        from = m_splitViews.front();
    return from != nullptr ? dynamic_cast<CViewCutPage*>(from->GetTopWindow()) : nullptr;
}

namespace {
// The id the right-hand bar gives the page it hosts.
constexpr UINT kRightBarPageId = 0xE900;
} // namespace

CViewCutPage* CUOChildFrame::GetRightPage() {
    if (CControlBar* bar = FindControlBar(GetBarMap(), kRightBarId); HasLiveWindow(bar))
        if (auto* page = dynamic_cast<CViewCutPage*>(bar->GetDlgItem(kRightBarPageId)))
            return page;
    if (!IsLiveWindow(m_pSplitter) || m_pSplitter->GetColumnCount() < 2)
        return nullptr;
    return dynamic_cast<CViewCutPage*>(m_pSplitter->GetPane(0, 1));
}

int CUOChildFrame::ShowRightInfoPanel(int show, int viewType) {
    auto* bar = dynamic_cast<CDlgToolBarBase*>(FindControlBar(GetBarMap(), kRightBarId));
    // Without the bar the panel is the frame's own right column.
    if (!HasLiveWindow(bar))
        return ToggleRightColumn(show != 0 ? 1 : 0, 0);
    // The bar follows the kind of page it stands beside: it docks again on its side or closes, and
    // takes the page's type as the last one shown.
    bar->ShowForPage(show != 0 ? 1 : 0, viewType, GetCurrentPageRecord());
    return 1;
}

void CUOChildFrame::ShowMainLeftBar(BOOL show) {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || main->m_hWnd == nullptr)
        return;
    CControlBar* bar = FindControlBar(main->GetBarMap(), kInfoTreeBarId);
    const bool made = HasLiveWindow(bar);
    const bool shown = made && (bar->GetStyle() & WS_VISIBLE) != 0;
    // A bar never made stays unmade while pages hide it. The page asked for the tree beside it, not
    // for the tree's item: the page stays in front.
    if (shown == (show != FALSE) || (!show && !made))
        return;
    ShowInfoTreeBar(CDlgToolBarInfoTree::kInfoTab, show ? 1 : 0, InfoTreeShowing::TreeOnly);
}

StockLinkParam* CUOChildFrame::GetCurrentPageRecord() {
    CViewCutPage* page = GetCurrentPage();
    return page != nullptr ? page->GetPageRecord() : nullptr;
}

void CUOChildFrame::SetActiveViewEx(CView* view, BOOL notify) {
    if (view != nullptr && !IsChild(view))
        return;
    if (CViewChat* chat = GetMainChatPage())
        chat->OnOtherViewActivated(view);
    SetActiveView(view, notify);
    if (view == nullptr && dynamic_cast<CView*>(m_activePane.Live()) != nullptr)
        m_activePane = {};
}

void CUOChildFrame::SetActiveViewRaw(CView* view) {
    m_pViewActive = view;
    m_activePane = {};
}

CWnd* CUOChildFrame::GetActivePane() {
    return m_activePane.Live();
}

CWnd* CUOChildFrame::GetRecentPane(int n) {
    if (n < 0 || n >= static_cast<int>(m_paneHistory.size()))
        return nullptr;
    return m_paneHistory[m_paneHistory.size() - 1 - n].Live();
}

void CUOChildFrame::SetActivePane(CWnd* window) {
    auto* view = dynamic_cast<CView*>(window);
    if (window != nullptr && window == m_activePane.window) {
        if (IsLiveWindow(view)) {
            SetActiveViewEx(view, TRUE);
            view->SetFocus();
        }
        return;
    }
    if (m_activePane.window != nullptr)
        m_paneHistory.push_back(m_activePane);
    m_activePane = {window, window != nullptr ? window->m_hWnd : nullptr};
    try {
        if (!IsLiveWindow(view)) {
            SetActiveViewEx(nullptr, TRUE);
            return;
        }
        SetActiveViewEx(view, TRUE);
        view->SetFocus();
        if (!IsSplitPage())
            return;
        if (m_splitViews.empty()) {
            if (auto* parent = dynamic_cast<CViewCutPage*>(view->GetParent()))
                parent->OnFrameActivate(1);
            return;
        }
        for (CUOSplitViewBase* unit : m_splitViews)
            if (IsLiveWindow(unit))
                unit->OnFrameActivate(2);
    } catch (CException* e) {
        // The pane stays stored; the frame keeps running.
        e->Delete();
    }
}

void CUOChildFrame::ReactivatePane() {
    CWnd* pane = m_activePane.Live();
    if (pane == nullptr)
        pane = GetActiveView();
    m_activePane = {};
    SetActivePane(pane != nullptr ? pane : GetCurrentView());
}

CUOSplitViewBase* CUOChildFrame::GetActiveSplitView() {
    CView* active = GetActiveView();
    for (CWnd* at = active; IsLiveWindow(at) && at != this; at = at->GetParent()) {
        if (auto* unit = dynamic_cast<CUOSplitViewBase*>(at))
            return unit;
        if (dynamic_cast<CSplitterWnd*>(at) != nullptr)
            return nullptr;
    }
    return nullptr;
}

int CUOChildFrame::ActivatePane(CWnd* window) {
    const PaneRef old = m_activePane;
    SetActivePane(window);
    CWnd* now = m_activePane.Live();
    CWnd* before = old.Live();
    if (old.window != m_activePane.window && now != nullptr && before != nullptr) {
        now->Invalidate(FALSE);
        before->Invalidate(FALSE);
    }
    return 1;
}

int CUOChildFrame::RedrawAllViews() {
    for (CUOSplitViewBase* unit : m_splitViews) {
        if (!IsLiveWindow(unit))
            continue;
        unit->RedrawAll(0, nullptr);
        for (CWnd* at = unit->GetParent(); IsLiveWindow(at); at = at->GetParent()) {
            if (auto* splitter = dynamic_cast<CSplitterWnd*>(at))
                splitter->Invalidate(FALSE);
            else if (dynamic_cast<CUOSplitViewBase*>(at) == nullptr)
                break;
        }
    }
    if (IsLiveWindow(m_pSplitter))
        m_pSplitter->Invalidate(FALSE);
    // A page that is no split view of its own (an information page the frame shows alone, a page
    // behind a split view's tab) takes the new colours and fonts as well.
    CViewCutPage* current = GetCurrentPage();
    if (IsLiveWindow(current) &&
        std::find(m_splitViews.begin(), m_splitViews.end(), current) == m_splitViews.end())
        current->RedrawAll(0, nullptr);
    return 0;
}

int CUOChildFrame::SendRefreshToPages() {
    if (CViewCutPage* right = GetRightPage())
        right->RedrawAll(kPageRefreshCommand, nullptr);
    if (CViewCutPage* current = GetCurrentPage())
        current->RedrawAll(kPageRefreshCommand, nullptr);
    return 0;
}
