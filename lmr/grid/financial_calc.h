#pragma once
// The formula-column calculator every report table carries: one formula of the library bound to the
// table, its output lines, evaluated for one instrument, for a list of instruments or for a list of
// blocks. Every drawn output goes to the table through OnOutput, which shows it as a column. A batch
// may run on the calculator's worker; its progress goes to the owner window as
// "ZOV_DOWNLOADDATA_MSG", whose answer to the first record is the owner's stop flag.
#include "common/config/zov_thread.h"
#include "common/formula/formula_driver.h"
#include "common/stock/code_info.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"

#include <atomic>
#include <map>
#include <memory>
#include <vector>

class CExpression;
class CUODataSource;
class CValue;
class CWnd;
struct StockUserInfo;

// The record of one row of a batch: two values of the caller's template, the row's instrument and
// the row's block name (not terminated when it fills the field).
#pragma pack(push, 1)
struct FinanceRowRecord {
    int32_t first = 0;
    int32_t second = 0;
    CodeInfo code{};
    char name[32] = {};
};
#pragma pack(pop)
static_assert(sizeof(FinanceRowRecord) == 48);

class CFinancialCalc : public ZovThread {
public:
    // Draw flag of an output that becomes a column.
    static constexpr LONG kDrawn = 0x200000;
    // The formula item's flag word: the kind in the low byte, an indicator, statements not loaded.
    static constexpr WORD kIndicatorFormula = 0x0800;
    static constexpr WORD kStatementsPending = 0x1000;
    // Flags of Evaluate and OnOutput.
    static constexpr int kSingleRow = 0x1;
    static constexpr int kFirstRow = 0x2;
    static constexpr int kLastRow = 0x4;
    static constexpr int kBatchRow = 0x10;
    // The first column id of formula outputs.
    static constexpr int kFirstFormulaColumn = 11324;

    explicit CFinancialCalc(CWnd* owner = nullptr);
    // The worker reads the table: it ends before the table's parts go.
    ~CFinancialCalc() override;

    // 1 when the formula's outputs are the lines now; 0 for an empty name, a kind other than 1, 2, 4
    // or 8, a formula the library does not have, or one without drawn output.
    int SetFormula(const CString& name, BYTE kind);
    // The formula's own parameter values joined by ",", trailing zeros dropped; empty without any.
    static CString GetParamText(CExpression* formula);
    CLineProperty* GetLine(int index) const;
    int GetLineCount() const { return static_cast<int>(m_lines.GetSize()); }
    void TrimLines(int count);
    const CString& FormulaName() const { return m_formulaName; }
    const CString& FormulaParamText() const { return m_paramText; }
    WORD FormulaFlags() const { return m_formulaFlags; }

    // One evaluation of every statement for one row; the result of the closing OnOutput.
    virtual int Evaluate(const StockUserInfo* stock, FinanceRowRecord* row, int flags);
    virtual void EvaluateStocks(const std::vector<const StockUserInfo*>& stocks,
                                const FinanceRowRecord* model);
    virtual void EvaluateBlocks(const CStringArray& names, const FinanceRowRecord* model);
    bool IsWorkerRunning() const { return GetThreadHandle() != nullptr; }

    // The table's side: the set of lines changed (null: no lines), and an output of a row (index -1
    // before and after the row).
    virtual void OnLinesChanged(CLinePropertyArray* lines) { (void)lines; }
    virtual int OnOutput(int index, CLineProperty* line, FinanceRowRecord* row, int* position, int flags) {
        (void)index, (void)line, (void)row, (void)position, (void)flags;
        return 0;
    }

    // The widest text seen per grid column, in characters.
    std::map<int, int>& WidthMap() { return m_widths; }
    CUODataSource* DataSource() const { return m_source.get(); }

protected:
    void SetCalcOwner(CWnd* owner) { m_owner = owner; }

private:
    void DeleteLines();
    void ReadAttributes(CValue* statement, CLineProperty* line, int& palette);
    void AutomaticColour(CLineProperty* line, int& palette);
    CExpression* CurrentFormula() const;
    // Sends the progress record; the first answer names the owner's stop flag.
    void SendProgress(LONG state, LONG total, LONG current, const CString& text);
    bool Stopped() const;

    CWnd* m_owner = nullptr;
    // The owner's flag: a batch stops when it reads 0. Both threads touch it.
    std::atomic<int>* m_stopFlag = nullptr;
    std::unique_ptr<CUODataSource> m_source;
    CString m_formulaName;
    CString m_indicatorName;
    CString m_paramText;
    WORD m_formulaFlags = 0;
    CLinePropertyArray m_lines;
    std::map<int, int> m_widths;
};

// The process-wide background-calculation word: 0 idle. User-interface thread only.
int& BackgroundCalcBusyWord();
