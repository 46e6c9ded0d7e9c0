/*
 * Ranks instruments by one measure over a date interval. Interval commands arrive in
 * OnCompileData, whose data value picks the stage: a request to apply, a start, the job to hand
 * out, or the arranging of columns once the kind is known. The kind in m_calcCommand links these
 * stages, because GetKindColumnId turns it into the column that SortDefault moves to the front and
 * SortByColumnId orders by. The extra columns must be registered before that, since columns are
 * found by caption and an unknown kind falls back to the base class ordering.
 */
#include "lmr/analysis/grid_phase_report.h"

#include "common/formula/formula_definition.h"
#include "common/stock/stock_user_info.h"
#include "lmr/analysis/analysis_run.h"
#include "lmr/analysis/formula_calc.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/tables/command_ids.h"
#include "platform/window/menu.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

constexpr WORD kPhaseChangeColumn = 10057;
constexpr WORD kPhaseTurnoverColumn = 10122;
constexpr WORD kPhaseVolumeRatioColumn = 10060;
constexpr WORD kPhaseVolumeColumn = 10051;
constexpr WORD kPhaseAmountColumn = 10067;

// Thirty calendar days before a yyyymmdd date.
LONG ThirtyDaysBefore(LONG date) {
    using namespace std::chrono;
    // The digits are split by division: 20240105 gives 2024, 1 and 5.
    const year_month_day given{std::chrono::year{date / 10000},
                               std::chrono::month{static_cast<unsigned>(date / 100 % 100)},
                               std::chrono::day{static_cast<unsigned>(date % 100)}};
    // A date that is not on the calendar, such as month 13, yields 0 instead of going into the day
    // arithmetic.
    if (!given.ok())
        return 0;
    // Subtracting on sys_days crosses month and year ends correctly, so 20240105 becomes 20231206.
    const year_month_day before{sys_days{given} - days{30}};
    return static_cast<LONG>(static_cast<int>(before.year()) * 10000 +
                             static_cast<unsigned>(before.month()) * 100 +
                             static_cast<unsigned>(before.day()));
}

// The mask an interval caption takes: a standard column's, else the default mask with the bits.
struct PhaseMaskRule {
    const char* caption;
    // Id of the standard column whose mask is taken; 0 means there is none and the default bits
    // apply directly.
    WORD borrowed;
    // Also used when the borrowed column has no property record.
    DWORD defaultBits;
};
constexpr PhaseMaskRule kPhaseMaskRules[] = {
    {"涨跌(%)", kPhaseChangeColumn, 0x60800},
    {"换手(%)", kPhaseTurnoverColumn, 0x10100},
    {"市场比例(%)", 0, 0x60100},
    {"相对强度(%)", 0, 0x60100},
    {"量比幅度", kPhaseVolumeRatioColumn, 0x60100},
    {"开始日期", 0, 0x10100},
    {"结束日期", 0, 0x10100},
};

// Gives the standard column whose number format a caption shares, or 0 when the caption has none.
// Volume and amount appear here but not in the mask rules, so they borrow a format while their
// mask comes from the base class.
WORD PhaseFormatColumn(const CString& caption) {
    if (caption == "涨跌(%)")
        return kPhaseChangeColumn;
    if (caption == "成交量")
        return kPhaseVolumeColumn;
    if (caption == "成交额")
        return kPhaseAmountColumn;
    return 0;
}

} // namespace

CGridPhaseReport::CGridPhaseReport() {
    // The start is derived only from an end date that is already set; otherwise beginDate stays as
    // it was.
    if (m_job.endDate > 0)
        m_job.beginDate = ThirtyDaysBefore(m_job.endDate);
    SetHelpText("[区间分析报表]");
}

// Rebuilds the list from scratch, so calling it again does not double the columns. The captions
// are also lookup keys: GetKindColumnId, the mask rules and the date test in IsTextOrderColumn
// compare against the same strings, so a caption must be changed in all of them together.
void CGridPhaseReport::InitOtherColData() {
    m_extraColumns.clear();
    static const struct {
        const char* caption;
        const char* formula;
    } columns[] = {{"开盘价", "BetweenOpen"},        {"收盘价", "BetweenClose"},
                   {"最低价", "BetweenLow"},         {"最高价", "BetweenHigh"},
                   {"成交量", "BetweenVol"},         {"成交额", "BetweenAmount"},
                   {"涨跌(%)", "ZHANGDIEFUDU"},      {"换手(%)", "HUANSHOULV"},
                   {"震荡幅度(%)", "ZHENGDANGFUDU"}, {"市场比例(%)", "BetweenShiChangBiLi"},
                   {"相对强度(%)", "QIANGDU"},       {"量比幅度", "LIANGBIFUDU"},
                   {"开始日期", "BETWEENBEGINDATE"}, {"结束日期", "BETWEENENDDATE"}};
    for (const auto& column : columns) {
        AddExtraColumn(column.caption, column.formula);
        // Every formula but the closing price gets the single parameter 1. The push goes to
        // back(), so it must directly follow the AddExtraColumn call for the same column.
        if (std::strcmp(column.caption, "收盘价") != 0)
            m_extraColumns.back()->parameters.push_back(1);
    }
}

void CGridPhaseReport::InitPriceColumns() {
    // The base class assigns its kinds first, so that the ones set below have the last word.
    CGridReportAnalysisBase::InitPriceColumns();
    SetColumnsValueKind(
        {"涨跌(%)", "换手(%)", "震荡幅度(%)", "相对强度(%)", "量比幅度", "开始日期", "结束日期"},
        kPercentage);
}

// The first rule with a matching caption decides; captions without a rule go to the base class.
// For example, 市场比例(%) borrows nothing and gets the default mask with 0x60100 added.
DWORD CGridPhaseReport::GetCaptionMask(CString caption) {
    for (const PhaseMaskRule& rule : kPhaseMaskRules) {
        if (caption != rule.caption)
            continue;
        const CZovTableColProperty* record = rule.borrowed != 0 ? GetColProperty(rule.borrowed) : nullptr;
        return record != nullptr ? static_cast<DWORD>(record->dataMask)
                                 : static_cast<DWORD>(kColDefaultDataMask) | rule.defaultBits;
    }
    return CGridReportAnalysisBase::GetCaptionMask(caption);
}

int CGridPhaseReport::GetCaptionFormat(CString caption) {
    const WORD borrowed = PhaseFormatColumn(caption);
    const CZovTableColProperty* record = borrowed != 0 ? GetColProperty(borrowed) : nullptr;
    // A missing property record is treated like a caption without a borrowed column.
    return record != nullptr ? record->dataFormat : CGridReportAnalysisBase::GetCaptionFormat(caption);
}

// For interval commands data is either a stage marker (0, -1 or -2) or the address of a
// PhaseSortRequest, so the markers must be tested before the cast at the end. Codes outside the
// interval range belong to the base class.
LRESULT CGridPhaseReport::OnCompileData(WPARAM code, LPARAM data) {
    if (code < static_cast<WPARAM>(kIntervalRiseCommand) ||
        code > static_cast<WPARAM>(kIntervalByConditionCommand))
        return CGridReportAnalysisBase::OnCompileData(code, data);
    if (data == 0) {
        SetStockRange(&m_ranges, FALSE);
        UpdateDateText();
        UpdateStatusText();
        SetCalcRunning();
        // The job takes raw pointers that m_conditions still owns. The array is refilled on each
        // hand-out so that it matches the current conditions, and its entries are valid only as
        // long as those conditions live.
        m_handedConditions.RemoveAll();
        for (const auto& condition : m_conditions)
            m_handedConditions.Add(condition.get());
        HandColumnsToJob(&m_handedConditions, kCalcJobWithProgress | kCalcJobInterval);
        m_job.ranges = &m_ranges;
        // The caller receives the address of the member itself, not a copy, so later changes to
        // m_job show through it.
        return reinterpret_cast<LRESULT>(&m_job);
    }
    if (data == -1) {
        StartCalc();
        return CGridReportAnalysisBase::OnCompileData(code, data);
    }
    if (data == -2) {
        // The kind must be stored before sorting, because SortDefault reads it to find its target
        // column.
        m_calcCommand = static_cast<int>(code);
        SortDefault(0);
        return CGridReportAnalysisBase::OnCompileData(code, data);
    }
    return ApplyRequest(reinterpret_cast<const PhaseSortRequest*>(data));
}

// Everything the run depends on is set before StartCalc at the end. Ranges are replaced only if
// the request brings some, while the conditions are always replaced, so a request without a
// formula leaves none.
int CGridPhaseReport::ApplyRequest(const PhaseSortRequest* request) {
    if (request == nullptr)
        return -1;
    m_calcCommand = request->kind;
    SetDefaultJob({request->beginDate, request->endDate, static_cast<LONG>(kMissingCalcValue)});
    if (request->ranges != nullptr) {
        // The areas are copied by value before FreeRanges, so the request may even point at this
        // report's own range list. Null entries are dropped.
        std::vector<StockArea> copies;
        for (INT_PTR i = 0; i < request->ranges->GetSize(); ++i)
            if ((*request->ranges)[i] != nullptr)
                copies.push_back(*(*request->ranges)[i]);
        FreeRanges();
        for (const StockArea& area : copies)
            AddRange(area.name, area.code);
    }
    if (request->exactExRights != 0)
        m_job.flags |= kCalcJobExactExRights;
    else
        m_job.flags &= static_cast<WORD>(~kCalcJobExactExRights);
    // Names and conditions are cleared together: a name left behind would make AddCondition reject
    // the same formula as already listed.
    m_conditionNames.clear();
    m_conditions.clear();
    AddCondition(request->condition);
    StartCalc();
    return 1;
}

// Keeps only the formula's name and type, not the pointer; GetKindColumnId looks the formula up
// again from these two. Names are compared without regard to case, so "Abc" after "ABC" adds
// nothing, and a null formula is ignored.
void CGridPhaseReport::AddCondition(CExpression* formula) {
    if (formula == nullptr)
        return;
    const CString name = formula->GetName();
    for (const CString& listed : m_conditionNames)
        if (listed.CompareNoCase(name) == 0)
            return;
    m_conditionNames.push_back(name);
    auto condition = std::make_unique<SingleSelCondition>();
    condition->formulaName = name;
    condition->type = static_cast<LONG>(formula->GetType());
    m_conditions.push_back(std::move(condition));
}

void CGridPhaseReport::StartCalc() {
    StartCalcInFrame(static_cast<WPARAM>(m_calcCommand));
}

int CGridPhaseReport::EditSettings(int command) {
    // Any base result other than -1 is reported as 1.
    if (CGridReportAnalysisBase::EditSettings(command) == -1)
        return -1;
    return 1;
}

// Translates m_calcCommand into a column id through the caption, so the result depends on the
// columns existing at the time of the call. A result of -1 makes SortDefault use the base
// ordering.
int CGridPhaseReport::GetKindColumnId() {
    switch (m_calcCommand) {
    case kIntervalRiseCommand:
        return FindColumnIdByCaption("涨跌(%)");
    case kIntervalTurnoverCommand:
        return FindColumnIdByCaption("换手(%)");
    case kIntervalVolumeRatioCommand:
        return FindColumnIdByCaption("量比幅度");
    case kIntervalSwingCommand:
        return FindColumnIdByCaption("震荡幅度(%)");
    case kIntervalByConditionCommand: {
        // The first output line of the first condition; a formula without one orders by the last column.
        if (m_conditions.empty())
            return -1;
        CExpression* formula =
            CFormulaCalc::FindTableFormula(m_conditions.front()->formulaName, m_conditions.front()->type);
        const std::vector<int> lines = OutputStatements(formula);
        return lines.empty() ? -1 : FindColumnIdByCaption(OutputLineCaption(formula, lines.front()));
    }
    default:
        return -1;
    }
}

// Rewrites the column at a position in place rather than moving it, so the caller has to lay every
// position whose content shifts. A missing descriptor or a negative id leaves the position
// untouched.
void CGridPhaseReport::LayColumn(int col, const AnalysisExtraColumn& column, bool save) {
    auto* shown = static_cast<hxTableColume*>(GetColumnDescriptor(col));
    if (shown == nullptr || column.columnId < 0)
        return;
    const WORD id = static_cast<WORD>(column.columnId);
    shown->columnId = id;
    shown->record = GetColProperty(id);
    shown->text = column.caption;
    const UINT mask = GetCaptionMask(column.caption);
    const int format = GetCaptionFormat(column.caption);
    // Four characters of room are added to the caption: a length of 8 gives a width of 12.
    const int width = column.caption.GetLength() + 4;
    // The display settings go into the property record of the id; without a record only the
    // descriptor's id and text change.
    if (CZovTableColProperty* record = shown->record) {
        record->caption = column.caption;
        record->dataMask = static_cast<int>(mask);
        record->dataFormat = format;
        record->width = static_cast<signed char>(width);
        if (save)
            shown->SaveColProperty(width);
    }
    AutoSizeColumnByChars(id);
}

// Lays the columns out for the current kind and then sorts. Say there are 2 fixed columns, 14
// extra ones and 3 from a condition: the condition columns end up at 2 to 4 and the extras at 5 to
// 18. For the other kinds the target takes position 2 and the remaining 13 extras follow in their
// listed order.
void CGridPhaseReport::SortDefault(int hint) {
    const int target = GetKindColumnId();
    if (target < 0) {
        CGridReportAnalysisBase::SortDefault(hint);
        return;
    }
    const bool byCondition = m_calcCommand == kIntervalByConditionCommand;
    // The condition's columns, which a run adds after the extra ones, are kept and moved to the front.
    std::vector<AnalysisExtraColumn> shown;
    // The snapshot is needed because LayColumn overwrites positions, and the condition's columns
    // would be lost before they are laid again.
    if (byCondition) {
        for (int col = 0; col < GetColumnCount(); ++col)
            if (const auto* column = static_cast<const hxTableColume*>(GetColumnDescriptor(col))) {
                AnalysisExtraColumn kept;
                kept.columnId = column->GetColumnId();
                kept.caption = column->text;
                shown.push_back(std::move(kept));
            }
    } else {
        m_conditionNames.clear();
        const int keep = fixedColumnCount + static_cast<int>(m_extraColumns.size());
        // Deleting from the end keeps the indexes still to be visited valid.
        for (int col = GetColumnCount() - 1; col >= keep; --col)
            DeleteColumn(col);
    }
    // The measure of the kind goes first; the other extra columns follow it, or follow the
    // condition's columns.
    int col = fixedColumnCount;
    bool targetLaid = false;
    for (const auto& column : m_extraColumns) {
        if (column->columnId == target && col < GetColumnCount()) {
            LayColumn(col++, *column, false);
            targetLaid = true;
        }
    }
    // Whatever exceeds the fixed and extra columns is counted as the condition's.
    const int conditionColumns =
        GetColumnCount() - fixedColumnCount - static_cast<int>(m_extraColumns.size());
    if (byCondition)
        col = fixedColumnCount + (conditionColumns < 0 ? 1 : conditionColumns);
    for (const auto& column : m_extraColumns) {
        if (col >= GetColumnCount())
            break;
        if (column->columnId != target)
            LayColumn(col++, *column, true);
    }
    if (byCondition && !targetLaid && conditionColumns > 0) {
        col = fixedColumnCount;
        // Takes the last conditionColumns entries of the snapshot; with 19 columns and 3 of them
        // from the condition, these are entries 16 to 18.
        for (size_t i = shown.size() -
                        static_cast<size_t>(std::min<int>(conditionColumns, static_cast<int>(shown.size())));
             i < shown.size(); ++i)
            LayColumn(col++, shown[i], true);
    }
    // Ids now sit at other positions, so the index map is rebuilt before the rows are sorted and
    // refilled.
    BuildColumnIndexMap();
    SortByColumnId(static_cast<WORD>(target));
}

// Dates written as yyyymmdd have equal length, so their text order is also their calendar order.
bool CGridPhaseReport::IsTextOrderColumn(WORD id) {
    return id == kNameColumn || id == kCodeColumn || id == FindColumnIdByCaption("开始日期") ||
           id == FindColumnIdByCaption("结束日期");
}

// Sorts a copy of the instruments and then rebuilds the code list from it. Both branches use a
// stable sort with a strict comparison in each direction, so equal rows keep their previous order
// whether ascending or descending.
void CGridPhaseReport::SortByColumnId(WORD id) {
    const int listed = static_cast<int>(m_codeList.GetSize());
    if (listed < 1 || id == kSequenceColumn)
        return;
    std::vector<StockUserInfo*> stocks;
    for (int i = 0; i < listed; ++i) {
        StockUserInfo* stock = m_codeList[i];
        // Empty slots are left out here; the leading ones are put back when the list is rebuilt.
        if (stock == nullptr)
            continue;
        stocks.push_back(stock);
        // Instruments without results sort as empty rows.
        std::unique_ptr<ZovOneRowData>& data = m_rowData[stock];
        if (!data)
            data = std::make_unique<ZovOneRowData>();
    }
    const bool ascending = sortAscending != 0;
    if (IsTextOrderColumn(id)) {
        struct TextRecord {
            StockUserInfo* stock;
            char text[64];
        };
        std::vector<TextRecord> records;
        for (StockUserInfo* stock : stocks) {
            // The buffer starts zeroed because the comparison covers all 64 bytes: a shorter text
            // then sorts before a longer one that begins with it. Texts are cut at 64 bytes, so
            // differences beyond that do not count.
            TextRecord record{stock, {}};
            CString text;
            if (id == kNameColumn)
                text = stock->name;
            else if (id == kCodeColumn)
                text = CString(stock->code.code,
                               static_cast<int>(strnlen(stock->code.code, sizeof(stock->code.code))));
            else
                GetItemText(text, m_rowData[stock].get(), id);
            std::memcpy(record.text, static_cast<const char*>(text),
                        std::min<size_t>(sizeof(record.text), text.GetLength()));
            records.push_back(record);
        }
        std::stable_sort(records.begin(), records.end(),
                         [ascending](const TextRecord& a, const TextRecord& b) {
                             const int order = std::memcmp(a.text, b.text, sizeof(a.text));
                             return ascending ? order < 0 : order > 0;
                         });
        for (size_t i = 0; i < records.size(); ++i)
            stocks[i] = records[i].stock;
    } else {
        std::vector<std::pair<StockUserInfo*, double>> records;
        for (StockUserInfo* stock : stocks)
            records.emplace_back(stock, GetSortValue(m_rowData[stock].get(), id));
        std::stable_sort(records.begin(), records.end(), [ascending](const auto& a, const auto& b) {
            return ascending ? a.second < b.second : a.second > b.second;
        });
        for (size_t i = 0; i < records.size(); ++i)
            stocks[i] = records[i].first;
    }
    ClearCodeList();
    // Reserves the slots of the fixed rows first, so that the instruments are appended below them.
    if (fixedRowCount > 0)
        m_codeList.SetSize(fixedRowCount);
    for (StockUserInfo* stock : stocks)
        AddToCodeList(stock);
    RefillShownRows();
}

void CGridPhaseReport::AddResultMenuItems(CMenu* menu) {
    // Changing the parameters is the analysis menu's interval ranking, whose dialog asks for them.
    InsertResultMenuItems(menu, {{kIntervalAnalysisCommand, "更改参数设置"}});
}
