#pragma once
// The grids a report host window makes by report type (the first int of a report's parameter). The
// quote-report classes register theirs; a type nobody registered has no grid, and the host then shows
// its prompt.
#include <functional>

class CUOGridTable;
struct StockLinkParam;
struct TabItemData;

struct ReportGridKind {
    std::function<CUOGridTable*()> make;
    // Loads the report's list into the grid: 3 when that very list is shown already, 0 on failure,
    // another value after loading. Left empty, the grid's own refresh with the parameter does it.
    std::function<int(CUOGridTable* grid, const StockLinkParam* param, TabItemData* item)> load;
};

void RegisterReportGridKind(int reportType, ReportGridKind kind);
void UnregisterReportGridKind(int reportType);
// The kind of that type; null when none is registered.
const ReportGridKind* FindReportGridKind(int reportType);
