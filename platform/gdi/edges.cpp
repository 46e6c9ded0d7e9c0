/*
 * Draws a bevelled border as up to two nested one-pixel rings on a working copy of the caller's
 * rectangle. Each ring shrinks that copy by the sides it drew, so the inner ring, the middle fill
 * and the adjusted result all follow from what is left.
 */
#include "platform/gdi/edges.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/sys_colors.h"

namespace {

void FillWith(HDC dc, const RECT& r, int colorIndex) {
    if (r.right > r.left && r.bottom > r.top)
        FillRect(dc, &r, GetSysColorBrush(colorIndex));
}

// One ring of the border: the top and left sides stop one pixel short of a far corner that the
// bottom or right side, drawn after them, takes.
void Ring(HDC dc, RECT& r, UINT flags, int topLeft, int bottomRight) {
    if (flags & BF_LEFT)
        FillWith(dc, RECT{r.left, r.top, r.left + 1, r.bottom - ((flags & BF_BOTTOM) ? 1 : 0)}, topLeft);
    if (flags & BF_TOP)
        FillWith(dc, RECT{r.left, r.top, r.right - ((flags & BF_RIGHT) ? 1 : 0), r.top + 1}, topLeft);
    if (flags & BF_RIGHT)
        FillWith(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    if (flags & BF_BOTTOM)
        FillWith(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    // Only drawn sides move in: with EDGE_RAISED and BF_BOTTOM alone, a bottom of 5 becomes 4,
    // then 3, while the other three sides stay put.
    r.left += (flags & BF_LEFT) ? 1 : 0;
    r.top += (flags & BF_TOP) ? 1 : 0;
    r.right -= (flags & BF_RIGHT) ? 1 : 0;
    r.bottom -= (flags & BF_BOTTOM) ? 1 : 0;
}

} // namespace

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
    if (!rect || !platform::FindDC(dc))
        return FALSE;
    RECT inside = *rect;
    // If both bits of a pair are set, the raised one wins; with neither, that ring is skipped and
    // takes no space.
    if (edge & BDR_RAISEDOUTER)
        Ring(dc, inside, flags, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    else if (edge & BDR_SUNKENOUTER)
        Ring(dc, inside, flags, COLOR_3DSHADOW, COLOR_3DHILIGHT);
    if (edge & BDR_RAISEDINNER)
        Ring(dc, inside, flags, COLOR_3DHILIGHT, COLOR_3DSHADOW);
    else if (edge & BDR_SUNKENINNER)
        Ring(dc, inside, flags, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    if (flags & BF_MIDDLE)
        FillWith(dc, inside, COLOR_3DFACE);
    if (flags & BF_ADJUST)
        *rect = inside;
    return TRUE;
}
