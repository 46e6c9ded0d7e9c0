#pragma once
// The quote page of the information frame ("行情分析"): the K-line chart of the frame's instrument,
// as an index chart for the Shanghai and Shenzhen indexes; the period comes with the link record,
// daily without one.
#include "lmr/views/view_quote.h"

// The link record of a K-line page of the information frame: kind 36 for an index, else 105; the
// period in the low byte of the flag word, its next byte kept, and bit 0 of the high word set with
// the high word's low byte cleared.
StockLinkParam InfoChartRecord(const StockLinkParam& page, const StockLinkParam* given, int period);

class CInfoQuote : public CViewQuote {
    DECLARE_DYNCREATE(CInfoQuote)
public:
    static constexpr int kDailyPeriod = 6;
    // The K-line pane opens in the mode of the frame's quote pages.
    static constexpr int kTechMode = 2;

    int GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                  int asTrend) override;
    int OpenTechAnalysis(StockUserInfo* stock, int flag) override;

protected:
    // The chart of the record's instrument (the page's own without one) in the period, the page's
    // instrument list kept, the page made its frame's current page.
    void ShowChart(const StockLinkParam* record, int period);
};
