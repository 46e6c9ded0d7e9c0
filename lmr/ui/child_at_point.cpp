/*
 * Tries the children in the order of ids, so where two overlap the earlier id wins.
 */
#include "lmr/ui/child_at_point.h"

CWnd* ChildAtPoint(CWnd& parent, std::span<const UINT> ids, CPoint point) {
    for (UINT id : ids) {
        CWnd* child = parent.GetDlgItem(static_cast<int>(id));
        if (child == nullptr)
            continue;
        CRect rect;
        child->GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates, while point is in the parent's.
        parent.ScreenToClient(&rect);
        if (rect.PtInRect(point))
            return child;
    }
    return nullptr;
}
