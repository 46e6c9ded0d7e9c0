#pragma once
// The quote report: the list of a market, a block, the own selection or a ranking, one instrument a
// row. Over the table base it chooses its column set, shows per-market captions from
// "TableColMap.cfg", keeps a ranking column that the keys and the ranking menu switch, highlights the
// row under the mouse and hands the loaded list to the main window.
#include "lmr/grid/uo_grid/uo_grid_table.h"

class CPageFrameBase;

class CGridTableReport : public CUOGridTable {
    DECLARE_DYNCREATE(CGridTableReport)
public:
    // The table type of ranking tables; their first data column is the ranking column.
    static constexpr LONG kRankingTableType = 272;
    // The grid option under which the report keeps its display choices.
    static constexpr int kReportSettingId = 26188;

    CGridTableReport();

    // Header clicks sort (direction -1: by clicks); every third click on one header reloads the
    // host's tab unsorted.
    BOOL OnFixedRowClick(CCellID cell, int direction) override;
    int GetSettingId() override { return kReportSettingId; }
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    CString GetTitle() override;
    // Re-requests the visible rows, or the sorted page while a server sort is in force.
    void RequestPageData(int a, int b) override;
    void ResetSortState() override;
    // Writes the shown columns over the set they came from (a set the store does not hold stays
    // unwritten).
    virtual void SaveColumnSet();
    void RequestData() override;
    void RunBackgroundCalc() override;
    void ResetColumnIndexMap(const CString& name) override;
    // Takes over the code list of another table.
    virtual void SerializeSettings(CUOGridTable* other);
    // 3 for the parameter already shown (a block or code list always reloads), else 1.
    int RefreshTable(const StockLinkParam* param, int extra) override;
    void OnRankingCommand(UINT id) override;
    // The caption map of the parameter's market or list name.
    virtual void BuildColumnsForParam(const StockLinkParam* param);
    int GetHotRow() override { return m_hotRow; }
    // A dragged column is kept in the column set.
    void OnColumnMoved(int from, int to) override;
    // The column groups that Tab switches between ("股票", "财务") are the report's column sets: the
    // set shown is the group, and switching loads the set as the column-set menu does.
    CString GetColumnGroupName() override { return GetColumnSetName(); }
    int SetColumnGroup(const CString& name) override { return LoadColumnSet(name); }

    int GetRankingColumn() const { return m_quickSortField; }
    int GetHeaderClickCount() const { return m_headerClicks; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Steps shared with the other report tables: 3 for the parameter already shown, 1 without a page
    // frame, else 0 with the list of the parameter loaded (captions, code list, sort list).
    int LoadTableList(const StockLinkParam* param);
    // Appends the instruments of the parameter from the page frame's list query (the table's own
    // parameter also sets the focus row at its instrument); the number appended.
    int LoadCodeListFromFrame(const StockLinkParam& param);
    // The built-in columns of a table that has no stored set.
    virtual void AddDefaultColumns();
    // "*" and "/": the previous or next ranking column; false for any other key or without one.
    bool OnRankingKey(UINT key);
    // The focus instrument becomes the table parameter's instrument, under the current page's link.
    void LinkFocusStock();
    // A ranking column: shown first after the fixed ones and re-requested.
    void ShowRankingColumn(int columnId);
    // The columns of the named set (empty: the tab's); the name of the set resolved.
    CString ResetColumnsFor(const CString& name);
    // True while the list kind names a block or code list, which always reloads.
    static bool IsNamedList(const StockLinkParam& param);

    BOOL m_skipNextRequest = FALSE;
    SHORT m_headerClicks = 0;

private:
    void OnCreateReport();
    void SetHotRow(int row);
    void RedrawHotRows();
    void HandListToMainWindow();

    int m_hotRow = -1;
    int m_previousHotRow = -1;
};

// The active page frame of the grid hooks, or null.
CPageFrameBase* ActiveReportFrame();
