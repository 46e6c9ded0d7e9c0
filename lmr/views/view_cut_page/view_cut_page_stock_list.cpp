// The page's instrument list for paging: the linked report's rows, the instruments of the
// user-defined contract window beside a page of a split layout, or the list of the multi-chart page
// that holds a multi-chart cell.
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/page_type_maps.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <algorithm>

namespace {
constexpr char kContractWindowClass[] = "CViewUserDefIndex";
constexpr char kMultiChartClass[] = "CViewMulti";
constexpr DWORD kPageStateSpecial = 0x1000000;

// Found once among the shown units of the active frame, kept until that window goes.
CViewCutPage* g_contractWindow = nullptr;

CViewCutPage* FindShownContractWindow() {
    CPageFrameBase* active = GetActiveChildFrame();
    if (active == nullptr)
        return nullptr;
    for (CUOBaseView* view : *active->GetViewList())
        if (auto* split = dynamic_cast<CUOSplitViewBase*>(view); split != nullptr)
            if (CViewCutPage* shown = split->GetShownView(); IsOfClassNamed(shown, kContractWindowClass))
                return shown;
    return nullptr;
}

void AppendMissing(std::vector<StockUserInfo*>* list, const std::vector<StockUserInfo*>& stocks) {
    for (StockUserInfo* stock : stocks)
        if (stock != nullptr && std::find(list->begin(), list->end(), stock) == list->end())
            list->push_back(stock);
}
} // namespace

CViewCutPage* CViewCutPage::GetContractWindow() {
    if (g_contractWindow == nullptr)
        g_contractWindow = FindShownContractWindow();
    return g_contractWindow;
}

void CViewCutPage::ForgetContractWindow(const CViewCutPage* page) {
    if (g_contractWindow == page)
        g_contractWindow = nullptr;
}

std::vector<StockUserInfo*>* CViewCutPage::GetStockList() {
    std::vector<StockUserInfo*>* list = CUOBaseView::GetStockList();
    if (list == nullptr)
        return nullptr;
    if (IsLinkedWindowMode() && m_pLinkedWnd != nullptr) {
        list->clear();
        m_pLinkedWnd->FillStockList(list, 1);
    }
    // A unit's content, or a page of a splitter in the special mode, pages through the contracts too.
    const BOOL inLayout =
        TestState(kStateInSplitPage) || (IsInSplitPage() && TestPageState(kPageStateSpecial));
    if (inLayout && FindParentSplitView() != nullptr)
        if (CViewCutPage* contracts = GetContractWindow(); contracts != nullptr && contracts != this) {
            // The list is kept between calls: a contract already in it is not added twice.
            std::vector<StockUserInfo*> stocks;
            contracts->AppendStocks(&stocks);
            AppendMissing(list, stocks);
        }
    if (list->empty() && IsOfClassNamed(this, kMultiChartClass)) {
        CWnd* parent = GetParent();
        auto* holder = dynamic_cast<CViewCutPage*>(parent != nullptr ? parent->GetParent() : nullptr);
        if (IsOfClassNamed(holder, kMultiChartClass))
            return holder->GetStockList();
    }
    return list;
}
