#pragma once
// Six classified indexes of the market of the pane's instrument, trend figures only, in three columns
// and two rows, with a bar between the rows and one between each two columns.
#include "lmr/chart/trend/cut_index_trends.h"

class CDrawXSplitter;
class CDrawYSplitter;

class CCutMulIndex : public CCutIndexTrends {
    DECLARE_SERIAL(CCutMulIndex)

public:
    static constexpr int kIndexes = 6;
    // The classified indexes start this far after the first record of the instrument's kind.
    static constexpr int kFirstIndexOffset = 3;

    // For creation by class name when a page is loaded: figures come with the loaded records.
    CCutMulIndex();
    CCutMulIndex(const RECT& rect, const StockUserInfo* stock, CUOView* view);

    void SetStock(const StockUserInfo* stock) override;

protected:
    void Layout(const RECT& rect, CUOView* view, BOOL proportional) override;
    void BuildFigures() override;

private:
    CDrawYSplitter* rowBar = nullptr;
    // Between the first and second columns, and between the second and third.
    CDrawXSplitter* columnBars[2] = {};
};
