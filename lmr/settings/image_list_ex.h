#pragma once
// The program's image list: images drawn as the class library draws them, with the focus state shown
// as a dotted box that stands out against the chart background. The settings' tool pictures are one.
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
