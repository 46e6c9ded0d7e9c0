#pragma once
// The base of the analysis report grids: a report table whose rows are instruments and whose extra
// columns show values a calculation stored in the grid, sorted by those values. The host window
// creates, owns and deletes it.
#include "common/formula/calc_job_param.h"
#include "common/formula/stock_area.h"
#include "lmr/analysis/analysis_extra_column.h"
#include "lmr/analysis/zov_row_data.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class CGridReportAnalysisBase : public CUOGridTable {
public:
    static constexpr WORD kSequenceColumn = 10073;
    static constexpr WORD kWarningColumn = 10075;
    static constexpr WORD kCodeColumn = 10058;
    static constexpr WORD kNameColumn = 10047;
    static constexpr WORD kTimeColumn = 11000;
    // Value kinds of a column, as the results are formatted.
    enum ValueKind { kPlainNumber = 0, kPrice = 1, kPercentage = 2, kWholeNumber = 3 };
    // A column whose dictionary record carries this bit sorts by absolute value.
    static constexpr UINT kSortByMagnitude = 0x800000;
    static constexpr int kGridLineSettingId = 26189;

    // The internal column ids of the extra columns: each grid kind its own block of built-in
    // columns, fixed by position.
    static constexpr int kFirstExtraColumnId = 11525;
    static constexpr int kLastExtraColumnId = 11724;

    CGridReportAnalysisBase();
    ~CGridReportAnalysisBase() override;

    // How extra columns find their formula by name: in the shared formula table, unless a test
    // stands in for it.
    inline static ServiceSlot<CExpression*(const CString& name)> FormulaLookup{
        "CGridReportAnalysisBase::FormulaLookup", SlotUse::TestSeam};
    static CExpression* FindFormulaByName(const CString& name);

    // Title-bar items of the analysis page.
    static constexpr int kRangeTextItem = 10221;
    static constexpr int kDateTextItem = 10223;
    static constexpr int kStatusTextItem = 10225;
    // The title bar's "市场" and "日期" buttons.
    static constexpr int kSelectMarketItem = 10220;
    static constexpr int kSelectDateItem = 10222;
    // "分类": the block report's choice of its block kind; the other reports have none.
    static constexpr int kSelectCategoryItem = 10095;
    // How the title bar's commands reach the grid: the item id in wParam. The page frame hands the
    // settings commands of the report's menu the same way.
    static constexpr UINT kTitleCommandMessage = WM_USER + 10;

    // A command of the page's title bar, or a settings command (EditSettings); 0, so the title
    // bar's own handling runs too.
    using CUOGridTable::OnReportCommand;
    virtual LRESULT OnReportCommand(WPARAM id, LPARAM param);
    // "市场" and "日期": the ranges, or the job's dates and ranges, edited; after a change the report
    // is calculated again.
    virtual void OnSelectMarket();
    virtual void OnSelectDate();
    // "Compile Data": ranges, progress and results, the end of a run, column lists.
    virtual LRESULT OnCompileData(WPARAM code, LPARAM data);
    // The end of a run.
    virtual void OnCalcFinished() { m_running = FALSE; }
    // One instrument's results, formatted by the kind of their column.
    virtual void AddCalcResult(const CalcStockResult* result);
    // Empties the rows and the stored values before a run.
    virtual void StartCalc();
    virtual void SetTitleText(int item, const CString& text);
    // "股票:" and the names into the title bar; with copy the ranges become the grid's own.
    virtual void SetStockRange(const CArray<StockArea*, StockArea*>* ranges, BOOL copy);
    virtual void UpdateDateText();
    virtual void UpdateStatusText();
    // -1 while a run goes (after telling the user), else 1.
    virtual int EditSettings(int command);
    // A table of results offers the settings of its computation on its page's menu, not the items
    // of a list of instruments.
    BOOL KeepsListMenuItems() override { return FALSE; }
    // Begin date, end date (-1: the weekday before the Shanghai market's trading date) and market
    // words, ended by 2147483647. Without such a date the end date and the markets stay.
    void SetDefaultJob(std::initializer_list<LONG> values);
    // 0 when the page frame refuses to stop the run the grid waits for.
    int CanClose();
    void SetCalcRunning() { m_running = TRUE; }
    CalcJobParam& Job() { return m_job; }

    // The extra columns and the formulas that compute them; the base lists the six bar fields.
    virtual void InitOtherColData();
    // Inserts and formats the extra columns: the grid's own list, or the one given.
    virtual void UpdateColumnFormats(const std::vector<AnalysisExtraColumn*>* columns);
    // "股票:" and the range names joined by ",".
    virtual void GetStockRangeText(CString& out);
    virtual BOOL IsCalcAllowed() { return TRUE; }
    // which -1 frees every instrument's values; clearRows empties the row list too.
    virtual void ClearCalcData(BOOL clearRows, int which);
    virtual void FillRowCells(StockUserInfo* stock, int row);
    using CUOGridCtrl::SortByColumnId;
    virtual void SortByColumnId(WORD id);
    virtual double GetSortValue(const ZovOneRowData* data, WORD id);
    using CUOGridCtrl::GetItemText;
    virtual void GetItemText(CString& out, const ZovOneRowData* data, WORD id);
    // Descending by the last column.
    virtual void SortDefault(int hint);
    // Trimmed, without regard to case: the grid's columns first, then the extra-column list; -1.
    virtual int FindColumnIdByCaption(CString caption);
    virtual int GetValueKind(WORD id);
    virtual void InitPriceColumns();
    // The columns of those captions that the grid or its extra columns have show values of that kind.
    void SetColumnsValueKind(std::initializer_list<const char*> captions, int kind);
    // The display settings an extra column borrows from the standard quote column its caption names.
    virtual DWORD GetCaptionMask(CString caption);
    virtual int GetCaptionFormat(CString caption);

    ZovOneRowData* GetRowData(StockUserInfo* stock);
    // Enters the stock in the row list and gives it a value map when it has none; null for no stock.
    ZovOneRowData* GetOrAddRowData(StockUserInfo* stock);

    // The fixed columns 序, 雷, 代码 and 名称; the extra columns follow with UpdateColumnFormats.
    void ResetColumnIndexMap(const CString& name) override;
    void SetTableParam(const StockLinkParam* param) override;
    void LoadPage(PAGEINFO* page) override;
    BOOL OnFixedRowClick(CCellID cell, int direction) override;
    // Refused while CanClose answers 0.
    BOOL DestroyWindow() override;
    // An analysis grid never falls back to the code order by itself.
    bool CancelSort() override { return false; }
    // A result table is no quote table: its exported text and printed page carry no "报价表" title.
    CString GetTitle() override { return CString(); }
    // The analysis reports share one grid-line setting, "报表分析表格线", apart from the quote reports'.
    int GetSettingId() override { return kGridLineSettingId; }

    int GetCalcCommand() const { return m_calcCommand; }
    BOOL IsRunning() const { return m_running; }
    CArray<StockArea*, StockArea*>& Ranges() { return m_ranges; }
    void AddRange(const CString& name, LONG market);
    void FreeRanges();
    std::vector<std::unique_ptr<AnalysisExtraColumn>>& ExtraColumns() { return m_extraColumns; }
    // Names of the selection conditions whose columns show percentages.
    std::vector<CString>& ConditionNames() { return m_conditionNames; }

protected:
    struct ResultMenuItem {
        UINT id;
        const char* text;
    };
    // Each item goes in at the settings' place, so the last one listed comes first.
    static void InsertResultMenuItems(CMenu* menu, std::initializer_list<ResultMenuItem> items);
    // The id of the first built-in extra column of this kind of grid.
    virtual int FirstExtraColumnId() const { return kFirstExtraColumnId; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void AddExtraColumn(const CString& caption, const CString& formulaName);
    // Lays the list out again on the page the grid shows.
    void RefillShownRows();

    // Replaces the ranges by the market or block a link names; false for a block without a name.
    bool TakeLinkRange(const StockLinkParam& link);
    // Appends the listed instruments to the user block of that name.
    void AppendListToBlock(const CString& name);
    // Hands the job the extra columns as its first column list and second as its second (the grid's
    // conditions or indicators, or none), and kind as its flags with the exact ex-rights choice kept.
    void HandColumnsToJob(void* second, WORD kind);
    // Empties the rows for a run, then repaints the active page frame and asks it to run command.
    void StartCalcInFrame(WPARAM command);

    // Owns its ranges; handed out by address with the job and to the range dialog.
    CArray<StockArea*, StockArea*> m_ranges;
    CalcJobParam m_job{};
    std::vector<std::unique_ptr<AnalysisExtraColumn>> m_extraColumns;
    // The two column lists the job points at while it is handed out, the first of them the extra
    // columns.
    void* m_columnLists[2] = {nullptr, nullptr};
    std::vector<AnalysisExtraColumn*> m_handedColumns;
    std::map<StockUserInfo*, std::unique_ptr<ZovOneRowData>> m_rowData;
    int m_calcCommand = -1;
    std::map<WORD, int> m_valueKinds;
    std::vector<CString> m_conditionNames;
    BOOL m_running = FALSE;
};
