#pragma once
// The records of a batch calculation that travel by address between the analysis grids, the page
// frame and the formula library of one process: the job, the progress of a run and one instrument's
// results. The job keeps its field order; pointers are native.
#include "common/formula/stock_area.h"
#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <map>
#include <vector>

struct StockUserInfo;

// Flags of a job.
constexpr WORD kCalcJobExactExRights = 0x0020;
constexpr WORD kCalcJobInterval = 0x0080;
constexpr WORD kCalcJobWithProgress = 0x0400;
constexpr WORD kCalcJobAllConditions = 0x0800;
constexpr WORD kCalcJobEveryHistoryMatch = 0x1000;
constexpr WORD kCalcJobBlockReport = 0x2000;
// Option bit: no message when the ranges hold no instrument.
constexpr WORD kCalcJobQuietWhenEmpty = 0x0001;

#pragma pack(push, 1)
struct CalcJobParam {
    WORD flags;
    CArray<StockArea*, StockArea*>* ranges;
    // Not empty: the picks are saved as a user block of this name.
    CString* blockName;
    void* condition;
    void* combinedCondition;
    BYTE reserved1[4384];
    // yyyymmdd.
    LONG endDate;
    // yyyymmdd; 0 or less: the run goes up to the end date only.
    LONG beginDate;
    BYTE reserved2[205];
    // Two pointers: the extra-column list and the condition list of the grid.
    void** columnLists;
    WORD options;
    // A block report job's quote cache. The end date stays a date: an address does not fit in it
    // in a 64-bit process.
    const void* quoteCache;
};
#pragma pack(pop)
// 4621 bytes with 32-bit pointers; each of the five pointers is wider in a 64-bit process, and the
// quote cache's address follows the shared fields.
static_assert(sizeof(CalcJobParam) == 4621 + 5 * (sizeof(void*) - 4) + sizeof(void*));

class CExpression;

// An interval request of the interval settings dialog, handed on as the data of a job kind.
struct PhaseSortRequest {
    // yyyymmdd; -1 for the default.
    LONG endDate;
    LONG beginDate;
    // The job kind, 29913 to 29917.
    LONG kind;
    // Non-zero: exact ex-rights adjustment.
    LONG exactExRights;
    CArray<StockArea*, StockArea*>* ranges;
    CExpression* condition;
};

// The values one calculation gives for one instrument, by column id.
struct CalcValueSet {
    std::map<int, double*> numbers;
    std::map<int, CString*> texts;
};

struct CalcStockResult {
    StockUserInfo* stock = nullptr;
    std::vector<CalcValueSet>* valueSets = nullptr;
};

// The data of "Compile Data" 4.
struct CalcProgressRecord {
    int unread[6] = {};
    int total = 0;
    int current = 0;
    CalcStockResult* result = nullptr;
};
