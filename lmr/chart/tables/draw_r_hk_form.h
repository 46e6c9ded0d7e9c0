#pragma once
// The quote form of a Hong Kong instrument: the order imbalance, five ask and five bid levels whose
// deeper prices follow from the best prices by the price step, the day's prices and volumes and the
// auction's equilibrium price and volume. Answers reach it through the stock form.
#include "lmr/chart/tables/draw_quote_form.h"

class CDrawRHKForm : public CDrawRStockForm {
public:
    static constexpr int kItems = 34;

    explicit CDrawRHKForm(const RECT& rect);

    int BuildRows(CUOView* view) override;
    // The quote is a Hong Kong record; a reference of 0 or less takes the previous close.
    void FillValues(const BoundedBytes& quote, const QuoteSupplement* supplement, CDC* dc,
                    int reference) override;
    // "+volume(orders)" of a level; the text stays as it was when the divisor is 0. 1.
    static int FormatLevelVolume(CString& text, LONG volume, int orders, int divisor);
};
