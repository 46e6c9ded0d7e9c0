/*
 * Fills six chart slots with the named entries of one market's instrument list and lays them out
 * as a grid of three columns and two rows. The constructor sets the view and rectangle, builds
 * figures and bars, copies the records and ends with ResetIndexData. Layout first reads the
 * rectangles the previous layout left, then moves the figures, and places the bars last, because a
 * column bar stands at the figure edge just set.
 */
#include "lmr/chart/trend/cut_mul_index.h"

#include "lmr/chart/drawing/figures/draw_x_splitter.h"
#include "lmr/chart/drawing/figures/draw_y_splitter.h"
#include "lmr/chart/trend/draw_trend_index.h"
#include "platform/base/archive.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"

#include <strings.h>

namespace {

constexpr DWORD kMulBottomRowStyle = 0x80000;
constexpr DWORD kMulRemovedStyle = 0x40040;
constexpr int kMulSplitterHeight = 5;
constexpr int kMulColumns = 3;
constexpr int kMulRightGap = 2;
// A code of the classified list that is no index to show.
constexpr const char* kSkippedCode = "2D01";

// The code is trimmed and compared without regard to case, so an entry "2d01" is skipped just as
// "2D01" is. An entry with an empty name is skipped as well.
bool IsUsableIndex(const StockUserInfo& entry) {
    return !entry.GetName().IsEmpty() && strcasecmp(CodeInfoToText(&entry.code).Trim(), kSkippedCode) != 0;
}

} // namespace

IMPLEMENT_SERIAL(CCutMulIndex, CCutBase, 0)

CCutMulIndex::CCutMulIndex() : CCutIndexTrends(RECT{}, nullptr, kIndexes, false) {
    SetHelpText("[大盘-分类指数走势]");
}

CCutMulIndex::CCutMulIndex(const RECT& rect, const StockUserInfo* stock, CUOView* view) : CCutMulIndex() {
    SetView(view);
    m_rect = rect;
    BuildFigures();
    const WORD market = stock != nullptr ? stock->code.market : 0;
    // Clearing the low four bits turns the word of one kind into the word the bourse is looked up
    // by: 0x1302 becomes 0x1300. Without an instrument the market is 0 and nothing is looked up.
    const CUOBourseInfo* bourse = market != 0 ? FindBourseInfo(market & 0xFFF0) : nullptr;
    if (bourse != nullptr && bourse->GetStockCount() > 0) {
        // Six records exist even when fewer entries qualify, so that record i and figure i stay a
        // pair; the unfilled ones keep an empty code.
        records.assign(kIndexes, StockUserInfo());
        int filled = 0;
        for (int p = GetKindFirstPosition(market) + kFirstIndexOffset;
             p < bourse->GetStockCount() && filled < kIndexes; ++p) {
            const StockUserInfo* entry = bourse->GetStockAt(p);
            // A skipped entry uses up no slot: with usable entries at positions 3 and 5 and a
            // skipped one at 4, slots 0 and 1 are filled.
            if (entry != nullptr && IsUsableIndex(*entry))
                records[static_cast<size_t>(filled++)].CopyFrom(entry);
        }
        recordsValid = 1;
    }
    ResetIndexData();
}

void CCutMulIndex::BuildFigures() {
    AddFigures(CRect(0, 30, 0, 10), 0, kMulBottomRowStyle, kMulColumns);
    for (int i = 0; i < kIndexes; ++i)
        PriceFigure(i)->GetGraphics()->RemoveStyle(kMulRemovedStyle);
    rowBar = AddBar<CDrawYSplitter>(CDrawYSplitter::kFirstId, 1);
    for (int i = 0; i < kIndexes; ++i) {
        if (i < kMulColumns)
            rowBar->AddUpperNeighbour(PriceFigure(i)->GetObjectID());
        else
            rowBar->AddLowerNeighbour(PriceFigure(i)->GetObjectID());
    }
    for (int b = 0; b < kMulColumns - 1; ++b) {
        CDrawXSplitter* bar = AddBar<CDrawXSplitter>(CDrawXSplitter::kFirstId + static_cast<DWORD>(b), 0);
        // A column bar borders both rows: bar 0 has figures 0 and 3 on its left and 1 and 4 on its
        // right, bar 1 has 1 and 4, then 2 and 5.
        for (const int row : {0, kMulColumns}) {
            bar->AddLeftNeighbour(PriceFigure(row + b)->GetObjectID());
            bar->AddRightNeighbour(PriceFigure(row + b + 1)->GetObjectID());
        }
        columnBars[b] = bar;
    }
}

void CCutMulIndex::SetStock(const StockUserInfo* stock) {
    CCutIndexTrends::SetStock(stock);
    ResetIndexData();
}

void CCutMulIndex::Layout(const RECT& rect, CUOView* view, BOOL proportional) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Taken before the first MoveTo; later the span would mix old and new rectangles.
    const CRect whole = LaidSpan(PriceFigure(0), PriceFigure(kIndexes - 1));
    CRect current;
    PriceFigure(0)->GetRect(&current);
    const int rowHeight =
        ProportionalLength(proportional, current.Height(), whole.Height(), height, height / 2);
    // A column ran from the bar before it to its own bar at the last layout; the figures are
    // narrower by the bars between them, so scaling their widths would shrink the columns a
    // pixel at every answer and walk a dragged bar back.
    const int laidWidth = whole.Width() + kMulRightGap;
    int spans[kMulColumns - 1] = {};
    // The spans run from bar to bar. With bars at 300 and 600 in a pane laid out 900 wide, both
    // are 300, and at a new width of 1200 each column becomes 400.
    for (int column = 0, laidLeft = whole.left; column < kMulColumns - 1; ++column) {
        columnBars[column]->GetRect(&current);
        spans[column] = current.left - laidLeft;
        laidLeft = current.left;
    }
    for (int row = 0; row < 2; ++row) {
        const int top = row == 0 ? rect.top : rect.top + rowHeight;
        const int bottom = row == 0 ? rect.top + rowHeight : rect.bottom;
        int left = rect.left;
        for (int column = 0; column < kMulColumns; ++column) {
            CDrawTMajorIndexTrend* figure = PriceFigure(row * kMulColumns + column);
            // The last column takes what is left, so rounding ends up there: a width of 901 gives
            // columns of 300 and 300, and the third runs from 600 to 899.
            const int right = column == kMulColumns - 1
                                  ? rect.right - kMulRightGap
                                  : left + ProportionalLength(proportional, spans[column], laidWidth, width,
                                                              width / kMulColumns);
            figure->MoveTo(CRect(left, top, right, bottom));
            left = right;
        }
    }
    PlaceSplitter(rowBar, CRect(rect.left, rect.top + rowHeight, rect.right,
                                rect.top + rowHeight + kMulSplitterHeight));
    for (int b = 0; b < kMulColumns - 1; ++b) {
        // The upper row is enough, since both rows share their column edges. Figure b still ends
        // at its column edge here; placing the bar is what shortens it.
        PriceFigure(b)->GetRect(&current);
        PlaceSplitter(columnBars[b],
                      CRect(current.right, rect.top, current.right + kMulSplitterHeight, rect.bottom));
    }
    FinishLayout(rect, view);
}
