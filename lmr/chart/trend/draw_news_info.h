#pragma once
// The news area of an instrument's intraday pane: a framed rectangle. No news window is offered to
// it, so the frame is all it shows.
#include "lmr/chart/trend/intraday_figure.h"

class CDrawNewsInfo : public CIntradayFigure {
public:
    CDrawNewsInfo(const RECT& rect, const RECT& margins, DWORD style);

    void Draw(CDC* dc, CUOView* view) override;
    // The area inside the axis margins that the frame surrounds.
    CRect GetNewsArea() const;
};
