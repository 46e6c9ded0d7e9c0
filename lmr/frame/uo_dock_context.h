#pragma once
// The drag-and-dock context of the customisable tool bars: a bar dropped on a dock row goes right
// after the bar under the drop point (on a side column, below it), or to the row's start over empty
// space, and the dock bars it left and joined lay themselves out at once.
#include "platform/window/dock_context.h"

class CUODockContext : public CDockContext {
public:
    explicit CUODockContext(CControlBar* pBar);

    // The rectangle a bar dropped at rect (screen) takes in the dock bar: after the docked bar
    // whose extent across the row holds the rectangle's centre, else at the row's start.
    static CRect PlaceInRow(CDockBar* pDockBar, const CControlBar* pDropped, CRect rect, BOOL bVertical);

protected:
    void DropBar() override;
};
