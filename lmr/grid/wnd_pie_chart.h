#pragma once
// The right-hand panel of the pie-chart tab: a panel that owns no grid and shows nothing of its
// own. It takes the instrument and the page's data message as every panel does.
#include "lmr/grid/def_right_base.h"

class CWndPieChart : public CDefRightBase {
    DECLARE_DYNCREATE(CWndPieChart)
};
