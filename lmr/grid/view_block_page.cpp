/*
 * Links a pane of the block home page with its neighbours. An instrument passed in goes to the
 * linked pages, and a code change gathers the requests of a group of pages under one serial and
 * sends them as one batch. Key input is ignored unless it carries the wizard's marker, and then
 * goes to the current view of the default page frame.
 */
#include "lmr/grid/view_block_page.h"

#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/views/ask_collection.h"
#include "lmr/views/page_frame_base.h"

IMPLEMENT_DYNCREATE(CViewBlockPage, CViewCutPage)

void CViewBlockPage::OnInitialUpdate() {
    CScrollView::SetScrollSizes(MM_TEXT, CSize(0, 0));
}

void CViewBlockPage::OnKeyInput(UINT key, UINT repeat, UINT flags) {
    // The two arguments are the high and low words of the key message's lParam. An ordinary press
    // with repeat 1 gives 1 and is dropped; 4096 comes back whole.
    if (((flags << 16) | repeat) != kWizardMarker)
        return;
    CPageFrameBase* frame = OpenPageFrame(-1, 1, nullptr, 0);
    if (frame == nullptr)
        frame = OpenPageFrame(-1, 1, nullptr, 0);
    CView* current = frame != nullptr ? frame->GetCurrentView() : nullptr;
    if (current != nullptr && ::IsWindow(current->m_hWnd))
        current->SendMessage(WM_KEYDOWN, key, kWizardMarker);
}

int CViewBlockPage::ChangeCode(int kind, const StockUserInfo*, int mode, int) {
    CPageFrameBase* frame = GetPageChildFrame();
    if (frame == nullptr)
        return 0;
    std::vector<CViewCutPage*> group;
    if (mode == kGroupMode) {
        group = m_requestGroup;
    } else if (std::vector<CUOBaseView*>* views = GetFrameViewList()) {
        for (CUOBaseView* view : *views)
            if (auto* page = dynamic_cast<CViewCutPage*>(view))
                group.push_back(page);
    }
    if (group.empty())
        return 0;
    const BYTE serial = NextAskSerial(1);
    AskPacketList packets;
    std::vector<int> lengths;
    if (kind == kCodeGridRow || kind == kCodeNew)
        for (CViewCutPage* page : group)
            AppendPageAsk(page, serial, &packets, &lengths, false);
    if (kind == kCodeNew || kind == kCodeRefresh)
        AppendPageAsk(this, serial, &packets, &lengths, false);
    // A kind that gathers no packets sends nothing, yet the group's size is still returned.
    if (!packets.empty() && mode != 0) {
        std::vector<StockUserInfo*> shown;
        frame->CollectFrameStocks(&shown, -1, nullptr);
        SendAskBatch(serial, packets, shown, kGroupBatchFlags);
    }
    return static_cast<int>(group.size());
}

void CViewBlockPage::PassStockToLinkedPages(const StockUserInfo* stock, int flag) {
    for (CViewCutPage* page : m_linkedPages)
        if (page != nullptr && page != this)
            page->SetCode(stock, flag, nullptr, nullptr);
    // Comes after the loop, so the linked pages already have the new instrument when the requests
    // are gathered.
    if (flag == 0)
        ChangeCode(kCodeGridRow, stock, kGroupMode, 0);
}
