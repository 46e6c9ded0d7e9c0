#include "lmr/grid/report_grid_types.h"

#include <map>

namespace {

std::map<int, ReportGridKind>& ReportGridKinds() {
    static std::map<int, ReportGridKind> kinds;
    return kinds;
}

} // namespace

void RegisterReportGridKind(int reportType, ReportGridKind kind) {
    ReportGridKinds()[reportType] = std::move(kind);
}

void UnregisterReportGridKind(int reportType) {
    ReportGridKinds().erase(reportType);
}

const ReportGridKind* FindReportGridKind(int reportType) {
    const auto found = ReportGridKinds().find(reportType);
    return found != ReportGridKinds().end() && found->second.make ? &found->second : nullptr;
}
