#pragma once
// The compare page: a quote page showing one instrument's K-line chart together with the instruments
// of its stock list. Its list survives a change of the main instrument, and a K-line chart for
// another instrument reuses the page's K-line pane.
#include "lmr/views/view_quote.h"

class CViewCompare : public CViewQuote {
    DECLARE_DYNCREATE(CViewCompare)
public:
    void OnInitialUpdate() override;
    int GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                  int asTrend) override;
};

// The record opening a compare page of the code: the type of its code, bits 0-7 of the flags the
// day period (6), bits 16-23 the second value (3), the other bits kept.
void PrepareCompareRecord(StockLinkParam* record, const CodeInfo& code);
