#pragma once
// The base of every report table: a grid whose data rows are instruments and whose columns are
// column ids of the column dictionary. It owns the column descriptors and an index from column id
// to column, borrows the instruments of its code list from the stock tables, and keeps the table
// parameter that says what it lists.
#include "common/formula/stock_link_param.h"
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/grid/financial_calc.h"
#include "lmr/grid/hx_table_colume.h"
#include "lmr/grid/real_time_quote_records.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/grid/zov_grid_save_data.h"

class CArchive;
class CMenu;
class CPageLinkedWnd;
class CUOView;
struct CommNotifyRecord;
struct StockUserInfo;

// Requests and answers of the report tables.
constexpr WORD kQuoteAskType = 0x0E05;
constexpr WORD kSortAskType = 0x0203;
constexpr int kAskRecordHead = 20;

// A 0x0201 quote request for the instruments (zero codes for missing ones); empty for none.
AskPacket MakeQuoteListRequest(BYTE serial, DWORD requesterKey, const std::vector<StockUserInfo*>& stocks);
// A zero-filled request of that size (at least kAskRecordHead + 8) whose head names the requester,
// the instrument and the count, with the instrument's code as its first entry.
AskPacket MakeInstrumentAsk(size_t size, WORD type, BYTE serial, DWORD requesterKey, const CodeInfo& code,
                            SHORT count);

// The list kind of a table parameter (bits 8 to 11 of its flags): a block, or a list of codes such
// as the own selection or a mixed-market list.
constexpr int kListKindMask = 0xF00;
constexpr int kListKindBlock = 0x200;
constexpr int kListKindCodes = 0x300;

// Flags of TableUpdateParam: what ApplyTableUpdate does.
constexpr int kTableUpdateColumns = 0x10000;
constexpr int kTableUpdateRowsFromCodes = 0x20000;
constexpr int kTableUpdateAppendCodes = 0x40000;
constexpr int kTableUpdateRowCounts = 0x80000 | 0x100000 | 0x200000 | 0x400000;
constexpr int kTableUpdateAllRowsAtOnce = 0x800000;

struct TableUpdateParam {
    int flags = kTableUpdateColumns;
    // Rows including the header rows for the column update; data rows for the row-count updates.
    int rowCount = 1;
    // Overwritten by the update with the size of the column list.
    int columnCount = 1;
    int fixedRowCount = 1;
    // For derived tables; the base keeps the grid's own fixed-column count.
    int fixedColumnCount = 3;
    CArray<hxTableColume*, hxTableColume*>* columns = nullptr;
    // The column set or list the update belongs to.
    CString caption;
};

// The setter flags word.
constexpr int kCellColumnIsId = 0x1;
constexpr int kCellCompareWithoutUnits = 0x2;
constexpr int kCellRedrawNow = 0x4;
constexpr int kCellColumnIsIndex = 0x8;
constexpr int kCellWidenToText = 0x10;
constexpr int kCellUnitFlag16 = 0x40;
constexpr int kCellUnitFlag128 = 0x80;

// The quote of a table cell handed to a caller (a drag, an order line).
struct CellQuote {
    int kind = 0;
    CodeInfo code{};
    // The first 16 bytes of the name, not terminated when it is longer.
    char name[16] = {};
    char shortName[16] = {};
    int previousClose = 0;
    // The instrument record's word after the previous close, copied unchanged.
    int afterPreviousClose = 0;
    float price = 0;
};

// An instrument dragged out of a table, handed to the table's page with kTableDragMessage (wParam
// the table's window). Lives in memory only.
constexpr UINT kTableDragMessage = WM_USER + 101;
struct TableDragRecord {
    int kind = 1;
    class CUOGridTable* table = nullptr;
    StockUserInfo* stock = nullptr;
};

// One line per listed instrument: the market word as a signed number, the code and the name.
CString CodeListExportText(const CArray<StockUserInfo*, StockUserInfo*>& list, int* lines);

// The colours a changed cell of the change (10050, 10057) or price (10049) columns takes: the rise
// colour and the rise flash box when the new number is above the old one, else the fall's. Other
// columns keep theirs.
void ChooseChangeColours(WORD columnId, const CString& oldText, const CString& newText, GridItem& colours);

// The text as measured and shown: the subscript marks taken out.
CString TextWithoutSubMarks(CString text);

class CUOGridTable : public CUOGridCtrl, public CFinancialCalc {
    DECLARE_DYNAMIC(CUOGridTable)
public:
    using ColumnList = CArray<hxTableColume*, hxTableColume*>;
    using CodeList = CArray<StockUserInfo*, StockUserInfo*>;

    CUOGridTable();
    ~CUOGridTable() override;

    // Columns.
    void* GetColumnById(WORD columnId, int* index) override;
    void* FindColumnById(WORD columnId) override;
    int GetColumnIndexById(WORD columnId) override;
    void* GetColumn(int index) override;
    // From the column index map: the first column of the id, -1 without one.
    int FindColumnIndex(WORD columnId) override;
    void* GetItemData(int row, int col) override;
    virtual int GetColumnIndexOf(const hxTableColume* column);
    // Adds a column for a dictionary id; the fixed columns keep the order 序, 雷, 代码, 名称, 箭头.
    // The index map is rebuilt by the caller after a batch.
    virtual void AddColumn(WORD columnId);
    virtual int RemoveColumnAt(int index);
    // Frees the descriptors of [start, end) (-1: the whole list) and drops every entry from start on.
    virtual void RemoveColumns(int start, int end);
    void BuildColumnIndexMap();
    // Replaces the column of a dictionary id by a fresh descriptor at the place given (list only).
    virtual void ReplaceColumn(int at, WORD columnId);
    // Inserts a grid column headed by the descriptor at at (appended when negative): its cells from
    // the factory item, else from the column it already heads, else empty. The new index, -1 when
    // at lies beyond the columns.
    virtual int InsertColumn(hxTableColume* column, int at, BOOL redraw, const GridItem* factory);
    // The grid's column operations keep the descriptors in step.
    int OnColumnInserted(WORD columnId, int index) override;
    int OnColumnCopied(int source, int index) override;
    int OnColumnDeleted(int index) override;
    void OnColumnMoved(int from, int to) override;
    // Derived tables rebuild their column list for the named set first.
    virtual void ResetColumnIndexMap(const CString& name);
    const ColumnList& GetColumns() const { return m_columns; }

    // Code list.
    virtual StockUserInfo* GetCodeListEntry(int index);
    // The instrument of a data row, read from its name cell, else its code cell.
    virtual StockUserInfo* GetStockByRow(int row);
    StockUserInfo* GetFocusStock() override;
    virtual void ClearCodeList();
    virtual void AddToCodeList(StockUserInfo* stock);
    virtual void SetCodeList(StockUserInfo* const* stocks, int count);
    virtual void SetCodeListFromRecords(StockUserInfo* records, int count);
    const CodeList& GetCodeList() const { return m_codeList; }
    // Own-selection editing. Removes the instrument (the focus row's when null) from the list and,
    // with save, from the block the table shows ("自选商品" when unnamed); 1 when done, 0 when there
    // is nothing to remove or the instrument belongs to a system block.
    virtual int RemoveFromSelfSelect(int save, StockUserInfo* stock);
    // Moves the focus row's instrument to the first data row (1) or the end (2); a named block or
    // code list is rewritten in the new order.
    virtual void MoveCurrentStock(int where);
    // The table shows a list the editing above rewrites: a code list (the self-selected list when
    // unnamed) or a named block. A market's list is no block, and removing a row from it would
    // write the whole market over the user's own selection.
    bool ShowsNamedList() const;
    // Pages forward from the current page until the code's row shows and focuses it; FALSE when no
    // row shows it.
    BOOL ShowCodeRow(const CodeInfo& code);
    // Deletes the selected rows and writes the block with the instruments of the rows that stay.
    virtual int RemoveSelectedFromBlock(const CString& name);
    // Writes the list as text lines chosen in a save dialog; the number of lines, -1 when
    // cancelled or the file cannot be made.
    virtual int ExportCodeList();
    // The own-selection commands of the report pages' menus, which the page frame hands to the
    // table of its current page: remove the focus instrument (30044), move it to the front or the
    // end (30103, 30104), export the list (30064). FALSE for any other command.
    BOOL OnSelfSelectCommand(UINT id);
    // The row to focus first: the position of the table parameter's instrument, -1 for none.
    int GetInitialFocusRow() const { return m_initialFocusRow; }

    // Column sets. The set the table shows: its own, else the one stored for its report tab, else
    // one chosen by what the table lists.
    virtual CString GetColumnSetName();
    // The list of the world's currencies shows their flags.
    BOOL ShowsFaceImages() override;
    virtual void LoadTabColumnSetName(CString& name, const CString& fallback);
    // Remembers the set for the report tab (tables of a page keep theirs with the page).
    virtual void SaveTabColumnSet(const CString& name);
    virtual CString GetTabTitleSection();
    // Shows the named set ("缺省" for the default columns); 0 when a named set has no columns.
    virtual int LoadColumnSet(CString name);
    // The captions of the set's first three columns, "..." when it has more.
    virtual CString DescribeColumnSet(const CString& name);
    // Names the column-set items of a menu and marks the table's set.
    virtual void CheckColumnSetMenu(CMenu* menu);
    virtual void SerializeLayout(CArchive& archive);
    // The report commands of the table's menus.
    virtual void OnReportCommand(UINT id);
    // The context menu: the owner page's menu at the cursor; none without a page.
    BOOL OnRButtonUp(UINT flags, CPoint point) override;
    virtual void OnContextMenu(CPoint screen);
    void ShowContextMenu();
    // The column-set menu of a quote report at the cursor, which its header offers on a right click.
    virtual void ShowColumnSetMenu();
    // Only a quote report that switches column groups has that menu.
    BOOL OffersColumnSetMenu();
    // The grid-line command of the table's line style; 0 for a style no command sets.
    UINT CurrentGridLinesCommand() const;
    // The table's part of its page's report menu: a table of results of its own drops the list's
    // items and puts its settings in their place; a list of instruments keeps them.
    virtual void CompleteReportMenu(CMenu* menu);
    virtual BOOL KeepsListMenuItems() { return TRUE; }
    // The settings of the results; a table without any drops the item that would lead them.
    virtual void AddResultMenuItems(CMenu* menu);
    // Makes the table's owner page the active view of its page frame.
    void ActivateOwnerInFrame();
    // The table settings dialog, run by the runner of its command with the table as the command's
    // control; the set is loaded afresh after OK and the table laid out again.
    void EditTableSettings();
    // The captions, widths and colours of the columns, edited from the header clicked last by the
    // runner of its command; after OK the headers take what the dictionary then holds.
    void EditColumnCaptions();
    // The column whose header was clicked last; null when none was or it is gone.
    hxTableColume* GetLastClickedColumn();
    virtual CString GetExportFolder();
    virtual int ExportText();
    // Spreads the client width over the columns that asked for a width.
    virtual void FitColumnsToWidth();
    // Sets the width of a column (flags' low word set: by index) or of every column of an id to the
    // base characters' width plus the offset; -2 when no column matches, 0 without widths.
    virtual int SetColumnWidthById(int idOrIndex, const CString& baseChars, int offset, int flags);
    void SetLastHeaderColumn(int col) { m_lastHeaderColumn = col; }

    // Table parameter.
    virtual void SetTableParam(const StockLinkParam* param);
    virtual BOOL IsSameTableParam(const StockLinkParam* param);
    const StockLinkParam& GetTableParam() const { return m_tableParam; }
    virtual void SetColumnSetName(const CString& name) { m_columnSetName = name; }
    // The block or list shown; "自选" is the user's own selection.
    void SetListName(const CString& name) { m_listName = name; }
    virtual void SetReportTabName(const CString& name) { m_reportTabName = name; }
    virtual CString GetReportTabName() { return m_reportTabName; }

    // Typed setters: format the value, skip an unchanged text, colour a change of the change and
    // price columns as a rise or fall, widen the column. 1 when set or unchanged, 0 for a column
    // beyond the grid, -1 without columns or when the write fails.
    virtual int SetCellLong(int row, int column, int value, int reference, int divisor, short decimals,
                            int flags, const GridItem* colours);
    virtual int SetCellDouble(int row, int column, double value, int reference, int divisor, short decimals,
                              int flags, const GridItem* colours);
    virtual int SetCellDoubleEx(int row, int column, double value, int reference, int divisor, short decimals,
                                int flags, const GridItem* colours, short formatFlags);
    virtual int SetCellFloat(int row, int column, const float* value, int reference, int divisor,
                             short decimals, int flags, const GridItem* colours);
    // Writes a text as it stands; a header row's text becomes the column's caption too. The row, or
    // -1 for a column out of range or a failed write.
    virtual int SetCellText(int row, int column, const CString& text, int flags, const GridItem* colours);
    // Widens the column's wanted width to the text length and its caption.
    void AdaptColumnWidth(int col, int textLength);

    // The formula calculator's lines as columns 11324 and up (null: no formula rows), and an
    // output's values filled into its column.
    void OnLinesChanged(CLinePropertyArray* lines) override { ShowFormulaLines(lines); }
    int OnOutput(int index, CLineProperty* line, FinanceRowRecord* row, int* position, int flags) override;
    void ShowFormulaLines(CLinePropertyArray* lines);
    virtual void FillFormulaColumn(int index, CLineProperty* line, FinanceRowRecord* row, int* position,
                                   int flags);

    // Real-time rows: loads the market's per-instrument texts, then fills the row from the record's
    // body. Flags 24 for answers, 60 for pushes (with the highlight record).
    virtual void FillRowRealTime(int row, StockUserInfo* stock, int priceUnit, short decimals,
                                 int previousClose, const void* body, const TradeTally* detail,
                                 const GridItem* highlight, int cellFlags);
    virtual void FillRealTimeRow(int row, StockUserInfo* stock, int priceUnit, short decimals,
                                 int previousClose, const void* body, const void* sameBody,
                                 const TradeTally* detail, const GridItem* highlight, int cellFlags);
    // One row of order-flow statistics from an entry of a 0x0509 answer.
    virtual void FillOrderFlowRow(int row, StockUserInfo* stock, int priceUnit, short decimals,
                                  int previousClose, const BYTE* answer, const BYTE* entry,
                                  const GridItem* highlight, int cellFlags);
    // The column index of the id (-1 when not shown) and the market's own text for the instrument.
    virtual int GetCustomText(WORD columnId, const CString& codeText, WORD market, CString& text);

    // Static cells. Redraw mode 2 neither widens nor redraws, 1 widens and redraws, 0 widens only.
    virtual void FillCell(int row, int col, CGridCell* cell, StockUserInfo* stock, int listPosition,
                          int redrawMode, CDC* dc, CZovGridSaveData::StockCells* cached);
    // Refills the row when forced or when it shows another instrument; the row's instrument.
    virtual StockUserInfo* FillRowStatic(int row, StockUserInfo* stock, BOOL force);
    virtual void RefillVisibleRows();
    // Sizes the rows to the list items first to last and fills their information marks (雷).
    void RefreshInfoMineColumn(int first, int last);
    // Numbers the rows in the 序 column from the current page's first list index.
    void OnSortDone() override;

    // Background calculation: derived tables put theirs into RunBackgroundCalc, which RunCalc runs
    // when StartBackgroundCalc answers 0 (as it does here).
    virtual int StartBackgroundCalc() { return 0; }
    virtual void RunBackgroundCalc() {}
    // Marks the calculation as ended (the busy word 0); 1.
    virtual int EndBackgroundCalc();
    virtual void RunCalc();

    // Updating: always 0, as callers read the table itself afterwards.
    virtual int ApplyTableUpdate(TableUpdateParam* update);

    // Rows from the code list.
    static constexpr UINT_PTR kDeferredFillTimer = 4096;
    // Sets the row count to count (times the sections) and fills the fixed cells of the rows from
    // the first (0) or from the old row count on; visible rows lose their other cells.
    virtual void SetRowsFromCodes(int count, BOOL fromStart);
    // Fills a page of a paged list, with the kept cells of its instruments.
    void LoadPage(PAGEINFO* page) override;
    // Keeps the row's cells as the instrument's last known values.
    virtual void SaveRowCells(StockUserInfo* stock, int row);
    // The visible row of the code and its instrument; null when it is not shown.
    StockUserInfo* FindRowByCode(const CodeInfo& code, int* row);
    int FindRowOfStock(const StockUserInfo* stock, int* row) override;
    // Appends the table's instruments: the code list, or the rows' instruments in a sorted order.
    virtual int CollectAllStocks(CodeList& list);
    // Mode 1 all, 2 the visible rows and the one above, others the selected rows (5 keeps the
    // selection); the number appended.
    virtual int CollectStocks(CodeList* list, int mode);
    CZovGridSaveData& CellCache();
    int GetDeferredFillRows() const { return m_deferredFillRows; }

    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;

    // Keys: the parent may answer first; Enter and F5 open the focus instrument as a double click,
    // Delete edits the own selection, the minus keys switch page turning.
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    // Automatic page turning: -1 off, 0 and 1 by lines every 3 seconds, 2 and 3 by pages at the
    // settings' period.
    static constexpr UINT_PTR kPageTurnTimer = 30030;
    virtual void SetAutoPageTurn(int mode);
    int GetAutoPageTurn() const { return m_autoPageTurn; }
    // Drags the instrument of a name or code cell pressed at the point until the button goes up; a
    // drag that went sideways hands it to the owner page. 1 when a drag started.
    virtual int TrackRowDrag(UINT flags, int x, int y);
    // Moves the instrument at page position from to position to (both from 1); 0 when either is
    // outside the list or they are equal.
    virtual int MoveRow(int from, int to);

    // The header of a two-level column: the spanning caption of a parent over it and its children to
    // its left, the column's own caption (up to "&") at the bottom.
    int DrawGroupHeader(CDC* dc, int row, int col, const RECT* rect, UINT format,
                        GridColumnDescriptor* column) override;

    // Opening instruments. The owner page is the page view the table lies in; null without one.
    CUOView* GetOwnerPage();
    BOOL HasOwnerView() { return GetOwnerPage() != nullptr; }
    // Whether a double click there, or Enter and F5 in the flags, opens the focus instrument.
    virtual BOOL AcceptsOpenKey(UINT flags, CPoint point);
    // A click lets a page sharing its frame follow the focus row; a double click opens it.
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    // The linked table window (a detail host) or, without one, a block page follows the focus
    // instrument; with compare, a linked window showing it already is left alone. TRUE when followed.
    virtual BOOL FollowFocus(BOOL compare);
    // Opens the owner page's current instrument, else the focus instrument; 0 without one.
    virtual int OpenFocusStock(UINT key);
    // Opens the instrument where the page's shape says; nonzero when something opened.
    int OpenStockPage(StockUserInfo* stock, UINT key);
    void SetLinkedTable(CPageLinkedWnd* window) { m_linkedTable = window; }
    CPageLinkedWnd* GetLinkedTable() const { return m_linkedTable; }

    // Requests. The token every request of the table carries as its requester.
    DWORD GetRequesterToken() const { return m_requesterToken; }
    UINT_PTR RedrawTimerId() const { return reinterpret_cast<UINT_PTR>(this); }
    UINT_PTR RerequestTimerId() const { return reinterpret_cast<UINT_PTR>(this) + 2; }
    // The request of the visible rows or of the sorted page; further records of a mixed list go to
    // packets. Mode -2 keeps a local sort as it is. Empty when nothing is to be asked.
    virtual AskPacket MakeRequestPacket(BYTE serial, int mode, std::vector<StockUserInfo*>* stocks,
                                        std::vector<AskPacket>* packets);
    // Sends the request under a new serial, while a page frame is active.
    virtual void RequestData();
    virtual void Rerequest(BOOL fallBack);

    // Answers ("ZOV Comm Data") and pushes.
    // The byte offset, from the first record, of the instrument's record in an answer of counted
    // records with 24-byte elements (the focus instrument when null); -1 when absent.
    virtual int FindStockOffsetInAnswer(const BYTE* packet, int length, const StockUserInfo* stock);
    // The index of the instrument's first real-time record, its address in *record; with a list,
    // every such record appended and their number. -1 when none.
    virtual int FindStockRecordInAnswer(const BYTE* packet, int length, const BYTE** record,
                                        const StockUserInfo* stock, std::vector<const BYTE*>* records);
    // The instrument's first real-time record, with the bytes from it to the answer's end in *room, as a
    // pane reads it; null when the answer holds none.
    const BYTE* FindRealTimeEntry(const BYTE* packet, int length, const StockUserInfo* stock, int* room);
    // The notify record as the window hears it: a whole packet is read once into a view and handed to
    // OnAnswer, a packet still arriving to OnAnswerProgress.
    int TakeAnswerRecord(const CommNotifyRecord* record);
    virtual int OnAnswer(const AnswerView& received);
    virtual int OnAnswerProgress(const CommNotifyRecord& part);
    virtual void OnQuoteAnswer(const BYTE* packet, int length, int count);
    virtual void OnPushUpdate(const BYTE* packet, int length, int count);
    virtual void OnSortAnswer(const BYTE* packet, int length, int count);
    // 0x0509: order-flow statistics into their rows, or a list of codes over the code list.
    virtual void OnListAnswer(const BYTE* packet, int length);
    // The value range of a bar column over the visible rows, kept in its descriptor; 0.
    virtual int ComputeColumnRange(hxTableColume* column, int col);
    virtual void ComputeColumnRanges();

    // Sorting.
    // Unsorted, with no preset sort field and nothing collected.
    virtual void ResetSortState();
    // The scope a server sorts the list in and the codes listed with it; false when it cannot.
    virtual BOOL GetSortScope(StockLinkParam* param, WORD columnId, int* count, int* scope);
    BOOL IsSortableColumn(int col) override;
    void SetSortColumn(int col, BOOL ascending) {
        displayParam.sortColumn = static_cast<short>(col);
        sortAscending = ascending ? 1 : 0;
    }
    void SetSortList(const CodeList& list) { m_sortList.Copy(list); }
    // Ends a sort and shows the rows in code order again; false when nothing was sorted.
    virtual bool CancelSort();
    // Escape on a sorted table ends its sort the table's way, rows and requests included; a table
    // that keeps its order (CancelSort false) only loses the sort mark.
    BOOL ClearSort() override { return CancelSort() ? TRUE : CUOGridCtrl::ClearSort(); }
    // Ranks the list on the server by the column, descending, from the first scrollable column.
    virtual int QuickSort(WORD columnId);
    // Presets the ranking field and direction without asking.
    virtual void SetQuickSortField(WORD columnId, BYTE direction);
    // Menu commands of the ranking kinds; the quote report acts on them.
    virtual void OnRankingCommand(UINT /*id*/) {}
    // A command of the table's own menu items that its page hands on; true when the table took it.
    virtual bool RunMenuCommand(UINT /*id*/) { return false; }
    // The quote under a client point: the cell's own price, else the row's 现价. 1 when filled.
    virtual int GetCellQuote(int unused, int x, int y, CellQuote* out);
    // Takes a new table parameter; derived tables reload their list here. 1.
    virtual int RefreshTable(const StockLinkParam* param, int extra);
    // Swallows Ctrl+F1 and Ctrl+F6.
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A sort column the server ranks (not the one of the local sorter).
    bool IsServerSortInForce();

    BOOL m_listReplacedByAnswer = FALSE;
    int m_requestedRowCount = 0;
    CodeList m_codeList;
    int m_visibleFirst = 0;
    int m_visibleEnd = 0;
    CodeList m_sortList;
    ColumnList m_columns;
    CMap<int, int, int, int> m_columnIndexMap;
    UINT_PTR m_redrawTimer = 0;
    UINT_PTR m_deferredFillTimer = 0;
    int m_deferredFillRows = 0;
    UINT_PTR m_delayedRequestTimer = 0;
    UINT_PTR m_rerequestTimer = 0;
    StockLinkParam m_tableParam{};
    int m_autoPageTurn = -1;
    // The column of the last click on a header, for the menu commands.
    int m_lastHeaderColumn = -1;
    int m_pageTurnCount = 0;
    CString m_reportTabName;
    CString m_listName;
    CString m_columnSetName;
    int m_quickSortField = -1;
    int m_initialFocusRow = -1;
    DWORD m_requesterToken = 0;
    std::unique_ptr<CZovGridSaveData> m_cellCache;
    CPageLinkedWnd* m_linkedTable = nullptr;

private:
    // System keys and characters; characters go to the page frame's code entry.
    LRESULT OnTableInput(UINT message, WPARAM wParam);
    void TurnPageByTimer();
    // The owner page shares its frame: a linked chart view, the split page's container or a linked
    // window takes the instrument; FALSE when none took it.
    BOOL OpenInSharedFrame(CWnd* page, StockUserInfo* stock);
    int ApplyRowsFromCodes(int flags);
    void PlaceColumn(hxTableColume* column, int index);
    AskPacket MakeQuotePacket(BYTE serial, std::vector<StockUserInfo*>* stocks,
                              std::vector<AskPacket>* packets);
    AskPacket MakeSortPacket(BYTE serial, int mode, std::vector<StockUserInfo*>* stocks,
                             std::vector<AskPacket>* packets);
    bool HasSortDescriptor();
    void DropSort();
    // A server that sorted more instruments than are listed makes room for them all; else a page of
    // fewer than its rows ends the pages.
    void MatchServerTotal(int total, int count);
    // Walks the real-time entries of a packet, each body handed over whole for its class.
    void ForEachRealTimeEntry(const BYTE* packet, int length, int count, int givenBody,
                              const std::function<void(const RealTimeEntryHead&, const BYTE*)>& visit);
    void FillAnsweredRow(const RealTimeEntryHead& entry, const BYTE* body, const GridItem* highlight,
                         int flags);
    // The timers of requests and pushes; false for another timer.
    bool OnRequestTimer(UINT_PTR id);
    int SetCellWide(int row, int col, long long value, int reference, int divisor, short decimals, int flags,
                    const GridItem* colours);
    // One quote row being written by FillRealTimeRow.
    struct QuoteRow;
    // The grid column a setter's column argument names, by the setter flags.
    int ResolveSetterColumn(int column, int flags);
    template <typename Format>
    int SetFormattedCell(int row, int column, int flags, const GridItem* colours, bool colourChanges,
                         Format format);
    int FixedColumnPosition(WORD columnId);
    int ApplyColumnUpdate(TableUpdateParam* update);
    int AppendCodeRows();
    int SetDataRowCount(int dataRows);
    void WriteFixedCell(int row, int col, const CString& text, StockUserInfo* stock);
};
