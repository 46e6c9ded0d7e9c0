#pragma once
// A pane of the block home page: the instrument chosen in it goes to the panes linked with it, and
// a code change sends the requests of its group of panes as one batch.
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <vector>

class CViewBlockPage : public CViewCutPage {
    DECLARE_DYNCREATE(CViewBlockPage)
public:
    // The keyboard wizard hands its keys over with this key data.
    static constexpr UINT kWizardMarker = 4096;
    static constexpr DWORD kGroupBatchFlags = 513;
    // The code change of mode 2 sends the request group's requests; other modes the frame's pages'.
    static constexpr int kGroupMode = 2;

    void OnInitialUpdate() override;
    // Only the wizard's hand-over: the default page frame's current view takes the key.
    void OnKeyInput(UINT key, UINT repeat, UINT flags) override;
    // kind 13 or 34: the group's pages give their requests; 34 or 41: this page gives its own. Mode 0
    // gathers without sending. The number of pages in the group; 0 without a frame.
    int ChangeCode(int kind, const StockUserInfo* stock, int mode, int scope) override;
    // The linked pages take the instrument; with flag 0 this page then sends its group's requests.
    void PassStockToLinkedPages(const StockUserInfo* stock, int flag);

    void AddLinkedPage(CViewCutPage* page) { m_linkedPages.push_back(page); }
    void AddToRequestGroup(CViewCutPage* page) { m_requestGroup.push_back(page); }

private:
    std::vector<CViewCutPage*> m_linkedPages;
    std::vector<CViewCutPage*> m_requestGroup;
};
