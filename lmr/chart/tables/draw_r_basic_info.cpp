/*
 * Attaches the table to a view and leaves it unchanged when the view is null.
 */
#include "lmr/chart/tables/draw_r_basic_info.h"

#include "lmr/chart/framework/uo_view.h"

IMPLEMENT_DYNCREATE(CDrawRBasicInfo, CUODrawObj)

BOOL CDrawRBasicInfo::AttachView(CUOView* view, BOOL) {
    if (view == nullptr)
        return FALSE;
    SetView(view);
    view->AddObject(this);
    return TRUE;
}
