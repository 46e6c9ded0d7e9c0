#include "lmr/frame/page_brought_back.h"

#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/frame/control_bar_registry.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/views/page_define_item.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/messages/registered_messages.h"

namespace {

constexpr const char* kComprehensivePageTag = "ZH";
constexpr const char* kSelfSelectPageTag = "ZX";
constexpr int kTrendPageKind = 3;
constexpr int kKLinePageKind = 4;
// The split cell of a page made of sub-pages that may hold a K-line.
constexpr SHORT kKLineUnitNumber = 4;

CViewCutPage* Live(CViewCutPage* page) {
    return HasLiveWindow(page) ? page : nullptr;
}

CCutTechAnalysis* KLinePaneOf(CViewCutPage* page) {
    if (page == nullptr || page->GetViewType(nullptr) != kKLinePageKind)
        return nullptr;
    return dynamic_cast<CCutTechAnalysis*>(page->GetCurrentCut());
}

// The page's quote table reads its current tab again, as when the user picks the tab.
void NotifyTableOfActiveTab(CViewCutPage* page) {
    if (CPageLinkedWnd* table = page->GetLinkedWindow(); HasLiveWindow(table))
        table->SendMessage(messages::ActiveTabChangedMessage(), 0, 0);
}

// The board is the page itself or holds it as one of its charts. Its charts built again, the page
// that was current may be gone.
void RebuildStaleBoardOf(CViewCutPage* page) {
    for (CWnd* at = page; at != nullptr; at = at->GetParent())
        if (auto* owner = dynamic_cast<CViewCutPage*>(at); owner != nullptr && owner->RebuildStaleBoard())
            return;
}

void RefreshPage(CViewCutPage* page) {
    page->SendRequests();
    page->Invalidate(FALSE);
}

// The chart starts again from the store and asks for the newest bars of the page's instrument.
void ReloadKLine(CViewCutPage* page, CCutTechAnalysis* kline) {
    StockUserInfo* stock = page->GetCurrentStock(0);
    kline->ReloadData(stock);
    if (stock == nullptr)
        return;
    kline->RequestKLineNow();
    page->Invalidate(FALSE);
}

// The tree lists the groups of the page it was built for; one of another kind of page may have
// changed them.
void RebuildTreeGrid(CViewCutPage* page) {
    if (!page->RebuildWatchTree(CString()) && page->m_pWatchView != nullptr)
        page->m_pWatchView->RebuildWatchTree(CString());
}

void RefreshComprehensivePage(CUOChildFrame* frame, CViewCutPage* page, const CString& previousTag) {
    if (page->GetCurrentCut() != nullptr) {
        const int kind = page->GetViewType(nullptr);
        if (CCutTechAnalysis* kline = KLinePaneOf(page))
            ReloadKLine(page, kline);
        if (kind == kTrendPageKind || kind == kKLinePageKind)
            if (StockUserInfo* stock = page->GetCurrentStock(0))
                if (CViewCutPage* linked = Live(page->GetRightSubView()); linked != nullptr && linked != page)
                    linked->ShowCode(stock, 1, nullptr);
    }
    if (previousTag != kComprehensivePageTag)
        RebuildTreeGrid(page);
    frame->RecalcLayout();
    NotifyTableOfActiveTab(page);
    RefreshPage(page);
    frame->SendMessage(WM_FRAME_CODE_CHANGED, 0, 0);
}

} // namespace

void RefreshBroughtBackPage(CUOChildFrame* frame, const PageDefineItem& definition,
                            const CString& previousTag) {
    CViewCutPage* page = Live(frame->GetCurrentPage());
    if (page != nullptr && definition.shortcut == PageDefineItem::kFloatingBoardTag) {
        RebuildStaleBoardOf(page);
        page = Live(frame->GetCurrentPage());
    }
    if (page == nullptr)
        return;
    if (definition.shortcut == kComprehensivePageTag) {
        RefreshComprehensivePage(frame, page, previousTag);
        return;
    }
    if (definition.shortcut == kSelfSelectPageTag)
        if (CPageLinkedWnd* table = page->GetLinkedWindow(); HasLiveWindow(table))
            table->ReloadSelfSelectedTable();
    CViewCutPage* first = Live(page->GetSubPage1());
    CViewCutPage* shown = first != nullptr ? first : page;
    NotifyTableOfActiveTab(shown);
    RefreshPage(shown);
    shown->RedrawAll(0, nullptr);
    // The table's answer may have changed the frame's page.
    CViewCutPage* current = Live(frame->GetCurrentPage());
    if (current == nullptr || Live(current->GetSubPage1()) == nullptr)
        return;
    if (CCutTechAnalysis* kline = KLinePaneOf(Live(current->FindPageByUnitNumber(kKLineUnitNumber))))
        kline->ReloadData(nullptr);
}
