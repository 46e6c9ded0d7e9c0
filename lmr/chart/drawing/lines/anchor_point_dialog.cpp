#include "lmr/chart/drawing/lines/anchor_point_dialog.h"

#include "lmr/chart/drawing/lines/draw_line/draw_line.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"

#include <cstdlib>

namespace {

// Lines placed by one click on a bar or a text, whose anchor the dialog does not set.
constexpr const char* kNoAnchorDialog[] = {"文本", "向上箭头", "向下箭头", "斐波拉契线", "周期线", "预警线"};
constexpr int kAnchorReach = 3;
// The regression bands sit on their fit, away from the anchors' prices: their anchors are found by
// their bars alone.
constexpr const char* kAnchoredByBar[] = {"线性回归带", "回归通道"};

} // namespace

BOOL CDrawLine::EditAnchorPoint(CUOView* view, int x, int y) {
    for (const char* name : kNoAnchorDialog)
        if (IsNamed(name))
            return FALSE;
    if (!AnchorPointDialog)
        return FALSE;
    tracking = 0;
    AnchorPointDialog(view, this, POINT{x, y}, host);
    return TRUE;
}

BOOL DrawLineHost::EditAnchorAt(CUOView* view, int x, int y) {
    if (selLine == nullptr)
        return FALSE;
    bool byBar = false;
    for (const char* name : kAnchoredByBar)
        byBar = byBar || selLine->IsNamed(name);
    for (const CDoublePoint& anchor : {selLine->anchors.first, selLine->anchors.second}) {
        const POINT at = DataToPixel(anchor);
        if (std::abs(at.x - x) <= kAnchorReach && (byBar || std::abs(at.y - y) <= kAnchorReach))
            return selLine->EditAnchorPoint(view, x, y);
    }
    return FALSE;
}
