#pragma once
// The small chart icons: the settings' shared image list, drawn by index.
#include "lmr/settings/image_list_ex.h"

// The settings' shared image list of small icons: null until the main frame has the settings build
// it, and empty when its picture is missing.
CImageListEx* ChartIconList();
// Draws one icon of that list (transparently unless told); nothing while it is not loaded or lacks
// the icon.
void DrawChartIcon(CDC* dc, int index, int x, int y, UINT style = ILD_TRANSPARENT);

// Days of the multi-day chart; 10 when the setting is missing or not above 0.
int GetMultiDayCount();
