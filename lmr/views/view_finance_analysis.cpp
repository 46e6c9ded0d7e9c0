#include "lmr/views/view_finance_analysis.h"

IMPLEMENT_DYNAMIC(CViewFinanceAnalysis, CViewCutPage)

void CViewFinanceAnalysis::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
    SetScrollSizes(kScrollSize, kScrollSize, MM_TEXT);
}
