/*
 * Builds percentage columns from a list of day counts, hands them to a formula job and sorts the
 * rows by the column texts. InitOtherColData turns the counts into captions and formula
 * parameters, and the captions then decide which quote column lends its mask and format, so the
 * caption wording and IntensityQuoteColumn must change together. OnCompileData works in two steps:
 * -1 starts a calculation through StartCalc, and a non-negative value prepares m_job and returns
 * its address. A header click reorders m_codeList and refills the shown rows from it.
 */
#include "lmr/analysis/grid_intensity_report.h"

#include "lmr/grid/column_dictionary.h"
#include "lmr/tables/command_ids.h"
#include "platform/window/menu.h"

namespace {

constexpr WORD kChangePercentColumn = 10057;
constexpr WORD kTurnoverRateColumn = 10122;
constexpr DWORD kChangeDefaultBits = 0x60800;
constexpr DWORD kTurnoverDefaultBits = 0x10100;

// The quote column whose settings a strength report caption borrows, with the bits added to the
// default mask when that column has no record; 0 for captions of the base rules.
WORD IntensityQuoteColumn(const CString& caption, DWORD* defaultBits) {
    // The match is on part of the caption, so any day count fits: both "5日涨跌(%)" and "当日涨跌(%)"
    // contain "日涨跌".
    if (caption.Find("日强度") >= 0 || caption.Find("日涨跌") >= 0) {
        *defaultBits = kChangeDefaultBits;
        return kChangePercentColumn;
    }
    if (caption.Find("日换手") >= 0) {
        *defaultBits = kTurnoverDefaultBits;
        return kTurnoverRateColumn;
    }
    return 0;
}

} // namespace

CGridIntensityReport::CGridIntensityReport() {
    for (int count : {3, 5, 10, 20, 60})
        m_dayCounts.Add(count);
    SetHelpText("[强弱分析报表]");
}

int CGridIntensityReport::DayCount(int position) const {
    // A position outside the list reads as 0 and so falls through to the defaults: a stored 0 at
    // position 2 gives 10, and position 9 gives 3.
    const int stored = position >= 0 && position < m_dayCounts.GetSize() ? m_dayCounts[position] : 0;
    if (stored >= 1)
        return stored;
    switch (position) {
    case 1:
        return 5;
    case 2:
        return 10;
    case 3:
        return 20;
    case 4:
        return 60;
    default:
        return 3;
    }
}

void CGridIntensityReport::AddPercentColumn(const CString& caption, const char* formulaName, int parameter) {
    AddExtraColumn(caption, formulaName);
    // Relies on AddExtraColumn having put the new column at the end of m_extraColumns.
    m_extraColumns.back()->parameters.push_back(parameter);
}

void CGridIntensityReport::InitOtherColData() {
    // EditSettings calls this again after the counts change, so the old columns must go first.
    // Five counts give 5 strength columns, 2 for the current day and 10 for change and turnover,
    // 17 in all.
    m_extraColumns.clear();
    CString caption;
    for (int i = 0; i < m_dayCounts.GetSize(); ++i) {
        caption.Format("%d日强度(%%)", DayCount(i));
        AddPercentColumn(caption, "QIANGDU", DayCount(i));
    }
    AddPercentColumn("当日涨跌(%)", "ZHANGDIEFUDU", 1);
    AddPercentColumn("当日换手(%)", "HUANSHOULV", 1);
    for (int i = 0; i < m_dayCounts.GetSize(); ++i) {
        caption.Format("%d日涨跌(%%)", DayCount(i));
        AddPercentColumn(caption, "ZHANGDIEFUDU", DayCount(i));
        caption.Format("%d日换手(%%)", DayCount(i));
        AddPercentColumn(caption, "HUANSHOULV", DayCount(i));
    }
}

LRESULT CGridIntensityReport::OnCompileData(WPARAM code, LPARAM data) {
    if (code != kStrengthReportCommand)
        return CGridReportAnalysisBase::OnCompileData(code, data);
    if (data == -1) {
        StartCalc();
        return 1;
    }
    // Other negative values are taken as handled without starting or preparing anything.
    if (data < -1)
        return 1;
    SetCalcRunning();
    SetStockRange(&m_ranges, FALSE);
    UpdateDateText();
    HandColumnsToJob(nullptr, kCalcJobWithProgress);
    m_job.ranges = &m_ranges;
    // The job is a member, not a copy: the address holds only while the report lives, and the next
    // request refills the same object.
    return reinterpret_cast<LRESULT>(&m_job);
}

void CGridIntensityReport::StartCalc() {
    StartCalcInFrame(kStrengthReportCommand);
}

int CGridIntensityReport::EditSettings(int command) {
    if (CGridReportAnalysisBase::EditSettings(command) == -1)
        return -1;
    if (command == kReportChoiceCommand) {
        const auto& editor = CGridIntensityReport::DayCountEditor;
        if (editor && editor(m_dayCounts)) {
            // Captions and parameters come from the day counts, so the columns are rebuilt before
            // the calculation uses them.
            InitOtherColData();
            StartCalc();
        }
    }
    return 1;
}

DWORD CGridIntensityReport::GetCaptionMask(CString caption) {
    DWORD defaultBits = 0;
    const WORD borrowed = IntensityQuoteColumn(caption, &defaultBits);
    if (borrowed == 0)
        return CGridReportAnalysisBase::GetCaptionMask(caption);
    const CZovTableColProperty* record = GetColProperty(borrowed);
    return record != nullptr ? static_cast<DWORD>(record->dataMask)
                             : static_cast<DWORD>(kColDefaultDataMask) | defaultBits;
}

int CGridIntensityReport::GetCaptionFormat(CString caption) {
    DWORD defaultBits = 0;
    const WORD borrowed = IntensityQuoteColumn(caption, &defaultBits);
    const CZovTableColProperty* record = borrowed != 0 ? GetColProperty(borrowed) : nullptr;
    // Unlike the mask, a missing record has no default of its own here; the base class answers.
    return record != nullptr ? record->dataFormat : CGridReportAnalysisBase::GetCaptionFormat(caption);
}

BOOL CGridIntensityReport::OnFixedRowClick(CCellID cell, int direction) {
    const GridColumnDescriptor* clicked = GetColumnDescriptor(cell.col);
    if (clicked == nullptr || cell.row < 0 || cell.row >= rowCount)
        return FALSE;
    if (!HasStyle(kGridListMode))
        return CUOGridCtrl::OnFixedRowClick(cell, direction);
    if (!HasStyle(kGridHeaderSort))
        return FALSE;
    BeginWaitCursor();
    TakeSortClick(cell.col, direction);
    // The column is read back from displayParam, where the sort state is kept, and not from the
    // clicked cell.
    if (const GridColumnDescriptor* sorted = GetColumnDescriptor(displayParam.sortColumn)) {
        displayParam.sortColumnMask = sorted->GetMask();
        SortTextItems(displayParam.sortColumn, sortAscending, fixedRowCount, -1);
    }
    currentPage = 0;
    // Sorting changes only the order of m_codeList, so the rows on screen must be filled again,
    // from the first page.
    RefillShownRows();
    InvalidateGrid();
    EndWaitCursor();
    return TRUE;
}

CString CGridIntensityReport::SortText(WORD columnId, int position) {
    // The text is found through the code list entry, so exchanging two entries moves their texts
    // too. A row without data or without this item sorts as "0".
    const ZovOneRowData* data = GetRowData(GetCodeListEntry(position));
    const ZovDataItem* item = data != nullptr ? data->GetItem(columnId) : nullptr;
    return item != nullptr ? item->GetDisplayText() : CString("0");
}

BOOL CGridIntensityReport::SortTextItems(int col, BOOL ascending, int low, int high) {
    if (col < 0 || col >= columnCount)
        return FALSE;
    // -1 stands for the last entry of the code list.
    if (high == -1)
        high = static_cast<int>(m_codeList.GetSize()) - 1;
    if (low >= high)
        return FALSE;
    const GridColumnDescriptor* column = GetColumnDescriptor(col);
    const WORD id = column->GetColumnId();
    // The pivot is kept as a text, so it stays the same when the middle row is moved; for low 0
    // and high 4 it comes from position 2.
    const CString pivot = SortText(id, (low + high) / 2);
    int i = low;
    int j = high;
    while (i <= j) {
        if (ascending) {
            while (i < high && CompareItems(SortText(id, i), pivot) > 0)
                ++i;
            while (j > low && CompareItems(SortText(id, j), pivot) < 0)
                --j;
        } else {
            while (CompareItems(SortText(id, i), pivot) < 0)
                ++i;
            while (CompareItems(SortText(id, j), pivot) > 0)
                --j;
        }
        if (i <= j) {
            // Equal texts stay in place, but both indexes still step on; otherwise the loop would
            // not end.
            if (CompareItems(SortText(id, i), SortText(id, j)) != 0) {
                StockUserInfo* swapped = m_codeList[i];
                m_codeList[i] = m_codeList[j];
                m_codeList[j] = swapped;
            }
            ++i;
            --j;
        }
    }
    // The indexes have crossed, leaving low to j and i to high to sort. A part with a single entry
    // is skipped.
    if (low < j)
        SortTextItems(col, ascending, low, j);
    if (i < high)
        SortTextItems(col, ascending, i, high);
    return TRUE;
}

void CGridIntensityReport::AddResultMenuItems(CMenu* menu) {
    InsertResultMenuItems(menu,
                          {{kReportChoiceCommand, "设定强度参数"}, {kReportDatesCommand, "时间股票设置"}});
}
