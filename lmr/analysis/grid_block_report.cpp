/*
 * Shows one row per stock block, with the figures of the BK_ functions as extra columns. When a
 * block update ends, OnCompileData takes over its block list and groups, and StartCalc resets the
 * table and starts the analysis, which gets its job from OnJobRequest. ApplyTableUpdate turns the
 * chosen group into rows, and results go into m_store as they arrive. Group members are indexes
 * into the block list of the shared report cache, so the groups and that list have to be replaced
 * together.
 */
#include "lmr/analysis/grid_block_report.h"

#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "lmr/analysis/analysis_page_hooks.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/settings/pseudo_markets.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr WORD kBlockChangeColumn = 10057;
constexpr WORD kBlockVolumeColumn = 10051;
constexpr WORD kBlockAmountColumn = 10067;
constexpr WORD kBlockTurnoverColumn = 10122;
constexpr WORD kBlockEarningsColumn = 10124;
constexpr DWORD kBlockChangeBits = 0x60800;
constexpr DWORD kBlockOtherBits = 0x10100;
constexpr int kBlockRowsFlag = 0x200000;
constexpr const char* kLeaderCaption = "领涨股票";
constexpr const char* kLaggardCaption = "领跌股票";
// Only this much of a text takes part in sorting.
constexpr int kBlockSortTextLength = 64;

// Ties a column to the function that fills it and to the source of its mask and format. The
// caption is also the key by which the mask, the format and the leader columns are found, so a
// changed caption has to change everywhere it is used.
struct BlockColumnRule {
    const char* caption;
    const char* function;
    // The dictionary column whose mask and format the caption borrows; 0 for none.
    WORD borrowed;
    // The mask is the fixed one even when the borrowed column exists.
    bool ownMask;
    // Added to the default mask when no borrowed mask applies.
    DWORD defaultBits;
};

// InitOtherColData adds the columns in this order.
const BlockColumnRule kBlockColumns[] = {
    {"涨幅(%)", "BK_ZHANGDIEFUDU", kBlockChangeColumn, false, kBlockChangeBits},
    {"权涨幅(%)", "BK_Q_ZHANGDIEFUDU", kBlockChangeColumn, false, kBlockChangeBits},
    {"成交量", "BK_Vol", kBlockVolumeColumn, false, kBlockOtherBits},
    {"成交金额", "BK_Amount", kBlockAmountColumn, false, kBlockOtherBits},
    {"成交比率(%)", "BK_Deal", kBlockTurnoverColumn, true, kBlockOtherBits},
    {"换手率(%)", "BK_HuanShouLv", kBlockTurnoverColumn, false, kBlockOtherBits},
    {"市盈率(%)", "BK_ShiYing", kBlockEarningsColumn, false, kBlockOtherBits},
    {kLeaderCaption, "BK_LingZhang", 0, true, kBlockOtherBits},
    {kLaggardCaption, "BK_LingDie", 0, true, kBlockOtherBits},
    {"股票数", "BK_Num", 0, true, kBlockOtherBits},
};

// The caption must match exactly. Null means a column that is not in the table, and the callers
// then fall back to the base class.
const BlockColumnRule* FindBlockColumnRule(const CString& caption) {
    for (const BlockColumnRule& rule : kBlockColumns)
        if (caption == rule.caption)
            return &rule;
    return nullptr;
}

// Ctrl+P is swallowed but a plain P is not: the high bit of GetKeyState tells that Ctrl is down.
bool IsSwallowedReportKey(WPARAM key) {
    if (key == VK_F1 || key == VK_F2 || key == VK_F5 || key == VK_F10)
        return true;
    return key == 'P' && (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

} // namespace

CGridBlockReport::CGridBlockReport() : m_currentGroup(kAllSystemBlocksGroup), m_store(this) {
    SetHelpText("[热门板块分析报表]");
}

CGridBlockReport::~CGridBlockReport() {
    // The worker hands its lists to this window; it ends before the groups and the store go.
    m_update.StopAndWait();
    m_groups.clear();
    m_store.Clear();
}

// The function names are stored in upper case, the form in which CFormulaCalc::FindTableFormula
// looks names up.
void CGridBlockReport::InitOtherColData() {
    m_extraColumns.clear();
    for (const BlockColumnRule& rule : kBlockColumns) {
        CString name = rule.function;
        name.MakeUpper();
        AddExtraColumn(rule.caption, name);
    }
}

void CGridBlockReport::InitPriceColumns() {
    m_valueKinds.clear();
    SetColumnsValueKind({"涨幅(%)", "权涨幅(%)"}, kPercentage);
    SetColumnsValueKind({"股票数"}, kWholeNumber);
}

// A borrowed mask needs a rule with a column to borrow from, no fixed mask, and a dictionary that
// has the column. 成交比率(%) names column 10122 but has the fixed mask, so it gets the default mask
// with 0x10100 added.
DWORD CGridBlockReport::GetCaptionMask(CString caption) {
    const BlockColumnRule* rule = FindBlockColumnRule(caption);
    if (rule == nullptr)
        return CGridReportAnalysisBase::GetCaptionMask(caption);
    const CZovTableColProperty* record =
        rule->borrowed != 0 && !rule->ownMask ? GetColProperty(rule->borrowed) : nullptr;
    return record != nullptr ? static_cast<DWORD>(record->dataMask)
                             : static_cast<DWORD>(kColDefaultDataMask) | rule->defaultBits;
}

// The fixed-mask setting plays no part here: 成交比率(%) still takes its format from column 10122.
// Without a borrowed record the base class decides.
int CGridBlockReport::GetCaptionFormat(CString caption) {
    const BlockColumnRule* rule = FindBlockColumnRule(caption);
    const CZovTableColProperty* record = rule != nullptr && rule->borrowed != 0 ? GetColProperty(rule->borrowed) : nullptr;
    return record != nullptr ? record->dataFormat : CGridReportAnalysisBase::GetCaptionFormat(caption);
}

// All columns go first, so that the sequence and name columns lead the table before the base class
// adds its own.
void CGridBlockReport::ResetColumnIndexMap(const CString& name) {
    RemoveColumns(0, -1);
    AddColumn(kSequenceColumn);
    AddColumn(kNameColumn);
    CUOGridTable::ResetColumnIndexMap(name);
}

void CGridBlockReport::GetStockRangeText(CString& out) {
    // The cast gives both branches the same type and passes Format a plain character pointer, as
    // its variable arguments need.
    out.Format("股票:%s", m_currentGroup.IsEmpty() ? kAllSystemBlocksGroup : static_cast<const char*>(m_currentGroup));
}

// The stored results go whatever the arguments say, even when the rows are kept.
void CGridBlockReport::ClearCalcData(BOOL clearRows, int which) {
    CGridReportAnalysisBase::ClearCalcData(clearRows, which);
    m_store.Clear();
}

// The old rows are removed and the table is laid out empty before the formats are updated and the
// analysis starts. The progress hook is optional, so each step checks it.
void CGridBlockReport::StartCalc() {
    CString range;
    GetStockRangeText(range);
    SetTitleText(kRangeTextItem, range);
    const AnalysisPageHooks& hooks = GetAnalysisPageHooks();
    if (hooks.showProgress)
        hooks.showProgress("正在初始化表格...", 0.8666667f);
    DeleteNonFixedRows();
    if (hooks.showProgress)
        hooks.showProgress("正在初始化表格...", 0.8833333f);
    TableUpdateParam empty;
    empty.flags = 0;
    // The qualified call passes over this class's own ApplyTableUpdate, which would fill in the
    // group's rows or post the rating command.
    CUOGridTable::ApplyTableUpdate(&empty);
    if (hooks.showProgress)
        hooks.showProgress("正在初始化表格...", 0.9f);
    UpdateColumnFormats(nullptr);
    StartAnalysis();
}

// Members are read on first use and then kept with the group, so later calls cost only the search.
// Null means that there is no group of the current name, as before the first block update.
LlxGridBlockData* CGridBlockReport::FindCurrentGroup() {
    LlxGridBlockData* group = FindBlockGroup(m_groups, m_currentGroup);
    if (group == nullptr || group->members)
        return group;
    CStringArray names;
    const std::shared_ptr<BlockUpdateSource> source = MakeUpdateSource();
    if (group->name == kAllSystemBlocksGroup)
        source->EnumBlocks(names);
    else
        source->ReadGroupBlocks(group->name, names);
    // Turns the block names into indexes of the cache's block list, which is how ApplyTableUpdate
    // reads them.
    GetBlockReportCache().FillGroupMembers(*group, names);
    return group;
}

// A null update or a change of columns goes straight to the table. Otherwise the caller's row
// count and flags are overwritten, since the rows come from the current group.
int CGridBlockReport::ApplyTableUpdate(TableUpdateParam* update) {
    if (update == nullptr || (update->flags & kTableUpdateColumns))
        return CUOGridTable::ApplyTableUpdate(update);
    LlxGridBlockData* group = FindCurrentGroup();
    if (group == nullptr) {
        CPageFrameBase* frame = GetActiveChildFrame();
        const AnalysisPageHooks& hooks = GetAnalysisPageHooks();
        // Without a group there is nothing to show yet, so the rating command is posted to the
        // frame and handled after this call has returned. Without a connection the code goes on
        // and lays out zero rows.
        if (frame != nullptr && hooks.quoteConnected && hooks.quoteConnected()) {
            frame->PostMessage(WM_COMMAND, kTradingSystemRatingCommand, 0);
            return 1;
        }
    }
    std::vector<StockUserInfo*> rows;
    const auto& blocks = GetBlockReportCache().blocks;
    if (group != nullptr && group->members) {
        for (INT_PTR i = 0; i < group->members->GetSize(); ++i) {
            const UINT index = (*group->members)[i];
            // An index past the end of the block list is skipped, and so is a block for which no
            // instrument is found by name. The row count can therefore be smaller than the member
            // count.
            if (index >= blocks.size())
                continue;
            if (StockUserInfo* block = FindBlockStock(blocks[index]->name, SearchByName))
                rows.push_back(block);
        }
    }
    SetRowStocks(rows.data(), static_cast<int>(rows.size()));
    update->rowCount = static_cast<int>(rows.size());
    update->flags = kBlockRowsFlag;
    const int applied = CUOGridTable::ApplyTableUpdate(update);
    // The rows show the values they have (a saved result's) at once.
    RefillShownRows();
    return applied;
}

// Leaves empty slots for the fixed rows, so that a position in the list equals the grid row. With
// one fixed row, the first stock stands at index 1. A count of zero leaves the list cleared.
void CGridBlockReport::SetRowStocks(StockUserInfo* const* stocks, int count) {
    ClearCodeList();
    if (count <= 0)
        return;
    m_codeList.SetSize(fixedRowCount);
    for (int i = 0; i < count; ++i)
        m_codeList.Add(stocks[i]);
}

void CGridBlockReport::SortByColumnId(WORD id) {
    if (m_codeList.GetSize() == 0 || id == kSequenceColumn)
        return;
    // The leader columns hold stock names, so they sort as text. A caption without a column gives
    // a negative id, which no WORD can equal.
    const bool byText = id == kNameColumn || id == kCodeColumn || id == FindColumnIdByCaption(kLeaderCaption) ||
                        id == FindColumnIdByCaption(kLaggardCaption);
    struct SortRecord {
        StockUserInfo* stock;
        CString text;
        double number;
    };
    std::vector<SortRecord> records;
    for (INT_PTR i = 0; i < m_codeList.GetSize(); ++i) {
        StockUserInfo* stock = m_codeList[i];
        // The slots of the fixed rows are empty and take no part; they are added again after
        // sorting.
        if (stock == nullptr)
            continue;
        // A row without values sorts as an empty value map, registered like the others.
        std::unique_ptr<ZovOneRowData>& slot = m_rowData[stock];
        if (!slot)
            slot = std::make_unique<ZovOneRowData>();
        const ZovOneRowData* data = slot.get();
        SortRecord record{stock, CString(), 0};
        if (!byText)
            record.number = GetSortValue(data, id);
        else if (id == kNameColumn)
            record.text = stock->GetName();
        else if (id == kCodeColumn)
            record.text = CString(stock->code.code, static_cast<int>(strnlen(stock->code.code, sizeof stock->code.code)));
        else
            GetItemText(record.text, data, id);
        // Texts that differ only after the first 64 characters count as equal and keep their
        // order.
        record.text = record.text.Left(kBlockSortTextLength);
        records.push_back(record);
    }
    const bool ascending = sortAscending != 0;
    // The sort is stable and both comparisons are strict, so equal rows keep their order in either
    // direction. Values 5, 3, 5 sorted downwards give the first 5, the second 5, then 3. Text is
    // compared byte by byte.
    std::stable_sort(records.begin(), records.end(), [byText, ascending](const SortRecord& a, const SortRecord& b) {
        if (byText)
            return ascending ? std::strcmp(a.text, b.text) < 0 : std::strcmp(a.text, b.text) > 0;
        return ascending ? a.number < b.number : a.number > b.number;
    });
    ClearCodeList();
    m_codeList.SetSize(fixedRowCount);
    for (const SortRecord& record : records)
        m_codeList.Add(record.stock);
    RefillShownRows();
}

// Takes the stock name from the leader or laggard cell of the focused row and sends the frame a
// request to open that stock. Nothing happens when the column is not shown, the focus is on a
// header row, the cell is empty or the name is not found.
void CGridBlockReport::OpenFocusLeader(const char* caption) {
    const int id = FindColumnIdByCaption(caption);
    int col = -1;
    if (id < 0 || GetColumnById(static_cast<WORD>(id), &col) == nullptr || col < 0)
        return;
    const CCellID focus = GetFocusCell();
    if (focus.row < fixedRowCount)
        return;
    const CString name = GetItemText(focus.row, col);
    if (name.IsEmpty())
        return;
    StockUserInfo* stock = FindStockByCode(name, 0, SearchByName, TRUE);
    CPageFrameBase* frame = GetActiveChildFrame();
    if (stock == nullptr || frame == nullptr)
        return;
    PageOpenParam open;
    open.Reset();
    open.SetKey(&stock->code);
    messages::SendDragRecord(frame->m_hWnd, 0x1000, open);
}

// The two leader commands never reach the base class. For the others, -1 from the base class ends
// the call before the group chooser can open.
int CGridBlockReport::EditSettings(int command) {
    if (command == kReportLeadersCommand || command == kReportLaggardsCommand) {
        OpenFocusLeader(command == kReportLeadersCommand ? kLeaderCaption : kLaggardCaption);
        return 1;
    }
    if (CGridReportAnalysisBase::EditSettings(command) == -1)
        return -1;
    if (command == kReportChoiceCommand)
        OnSelectCategory();
    return 1;
}

LRESULT CGridBlockReport::OnReportCommand(WPARAM id, LPARAM param) {
    if (id != kSelectCategoryItem)
        return CGridReportAnalysisBase::OnReportCommand(id, param);
    EditSettings(kReportChoiceCommand);
    return 0;
}

// A missing chooser or a cancelled choice leaves the group and the shown results as they are. A
// confirmed choice recalculates, even if the same group was chosen again.
void CGridBlockReport::OnSelectCategory() {
    const auto& chooser = CGridBlockReport::GroupChooser;
    if (!chooser)
        return;
    CStringArray names;
    names.Add(kAllBlocksChoice);
    // The system group is listed under the text for all blocks instead of its own name, and the
    // choice is turned back into that name below.
    for (const auto& group : m_groups)
        if (group->name != kAllSystemBlocksGroup)
            names.Add(group->name);
    CString chosen;
    if (!chooser(names, chosen))
        return;
    m_currentGroup = chosen == kAllBlocksChoice ? CString(kAllSystemBlocksGroup) : chosen;
    StartCalc();
}

// Returns the address of a member, so the job is valid no longer than this grid. The ranges may be
// null because the block report flag makes PrepareJob accept the job before it looks at them.
LRESULT CGridBlockReport::OnJobRequest() {
    CString range;
    GetStockRangeText(range);
    SetTitleText(kRangeTextItem, range);
    HandColumnsToJob(nullptr, kCalcJobBlockReport);
    m_job.ranges = nullptr;
    // The block cache travels in the condition field, and the run's quotes come from the same
    // cache.
    m_job.combinedCondition = &GetBlockReportCache();
    m_job.quoteCache = &GetBlockReportCache().quotes;
    m_job.beginDate = 0;
    return reinterpret_cast<LRESULT>(&m_job);
}

LRESULT CGridBlockReport::OnCompileData(WPARAM code, LPARAM data) {
    const AnalysisPageHooks& hooks = GetAnalysisPageHooks();
    switch (code) {
    case kHotBlocksCommand:
    case kTradingSystemRatingCommand:
        // The sign of the data tells two requests apart: zero or more asks for the job and gets
        // its address, a negative value starts a block update and gets 1.
        if (data >= 0)
            return OnJobRequest();
        m_calcCommand = static_cast<int>(code);
        StartBlockUpdate();
        return 1;
    case 4: {
        const auto* progress = reinterpret_cast<const CalcProgressRecord*>(data);
        // The result is stored under its stock together with the row's data before the base class
        // handles the same record. Records without a result or a stock skip the store.
        if (progress != nullptr && progress->result != nullptr && progress->result->stock != nullptr)
            m_store.Add(progress->result->stock, GetOrAddRowData(progress->result->stock));
        return CGridReportAnalysisBase::OnCompileData(code, data);
    }
    case 5:
        // The base class finishes first, so that saving sees its final state. Its return value is
        // dropped.
        CGridReportAnalysisBase::OnCompileData(code, data);
        SaveAs(nullptr);
        return 1;
    case kCloseProgress:
        if (hooks.closeProgress)
            hooks.closeProgress();
        // Only asks the update to stop; waiting for the worker is left to the destructor.
        m_update.Stop();
        return 1;
    case kBlockUpdateDone:
        // The new lists must be in place before StartCalc, whose analysis works on the cached
        // blocks.
        TakeUpdateLists(reinterpret_cast<BlockUpdateLists*>(data));
        StartCalc();
        return 1;
    case kBlockUpdateProgress:
        // Progress arrives in thousandths: 250 is shown as 0.25.
        if (hooks.showProgress)
            hooks.showProgress("正在刷新板块数据...", static_cast<float>(data) / 1000.0f);
        return 1;
    case kBlockUpdateNoBlockFiles:
        if (hooks.closeProgress)
            hooks.closeProgress();
        ::MessageBox(GetSafeHwnd(), "对不起，没有板块定义文件。\n请用数据下载功能更新板块数据后再执行本功能！",
                     "报表分析提示", MB_OK | MB_ICONWARNING);
        return 1;
    default:
        return CGridReportAnalysisBase::OnCompileData(code, data);
    }
}

// Moves the contents out and does not free the record itself. The groups are replaced along with
// the blocks because member indexes into the old list would point at the wrong blocks.
void CGridBlockReport::TakeUpdateLists(BlockUpdateLists* lists) {
    if (lists == nullptr)
        return;
    GetBlockReportCache().blocks = std::move(lists->blocks);
    m_groups = std::move(lists->groups);
    // The rows are the block market's instruments, one per block: the market follows the block files
    // the update has just read (a start with no saved code table of it, blocks made since).
    BuildBlockIndexMarket(FALSE);
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

// Swallowed keys, the answer timer and right presses on the header end here; everything else goes
// to the base class.
LRESULT CGridBlockReport::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && IsSwallowedReportKey(wParam))
        return 0;
    if (message == WM_TIMER && wParam == AnswerTimerId()) {
        OnAnswerTimeout();
        return 0;
    }
    if (message == WM_RBUTTONDOWN) {
        // A press on the header only marks the column; the table offers analysis grids no header menu.
        const CCellID cell = GetCellFromPt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), TRUE);
        if (cell.row >= 0 && cell.row < fixedRowCount && cell.col >= 0) {
            SetLastHeaderColumn(cell.col);
            return 0;
        }
    }
    return CGridReportAnalysisBase::WindowProc(message, wParam, lParam);
}

// Adds this report's own commands, then removes by position what does not suit a block's row. The
// removals count on the order of the menu as built so far, so a change to that order has to be
// matched here.
void CGridBlockReport::AddResultMenuItems(CMenu* menu) {
    InsertResultMenuItems(menu, {{kReportChoiceCommand, "选择股票分类"},
                                 {static_cast<UINT>(kTradingSystemRatingCommand), "重新计算"},
                                 {kReportLaggardsCommand, "打开领跌股票"},
                                 {kReportLeadersCommand, "打开领涨股票"}});
    // A block's row is no instrument: the commands on one go, and so does the end of the menu.
    constexpr UINT kInstrumentItems = 7;
    // Each removal moves the next item up to position 1, so the loop takes out the items that
    // stood at 1 to 7 and leaves the one at 0.
    for (UINT i = 0; i < kInstrumentItems; ++i)
        menu->DeleteMenu(1, MF_BYPOSITION);
    // Removes the last item but one: with 10 items left, that is position 8. The count is checked
    // first because the subtraction is unsigned.
    if (menu->GetMenuItemCount() >= 2)
        menu->DeleteMenu(menu->GetMenuItemCount() - 2, MF_BYPOSITION);
    menu->DeleteMenu(kBatchAddToBlockCommand, MF_BYCOMMAND);
}
