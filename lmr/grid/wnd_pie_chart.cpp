/*
 * Makes the panel creatable at run time; CDefRightBase supplies its behaviour.
 */
#include "lmr/grid/wnd_pie_chart.h"

IMPLEMENT_DYNCREATE(CWndPieChart, CDefRightBase)
