#pragma once
// What the K-line drawing hands each bar shape: the bar's pixel geometry, the pens and brushes of
// rising and falling bars, and the record that lives for one walk over the visible bars.
#include "platform/base/geometry_classes.h"
#include "platform/base/win_types.h"

class CPen;
class CBrush;

struct BarGeometry {
    // The bar's centre column and the y of its high and low.
    int x = 0;
    int yHigh = 0;
    int yLow = 0;
    // Whether the figure counts the bar as rising.
    BOOL rising = FALSE;
    // Left and right of the bar slot; top the y of the higher of open and close, bottom the lower.
    CRect body;
};

struct BarPens {
    CPen* risePen = nullptr;
    CPen* fallPen = nullptr;
    CBrush* riseBrush = nullptr;
    CBrush* fallBrush = nullptr;

    CPen* PenOf(BOOL rising) const { return rising ? risePen : fallPen; }
    CBrush* BrushOf(BOOL rising) const { return rising ? riseBrush : fallBrush; }
};

struct BarState {
    DWORD barFlags = 0;
    int styleId = 0;
    // Sum of the volumes of the visible bars.
    double totalVolume = 0;
    // Close line: the first close point; (-1, -1) before the first bar.
    POINT lastPoint{-1, -1};
    // Tower line: -1 before the first bar, 1 rising, 0 falling, and the current box.
    int direction = -1;
    int boxTop = 0;
    int boxBottom = 0;
    // Whether the pane's value axes are flipped, asked once per walk: -1 not yet asked.
    int inverted = -1;
    CPen* stylePen = nullptr;
};

// A marked local high or low of the visible bars: the bar's index and its value.
struct CDispMaxMinValue {
    int index = 0;
    double value = 0;
};
