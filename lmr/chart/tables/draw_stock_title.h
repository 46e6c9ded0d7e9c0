#pragma once
// The one-line title above the right-hand quote panel: the instrument's code and name, after a red
// delay mark when its market quotes with delay. It keeps no figures; answers for its instrument
// only make it repaint.
#include "lmr/chart/tables/draw_r_table.h"

class CDrawRStockTitle : public CDrawRTable {
public:
    explicit CDrawRStockTitle(const RECT& rect);

    // Builds the one-cell table; 1.
    int Build(CUOView* view);
    void SetStocks(const StockUserInfo* records, int count, CUOView* view) override;
    BOOL OnLButtonDown(UINT, int, int, CUOView*) override { return FALSE; }
    BOOL OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnMouseMove(UINT, int, int, CUOView*) override { return FALSE; }
    void Draw(CDC* dc, CUOView* view) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;

private:
    BOOL AnswerRepaints(const BYTE* packet, int length) const;
};
