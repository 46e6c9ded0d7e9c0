#pragma once
// The grids a report host window makes by report type (the first int of a report's parameter). The
// quote-report classes register theirs; a type nobody registered has no grid, and the host then shows
// its prompt.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <functional>
#include <vector>

class CUOGridTable;
struct StockLinkParam;
struct TabItemData;

struct ReportGridKind {
    std::function<CUOGridTable*()> make;
    // Loads the report's list into the grid: 3 when that very list is shown already, 0 on failure,
    // another value after loading. Left empty, the grid's own refresh with the parameter does it.
    std::function<int(CUOGridTable* grid, const StockLinkParam* param, TabItemData* item)> load;
    // What an analysis grid tells its host; each left empty means: it may always close, it writes
    // nothing into the page's title bar, its calculation kind is 0 and it has no update to start.
    std::function<bool(CUOGridTable* grid)> canClose = {};
    // Writes the report's title, the grid's instruments and its time range into the page's title bar.
    std::function<void(CUOGridTable* grid, const CString& title)> showInTitle = {};
    std::function<WPARAM(CUOGridTable* grid)> calcKind = {};
    std::function<void(CUOGridTable* grid)> startUpdate = {};
    // The buttons of the page's title strip that the report uses; the strip hides the others.
    std::vector<UINT> titleButtons = {};
};

void RegisterReportGridKind(int reportType, ReportGridKind kind);
void UnregisterReportGridKind(int reportType);
// The kind of that type; null when none is registered.
const ReportGridKind* FindReportGridKind(int reportType);
