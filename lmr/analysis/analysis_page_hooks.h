#pragma once
// What an analysis grid reaches of the page around it: the title bar of the active page frame's
// current page, the frame's progress dialog and the dialogs of the title bar's buttons. The page frame lives
// above the grids and installs these when it starts; without them the grid writes no title and shows no
// progress.
#include "common/formula/calc_job_param.h"
#include "common/formula/stock_link_param.h"
#include "platform/base/cstring.h"

#include <functional>

class CWnd;

struct AnalysisPageHooks {
    // Sets the text of an item of the current page's title bar.
    std::function<void(int item, const CString& text)> setTitleText;
    // Null while the page frame shows no progress dialog.
    std::function<void(const CString& text, float fraction)> showProgress;
    // Deletes the progress dialog.
    std::function<void()> closeProgress;
    // Makes the progress dialog (modeless, no cancel) with that caption.
    std::function<void(const CString& caption)> openProgress;
    // Opens a block's page in the current page's view (a link record of type 130).
    std::function<void(const StockLinkParam& link)> openLink;
    // Whether the quote connection is up; offline while unset.
    std::function<bool()> quoteConnected;
    // Runs the range chooser over the grid, which it reads and replaces through "Compile Data" 3 and
    // 1; true when the user confirmed a range.
    std::function<bool(CWnd* grid)> chooseRanges;
    // Lets the user change a job's dates, exact ex-rights and ranges in place; true after a change.
    // Without it the report keeps its dates.
    std::function<bool(CalcJobParam& job, CArray<StockArea*, StockArea*>& ranges)> editJobDates;
};

AnalysisPageHooks& GetAnalysisPageHooks();
