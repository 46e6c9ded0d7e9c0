#pragma once
// The image list of the chart renderers: images drawn as the class library draws them, with the
// focus state shown as a dotted box that stands out against the chart background.
#include "platform/base/geometry_classes.h"
#include "platform/gdi/image_list.h"

class CDC;

class CImageListEx : public CImageList {
public:
    // With ILD_FOCUS the box is drawn (an empty rectangle means the 11 × 13 box around a small icon
    // at x, y) and the image drawn without that bit.
    void DrawFocused(CDC* dc, int index, int x, int y, UINT style, CRect focus);
    BOOL DrawEx(CDC* dc, int index, int x, int y, int width, int height, COLORREF background,
                COLORREF foreground, UINT style);
};

// The program's image list of small chart icons: null until the program loads it.
CImageListEx*& ChartIconList();
// Draws one icon of that list (transparently unless told); nothing while it is not loaded or lacks
// the icon.
void DrawChartIcon(CDC* dc, int index, int x, int y, UINT style = ILD_TRANSPARENT);

// Days of the multi-day chart; 10 when the setting is missing or not above 0.
int GetMultiDayCount();
