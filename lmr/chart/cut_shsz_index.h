#pragma once
// The Shanghai composite and the Shenzhen component index, each a trend figure above a volume
// figure, in four rows.
#include "lmr/chart/cut_index_trends.h"

class CCutSHSZIndex : public CCutIndexTrends {
public:
    // The index numbers of the two indexes.
    static constexpr int kShanghaiIndex = 17;
    static constexpr int kShenzhenIndex = 27;

    CCutSHSZIndex(const RECT& rect, CUOView* view);

protected:
    void Layout(const RECT& rect, CUOView* view, BOOL proportional) override;
    void AddBatchStocks(std::vector<StockUserInfo*>* stocks) override;

private:
    CDrawYSplitter* bars[3] = {};
};
