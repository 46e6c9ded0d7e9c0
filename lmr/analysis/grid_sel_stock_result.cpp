/*
 * Runs stock picking on top of the analysis grid and shows the picks. A picking command copies the
 * conditions, ranges, dates and block name it is given into members and answers with a job that
 * points at them. The base class then collects the results through its own messages. At the end
 * the picks may be appended to a block, and the status text gives their number and share of the
 * ranges.
 */
#include "lmr/analysis/grid_sel_stock_result.h"

#include "common/messages/registered_messages.h"
#include "lmr/analysis/program_selection_sources.h"
#include "lmr/settings/schemes.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr const char* kSelDefaultColumnSet = "缺省";
constexpr int kSelDefaultColumns[] = {10073, 10075, 10058, 10047, 10048, 10049, 10050, 10051, 10052, 10053,
                                      10054, 10055, 10056, 10057, 10067, 10122, 10070, 10059, 10060};

} // namespace

// Rebuilds the columns from the named set, or from the one stored for the tab when the name is
// empty. The base class call stays last, so that it sees the new columns.
void CGridSelStockResult::ResetColumnIndexMap(const CString& name) {
    RemoveColumns(0, -1);
    CString set = name;
    if (set.IsEmpty())
        LoadTabColumnSetName(set, kSelDefaultColumnSet);
    SetColumnSetName(set);
    std::vector<int> ids;
    if (set != kSelDefaultColumnSet)
        ids = ReadColumnGroupIds(set);
    // An entry that is not a column id is left out.
    ids.erase(std::remove_if(ids.begin(), ids.end(), [](int id) { return id <= 0 || id > 0xFFFF; }),
              ids.end());
    // Reached for the default set, which is never read, and for a group with no usable id.
    // Filtering comes first, so a group of only bad entries also falls back here.
    if (ids.empty()) {
        SaveTabColumnSet(kSelDefaultColumnSet);
        ids.assign(std::begin(kSelDefaultColumns), std::end(kSelDefaultColumns));
    }
    for (int id : ids)
        AddColumn(static_cast<WORD>(id));
    CUOGridTable::ResetColumnIndexMap(name);
}

LRESULT CGridSelStockResult::OnCompileData(WPARAM code, LPARAM data) {
    if (code < static_cast<WPARAM>(kStockPickingCommand) ||
        code > static_cast<WPARAM>(kPickingResultsCommand))
        return CGridReportAnalysisBase::OnCompileData(code, data);
    if (data < 0)
        return 0;
    m_calcCommand = static_cast<int>(code);
    // The base version empties the grid. This class's own StartCalc would merely send the picking
    // command to the frame.
    CGridReportAnalysisBase::StartCalc();
    const auto* given = reinterpret_cast<const CalcJobParam*>(data);
    if (given != nullptr) {
        m_job.flags = given->flags;
        CArray<StockArea*, StockArea*>* ranges = given->ranges;
        // Without ranges in the request, the grid's present ones are used again.
        if (ranges == nullptr || ranges->GetSize() == 0) {
            SetStockRange(&m_ranges, FALSE);
        } else {
            FreeRanges();
            SetStockRange(ranges, TRUE);
        }
        const CString* blockName = given->blockName;
        m_blockName = blockName != nullptr ? *blockName : CString();
        m_condition.CopyFrom(static_cast<const SingleSelCondition*>(given->condition));
        m_combinedCondition.CopyFrom(static_cast<const UnionSelCondition*>(given->combinedCondition));
        m_job.endDate = given->endDate;
        m_job.beginDate = given->beginDate;
    } else {
        // Without a request the conditions and dates of the previous one stay in force.
        SetStockRange(&m_ranges, FALSE);
    }
    UpdateDateText();
    UpdateStatusText();
    m_job.columnLists = nullptr;
    // The job refers to members of this grid, not to the caller's data, so the returned pointer
    // stays usable after the request is gone, as long as the grid lives.
    m_job.ranges = &m_ranges;
    m_job.condition = &m_condition;
    m_job.combinedCondition = &m_combinedCondition;
    m_job.blockName = &m_blockName;
    return reinterpret_cast<LRESULT>(&m_job);
}

void CGridSelStockResult::StartCalc() {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->SendMessage(messages::CompileDataMessage(), kStockPickingCommand, 0);
}

// Lists given instruments without any calculation, replacing what was shown.
void CGridSelStockResult::ShowStocks(const CArray<StockUserInfo*, StockUserInfo*>& stocks) {
    ClearCalcData(TRUE, -1);
    for (INT_PTR i = 0; i < stocks.GetSize(); ++i)
        GetOrAddRowData(stocks[i]);
    RefillShownRows();
    RequestData();
}

void CGridSelStockResult::OnCalcFinished() {
    RequestData();
    if (!m_blockName.IsEmpty()) {
        // Sent to itself so the picks go the way every grid appends to a block.
        const CString name = m_blockName;
        OnCompileData(2, reinterpret_cast<LPARAM>(&name));
        // Emptied so that a later run started without a request does not append to the block
        // again.
        m_blockName.Empty();
    }
    CGridReportAnalysisBase::OnCalcFinished();
}

int CGridSelStockResult::CountRangeStocks() {
    return static_cast<int>(CollectRangeStocks(m_ranges).size());
}

void CGridSelStockResult::UpdateStatusText() {
    // In the order of the picking commands, as the command's offset is the index. A new command in
    // the range needs its text here.
    static const char* const formats[] = {
        "条件选股,共选中 %i 个，选中率 %i%s。 ", "定制选股,共选中 %i 个，选中率 %i%s。 ",
        "指标选股,共选中 %i 个，选中率 %i%s。 ", "智能选股,共选中 %i 个，选中率 %i%s。 ",
        "插件选股,共选中 %i 个，选中率 %i%s。 "};
    const int kind = m_calcCommand - kStockPickingCommand;
    const char* format = kind >= 0 && kind <= static_cast<int>(kPickingResultsCommand - kStockPickingCommand)
                             ? formats[kind]
                             : "";
    const int picked = static_cast<int>(m_rowData.size());
    const int total = CountRangeStocks();
    // Cut to a whole percent: 3 of 40 gives 7. Ranges without instruments give 0 instead of a
    // division by zero.
    const int rate = total > 0 ? static_cast<int>(static_cast<double>(picked) / total * 100) : 0;
    CString text;
    text.Format(format, picked, rate, "%");
    SetTitleText(kStatusTextItem, text);
}

BOOL CGridSelStockResult::OnFixedRowClick(CCellID cell, int direction) {
    // A click outside the known columns is left unhandled.
    if (GetColumnDescriptor(cell.col) == nullptr)
        return FALSE;
    BeginWaitCursor();
    TakeSortClick(cell.col, direction);
    InvalidateGrid();
    // Asked for after sorting, since other rows may now be in view.
    RequestData();
    EndWaitCursor();
    return TRUE;
}
