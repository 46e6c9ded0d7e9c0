#pragma once
// The batch calculation's direct calls of built-in functions for the analysis report grids: the
// interval statistics over the bars the calculation loaded, and the block statistics over the members
// of one block, each turned into what the report cell shows.
#include "common/formula/builtin_impl.h"
#include "common/formula/calc_job_param.h"
#include "common/formula/formula_definition.h"
#include "common/formula/stock_area.h"
#include "platform/base/carray.h"
#include "platform/base/cstring.h"

#include <memory>

class CDataManagerBase;
class CLineProperty;
class CMapVariabile;
class CValue;
class CUODataSource;
class TExchCalcRequest;
struct BlockMemberList;
struct StockDay;
struct StockUserInfo;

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
// bars. The static side is the service through which the page frame checks and starts the jobs of
// the analysis grids and the trading-system test asks for one stock's signals; it runs on the
// user-interface thread only.
class CFormulaCalc {
public:
    // The context the page frame stores before each request; not owned here.
    static void SetJob(CalcJobParam* job);
    static void SetFormulaTable(CMapVariabile* table);
    static CMapVariabile* GetFormulaTable();
    // The window the analysis run reports to with "Compile Data".
    static void SetReportWindow(HWND window);
    // The instruments of the current job's ranges (BuildAreaCodeList).
    static CArray<StockUserInfo*, StockUserInfo*>& CodeList();

    // -1 without a job; 1 for the jobs that run with the progress dialog; -1 without ranges; -2 for
    // an empty code list; else 0.
    static int PrepareJob();
    // PrepareJob, and for an analysis job (0x0400) the run on its worker; -1 while a run goes.
    static int StartJob();
    static bool IsRunning();
    // Stops a running run after the instrument it is on; the run still reports its end.
    static void RequestCancel();
    // Stops the run and waits for its end, serving the messages it sends meanwhile.
    static void StopAndWaitRun();
    // The same for a run made from that job record, before its owner goes.
    static void StopRunOf(const CalcJobParam* job);
    // No condition picker runs in this service.
    static int StopPicker() { return -1; }
    static void RequestPickerCancel() {}

    // The local-store reader and the formula data source, made once; 1.
    static int InitCalcData();
    // Deletes them (at the shell's orderly shutdown, while the formula tables still exist).
    static void FreeCalcData();
    static CDataManagerBase* Reader();
    static CUODataSource* SharedDataSource();

    // The signal series of one stock for the trading-system test: 0 stored, 1 refused or failed,
    // 100 no bars, 101 no request or an unknown period, 103 not evaluable.
    static int CalcTradeSignals(TExchCalcRequest* request);

    // The compiled formula of that name (upper-cased) and kind in the stored table, or null.
    static CExpression* FindTableFormula(const CString& name, int kind);

    // The result of one formula evaluation: the requested lines point into lines, which it owns.
    struct CalcRetData {
        CalcRetData() = default;
        CalcRetData(const CalcRetData&) = delete;
        CalcRetData& operator=(const CalcRetData&) = delete;
        ~CalcRetData() { FreeLines(); }

        // Deletes the lines beyond the first n, the last first.
        void TrimLines(int n);
        CLineProperty* GetLine(int i) const;
        // Every line gets a fresh series of n missing values.
        void AllocLines(int n);
        void FreeLines();

        CLineProperty* line1 = nullptr;
        CLineProperty* line2 = nullptr;
        CLineProperty* line3 = nullptr;
        CValue* variable1 = nullptr;
        CValue* variable3 = nullptr;
        CValue* variable2 = nullptr;
        int prepared = 0;
        void* collector = nullptr;
        CArray<CLineProperty*, CLineProperty*> lines;
        // The variable each line shows, beside lines.
        CArray<CValue*, CValue*> lineVariables;
        // The formula the lines were made for.
        CExpression* formula = nullptr;
    };
    // Evaluates the formula over the bars begin to end - 1 of the shared data source; the index of
    // the last bar, or -1.
    static int CalcOutputs(const CString& formulaName, int kind, const CString& lineName1,
                           const CString& lineName2, const CString& lineName3, CalcRetData* calc, int& begin,
                           int& end);
    // The formula's own variable of that name (the last statement for an empty name); with prepare
    // the record's lines are made, one per statement.
    static CValue* FindOutputVariable(CalcRetData* calc, const CString& lineName, const CString& formulaName,
                                      int kind, int prepare);
    // The first bar whose date is not below the date (count when every bar is earlier); -1 without
    // bars. Dates compare as unsigned values.
    static int FindDayIndex(DWORD date, const StockDay* bars, int count);
    // The first bar on or after the date, 0 when the date is before every bar, -1 after every bar.
    static int FindFirstDayIndex(DWORD date, const StockDay* bars, int count);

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

// Empties the process-wide code list and fills it with the instruments of the ranges, each once, in
// their first occurrence's order. The second argument is unused.
void BuildAreaCodeList(const CArray<StockArea*, StockArea*>* ranges, void* unused = nullptr);
