#pragma once
// The batch calculation's direct calls of built-in functions for the analysis report grids: the
// interval statistics over the bars the calculation loaded, and the block statistics over the members
// of one block, each turned into what the report cell shows.
#include "common/formula/builtin_impl.h"
#include "common/formula/formula_definition.h"
#include "platform/base/cstring.h"

#include <memory>

class CUODataSource;
struct BlockMemberList;

// What one report cell shows.
struct CalcCellValue {
    enum Kind { Nothing, Number, Text, Member };
    Kind kind = Nothing;
    double number = 0;
    CString text;
    // The position in the member list of the member whose name the cell shows.
    int member = -1;
};

// The formula through which the batch calculation calls built-ins: its bound data source is the
// calculation's own, made on first use.
class CExpressionBaseEx : public CExpression {
public:
    CUODataSource* GetBoundDataSource() override;
    // The source, or null while none has been made.
    CUODataSource* ExistingDataSource() const { return m_source.get(); }

private:
    std::unique_ptr<CUODataSource> m_source;
};

// One calculation run; each run has its own bound source, so runs on different threads never share
// bars.
class CFormulaCalc {
public:
    // A report value bound to an interval statistic: asked for one bar, with ok preset to 1; a
    // status of -30000 shows a whole number as text, a missing value nothing.
    CalcCellValue IntervalValue(BuiltinImpl function, ExpressionNodeList* args);
    // A block value: the function called with the member list as its first argument node and no
    // record; the list is emptied afterwards.
    CalcCellValue BlockValue(BuiltinImpl function, BlockMemberList& members);

    CExpressionBaseEx& Expression() { return m_expression; }

private:
    CExpressionBaseEx m_expression;
};
