#pragma once
// Six classified indexes of the market of the pane's instrument, trend figures only, in three columns
// and two rows.
#include "lmr/chart/cut_index_trends.h"

class CCutMulIndex : public CCutIndexTrends {
public:
    static constexpr int kIndexes = 6;
    // The classified indexes start this far after the first record of the instrument's kind.
    static constexpr int kFirstIndexOffset = 3;

    CCutMulIndex(const RECT& rect, const StockUserInfo* stock, CUOView* view);

    void SetStock(const StockUserInfo* stock) override;

protected:
    void Layout(const RECT& rect, CUOView* view, BOOL proportional) override;

private:
    CDrawYSplitter* rowBar = nullptr;
};
