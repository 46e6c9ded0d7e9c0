/*
 * The ownership flag set when a split frame adopts the page decides, once its window is destroyed,
 * whether the base cleanup runs.
 */
#include "lmr/views/view_new_split.h"

#include "lmr/views/page_frame_base.h"

#include "platform/gdi/cdc.h"

IMPLEMENT_DYNCREATE(CViewNewSplit, CViewCutPage)
IMPLEMENT_DYNCREATE(CViewSuperStock, CViewNewSplit)

void CViewNewSplit::OnDraw(CDC* pDC) {
    CRect draw;
    GetDrawRect(&draw);
    pDC->FillSolidRect(&draw, kBackground);
}

int CViewNewSplit::RegisterWithFrame(int, int, const StockLinkParam*) {
    auto* frame = dynamic_cast<CPageFrameBase*>(GetParentFrame());
    if (frame != nullptr && frame->AdoptSplitPage(this))
        m_bOwnedByFrame = TRUE;
    // Runs without a frame or after a refusal too, so the page is hidden even while its window
    // still owns it.
    ShowWindow(SW_HIDE);
    return 0;
}

void CViewNewSplit::ResetView() {
    SetCurrentCut(nullptr);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CViewNewSplit::PostNcDestroy() {
    if (!m_bOwnedByFrame)
        CViewCutPage::PostNcDestroy();
}
