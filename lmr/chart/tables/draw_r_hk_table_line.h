#pragma once
// The securities related to a Hong Kong instrument in its static data: its stocks, call warrants
// and put warrants, page by page, with the instrument's footer text below. A click on a code opens
// that security in the page.
#include "lmr/chart/tables/draw_r_hk_table_base.h"

struct PageOpenParam;

// The record the click hands to the main window with "Compile Drag Data".
PageOpenParam& HKRelatedOpenParam();

class CDrawRHKTableLine : public CDrawRHKTableBase {
public:
    static constexpr int kFooterAt = 80;
    static constexpr int kFooterChars = 40;
    static constexpr int kCountsAt = 144;
    static constexpr int kCodesAt = 152;

    explicit CDrawRHKTableLine(const RECT& rect);

    // rows: the content rows of a page (the panel passes 3).
    int BuildCells(CUOView* view, int rows);
    void SetStocks(const StockUserInfo* records, int count, CUOView* view) override;
    // The related codes of a static record of size bytes; null: none.
    void ShowRelatedCodes(const BYTE* record, int size);
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    void Draw(CDC* dc, CUOView* view) override;

    const CString& GetFooter() const { return footer; }

private:
    int contentRows = 3;
    CString footer;
};
