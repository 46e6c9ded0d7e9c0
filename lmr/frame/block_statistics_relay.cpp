/*
 * Keeps the one table of block types that the registered window reads in place, and runs the
 * statistics over it. AnswerBlockStatistics sorts the frame's messages by kind; the helpers change
 * g_statistics and answer the window through TellClient. A run goes from StartStatistics, which
 * lists the type's instruments and hands the request to the calculator, to StoreStatisticsResult,
 * which takes the values one instrument at a time. The window should be registered before the
 * table is asked for, since notices without a live window are dropped. The calculator is stopped
 * before a run's records are replaced or freed.
 */
#include "lmr/frame/block_statistics_relay.h"

#include "lmr/frame/calculation_progress.h"
#include "lmr/frame/formula_calc_service.h"
#include "lmr/frame/formula_library_windows.h"
#include "lmr/settings/public_data.h"

#include "common/config/block_file.h"
#include "common/formula/block_calc_set.h"
#include "common/formula/owned_records.h"
#include "common/formula/selection_conditions.h"
#include "common/formula/stock_area.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/carrier_values.h"
#include "common/messages/registered_messages.h"
#include "platform/base/resting_state.h"
#include "platform/base/win_time.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// These four are the WPARAM of a notice to the window. The LPARAM is the address of the type array
// for 0, the type's index for 1 and 2, and zero for 3.
constexpr WPARAM kTableNotice = 0;
constexpr WPARAM kTypeFilledNotice = 2;
constexpr WPARAM kCompleteNotice = 1;
constexpr WPARAM kCancelledNotice = 3;
constexpr LONG kBlockByName = -1;
constexpr LONG kIndicatorItem = 1;
constexpr char kAllBlocks[] = "所有板块";

// The list deletes its types; the blocks and results in them are the program's, deleted here.
struct TableRelease {
    void operator()(BlockTypeInfoList* table) const {
        for (INT_PTR i = 0; i < table->groups.GetSize(); ++i) {
            BlockTypeInfo& type = *table->groups[i];
            DeleteOwnedRecords(type.blocks);
            DeleteOwnedRecords(type.others);
            DeleteOwnedRecords(type.results);
        }
        delete table;
    }
};

// What a statistics run reads: the blocks of its type as ranges and one item per indicator name. The
// calculator takes what it needs at the start, and the records live on until kind 12 or the next run.
struct StatisticsRequest {
    // Owns the ranges that areas lists by bare pointer. Each one is a heap object of its own, so
    // growth of the vector does not move it.
    std::vector<std::unique_ptr<StockArea>> areaRecords;
    CArray<StockArea*, StockArea*> areas;
    UnionSelCondition condition;
    // Points at areas and condition of this same object, so a request must stay at its address
    // while in use; it is therefore made on the heap and passed on by its unique_ptr.
    StockPickRequest request;
};

struct BlockStatistics {
    HWND client = nullptr;
    std::unique_ptr<BlockTypeInfoList, TableRelease> table;
    // The index into the table's groups of the type being calculated; -1 means no run, and results
    // that arrive then are dropped.
    LPARAM currentType = -1;
    std::unique_ptr<StatisticsRequest> run;
};

BlockStatistics g_statistics;

const platform::RestingState kBlockStatisticsState(
    "block statistics",
    [] {
        std::string held;
        if (::IsWindow(g_statistics.client))
            held += "a block-statistics window is kept; ";
        if (g_statistics.table)
            held += "the block-type table is held";
        return held;
    },
    [] { g_statistics = {}; });

// Sent, not posted: the window has dealt with the notice by the time this returns. A window that
// is gone is skipped without an error.
void TellClient(WPARAM kind, LPARAM data) {
    if (HWND client = LiveWindowOf(g_statistics.client))
        ::SendMessage(client, messages::CompileDataMessage(), kind, data);
}

// The block definitions' sections (a null section: their names) from both definition files.
void ReadDefinitionEntries(const char* section, CStringArray& entries) {
    const CString folder = GetBlockFolder();
    GetPublicData()->ReadSettingSection(section, &entries, folder + "block.def", folder + "UsrDefblock.def");
}

// The name is both the label and the key under which the instrument codes are read. The type's
// list owns the new block until TableRelease deletes it.
void AppendBlock(BlockTypeInfo& type, const CString& name) {
    auto* block = new BlockInfo;
    block->name = name;
    GetPublicData()->ReadBlockCodes(name, block->stocks);
    type.blocks.Add(block);
}

// The table owns the type from here on. The list stores pointers, so the returned one stays good
// when more types are added.
BlockTypeInfo* NewType(BlockTypeInfoList& table, const CString& name) {
    auto* type = new BlockTypeInfo;
    type->name = name;
    table.groups.Add(type);
    return type;
}

// Only entry 0 gets its blocks here; the types from the definition files carry just their names
// until FillType is asked for them.
void RebuildTable() {
    CStringArray blocks;
    GetPublicData()->EnumBlocks(BlockFiles, &blocks, nullptr, CString());
    // The old table is deleted with all its records here, so pointers the window took from an
    // earlier notice end at this line.
    g_statistics.table.reset(new BlockTypeInfoList);
    BlockTypeInfoList& table = *g_statistics.table;
    BlockTypeInfo* all = NewType(table, kAllBlocks);
    for (INT_PTR i = 0; i < blocks.GetSize(); ++i)
        AppendBlock(*all, blocks[i]);
    CStringArray types;
    ReadDefinitionEntries(nullptr, types);
    for (INT_PTR i = 0; i < types.GetSize(); ++i)
        NewType(table, types[i]);
    // Told last, when every type is in the list, because the window gets the address of the live
    // array and not a copy.
    TellClient(kTableNotice, reinterpret_cast<LPARAM>(&table.groups));
}

// Filling a type twice appends its blocks twice, as the window asks only once per type.
void FillType(LPARAM index) {
    BlockTypeInfoList* table = g_statistics.table.get();
    // Entry 0 has its blocks from the rebuild and is refused here. With three entries, 1 and 2 are
    // accepted, while 3 and negative numbers do nothing and send no notice.
    if (table == nullptr || index < 1 || index >= table->groups.GetSize())
        return;
    BlockTypeInfo& type = *table->groups[index];
    CStringArray names;
    ReadDefinitionEntries(type.name.GetString(), names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        AppendBlock(type, names[i]);
    TellClient(kTypeFilledNotice, index);
}

// A closed window is the user's stop: the calculation pauses and the window is told. False then.
bool ShowStatisticsProgress(LPARAM value) {
    if (StatisticsProgressSlot().Get() == nullptr) {
        if (CFormulaCalcService* calculator = FormulaCalculator.Get())
            calculator->StopCalculation();
        TellClient(kCancelledNotice, 0);
        return false;
    }
    // The step's percent becomes the fraction the dialog takes: 40 is shown as 0.4.
    const BlockProgressStep step = BlockProgressOf(value);
    StatisticsProgressSlot().Show(step.text, static_cast<float>(step.percent) / 100.0f);
    return true;
}

// Unlike the statistics' progress, a missing window here neither stops the calculator nor sends a
// notice. Values outside the range are pulled in: -5 shows 0% and 250 shows 100%.
void ShowImportProgress(LPARAM value) {
    if (StatisticsProgressSlot().Get() == nullptr)
        return;
    const int percent = static_cast<int>(std::clamp<LPARAM>(value, 0, 100));
    CString text;
    text.Format("导入中: %d%%...", percent);
    StatisticsProgressSlot().Show(text, static_cast<float>(percent) / 100.0f);
}

// A text opens the waiting window with it; null closes the window, after a last line if one is
// still open.
void OpenOrCloseStatisticsProgress(const CString* text) {
    if (text != nullptr) {
        StatisticsProgressSlot().Open(*text, CProgressDlg::kModeBlockRefresh);
        return;
    }
    if (CProgressDlg* dialog = StatisticsProgressSlot().Get())
        dialog->AppendMessage("终止...");
    StatisticsProgressSlot().Close();
}

// Callers keep an index and look the type up each time. An index of -1, one past the end or a
// missing table gives null.
BlockTypeInfo* TypeAt(LPARAM index) {
    BlockTypeInfoList* table = g_statistics.table.get();
    return table != nullptr && index >= 0 && index < table->groups.GetSize() ? table->groups[index] : nullptr;
}

// Packs the day into one number, year first: month 3 and day 5 give the last four digits 0305.
LONG Today() {
    const CTime now = CTime::GetCurrentTime();
    return now.GetYear() * 10000 + now.GetMonth() * 100 + now.GetDay();
}

// Each block becomes a range that carries only its name, and all indicator names go into a single
// condition group. A type without a conditions list still gets that group, empty.
std::unique_ptr<StatisticsRequest> MakeStatisticsRequest(const BlockTypeInfo& type) {
    auto made = std::make_unique<StatisticsRequest>();
    for (INT_PTR i = 0; i < type.blocks.GetSize(); ++i) {
        auto area = std::make_unique<StockArea>();
        area->name = type.blocks[i]->name;
        area->code = kBlockByName;
        // The bare pointer is taken before the move on the next line, which leaves area null.
        made->areas.Add(area.get());
        made->areaRecords.push_back(std::move(area));
    }
    auto* items = new UnionSelConditionSub;
    for (INT_PTR i = 0; type.conditions != nullptr && i < type.conditions->GetSize(); ++i) {
        auto* item = new SingleSelCondition;
        item->formulaName = (*type.conditions)[i];
        item->type = kIndicatorItem;
        items->conditions.Add(item);
    }
    made->condition.subs.Add(items);
    made->request.options = PickBlockStatistics;
    made->request.range = &made->areas;
    made->request.combined = &made->condition;
    made->request.endDate = Today();
    return made;
}

// The statistics of a type: every instrument of its blocks once, each item calculated for each.
void StartStatistics(HWND frame, LPARAM index) {
    // The waiting window opens before anything is checked, so it stays open when one of the early
    // returns below is taken.
    const CString preparing("准备...");
    OpenOrCloseStatisticsProgress(&preparing);
    BlockTypeInfo* type = TypeAt(index);
    CFormulaCalcService* calculator = FormulaCalculator.Get();
    if (type == nullptr || calculator == nullptr)
        return;
    // A run still going reads nothing of the records it was started with: stop it before they go.
    calculator->StopCalculation();
    // Set before the calculator starts, because the results name only an instrument and find their
    // type through this index.
    g_statistics.currentType = index;
    g_statistics.run = MakeStatisticsRequest(*type);
    const CArray<StockUserInfo*, StockUserInfo*>* stocks = calculator->AreaCodeList(g_statistics.run->areas);
    if (stocks == nullptr || stocks->GetSize() == 0)
        return;
    // Copies the pointers only; the instruments are not deleted with the table. Old results go
    // after the empty check, so a type that yields no instruments keeps those of its last run.
    type->stocks.Copy(*stocks);
    DeleteOwnedRecords(type->results);
    DeleteOwnedRecords(type->others);
    calculator->StartBlockStatistics(g_statistics.run->request, frame);
}

// One instrument's values: its items without the last value, and its weight.
void StoreStatisticsResult(const BlockStatisticsResult& result) {
    BlockTypeInfo* type = TypeAt(g_statistics.currentType);
    if (type == nullptr)
        return;
    const INT_PTR count = type->stocks.GetSize();
    // Indexes count from 1, so with two instruments 1 and 2 carry values and 3 ends the run.
    if (result.index > count) {
        TellClient(kCompleteNotice, g_statistics.currentType);
        return;
    }
    auto* values = new BlockCalcRet;
    auto* weight = new BlockOtherData;
    if (result.series != nullptr && !result.series->empty()) {
        // The last number of the series is the weight: 3, 4, 100 stores the values 3 and 4 and the
        // weight 100, while a lone 7 stores no values and the weight 7.
        values->values.assign(result.series->begin(), result.series->end() - 1);
        weight->last = result.series->back();
    }
    // Both lists grow together, even for an empty series, so the same position in each belongs to
    // the same instrument.
    type->results.Add(values);
    type->others.Add(weight);
    // What the stopped calculation still sends belongs to no run.
    if (!ShowStatisticsProgress(count > 0 ? result.index * 100 / count : 0))
        g_statistics.currentType = -1;
}

} // namespace

// The answer is 0 for each kind handled here; what a request yields reaches the window as a notice
// instead.
bool AnswerBlockStatistics(HWND frame, WPARAM kind, LPARAM data, LRESULT* answer) {
    *answer = 0;
    switch (kind) {
    case compile_code::RegisterBlockReport:
        // The library registers its window object.
        g_statistics.client = LiveWindowOf(reinterpret_cast<CWnd*>(data));
        return true;
    case compile_code::BlockTable:
        // Zero asks for a rebuild, any other number for the blocks of the type at that index.
        if (data == 0)
            RebuildTable();
        else
            FillType(data);
        return true;
    case compile_code::BlockBatch:
        StartStatistics(frame, data);
        return true;
    case compile_code::BlockResult:
        if (data != 0)
            StoreStatisticsResult(*reinterpret_cast<const BlockStatisticsResult*>(data));
        return true;
    case compile_code::FreeBlockTable:
        // Stopped first, because the line after frees the request the calculator was started with,
        // along with the table and the window's handle.
        if (CFormulaCalcService* calculator = FormulaCalculator.Get())
            calculator->StopCalculation();
        g_statistics = {};
        return true;
    case compile_code::BlockProgress:
        ShowStatisticsProgress(data);
        return true;
    case compile_code::BlockProgressDialog:
        OpenOrCloseStatisticsProgress(reinterpret_cast<const CString*>(data));
        return true;
    case compile_code::ImportProgress:
        ShowImportProgress(data);
        return true;
    default:
        return false;
    }
}
