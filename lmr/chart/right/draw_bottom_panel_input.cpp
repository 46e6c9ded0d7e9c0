// How the bottom panel hands mouse, wheel and keys to its panels, and whose help text a point shows.
#include "lmr/chart/right/draw_bottom_panel.h"

#include "lmr/chart/drawing/figures/title_reach.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/right/cut_r_user_define.h"
#include "lmr/chart/tables/draw_quote_form.h"
#include "lmr/chart/tables/draw_r_futures_value.h"
#include "lmr/chart/tables/draw_r_hk_table_borker.h"
#include "lmr/chart/tables/draw_r_hk_table_line.h"
#include "lmr/chart/tables/draw_spread.h"
#include "lmr/chart/tables/draw_stock_title.h"
#include "lmr/tables/command_ids.h"

namespace {

// These are the tabs whose panel is currentDetail, so keys, wheel and double-clicks go to it on
// them.
bool IsDetailTab(int tab) {
    return tab == kBottomTicksCommand || tab == kBottomFullTicksCommand || tab == kBottomFuturesTicksCommand;
}

// The right and bottom edges lie outside, so of two panels that share an edge just one holds the
// point, and an empty rectangle holds none.
bool Contains(const CUOBase* object, int x, int y) {
    RECT r{};
    object->GetRect(&r);
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

// Gives the panel that takes keys. A tab without one yields nullptr, and OnKeyDown then reports
// the key as not taken.
CUODrawObj* CCutRBottom::TabTarget() {
    if (IsDetailTab(tabId))
        return currentDetail;
    if (tabId == kBottomPriceTableCommand)
        return GetSpreadPanel();
    if (tabId == kMinuteChartCommand)
        return GetTrendPane();
    if (tabId == kBottomIndexCommand)
        return GetIndexTrendPane();
    return nullptr;
}

// The order sets who wins where panels overlap: the first one that returns true ends the search,
// and FALSE means that nobody took the click.
BOOL CCutRBottom::OnLButtonDown(UINT flags, int x, int y, CUOView* view) {
    // The moving-cost figure's icons sit over the panel's top row.
    if (CCutRUserDefine* user = GetUserPane(tabId); user != nullptr && user->OnLButtonDown(flags, x, y, view))
        return TRUE;
    if (m_buttons1.OnLButtonDown(x, y, m_view))
        return TRUE;
    // The title receives the tab id in the place where the other panels get the mouse flags.
    if (titlePanel != nullptr && titlePanel->OnLButtonDown(static_cast<UINT>(tabId), x, y, view)) {
        m_buttons1.OnLButtonDown(x, y, m_view);
        return TRUE;
    }
    if (CDrawRHKTableBorker* brokers = BrokerTabTable();
        brokers != nullptr && brokers->OnLButtonDown(flags, x, y, view))
        return TRUE;
    if (tabId == kBottomHKRelatedCommand && hkLine != nullptr && hkLine->OnLButtonDown(flags, x, y, view))
        return TRUE;
    // The form is asked before the detail, so a click that both would take goes to the form.
    for (CDrawRTable* table : {currentForm, currentDetail}) {
        if (table != nullptr && table->OnLButtonDown(flags, x, y, view))
            return TRUE;
    }
    return FALSE;
}

// The form and the detail hear the double-click first and their answers are ignored. Unless a
// stock form or broker table takes it, the tab then switches between compact and normal, and the
// result is still FALSE.
BOOL CCutRBottom::OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) {
    if (currentForm != nullptr)
        currentForm->OnLButtonDblClk(flags, x, y, view);
    if (IsDetailTab(tabId) && currentDetail != nullptr)
        currentDetail->OnLButtonDblClk(flags, x, y, view);
    // A double-click on the visible current form ends here, so it does not make the tab compact. A
    // hidden form does not count, which lets a compact tab be switched back by a click where the
    // form used to be.
    for (CDrawRStockForm* form : {stockForm, bondForm, fundForm}) {
        if (form != nullptr && form == currentForm && form->IsVisible() && !form->HasStyle(kPastDayStyle) &&
            Contains(form, x, y))
            return TRUE;
    }
    if (CDrawRHKTableBorker* brokers = BrokerTabTable();
        brokers != nullptr && brokers->OnLButtonDblClk(flags, x, y, view))
        return TRUE;
    CUODrawObj* target = nullptr;
    if (IsDetailTab(tabId))
        target = currentDetail;
    else if (tabId == kBottomPriceTableCommand)
        target = spreadPanel;
    else if (tabId == kMinuteChartCommand) {
        if (m_view != nullptr && m_view->IsViewType(kPastDayPageKind))
            return FALSE;
        target = trendPane;
    } else if (tabId == kBottomIndexCommand)
        target = indexTrendPane;
    // Window tabs have no panel of their own to show, but they can still become compact.
    const bool windowTab = kBottomWindowTabCommands.Contains(tabId);
    if (target == nullptr && !windowTab)
        return FALSE;
    // A double-click on the tab's panel makes the tab compact (the panel takes the form's place) or
    // brings the form back.
    if (target != nullptr)
        ShowPanels(nullptr, target, tabId, m_rect);
    // The flag must change before Layout runs, because Layout reads it to decide whether the form
    // is shown. A past day's view leaves the flag alone.
    if (m_view == nullptr || !m_view->TestState(kPastDayStyle))
        ToggleCompact(tabId);
    Layout(m_rect, m_view, 0);
    return FALSE;
}

BOOL CCutRBottom::OnLButtonUp(UINT flags, int x, int y, CUOView* view) {
    CDrawRHKTableBorker* brokers = BrokerTabTable();
    return brokers != nullptr && brokers->OnLButtonUp(flags, x, y, view);
}

CDrawRHKTableBorker* CCutRBottom::BrokerTabTable() const {
    // The table index is the distance from the first broker command, so that command gives 0. The
    // range test must come first, or another tab would index outside hkBrokers.
    return kBottomBrokerCommands.Contains(tabId) ? hkBrokers[tabId - kBottomBrokerCommands.first] : nullptr;
}

BOOL CCutRBottom::OnSetCursor(int, int x, int y) {
    return SetTitleReachCursor(titlePanel, x, y);
}

BOOL CCutRBottom::OnMouseMove(UINT flags, int x, int y, CUOView* view) {
    // The results are joined with |= instead of returning early, so the title, form and detail all
    // hear the move even after one has taken it.
    BOOL taken = m_buttons1.OnMouseMove(x, y, m_view);
    for (CUODrawObj* object : {static_cast<CUODrawObj*>(titlePanel), static_cast<CUODrawObj*>(currentForm),
                               static_cast<CUODrawObj*>(currentDetail)}) {
        if (object != nullptr)
            taken |= object->OnMouseMove(flags, x, y, view);
    }
    return taken;
}

BOOL CCutRBottom::OnContextMenu(UINT flags, int x, int y, CUOView* view, int* result) {
    return currentForm != nullptr && currentForm->OnContextMenu(flags, x, y, view, result);
}

// The current tab's panel decides the result. When the tab has no wheel panel, or its panel is
// missing, the pane base handles the wheel.
BOOL CCutRBottom::OnMouseWheel(UINT flags, short delta, int x, int y) {
    if (IsDetailTab(tabId) && currentDetail != nullptr)
        return currentDetail->OnMouseWheel(flags, delta, x, y);
    if (tabId == kBottomPriceTableCommand && spreadPanel != nullptr)
        return spreadPanel->OnMouseWheel(flags, delta, x, y);
    if (CCutRUserDefine* user = GetUserPane(tabId))
        return user->OnMouseWheel(flags, delta, x, y);
    if (tabId == kBottomFuturesValueCommand && futuresValue != nullptr)
        return futuresValue->OnMouseWheel(flags, delta, x, y);
    if ((tabId == kBottomHKValueCommand || tabId == kBottomHKWarrantValueCommand) &&
        GetHKStatisticsTable(tabId) != nullptr)
        return GetHKStatisticsTable(tabId)->OnMouseWheel(flags, delta, x, y);
    return CCutBase::OnMouseWheel(flags, delta, x, y);
}

BOOL CCutRBottom::OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) {
    CUODrawObj* target = TabTarget();
    return target != nullptr && target->OnKeyDown(key, repeat, flags, view);
}

CString CCutRBottom::GetHelpTextAt(int x, int y) {
    // The form keeps its last rectangle while it is hidden, so the compact state and the
    // moving-cost tab are ruled out before the point is tested.
    if (currentForm != nullptr && !IsCompact(tabId) && tabId != kBottomMoveCostCommand &&
        Contains(currentForm, x, y))
        return currentForm->GetHelpText();
    CUODrawObj* target = nullptr;
    if (IsDetailTab(tabId) && tabId != kBottomFullTicksCommand)
        target = currentDetail;
    else if (tabId == kBottomPriceTableCommand)
        target = spreadPanel;
    else if (tabId == kBottomMoveCostCommand || tabId == kBottomDealerCommand ||
             tabId == kBottomPieChartCommand || tabId == kBottomExplanationCommand)
        target = GetUserPane(tabId);
    else if (tabId == kMinuteChartCommand)
        target = trendPane;
    else if (tabId == kBottomIndexCommand)
        target = indexTrendPane;
    // Below the form the tab's panel answers without a test of the point. The full tick list and
    // tabs without a panel fall back to the bottom panel's own text.
    return target != nullptr ? target->GetHelpText() : GetHelpText();
}
