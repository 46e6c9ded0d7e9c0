// Notices a pane passes on to what it holds.
#include "lmr/chart/drawing/cut_base.h"

#include "lmr/chart/framework/uo_view.h"

void CCutBase::InitSettings(int value) {
    for (CUODrawObj* object : m_arObjects)
        if (object != nullptr && object->HasFlag(1))
            object->InitSettings(value);
}

void CCutBase::Layout(CUOView* view, UINT message, void* param) {
    // The caller's view wins; the pane's own is the fallback.
    if (view == nullptr)
        view = m_view;
    if (view == nullptr)
        return;
    for (CUODrawObj* figure : m_arFigures)
        if (figure != nullptr)
            figure->Layout(view, message, param);
    // The old rectangle is brought up to date before the redraw request, so both rectangles are
    // already equal during that call.
    m_oldRect = m_rect;
    view->RedrawObject(this);
}
