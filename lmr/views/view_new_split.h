#pragma once
// The pages of the split-page frames: page containers without fields of their own. A page that
// registers with its split frame hides itself and from then on belongs to the frame, which deletes
// it; a page that never registered goes with its window like any view.
#include "lmr/views/view_cut_page/view_cut_page.h"

class CViewNewSplit : public CViewCutPage {
    DECLARE_DYNCREATE(CViewNewSplit)
public:
    // What the page paints where nothing covers it.
    static constexpr COLORREF kBackground = 0x0000FF;

    void OnDraw(CDC* pDC) override;
    int RegisterWithFrame(int, int command, const StockLinkParam* activeRecord) override;
    // The page starts afresh: its current pane (the main figure) is let go and the page repainted.
    void ResetView();
    BOOL IsOwnedByFrame() const { return m_bOwnedByFrame; }

protected:
    void PostNcDestroy() override;

private:
    BOOL m_bOwnedByFrame = FALSE;
};

// The split stock-pool page: a split page of its own class, for its own page type.
class CViewSuperStock : public CViewNewSplit {
    DECLARE_DYNCREATE(CViewSuperStock)
public:
};
