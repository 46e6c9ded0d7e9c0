#pragma once
// The small intraday trend pages of the information frame's left-bottom pane: "走势" shows the
// instrument its link record names, "沪指" and "深指" always the Shanghai and Shenzhen indexes,
// whatever instrument the frame hands them. Outside that pane the page is an ordinary quote page.
#include "lmr/views/view_quote.h"

class CViewLittleQuote : public CViewQuote {
    DECLARE_DYNCREATE(CViewLittleQuote)
public:
    // The page state bit of the left-bottom pane's pages.
    static constexpr DWORD kLeftBottomPane = 0x10000;

    int GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                  int asTrend) override;
    // The index pages keep their index; "走势" shows the instrument given.
    int SetCode(const StockUserInfo* stock, int flag, const StockLinkParam* record,
                const std::vector<StockUserInfo*>* stocks) override;
    // The instrument of the page id: the index of the index pages, else that of the record.
    static StockUserInfo* InstrumentOf(int pageId, const StockLinkParam& record);

private:
    int OwnPageId();
    StockLinkParam m_link{};
};
