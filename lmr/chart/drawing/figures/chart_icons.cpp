/*
 * Draws small icons from the image list kept in the public data and reads the multi-day chart's
 * day count from an option there, both looked up afresh on each call.
 */
#include "lmr/chart/drawing/figures/chart_icons.h"

#include "lmr/settings/public_data.h"

namespace {

constexpr int kMultiDayOptionId = 26170;

} // namespace

CImageListEx* ChartIconList() {
    return GetPublicData()->m_toolImages.get();
}

void DrawChartIcon(CDC* dc, int index, int x, int y, UINT style) {
    CImageListEx* list = ChartIconList();
    if (dc == nullptr || list == nullptr || index < 0 || index >= list->GetImageCount())
        return;
    list->Draw(dc, index, CPoint(x, y), style);
}

int GetMultiDayCount() {
    const int days = GetPublicData()->GetOptionInt(kMultiDayOptionId);
    return days > 0 ? days : 10;
}
