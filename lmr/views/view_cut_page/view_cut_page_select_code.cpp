// A code chosen for a page: in a list, a tab, a partner page or by the frame that shows the page.
// The page's right-hand panel shows the table of the kind of page the code is shown in and takes
// the instrument; the pages that follow this one take it too. The right-hand bar of the frame is
// told the kind and the instrument's market, so that it keeps its size for that market.
#include "lmr/chart/right/right_panel_manager.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_stock_follower.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"

namespace {
// The right-hand bar of the frame, when the frame's right page lies in one.
CPageStockFollower* RightInfoBarOf(CPageFrameBase* frame) {
    CViewCutPage* page = frame != nullptr ? frame->GetRightPage() : nullptr;
    return page != nullptr && ::IsWindow(page->m_hWnd) ? dynamic_cast<CPageStockFollower*>(page->GetParent())
                                                       : nullptr;
}

CCutRMainManager* RightManagerOf(CViewCutPage* page) {
    return page != nullptr ? dynamic_cast<CCutRMainManager*>(page->GetRightPanelPane()) : nullptr;
}

// The panel takes the instrument only when it shows another one; 1 when it took it.
int GivePanelStock(CCutRMainManager* panel, const StockUserInfo* stock) {
    if (panel == nullptr || stock == nullptr || panel->StockDiffers(stock) == 0)
        return 0;
    StockUserInfo copy = *stock;
    panel->ChangeStock(&copy);
    return 1;
}

// The page's current pane is its K-line or its trend pane.
BOOL IsMainChartPane(CViewCutPage* page) {
    const CUODrawObj* pane = page->GetCurrentCut();
    return pane != nullptr &&
           (pane == page->GetCut(CUOView::kCutKLine) || pane == page->GetCut(CUOView::kCutTrend));
}

// The index panes take no part in the table switch of the view types of the K-line pages.
constexpr int kTechPanelKind = 4;
constexpr int kIndexTechPanelKind = 5;
} // namespace

int CViewCutPage::FollowCodeInLinkedPages(const StockUserInfo* stock) {
    for (CViewCutPage* follower : m_arFollowPages) {
        if (follower == nullptr || !::IsWindow(follower->m_hWnd))
            continue;
        if (CCutRMainManager* panel = RightManagerOf(follower))
            GivePanelStock(panel, stock);
        else
            follower->SetCode(stock, 1, nullptr, nullptr);
    }
    return 0;
}

int CViewCutPage::OnSelectCode(int kind, const StockUserInfo* stock, int quiet, CWnd* source) {
    CPageFrameBase* frame = GetPageChildFrame();
    if (frame != nullptr)
        frame->SetActivePane(source);
    if (stock == nullptr)
        if (CUODrawObj* pane = GetCurrentCut())
            stock = pane->GetStock();
    if (m_pLinkedPage == nullptr && m_pRightView == nullptr) {
        if (stock != nullptr)
            FollowCodeInLinkedPages(stock);
        return 0;
    }
    CViewCutPage* right = GetRightPanelView();
    CCutRMainManager* panel = RightManagerOf(right);
    if (right != nullptr && panel != nullptr) {
        const BOOL chart = IsChartPage();
        int result = 0;
        const BOOL switchTable = chart && !panel->ShowsKind(kind, stock);
        if (switchTable)
            result = 1;
        if (CPageStockFollower* bar = RightInfoBarOf(frame); bar != nullptr && stock != nullptr) {
            bar->FollowPageStock(kind, stock->code.market);
            if (switchTable)
                panel->SetMode(kind);
        }
        if (m_pRightView != nullptr) {
            // The comprehensive page's right column shows what its chart shows.
            if (m_pWatchView != nullptr && m_pMainView != nullptr)
                if (CUODrawObj* main = m_pMainView->GetCurrentCut())
                    stock = main->GetStock();
            m_pRightView->OnSelectCode(kind, stock, quiet, source);
            if (switchTable)
                panel->SetMode(kind);
        }
        if (m_arFollowPages.empty())
            ShowRightInfoPanel(chart, 1, kind);
        if (!quiet && chart) {
            if (GivePanelStock(panel, stock) != 0)
                result = 1;
            FollowCodeInLinkedPages(stock);
        }
        OnCodeSelectedHook(source);
        return result;
    }
    if (right != nullptr && right->IsRightPanelView()) {
        // A right panel page that has not opened its panel yet opens it for the instrument.
        right->OnInitialUpdate();
        right->OpenRightPanel(stock != nullptr ? GetStockUserInfo(&stock->code, FALSE) : nullptr, 0);
        right->SetPageRect(RECT{}, -1);
        if (CPageStockFollower* bar = RightInfoBarOf(frame);
            bar != nullptr && stock != nullptr && IsMainChartPane(this))
            bar->FollowPageStock(kind, stock->code.market);
        ShowRightInfoPanel(IsChartPage(), 1, kind);
        if (CCutRMainManager* opened = RightManagerOf(right)) {
            GivePanelStock(opened, stock);
            // The K-line kinds keep the table the panel opened with: a switch to a kind the panel
            // has no table for would leave it showing nothing.
            if (kind != kTechPanelKind && kind != kIndexTechPanelKind)
                opened->SetMode(kind);
        }
        OnCodeSelectedHook(source);
    }
    return 0;
}
