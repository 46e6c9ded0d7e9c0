#pragma once
// The search page: all it shows comes from the page container; it scrolls over a fixed area.
#include "lmr/views/view_cut_page/view_cut_page.h"

class CViewSearch : public CViewCutPage {
    DECLARE_DYNCREATE(CViewSearch)
public:
    static constexpr int kScrollSize = 100;

    void OnInitialUpdate() override;
    // The panes and child windows draw; the page itself nothing.
    void OnDraw(CDC*) override {}
};
