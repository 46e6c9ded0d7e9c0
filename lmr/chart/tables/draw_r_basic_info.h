#pragma once
// The table a view places on its basic-information page: it builds no cells of its own, so it
// shows the table frame only. Created from its class record.
#include "lmr/chart/tables/draw_r_table.h"

class CDrawRBasicInfo : public CDrawRTable {
    DECLARE_DYNCREATE(CDrawRBasicInfo)

public:
    CDrawRBasicInfo() = default;

    // Sets the view and joins its objects; 0 without a view.
    BOOL AttachView(CUOView* view, BOOL registerObject) override;
};
