#pragma once
// The evaluation argument record: what a caller hands an operator, a built-in function or a statement,
// and what comes back in it. A series result is owned by the record unless it is borrowed from
// storage that belongs to someone else (a variable, a data source).
#include "common/formula/formula_value.h"

#include <memory>
#include <vector>

class CExpressionBase;
class CUODataSource;
struct nodElement;

constexpr LONG CalcReportErrors = 0x1;
constexpr LONG CalcCompilePass = 0x2;
constexpr LONG CalcSingleBar = 0x4;
constexpr LONG CalcDrawResult = 0x100;
constexpr LONG CalcBorrowedSeries = 0x10000;

struct CalcParam {
    using Element = FormulaValue;

    // The bar of a single-bar evaluation; afterwards possibly a style mark for the caller.
    LONG index;
    FormulaValue value;
    LONG flags;
    FormulaValue* series;
    LONG count;
    CUODataSource* dataSource;
    // Financial-report context of the caller, not owned.
    void* reportContext;

    CalcParam()
        : index(0), value(0.0), flags(0), series(nullptr), count(0), dataSource(nullptr),
          reportContext(nullptr) {}
    CalcParam(const CalcParam&) = delete;
    CalcParam& operator=(const CalcParam&) = delete;
    ~CalcParam() { Destroy(); }

    // Frees what the record owns and starts it afresh with the flag word.
    void Init(LONG initialFlags);
    // Frees what the record owns and starts it afresh with the parent's data source and report context.
    void InitFrom(const CalcParam* parent);
    void Destroy();

    void SetFlags(LONG newFlags) { flags = newFlags; }
    LONG TestFlag(LONG mask) const { return flags & mask; }
    void AddFlag(LONG mask) { flags |= mask; }
    void ClearFlag(LONG mask) { flags &= ~mask; }

    // Gives up the series: frees it when owned, forgets it when borrowed.
    void FreeResult();
    // Makes the result a series of n elements, each set to fill. An owned series of the same size is
    // refilled in place; a borrowed one is never written: it is dropped and a series of the record's
    // own is made. Without an allocator the record ends with no series.
    void SetResult(int n, const FormulaValue& fill);
    // Points the result at storage owned by someone else.
    void BorrowSeries(FormulaValue* storage, int n);

    // The record's data source, else the one the formula is bound to, else the process-wide default.
    static CUODataSource* GetDataSource(const CalcParam* param, CExpressionBase* expression);
};

// The data source an evaluation reads: its record's own, else the one the formula is bound to, else
// the process-wide default.
CUODataSource* EvaluationDataSource(CUODataSource* own, CExpressionBase* expression);

// Points an evaluation record's result at storage owned by someone else; what the record owned is
// given up first.
template <class Param> void BorrowResult(Param& param, typename Param::Element* storage, int n) {
    param.FreeResult();
    param.series = storage;
    param.count = storage ? n : 0;
    if (storage)
        param.AddFlag(CalcBorrowedSeries);
}

// The arguments of a built-in function call: subtrees of the formula, which keeps them.
class ExpressionNodeList {
public:
    int GetCount() const { return m_nodes ? static_cast<int>(m_nodes->size()) : 0; }
    // Null for an index outside 0 to count-1.
    nodElement* GetAt(int position) const;
    // The array, made on first use.
    std::vector<nodElement*>& GetArray();

private:
    std::unique_ptr<std::vector<nodElement*>> m_nodes;
};
