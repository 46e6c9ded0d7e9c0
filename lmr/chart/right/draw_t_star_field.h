#pragma once
// The scatter chart of the star-field pane: the value ranges of the stars, their places in the chart,
// the stars under a point and the texts beside the cursor. The stars and the two columns belong to the
// pane, the figure's parent; without a parent the figure shows nothing.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"

#include <vector>

class CCutStarField;
struct StarFieldItem;
struct TextPair;

class CDrawTStarField : public CDrawTechKLine {
public:
    // The star pictures of the chart image list: rising, falling, flat; the selected star's follow.
    static constexpr int kFirstStarImage = 91;
    static constexpr int kSelectedStarImage = 94;
    static constexpr int kStarInset = 8;

    CDrawTStarField();
    CDrawTStarField(const RECT& rect, const RECT& margins, int mode, int zoomStep);

    void RecalcLayout(int mode) override;
    void Draw(CDC* dc, CUOView* view) override;
    // Picks the star under the point (the nearest of several); FALSE when none is there.
    BOOL OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) override;

    // The ranges over the stars first to last - 1 (all of them for negative or crossed bounds).
    void ScanRanges(int first, int last);
    // The values at a pixel of the chart, the pixel kept within the chart less the inset.
    CDoublePoint PixelToValue(int px, int py) const;
    // The stars within 8 pixels of a value point (and those at an edge the 涨幅% range cuts).
    int CollectHits(std::vector<StarFieldItem*>* out, CDoublePoint value);
    int CollectHitsAt(std::vector<StarFieldItem*>* out, int px, int py);
    // The two values at the point and, inside the chart, the code, name and values of the stars there.
    int GetValueTexts(TextPair* out, POINT point);

    double GetMinX() const { return minX; }
    double GetMaxX() const { return maxX; }
    double GetMinY() const { return minY; }
    double GetMaxY() const { return maxY; }
    static int GetImageIndex(const StarFieldItem& star);

private:
    void InitStarFigure();
    CCutStarField* Pane() const;
    CRect InsetChart() const;
    StarFieldItem* Stars(int* count) const;

    double maxX = 0;
    int maxXIndex = 0;
    double minX = 0;
    int minXIndex = 0;
    double minY = 0;
    double maxY = 0;
};
