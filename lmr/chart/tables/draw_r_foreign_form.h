#pragma once
// The quote form of a foreign-exchange instrument: high, low, ask and amplitude beside open,
// reference and bid, under the header line of last price, change and change percentage.
#include "lmr/chart/tables/draw_quote_form.h"

class CDrawRForeignForm : public CDrawRStockForm {
public:
    static constexpr int kItems = 7;
    static constexpr int kQuoteRecordSize = 24;

    explicit CDrawRForeignForm(const RECT& rect);

    // Builds the seven rows in two blocks; 1.
    int BuildCells(CUOView* view, int arrangement);
    // The quote is the 24-byte foreign-exchange record.
    void FillValues(const BoundedBytes& quote, const QuoteSupplement* supplement, CDC* dc,
                    int reference) override;
    // A hidden form keeps its quote current, to show it the moment it is shown again.
    BOOL ReceivesWhileInactive() const override { return TRUE; }

private:
    SHORT arrangement = 0;
};
