#pragma once
// The Shanghai composite and the Shenzhen component index, each a trend figure above a volume
// figure, in four rows.
#include "lmr/chart/trend/cut_index_trends.h"

class CDrawYSplitter;

class CCutSHSZIndex : public CCutIndexTrends {
    DECLARE_SERIAL(CCutSHSZIndex)

public:
    // The index numbers of the two indexes.
    static constexpr int kShanghaiIndex = 17;
    static constexpr int kShenzhenIndex = 27;

    // For creation by class name when a page is loaded: figures come with the loaded records.
    CCutSHSZIndex();
    CCutSHSZIndex(const RECT& rect, CUOView* view);

protected:
    void Layout(const RECT& rect, CUOView* view, BOOL proportional) override;
    void AddBatchStocks(std::vector<StockUserInfo*>* stocks) override;
    void BuildFigures() override;

private:
    CDrawYSplitter* bars[3] = {};
};
