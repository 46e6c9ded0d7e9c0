#pragma once
// What a selection run reads in the program: the bars of the local store, the formulas of the shared
// formula table and the instruments of the markets and blocks of a picking range.
#include "lmr/analysis/stock_selection.h"

#include "common/store/data_extraction.h"
#include "platform/base/carray.h"

#include <vector>

class CDataManagerBase;
class CMapVariabile;
struct StockArea;

// Every bar of the instrument's file of that multiple of the body's unit, day bars adjusted by the
// rights mode (0 none); null without a file. The list is the calling thread's own.
const CDataExtraction::BarList* ReadWholeBarFile(CDataManagerBase& store, BarRequestBody body, SHORT multiple,
                                                 int rightsMode = 0);

class LocalStoreBars : public SelectionBarProvider {
public:
    // The periods with a bar file of their own or one made from such a file; ticks and multi-day
    // periods have none.
    bool LoadBars(const StockUserInfo& stock, int period, LONG endDate, std::vector<StockDay>& bars) override;
};

// The formula table the formula library shares with the program; null before the library has it.
CMapVariabile* ProgramFormulaTable();

class SharedFormulaTable : public SelectionFormulas {
public:
    // The formula of that name of any kind, in the kind order of the formula table; the name's ASCII
    // letters fold. Null before the formula library has the table.
    CExpression* FindFormula(const CString& name) override;
};

// The instruments of the ranges, each once, in range order: a market word gives the instruments of
// exactly that market, -1 the block of that name, -2 the one instrument of that code.
std::vector<StockUserInfo*> CollectRangeStocks(const CArray<StockArea*, StockArea*>& range);
