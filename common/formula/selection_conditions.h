#pragma once
// Stock-picking conditions: a single condition names a formula and how its line is compared, a group
// collects single conditions, a combined condition collects groups under a name. Also the picking
// range entry and the request of one picking run that the program's batch calculation reads.
#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include "common/formula/formula_value.h"
#include "common/formula/stock_area.h"

class CArchive;

struct SelCompare {
    // 0 greater, 1 less, 2 equal, 3 between, 4 crosses above, 5 breaks below, 6 and 7 the same after
    // N periods; 255 none.
    BYTE kind = 255;
    CString operand1;
    CString operand2;

    // Kind and both texts; a null record changes nothing.
    void Assign(const SelCompare* other);
    void Serialize(CArchive& ar);
};

class SingleSelCondition {
public:
    SingleSelCondition() = default;
    SingleSelCondition(const SingleSelCondition&) = delete;
    SingleSelCondition& operator=(const SingleSelCondition&) = delete;
    virtual ~SingleSelCondition() = default;

    // The condition as the user reads it; the indicator, selection, system and colour K-line types
    // need the prefix. Empty for a type without a description.
    virtual CString DescribeCondition(LPCSTR prefix) const;

    // Everything but the run-time reference; a null record changes nothing.
    void CopyFrom(const SingleSelCondition* other);
    // The run-time reference is neither stored nor loaded.
    void Serialize(CArchive& ar);

    CString formulaName;
    // 1 indicator, 2 condition formula, 4 trading system, 8 coloured K-line, 17 combined condition,
    // 18 finance or quote field.
    LONG type = LowestValue;
    WORD period = 64;
    LONG formulaRef = 0;
    CString lineName;
    SelCompare compare;
};

class UnionSelConditionSub {
public:
    UnionSelConditionSub() = default;
    UnionSelConditionSub(const UnionSelConditionSub&) = delete;
    UnionSelConditionSub& operator=(const UnionSelConditionSub&) = delete;
    ~UnionSelConditionSub() { DeleteConditions(); }

    void DeleteConditions();
    // Name, the first two words, the and-flag and copies of the conditions; word3 and int1 stay.
    void CopyFrom(const UnionSelConditionSub* other);
    // Loading appends the conditions read to those the group holds.
    void Serialize(CArchive& ar);

    CString name;
    WORD word1 = 0;
    WORD word2 = 0;
    WORD word3 = 0;
    LONG int1 = 0;
    // 1: every condition must hold; 0: any one will do.
    BYTE byte1 = 0;
    CArray<SingleSelCondition*, SingleSelCondition*> conditions;
};

class UnionSelCondition {
public:
    UnionSelCondition() = default;
    UnionSelCondition(const UnionSelCondition&) = delete;
    UnionSelCondition& operator=(const UnionSelCondition&) = delete;
    ~UnionSelCondition() { DeleteSubs(); }

    void DeleteSubs();
    void CopyFrom(const UnionSelCondition* other);
    // Loading appends the groups read to those the condition holds.
    void Serialize(CArchive& ar);

    CString name;
    CArray<UnionSelConditionSub*, UnionSelConditionSub*> subs;
};

// Option bits of a picking run.
constexpr WORD PickByAlarm = 0x0010;
constexpr WORD PickExactExRights = 0x0020;
constexpr WORD PickMarkOnChart = 0x0040;
constexpr WORD PickSingleCondition = 0x0100;
constexpr WORD PickCombinedCondition = 0x0200;
constexpr WORD PickRanking = 0x0400;
constexpr WORD PickHistoryPeriod = 0x1000;
// Every item of the block statistics over each instrument, reported one instrument at a time.
constexpr WORD PickBlockStatistics = 0x4000;
constexpr WORD PickBatch = 0x8000;

// One picking run, in the field order the program reads; the pointers are native and not owned.
struct StockPickRequest {
    WORD options = 0;
    CArray<StockArea*, StockArea*>* range = nullptr;
    const CString* runName = nullptr;
    SingleSelCondition* single = nullptr;
    UnionSelCondition* combined = nullptr;
    // YYYYMMDD.
    LONG endDate = 0;
    LONG startDate = 0;
    BYTE area[201] = {};
    LONG runCounter = 0;
    WORD quietWhenEmpty = 0;
};
