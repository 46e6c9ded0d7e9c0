#pragma once
// The financial pages of the information frame's right-bottom pane: "图表分析" shows a financial
// formula's outputs for the frame's instrument, "板块对比" and "同业对比" compare blocks and the
// instruments of one industry. Each page owns one report table chosen by its page id; a financial
// formula reaches it from the "财务" tree or by a drop, and the last one used is shared by the
// tables, the graph page and the tree page.
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

class CExpression;

// The information table base: a report table whose owner is its page.
class CInfoModuleBaseTable : public CUOGridTable {
public:
    // The drop codes of a formula ("Compile Drag Data").
    static constexpr WPARAM kFirstFormulaDrop = 0x1002;
    static constexpr WPARAM kLastFormulaDrop = 0x1004;
    // Only formulas of the financial family (top byte of the flag word) are applied.
    static constexpr DWORD kFinancialFamily = 0x10;

    CInfoModuleBaseTable();
    ~CInfoModuleBaseTable() override;

    // 0 when a dropped formula of another family is refused; 1 otherwise.
    int OnFormulaDrop(WPARAM code, CExpression* formula);
    virtual int ApplyFormula(CExpression* formula, const StockUserInfo* stock, int flag);
    // The columns the table starts with.
    virtual void SetUpColumns() {}
    void SetOwnerPage(CViewCutPage* page) { m_ownerPage = page; }
    const StockUserInfo* CurrentInstrument() const;
    // The grid's busy word while a batch fills it.
    static constexpr int kIdle = 3;
    static constexpr int kBusy = 4;
    int BusyState() const { return m_busy; }
    // The settings option "财务分析系列表格线" that holds the grid lines of every financial table.
    static constexpr int kGridLineOption = 26190;
    int GetSettingId() override { return kGridLineOption; }
    // Tables that open only by F5: Enter opens nothing there.
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    // A press on the table makes its page the frame's page, which the file commands then act on.
    void OnLButtonDown(UINT flags, CPoint point) override;

protected:
    virtual bool OpensOnlyByF5() const { return false; }
    void SetColumns(std::initializer_list<WORD> ids);
    // A dropped formula becomes the last financial formula (the page's title names it); 1 when the
    // last one is now the table's formula.
    int TakeFormula(CExpression* formula);
    // A batch of rows, the table marked busy meanwhile and repainted after.
    template <typename Fill> void FillBatch(Fill fill);

    CViewCutPage* m_ownerPage = nullptr;
    int m_busy = kIdle;
};

// "图表分析": the formula's outputs for the current instrument, one row a value.
class CTableFinanceAnalyse : public CInfoModuleBaseTable {
public:
    int ApplyFormula(CExpression* formula, const StockUserInfo* stock, int flag) override;
    void SetUpColumns() override { SetColumns({10047, 10073}); }

protected:
    bool OpensOnlyByF5() const override { return true; }
};

// "板块对比": a row per block of its list (by default the blocks that hold the current instrument),
// the formula evaluated over the block.
class CTableFinancialBlocks : public CInfoModuleBaseTable {
public:
    int ApplyFormula(CExpression* formula, const StockUserInfo* stock, int flag) override;
    void SetUpColumns() override { SetColumns({11000, 10047, 10073}); }
    CStringArray& BlockNames() { return m_blockNames; }

protected:
    bool OpensOnlyByF5() const override { return true; }

private:
    CStringArray m_blockNames;
};

// "同业对比": a row per instrument of the first industry block that holds the current instrument.
class CTableSameVocation : public CInfoModuleBaseTable {
public:
    // The block group whose blocks are industries.
    static constexpr const char* kIndustryGroup = "行业";

    int ApplyFormula(CExpression* formula, const StockUserInfo* stock, int flag) override;
    void SetUpColumns() override { SetColumns({11000, 10047, 10058, 10073}); }
};

class CViewFinancialTable : public CViewCutPage {
    DECLARE_DYNCREATE(CViewFinancialTable)
public:
    static constexpr LONG kChartTablePage = 30787;
    static constexpr LONG kSameVocationPage = 30788;
    static constexpr LONG kBlocksPage = 30789;
    static constexpr UINT kTableId = 0xE901;

    CViewFinancialTable();
    ~CViewFinancialTable() override;

    CInfoModuleBaseTable* GetTable() const { return m_table; }
    // " 财务指标:<the last financial formula>".
    CString GetTitle() override;

    void OnInitialUpdate() override;
    // The page id picks the table: a record of another page id makes the table again.
    void SetPageRecord(const StockLinkParam* record) override;
    void SetPageRect(RECT rect, int flag) override;
    int SetCode(const StockUserInfo* stock, int flag, const StockLinkParam* record,
                const std::vector<StockUserInfo*>* stocks) override;
    int OnCompileDragData(WPARAM code, LPARAM data) override;
    // The table's rows go to the file the user chooses, as text or as a picture of the table.
    int ExportData() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void MakeTable();

    // The table window deletes itself when it goes with the page.
    CInfoModuleBaseTable* m_table = nullptr;
    LONG m_tablePageId = 0;
};
