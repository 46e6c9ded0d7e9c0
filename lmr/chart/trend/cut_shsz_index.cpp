/*
 * Shows two index records as a stack of price and volume figures in four rows with three bars
 * between them. BuildFigures and Layout both walk the stack as price 0, volume 0, price 1, volume
 * 1, so bar b belongs between rows b and b + 1 and the two orders must stay the same. The records
 * are taken as a pair: if either index is not found, none is copied and recordsValid stays 0.
 */
#include "lmr/chart/trend/cut_shsz_index.h"

#include "lmr/chart/drawing/figures/draw_y_splitter.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/draw_trend_index.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "platform/base/archive.h"

#include "common/stock/index_ids.h"

namespace {

constexpr DWORD kShszPriceStyle = 64;
constexpr int kShszSplitterHeight = 5;

} // namespace

IMPLEMENT_SERIAL(CCutSHSZIndex, CCutBase, 0)

CCutSHSZIndex::CCutSHSZIndex() : CCutIndexTrends(RECT{}, nullptr, 2, true) {
    SetHelpText("[大盘-上证深证走势]");
}

CCutSHSZIndex::CCutSHSZIndex(const RECT& rect, CUOView* view) : CCutSHSZIndex() {
    SetView(view);
    m_rect = rect;
    BuildFigures();
    const StockUserInfo* shanghai = FindStockByNumber(kShanghaiIndex);
    const StockUserInfo* shenzhen = FindStockByNumber(kShenzhenIndex);
    if (shanghai != nullptr && shenzhen != nullptr) {
        records.resize(2);
        records[0].CopyFrom(shanghai);
        records[1].CopyFrom(shenzhen);
        recordsValid = 1;
    }
    ResetIndexData();
}

void CCutSHSZIndex::BuildFigures() {
    AddFigures(CRect(0, 30, 60, 0), kShszPriceStyle, kShszPriceStyle, 2);
    // Bars between price 0 and volume 0, volume 0 and price 1, price 1 and volume 1.
    CUODrawObj* stack[] = {PriceFigure(0), VolumeFigure(0), PriceFigure(1), VolumeFigure(1)};
    for (int b = 0; b < 3; ++b) {
        bars[b] = AddBar<CDrawYSplitter>(CDrawYSplitter::kFirstId + static_cast<DWORD>(b), 1);
        bars[b]->AddUpperNeighbour(stack[b]->GetObjectID());
        bars[b]->AddLowerNeighbour(stack[b + 1]->GetObjectID());
    }
}

void CCutSHSZIndex::Layout(const RECT& rect, CUOView* view, BOOL proportional) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const CRect whole = LaidSpan(PriceFigure(0), VolumeFigure(1));
    CUODrawObj* stack[] = {PriceFigure(0), VolumeFigure(0), PriceFigure(1), VolumeFigure(1)};
    // The fourth row has no fixed length, because it ends at the pane's bottom and absorbs the
    // rounding. A height of 601 gives 200, 100 and 200, and leaves 101.
    const int fixed[] = {2 * (height / 6), height / 6, 2 * (height / 6)};
    int top = rect.top;
    for (int row = 0; row < 4; ++row) {
        CRect current;
        stack[row]->GetRect(&current);
        const int bottom = row == 3 ? rect.bottom
                                    : top + ProportionalLength(proportional, current.Height(), whole.Height(), height,
                                                               fixed[row]);
        stack[row]->MoveTo(CRect(rect.left, top, rect.left + width, bottom));
        top = bottom;
    }
    // A pass of its own after the rows are moved: placing a bar fits the rows beside it, and a
    // later MoveTo of the row below would undo that.
    for (int b = 0; b < 3; ++b) {
        CRect above;
        stack[b]->GetRect(&above);
        PlaceSplitter(bars[b], CRect(rect.left, above.bottom, rect.right, above.bottom + kShszSplitterHeight));
    }
    FinishLayout(rect, view);
}

// Lets one request batch serve the other views too. Without a main frame the list stays as it
// came.
void CCutSHSZIndex::AddBatchStocks(std::vector<StockUserInfo*>* stocks) {
    if (CUOBaseMainFrame* frame = GetCurrentMainFrame(m_view))
        frame->AppendOtherViewStocks(stocks);
}
