#pragma once
// The ex-rights panel's one-column grid: one line per ex-rights event of the instrument, the date
// followed by the bonus shares, rights issue, rights price and dividend per 10 shares.
#include "common/store/finance_tables.h"
#include "lmr/grid/grid_right_base.h"

constexpr WORD kExRightsColumn = 11090;

// "YY/MM/DD 10送b 10配r 配价p元 10派d元", each part only where the event has it.
CString FormatExRightsEvent(const ChuQuanData& event);

class CGridRightPlacing : public CGridRightBase {
    DECLARE_DYNCREATE(CGridRightPlacing)
public:
    CGridRightPlacing();

    void ResetColumnIndexMap(const CString& name) override;
    // One row per event, overwriting the rows there are and deleting the surplus.
    void FillEvents(const ExRightsList& events);
};
