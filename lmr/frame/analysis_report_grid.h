#pragma once
// The report grid an analysis page shows, which the page frame hands the reports' jobs and settings.
#include "platform/base/win_types.h"

class CViewCutPage;

// The grid's window on an analysis page, or null for another page or one that shows no report.
HWND AnalysisReportGrid(CViewCutPage* page);
