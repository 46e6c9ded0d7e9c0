#pragma once
// The indicator ranking report: the instruments of the ranges with the values of the indicators the
// user chose, one column per output line of each indicator, sortable like every analysis report.
#include "lmr/analysis/grid_report_analysis_base.h"

#include "common/formula/selection_conditions.h"

#include <memory>
#include <vector>

class CGridTechSortResult : public CGridReportAnalysisBase {
public:
    // Job kinds: choose the indicators afresh, or add one.
    static constexpr WPARAM kAddKind = 29871;
    // The page's title strip: 添加 and 更改指标.
    static constexpr WPARAM kAddIndicatorItem = 10224;
    static constexpr WPARAM kChangeIndicatorItem = 10228;

    CGridTechSortResult();

    // 29870 and 29871 with a formula: the table starts afresh with the indicator list changed, and
    // the job record is answered (0 when no indicator is chosen); a negative formula only brings the
    // top-level window to the front.
    LRESULT OnCompileData(WPARAM code, LPARAM data) override;
    // As the base, then the page frame is asked to have the indicators chosen.
    void StartCalc() override;
    // The host starts the report with its choose kind: the table restarts and the page frame is asked
    // for the chooser. The strip's 添加 and 更改指标 as the menu's add and choose; its other items as
    // the base.
    LRESULT OnReportCommand(WPARAM id, LPARAM param) override;
    // "指标:" and the indicator names joined by ",".
    void UpdateStatusText() override;
    // -1 while a run goes; add and choose ask the page frame for the chooser, the dates command edits
    // the job's dates and restarts; else 0.
    int EditSettings(int command) override;
    void AddResultMenuItems(CMenu* menu) override;

    const CArray<SingleSelCondition*, SingleSelCondition*>& Indicators() const { return m_indicators; }

protected:
    int FirstExtraColumnId() const override { return kFirstExtraColumnId + 60; }

private:
    LRESULT ApplyIndicator(WPARAM code, CExpression* formula);
    void PostToFrame(WPARAM code);

    std::vector<std::unique_ptr<SingleSelCondition>> m_ownedIndicators;
    CArray<SingleSelCondition*, SingleSelCondition*> m_indicators;
};
