#pragma once
// The quote page of level-2 quotes: a quote page whose F5 always switches to the technical-analysis
// page through the page's "技术分析" command, never toggling in place.
#include "lmr/views/view_quote.h"

class CViewLevel2Quote : public CViewQuote {
    DECLARE_DYNCREATE(CViewLevel2Quote)
public:
    int OnViewKey(UINT key, UINT repeat, UINT flags) override;
};
