/*
 * Hosts a page view in a docking bar and adds two things to its base panel: a settings option kept
 * in step with the bar's shown state, and a size for the market class. FollowPageStock brings in a
 * page's notice and passes it on, first the page and then the market word.
 */
#include "lmr/ui/dlg_tool_bar_right.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/grid/view_right.h"
#include "lmr/settings/public_data.h"

#include "platform/gdi/cdc.h"

// The level-2 panels between them keep no class record of their own.
IMPLEMENT_DYNAMIC(CDlgToolBarRight, CDlgToolBarBase)

CDlgToolBarRight::CDlgToolBarRight() : CLvl2Panel(kUntypedView, kDefaultSize) {}

int CDlgToolBarRight::OnCreateBar(LPCREATESTRUCT create) {
    if (CLvl2Panel::OnCreateBar(create) == -1 || m_view == nullptr)
        return -1;
    m_view->OnInitialUpdate();
    return 0;
}

void CDlgToolBarRight::ToggleBar(int mode) {
    CLvl2Panel::ToggleBar(mode);
    KeepShownOptionInStep();
}

void CDlgToolBarRight::ShowForPage(int flag, int pageType, StockLinkParam* stock) {
    // Flag 2 is what FollowPageStock sends, so a stock notice changes neither the panel nor the
    // shown option.
    if (flag == 2)
        return;
    CLvl2Panel::ShowForPage(flag, pageType, stock);
    FollowChartPageOption(flag, pageType);
    HideSideWindowsOffChartPages(pageType);
}

void CDlgToolBarRight::OnStockChanged(WORD marketWord) {
    // Runs before the option is tested, so the new class is taken even while the bar keeps its
    // size.
    if (!TakeMarketClass(marketWord))
        return;
    if (GetPublicData()->TestOptionBits(kFollowMarketOption, 0) != 0)
        ApplyClassSize(marketWord);
}

void CDlgToolBarRight::DrawBackground(CDC* dc, int left, int top, int right, int bottom) {
    CFont* font = FindChartFont("固定文本");
    CFont* previous = font != nullptr ? dc->SelectObject(font) : nullptr;
    DrawPanelEdges(dc, CRect(left, top, right, bottom), HasStyle(kOwnFlag) != 0, ChartColor("背景"),
                   ChartColor("竖线"));
    if (previous != nullptr)
        dc->SelectObject(previous);
}

void CDlgToolBarRight::SaveBarSize() {
    StoreSize(0);
    m_sizes.Save();
}

void CDlgToolBarRight::FollowPageStock(int pageType, WORD marketWord) {
    ShowForPage(2, pageType, nullptr);
    OnStockChanged(marketWord);
}
