#pragma once
// The spread analysis page: a quote page that always shows its instrument as a K-line chart; the
// spread pairs and their drawing belong to the K-line pane.
#include "lmr/views/view_quote.h"

class CViewTLFX : public CViewQuote {
    DECLARE_DYNCREATE(CViewTLFX)
public:
    void OnInitialUpdate() override;
    int GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                  int asTrend) override;
    int OpenTechAnalysis(StockUserInfo* stock, int flag) override;
};
