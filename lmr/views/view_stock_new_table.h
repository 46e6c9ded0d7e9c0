#pragma once
// The report list under a container quote page. Until the news table is built it is a plain, empty
// page view that takes its place in the splitter.
#include "lmr/views/view_cut_page.h"

class CViewStockNewTable : public CViewCutPage {
    DECLARE_DYNCREATE(CViewStockNewTable)
};
