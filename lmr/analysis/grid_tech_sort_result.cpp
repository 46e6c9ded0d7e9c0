/*
 * Turns the user's choice of indicators into a calculation job. StartCalc, the title strip and the
 * menu commands for adding and choosing post a request to the page frame; a job is made only when
 * OnCompileData receives the choose or add kind. ApplyIndicator then empties the table, changes
 * the indicator list and answers with the grid's job record. The list holds plain pointers to
 * conditions owned by a second container, so the two must change together.
 */
#include "lmr/analysis/grid_tech_sort_result.h"

#include "common/formula/formula_definition.h"
#include "common/messages/registered_messages.h"
#include "lmr/analysis/formula_calc.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "platform/window/menu.h"
#include "platform/window/message_box.h"

CGridTechSortResult::CGridTechSortResult() {
    SetHelpText("[指标排列分析报表]");
}

// The frame is repainted before this returns, while the message is only queued, so the caller
// finishes its own work before the frame acts on it. Without a frame window the request is
// dropped.
void CGridTechSortResult::PostToFrame(WPARAM code) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return;
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    frame->PostMessage(messages::CompileDataMessage(), code, 0);
}

void CGridTechSortResult::StartCalc() {
    CGridReportAnalysisBase::StartCalc();
    PostToFrame(kIndicatorRankingCommand);
}

LRESULT CGridTechSortResult::OnReportCommand(WPARAM id, LPARAM param) {
    // The strip's 添加 and 更改指标 are the menu's add and choose, refused alike while a run goes:
    // a new job must not take the buffers of the one the calculator still fills.
    if (id == kAddIndicatorItem)
        EditSettings(kReportAddItemCommand);
    else if (id == kChangeIndicatorItem)
        EditSettings(kReportChoiceCommand);
    else if (id == kIndicatorRankingCommand)
        StartCalc();
    else
        return CGridReportAnalysisBase::OnReportCommand(id, param);
    return 0;
}

// With MACD and KDJ chosen the text is "指标:MACD,KDJ"; with no indicator it is the bare "指标:".
void CGridTechSortResult::UpdateStatusText() {
    CString text = "指标:";
    for (INT_PTR i = 0; i < m_indicators.GetSize(); ++i) {
        if (i > 0)
            text += ",";
        text += m_indicators[i]->formulaName;
    }
    SetTitleText(kStatusTextItem, text);
}

int CGridTechSortResult::EditSettings(int command) {
    // The base's -1 ends the command before anything is posted; its other answers are not passed
    // on.
    if (CGridReportAnalysisBase::EditSettings(command) == -1)
        return -1;
    if (command == kReportAddItemCommand)
        PostToFrame(kAddKind);
    else if (command == kReportChoiceCommand)
        PostToFrame(kIndicatorRankingCommand);
    else if (command == kReportDatesCommand)
        OnSelectDate();
    return 0;
}

LRESULT CGridTechSortResult::OnCompileData(WPARAM code, LPARAM data) {
    if (code != kIndicatorRankingCommand && code != kAddKind)
        return CGridReportAnalysisBase::OnCompileData(code, data);
    // Tested before the cast, because a negative value is a signal and not the address of a
    // formula. Zero goes on as a null formula.
    if (data < 0) {
        if (CWnd* top = GetTopLevelParent())
            top->BringWindowToTop();
        return 0;
    }
    return ApplyIndicator(code, reinterpret_cast<CExpression*>(data));
}

// A null formula keeps the indicator list and makes a job from it again. The table is emptied in
// every case, even when no indicator is left and 0 is answered.
LRESULT CGridTechSortResult::ApplyIndicator(WPARAM code, CExpression* formula) {
    if (rowCount > fixedRowCount)
        SetRowCount(fixedRowCount);
    displayParam.sortColumn = -1;
    ClearCalcData(TRUE, -1);
    m_codeList.RemoveAll();
    TableUpdateParam update;
    ApplyTableUpdate(&update);

    // Choosing replaces the list, adding extends it. The pointers are removed before their owners,
    // so the list does not hold freed conditions.
    if (code == kIndicatorRankingCommand && formula != nullptr) {
        m_indicators.RemoveAll();
        m_ownedIndicators.clear();
    }
    // Starting as true for a null formula skips both the search and the block that reads the
    // formula. Names decide what is a duplicate: adding MACD to a list with MACD leaves one entry,
    // and the job still runs.
    bool known = formula == nullptr;
    for (INT_PTR i = 0; !known && i < m_indicators.GetSize(); ++i)
        known = m_indicators[i]->formulaName == formula->GetName();
    if (!known) {
        auto indicator = std::make_unique<SingleSelCondition>();
        indicator->formulaName = formula->GetName();
        indicator->type = static_cast<LONG>(formula->GetType());
        // The pointer stays valid after the move and when the vector grows, since only the owner
        // moves and not the condition.
        m_indicators.Add(indicator.get());
        m_ownedIndicators.push_back(std::move(indicator));
    }

    BuildAreaCodeList(&m_ranges);
    SetStockRange(&m_ranges, FALSE);
    UpdateDateText();
    UpdateStatusText();
    if (m_indicators.GetSize() == 0) {
        ::MessageBox(GetSafeHwnd(), "请先选择分析指标！", "提示", MB_OK | MB_ICONWARNING);
        return 0;
    }
    // From here EditSettings answers -1, so the lists the job is about to point at are not changed
    // by a command.
    SetCalcRunning();
    HandColumnsToJob(&m_indicators, kCalcJobWithProgress);
    // The job refers to the grid's ranges and does not own them, so they must stay in place while
    // it is used.
    m_job.ranges = &m_ranges;
    return reinterpret_cast<LRESULT>(&m_job);
}

void CGridTechSortResult::AddResultMenuItems(CMenu* menu) {
    InsertResultMenuItems(menu, {{kReportAddItemCommand, "添加分析指标"},
                                 {kReportChoiceCommand, "更改分析指标"},
                                 {kReportDatesCommand, "时间股票设置"}});
}
