#pragma once
// The instruments of one block as block statistics and selection results list them, and the owner of
// a block-statistics run's results.
#include "platform/base/carray.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

struct StockUserInfo;

// The instruments are the program's; the block does not own them.
struct BlockInfo {
    BlockInfo() = default;
    BlockInfo(const BlockInfo&) = delete;
    BlockInfo& operator=(const BlockInfo&) = delete;
    ~BlockInfo() { stocks.RemoveAll(); }

    CString name;
    CArray<StockUserInfo*, StockUserInfo*> stocks;
    CStringArray texts;
};

// One instrument's result series without its last value.
struct BlockCalcRet {
    std::vector<double> values;
};

// The last value of one instrument's result series.
struct BlockOtherData {
    double last = 0;
};

// One instrument's values of a block-statistics run as the calculator hands them to the page frame:
// index counts the instruments from 1, and one past the last ends the run; series holds one value per
// item, then the instrument's weight. In memory only, for the call.
struct BlockStatisticsResult {
    LONG index = 0;
    const std::vector<double>* series = nullptr;
};

class BlockCalcSet {
public:
    BlockCalcSet() = default;
    BlockCalcSet(const BlockCalcSet&) = delete;
    BlockCalcSet& operator=(const BlockCalcSet&) = delete;
    ~BlockCalcSet() { Clear(); }

    // Deletes the blocks, the last values and the results, and forgets the instruments.
    void Clear();

    CString name;
    CArray<BlockInfo*, BlockInfo*> blocks;
    CArray<StockUserInfo*, StockUserInfo*> stocks;
    CArray<BlockOtherData*, BlockOtherData*> others;
    CArray<BlockCalcRet*, BlockCalcRet*> results;
};

// One block group of the block analysis: its blocks, every instrument of them once, and per instrument
// its item results (the series without its last value) and its weight (the last value). The program
// owns the records; the formula library reads them in place and owns only the list of item formulas
// that conditions points to.
struct BlockTypeInfo {
    BlockTypeInfo() = default;
    BlockTypeInfo(const BlockTypeInfo&) = delete;
    BlockTypeInfo& operator=(const BlockTypeInfo&) = delete;

    CString name;
    CArray<BlockInfo*, BlockInfo*> blocks;
    CArray<StockUserInfo*, StockUserInfo*> stocks;
    CArray<BlockOtherData*, BlockOtherData*> others;
    CArray<BlockCalcRet*, BlockCalcRet*> results;
    CStringArray* conditions = nullptr;
};

// Block groups handed round as one list; the list owns its records.
class BlockTypeInfoList {
public:
    BlockTypeInfoList() = default;
    BlockTypeInfoList(const BlockTypeInfoList&) = delete;
    BlockTypeInfoList& operator=(const BlockTypeInfoList&) = delete;
    ~BlockTypeInfoList();

    CArray<BlockTypeInfo*, BlockTypeInfo*> groups;
};

// Deletes every group of the list and empties it; the groups' blocks and instruments are not theirs.
void ClearBlockTypeList(BlockTypeInfoList& list);
