#pragma once
// The financial-analysis page kind: its panes come from its page file. It has no factory, so
// neither a page file nor a command makes one.
#include "lmr/views/view_cut_page/view_cut_page.h"

class CViewFinanceAnalysis : public CViewCutPage {
    DECLARE_DYNAMIC(CViewFinanceAnalysis)
public:
    static constexpr int kScrollSize = 100;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
};
