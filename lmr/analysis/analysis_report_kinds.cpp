#include "lmr/analysis/analysis_report_kinds.h"

#include "lmr/analysis/grid_block_report.h"
#include "lmr/analysis/grid_intensity_report.h"
#include "lmr/analysis/grid_phase_report.h"
#include "lmr/analysis/grid_tech_sort_result.h"
#include "lmr/grid/report_grid_types.h"
#include "lmr/grid/table_base_wnd_report_analysis.h"
#include "lmr/tables/command_ids.h"

namespace {

CGridReportAnalysisBase* AsAnalysisGrid(CUOGridTable* grid) {
    return dynamic_cast<CGridReportAnalysisBase*>(grid);
}

// What every analysis grid tells its host: whether its run lets it close, and its ranges and dates.
ReportGridKind AnalysisKind(std::function<CUOGridTable*()> make) {
    ReportGridKind kind{std::move(make), {}};
    // The strip's 市场 and 日期 edit the report's ranges and dates and work it out again.
    kind.titleButtons = {CGridReportAnalysisBase::kSelectMarketItem,
                         CGridReportAnalysisBase::kSelectDateItem};
    kind.canClose = [](CUOGridTable* grid) {
        CGridReportAnalysisBase* analysis = AsAnalysisGrid(grid);
        return analysis == nullptr || analysis->CanClose() != 0;
    };
    kind.showInTitle = [](CUOGridTable* grid, const CString&) {
        CGridReportAnalysisBase* analysis = AsAnalysisGrid(grid);
        if (analysis == nullptr)
            return;
        CString range;
        analysis->GetStockRangeText(range);
        analysis->SetTitleText(CGridReportAnalysisBase::kRangeTextItem, range);
        analysis->UpdateDateText();
    };
    return kind;
}

const bool kAnalysisReportKindsInstalled = [] {
    InstallAnalysisReportKinds();
    return true;
}();

} // namespace

void InstallAnalysisReportKinds() {
    ReportGridKind ranking = AnalysisKind([] { return new CGridTechSortResult; });
    ranking.calcKind = [](CUOGridTable*) { return kIndicatorRankingCommand; };
    ranking.titleButtons.push_back(CGridTechSortResult::kAddIndicatorItem);
    ranking.titleButtons.push_back(CGridTechSortResult::kChangeIndicatorItem);
    RegisterReportGridKind(kAnalysisIndicatorRanking, std::move(ranking));
    RegisterReportGridKind(kAnalysisStrength, AnalysisKind([] { return new CGridIntensityReport; }));
    RegisterReportGridKind(kAnalysisInterval, AnalysisKind([] { return new CGridPhaseReport; }));
    ReportGridKind blocks = AnalysisKind([] { return new CGridBlockReport; });
    // The hot blocks take no ranges or dates: their members come from the blocks of the kind chosen.
    blocks.titleButtons = {CGridReportAnalysisBase::kSelectCategoryItem};
    blocks.startUpdate = [](CUOGridTable* grid) {
        if (auto* report = dynamic_cast<CGridBlockReport*>(grid))
            report->StartBlockUpdate();
    };
    RegisterReportGridKind(kAnalysisHotBlocks, std::move(blocks));
}
