#include "lmr/views/view_search.h"

IMPLEMENT_DYNCREATE(CViewSearch, CViewCutPage)

void CViewSearch::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
    SetScrollSizes(kScrollSize, kScrollSize, MM_TEXT);
}
