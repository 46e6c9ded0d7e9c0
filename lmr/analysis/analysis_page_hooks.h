#pragma once
// What an analysis grid reaches of the page around it: the title bar of the active page frame's
// current page, the frame's progress dialog and the dialogs of the title bar's buttons. The page frame lives
// above the grids and installs these when it starts; without them the grid writes no title and shows no
// progress.
#include "common/formula/calc_job_param.h"
#include "common/formula/stock_link_param.h"
#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"

class CWnd;

struct AnalysisPageHooks {
    // Sets the text of an item of the current page's title bar.
    ServiceSlot<void(int item, const CString& text)> setTitleText{"AnalysisPageHooks.setTitleText"};
    // Null while the page frame shows no progress dialog.
    ServiceSlot<void(const CString& text, float fraction)> showProgress{"AnalysisPageHooks.showProgress"};
    // Deletes the progress dialog.
    ServiceSlot<void()> closeProgress{"AnalysisPageHooks.closeProgress"};
    // Makes the progress dialog (modeless, no cancel) with that caption.
    ServiceSlot<void(const CString& caption)> openProgress{"AnalysisPageHooks.openProgress"};
    // Whether the quote connection is up; offline while unset.
    ServiceSlot<bool()> quoteConnected{"AnalysisPageHooks.quoteConnected"};
    // Runs the range chooser over the grid, which it reads and replaces through "Compile Data" 3 and
    // 1; true when the user confirmed a range.
    ServiceSlot<bool(CWnd* grid)> chooseRanges{"AnalysisPageHooks.chooseRanges"};
    // Lets the user change a job's dates, exact ex-rights and ranges in place; true after a change.
    // Without it the report keeps its dates.
    ServiceSlot<bool(CalcJobParam& job, CArray<StockArea*, StockArea*>& ranges)> editJobDates{
        "AnalysisPageHooks.editJobDates"};
};

AnalysisPageHooks& GetAnalysisPageHooks();
