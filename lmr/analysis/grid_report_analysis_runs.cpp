// How an analysis grid takes part in a calculation run: its job and ranges, the "Compile Data"
// messages it answers, the results it stores and the title-bar texts it shows.
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"
#include "lmr/analysis/analysis_page_hooks.h"
#include "lmr/analysis/formula_calc.h"
#include "lmr/analysis/grid_report_analysis_base.h"
#include "lmr/analysis/stock_area_copies.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/report_menu.h"
#include "platform/window/menu.h"
#include "platform/window/message_box.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Ends a value list for SetDefaultJob. Values behind it are not read, so {0, 20220630, 0x1301,
// 2147483647, 0x1302} adds the range 0x1301 but not 0x1302.
constexpr LONG kEndOfValues = 2147483647;
// The market whose trading date SetDefaultJob counts back from when the given end date is -1.
constexpr LONG kShanghaiMarket = 0x1100;
// CanClose sends this code to the page frame; a nonzero answer lets the window go.
constexpr WPARAM kStopCalculation = 72;

// The weekday before the date: Friday for a Monday or Sunday; -1 for an impossible date.
LONG WeekdayBefore(LONG date) {
    const int year = date / 10000;
    const unsigned month = static_cast<unsigned>(date / 100 % 100);
    const unsigned day = static_cast<unsigned>(date % 100);
    if (year < 1900 || month > 12 || day < 1 || day > 31)
        return -1;
    using namespace std::chrono;
    const sys_days today{
        year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}}};
    const unsigned weekday = std::chrono::weekday{today}.c_encoding();
    // Only weekends are skipped, not holidays. Monday 20240108 goes back three days to 20240105,
    // Saturday 20240106 one day to the same Friday. Counting in days since the epoch carries over
    // month and year ends: Monday 20240101 gives 20231229.
    const int back = weekday == 1 ? 3 : weekday == 0 ? 2 : 1;
    const year_month_day before{today - days{back}};
    return static_cast<LONG>(static_cast<int>(before.year()) * 10000 +
                             static_cast<unsigned>(before.month()) * 100 +
                             static_cast<unsigned>(before.day()));
}

// Shortens by hundred millions, ten thousands or thousands; the divisor of the previous close
// that keeps the reference in the same scale.
struct ScaledValue {
    double value;
    const char* unit;
    // Ten times the scale of the value, because the previous close is kept in thousandths and the
    // shown number in hundredths. A previous close of 10000 (10.000) divided by 10 gives 1000,
    // comparable with 1050 for a price of 10.5.
    int closeDivisor;
};

// The sign does not affect the choice, since the limits are tested on the magnitude, largest
// first. 12345 becomes 1.2345 with 万, 1234.5 becomes 1.2345 with 千, and 999 stays as it is with an
// empty unit.
ScaledValue ScaleForDisplay(double value) {
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e8)
        return {value / 1e8, "亿", 1000000000};
    if (magnitude >= 10000)
        return {value / 1e4, "万", 100000};
    if (magnitude >= 1000)
        return {value / 1e3, "千", 10000};
    return {value, "", 10};
}

} // namespace

// Reads the list in order: begin date, end date, then range codes. It may stop after any of them,
// and what was set by then stays. Ranges are added to those already in the list, so a caller that
// wants a fresh set must free the old ones first.
void CGridReportAnalysisBase::SetDefaultJob(std::initializer_list<LONG> values) {
    auto next = values.begin();
    if (next == values.end() || *next == kEndOfValues)
        return;
    m_job.beginDate = *next++;
    if (next == values.end() || *next == kEndOfValues)
        return;
    LONG end = *next++;
    if (end == -1) {
        const CUOBourseInfo* market = GetBourseInfo(kShanghaiMarket);
        // Without a trading date the list is abandoned here: the begin date is already stored, but
        // the end date and the ranges stay as they were.
        if (market == nullptr || market->tradeDate <= 0)
            return;
        end = WeekdayBefore(market->tradeDate);
    }
    m_job.endDate = end;
    for (; next != values.end() && *next != kEndOfValues; ++next)
        AddRange(GetPublicData()->GetMarketName(static_cast<WORD>(*next)), *next);
}

// The answer depends on the code: mostly 1 for handled and 0 for refused or unknown, but code 3
// returns a pointer. The grid's own address also serves as a code and marks a market or block
// picked for this grid.
LRESULT CGridReportAnalysisBase::OnCompileData(WPARAM code, LPARAM data) {
    if (code == reinterpret_cast<WPARAM>(this)) {
        if (data == 0 || !TakeLinkRange(*reinterpret_cast<const StockLinkParam*>(data)))
            return 0;
        // The list is already the grid's own, so nothing is copied and only the title text is
        // renewed.
        SetStockRange(&m_ranges, FALSE);
        StartCalc();
        return 1;
    }
    switch (code) {
    case 1: {
        const auto* given = reinterpret_cast<const CArray<StockArea*, StockArea*>*>(data);
        if (given == nullptr)
            return 0;
        // The dialog may hand back this very list: copy before freeing.
        const std::vector<StockArea> copies = CopyStockAreas(*given);
        // Only the list is replaced here. OnSelectMarket renews the title and starts the
        // calculation after the chooser has returned true.
        FreeRanges();
        for (const StockArea& area : copies)
            AddRange(area.name, area.code);
        return 1;
    }
    case 2:
        if (data != 0)
            AppendListToBlock(*reinterpret_cast<const CString*>(data));
        return 1;
    case 3:
        // This is the live list, still owned by the grid. Its entries are freed when code 1 or a
        // link replaces the ranges, so a caller must not hold on to them.
        return reinterpret_cast<LRESULT>(&m_ranges);
    case 4: {
        const auto* progress = reinterpret_cast<const CalcProgressRecord*>(data);
        if (progress == nullptr)
            return 1;
        const AnalysisPageHooks& hooks = GetAnalysisPageHooks();
        if (hooks.showProgress) {
            // A total of zero shows as no progress instead of dividing by it; 3 of 10 gives 0.3.
            const float fraction = progress->total != 0 ? static_cast<float>(progress->current) /
                                                              static_cast<float>(progress->total)
                                                        : 0.0f;
            CString text;
            if (progress->result != nullptr && progress->result->stock != nullptr)
                text.Format("进行中: %i / %i %s", progress->current, progress->total,
                            progress->result->stock->name);
            else
                text.Format("进行中: %i / %i", progress->current, progress->total);
            hooks.showProgress(text, fraction);
        }
        // Runs even when no progress hook is filled; a record without a result only moves the
        // progress display.
        AddCalcResult(progress->result);
        return 1;
    }
    case 5: {
        TableUpdateParam update;
        update.flags = 0x200000;
        // The table learns the final number of rows before the rows are sorted and the finish
        // handler runs.
        update.rowCount = static_cast<int>(m_rowData.size());
        ApplyTableUpdate(&update);
        if (GetAnalysisPageHooks().closeProgress)
            GetAnalysisPageHooks().closeProgress();
        UpdateStatusText();
        SortDefault(0);
        OnCalcFinished();
        return 1;
    }
    case 12:
        StartCalc();
        return 1;
    case 30: {
        // The ninth word of the record points at the holder of the column list.
        const auto* words = reinterpret_cast<void* const*>(data);
        if (words == nullptr || words[8] == nullptr)
            return 1;
        // Two pointers have to be followed: the word points at a holder, and the holder contains
        // the address of the vector.
        UpdateColumnFormats(*static_cast<std::vector<AnalysisExtraColumn*>* const*>(words[8]));
        return 1;
    }
    default:
        return 0;
    }
}

// Turns a link into ranges, chosen by the 0xF00 bits of its type. False means the link was
// unusable and the old ranges are kept; OnCompileData then starts nothing.
bool CGridReportAnalysisBase::TakeLinkRange(const StockLinkParam& link) {
    switch (link.type & 0xF00) {
    case 0x100: {
        FreeRanges();
        const WORD market = link.code.market;
        // With bit 0x40 set, one link stands for the same market on two exchanges, and the low
        // four bits select it. 0x1141 has low bits 1 and so yields 0x1101 and 0x1201.
        if (market & 0x40) {
            for (WORD exchange : {WORD{0x1100}, WORD{0x1200}}) {
                const WORD word = static_cast<WORD>(exchange + (market & 0xF));
                AddRange(GetPublicData()->GetMarketName(word), word);
            }
        } else {
            AddRange(GetPublicData()->GetMarketName(market), market);
        }
        return true;
    }
    case 0x200:
    case 0x300: {
        const CString name = link.GetName();
        // Tested before the old ranges are freed, so a nameless block cannot leave the grid with
        // an empty list.
        if (name.IsEmpty())
            return false;
        FreeRanges();
        // A block has no market code; -1 marks the range as one known by its name.
        AddRange(name, -1);
        return true;
    }
    default:
        // Other link types keep the present ranges, and the caller calculates again over them.
        return true;
    }
}

void CGridReportAnalysisBase::AppendListToBlock(const CString& name) {
    StockInfoArray listed;
    for (INT_PTR i = 0; i < m_codeList.GetSize(); ++i)
        if (m_codeList[i] != nullptr)
            listed.Add(m_codeList[i]);
    // With nothing listed the block is not touched at all.
    if (listed.GetSize() == 0)
        return;
    GetPublicData()->UpdateBlockStocks(name, &listed, TRUE);
}

void CGridReportAnalysisBase::AddCalcResult(const CalcStockResult* result) {
    if (result == nullptr || result->stock == nullptr)
        return;
    // The row is made before the values are looked at, so an instrument reported without values
    // still gets its row.
    ZovOneRowData* row = GetOrAddRowData(result->stock);
    if (row == nullptr || result->valueSets == nullptr)
        return;
    const int amountColumn = FindColumnIdByCaption("成交额");
    // At least 1, so that a market with a unit of zero or less cannot wipe out the amount or turn
    // its sign.
    const int priceUnit = std::max(1, GetPriceUnit(result->stock->code.market));
    for (const CalcValueSet& set : *result->valueSets) {
        for (const auto& [columnId, number] : set.numbers) {
            // A missing number leaves the cell as it is, so a value from an earlier result for the
            // same instrument stays visible.
            if (number == nullptr || *number == kMissingCalcValue)
                continue;
            double value = *number;
            if (columnId == amountColumn)
                value *= priceUnit;
            // The kind of the column decides the text. Price and percentage are scaled and cut to
            // two decimals: -12.345 becomes -1234 hundredths and reads -12.34. Only a price is
            // compared with the previous close; the others pass 0 as reference.
            switch (GetValueKind(static_cast<WORD>(columnId))) {
            case kPrice: {
                const ScaledValue scaled = ScaleForDisplay(value);
                const int reference = result->stock->prevClose / scaled.closeDivisor;
                row->SetItem(columnId, LongValueText(static_cast<int>(scaled.value * 100), reference, 100, 2),
                             scaled.unit, ZovDataItem::kNumericText);
                break;
            }
            case kPercentage: {
                const ScaledValue scaled = ScaleForDisplay(value);
                row->SetItem(columnId, LongValueText(static_cast<int>(scaled.value * 100), 0, 100, 2),
                             scaled.unit, ZovDataItem::kNumericText);
                break;
            }
            case kWholeNumber:
                row->SetItem(columnId, LongValueText(static_cast<int>(value), 0, 1, 0), "",
                             ZovDataItem::kNumericText);
                break;
            default:
                row->SetValue(columnId, value);
                break;
            }
        }
        for (const auto& [columnId, text] : set.texts)
            if (text != nullptr)
                row->SetItem(columnId, *text, nullptr, ZovDataItem::kPlainText);
    }
}

// Empties the grid for a new run: the shown rows go first, then the stored results, then the table
// is updated. It posts nothing to the frame; StartCalcInFrame does that.
void CGridReportAnalysisBase::StartCalc() {
    if (rowCount > fixedRowCount)
        SetRowCount(fixedRowCount);
    ClearCalcData(TRUE, -1);
    TableUpdateParam update;
    update.flags = 0;
    ApplyTableUpdate(&update);
}

void CGridReportAnalysisBase::StartCalcInFrame(WPARAM command) {
    CGridReportAnalysisBase::StartCalc();
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return;
    // Paints the emptied page at once. The command is posted, not sent, so this method returns
    // before the frame handles it.
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    frame->PostMessage(messages::CompileDataMessage(), command, 0);
}

// Lends the columns to the job without giving up ownership. The job points into members of this
// grid, and the list holds plain pointers to the grid's columns, so it must be handed over again
// after the columns change.
void CGridReportAnalysisBase::HandColumnsToJob(void* second, WORD kind) {
    m_handedColumns.clear();
    for (const auto& column : m_extraColumns)
        m_handedColumns.push_back(column.get());
    m_columnLists[0] = &m_handedColumns;
    m_columnLists[1] = second;
    // The kind replaces all flags except the exact ex-rights bit, which survives from one run to
    // the next.
    m_job.flags = (m_job.flags & kCalcJobExactExRights) ? (kind | kCalcJobExactExRights) : kind;
    m_job.columnLists = m_columnLists;
}

void CGridReportAnalysisBase::SetTitleText(int item, const CString& text) {
    if (GetAnalysisPageHooks().setTitleText)
        GetAnalysisPageHooks().setTitleText(item, text);
}

// Writes the names, joined by commas, into the title and with copy set also appends the ranges to
// the grid's list. It does not empty that list first. Entries must not be null.
void CGridReportAnalysisBase::SetStockRange(const CArray<StockArea*, StockArea*>* ranges, BOOL copy) {
    if (ranges == nullptr)
        return;
    CString text = "股票:";
    std::vector<StockArea> copies;
    for (INT_PTR i = 0; i < ranges->GetSize(); ++i) {
        if (i > 0)
            text += ",";
        text += (*ranges)[i]->name;
        copies.push_back(*(*ranges)[i]);
    }
    // The grid's own list is never appended to itself, which would double each range.
    if (copy && ranges != &m_ranges)
        for (const StockArea& area : copies)
            AddRange(area.name, area.code);
    SetTitleText(kRangeTextItem, text);
}

// Shows the end date, preceded by the begin date if there is one. An end date of zero or less, or
// one mktime cannot turn into a positive time, leaves the old title text standing.
void CGridReportAnalysisBase::UpdateDateText() {
    const LONG end = m_job.endDate;
    std::tm endTime{};
    endTime.tm_year = end / 10000 - 1900;
    endTime.tm_mon = end / 100 % 100 - 1;
    endTime.tm_mday = end % 100;
    endTime.tm_hour = 12;
    if (end <= 0 || std::mktime(&endTime) <= 0)
        return;
    CString prefix = "时间：";
    if (m_job.beginDate > 0)
        prefix.Format("时间：从%d年%d月%d日 到 ", m_job.beginDate / 10000, m_job.beginDate / 100 % 100,
                      m_job.beginDate % 100);
    CString text;
    text.Format("%s%04d年%02d月%02d日", static_cast<const char*>(prefix), end / 10000, end / 100 % 100,
                end % 100);
    SetTitleText(kDateTextItem, text);
}

// Blanks the status item, so text from an earlier run does not outlast the end of this one.
void CGridReportAnalysisBase::UpdateStatusText() {
    SetTitleText(kStatusTextItem, CString());
}

// Returns 1 when settings may change and -1, after a warning, while a run is on. OnReportCommand
// relies on the -1.
int CGridReportAnalysisBase::EditSettings(int /*command*/) {
    if (!m_running)
        return 1;
    ::MessageBox(GetSafeHwnd(), "对不起，只有在停止当前运行的计算才可更改设置！", "报表分析提示",
                 MB_OK | MB_ICONWARNING);
    return -1;
}

int CGridReportAnalysisBase::CanClose() {
    if (!m_running)
        return 1;
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return 1;
    // Sent, not posted, because the frame's answer decides whether closing may go on.
    return frame->SendMessage(messages::CompileDataMessage(), kStopCalculation, 0) != 0 ? 1 : 0;
}

BOOL CGridReportAnalysisBase::DestroyWindow() {
    if (CanClose() == 0)
        return FALSE;
    // The run still sends its end to this window; it is waited for while the window exists.
    CFormulaCalc::StopRunOf(&m_job);
    return CUOGridTable::DestroyWindow();
}

LRESULT CGridReportAnalysisBase::OnReportCommand(WPARAM id, LPARAM /*param*/) {
    // New ranges or dates start a new job: not while the calculator still fills this one's values.
    const bool editsJob = id == kSelectMarketItem || id == kSelectDateItem;
    // The qualified name pins this to the base class check, whatever a derived grid does for its
    // own settings.
    if (editsJob && CGridReportAnalysisBase::EditSettings(static_cast<int>(id)) == -1)
        return 0;
    if (id == kSelectMarketItem)
        OnSelectMarket();
    else if (id == kSelectDateItem)
        OnSelectDate();
    else if ((id >= kReportSettingCommands.first && id <= kReportSettingCommands.last) ||
             (id >= kBlockReportSettingCommands.first && id <= kBlockReportSettingCommands.last))
        EditSettings(static_cast<int>(id));
    return 0;
}

void CGridReportAnalysisBase::OnSelectMarket() {
    const auto& choose = GetAnalysisPageHooks().chooseRanges;
    // False from the chooser means cancelled: neither title nor results are touched. A chooser
    // that returns true has already replaced the ranges through code 1.
    if (!choose || !choose(this))
        return;
    SetStockRange(&m_ranges, FALSE);
    StartCalc();
}

void CGridReportAnalysisBase::OnSelectDate() {
    const auto& edit = GetAnalysisPageHooks().editJobDates;
    if (!edit || !edit(m_job, m_ranges))
        return;
    UpdateDateText();
    SetStockRange(&m_ranges, FALSE);
    StartCalc();
}

LRESULT CGridReportAnalysisBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The message number is fetched by a call at run time, so it is compared here and cannot be a
    // case label.
    if (message == messages::CompileDataMessage())
        return OnCompileData(wParam, lParam);
    if (message == kTitleCommandMessage)
        return OnReportCommand(wParam, lParam);
    if (message == WM_CREATE) {
        // The base class has to finish creating the window before the column data is set up; its
        // -1 is passed on so that creation fails.
        const LRESULT created = CUOGridTable::WindowProc(message, wParam, lParam);
        if (created == -1)
            return -1;
        InitOtherColData();
        return 0;
    }
    return CUOGridTable::WindowProc(message, wParam, lParam);
}

void CGridReportAnalysisBase::InsertResultMenuItems(CMenu* menu,
                                                    std::initializer_list<ResultMenuItem> items) {
    // Each item goes in at the same position and pushes the earlier ones down, so the menu shows
    // them in reverse: {a, b} appears as b above a.
    for (const ResultMenuItem& item : items)
        menu->InsertMenu(kResultSettingsPosition, MF_BYPOSITION | MF_STRING, item.id, item.text);
}
