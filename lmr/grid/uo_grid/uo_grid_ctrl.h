#pragma once
// The cell grid under every report table: fixed header rows and columns, a height per row and a
// width per column, a focus cell, side-by-side row sections and paging over lists far longer than a
// screen. The report tables derive from it and fill the hooks among its virtual operations, which
// answer "nothing" here. Message handlers are virtual operations too, so a table overrides a message
// by overriding the operation.
#include "common/controls/in_place_edit.h"
#include "lmr/chart/framework/uo_base.h"
#include "lmr/grid/grid_cell.h"
#include "lmr/grid/grid_item.h"
#include "lmr/grid/stock_sorter.h"
#include "lmr/services/service_slot.h"
#include "platform/base/cmap.h"
#include "platform/window/wnd.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CDC;
class CDrawBitBut;
class CImageList;
class CFont;
class CMenu;
class CPrintInfo;
class CScrollBar;
class CUOView;
class CViewCutPage;
struct StockUserInfo;
struct TEXTMETRIC;

// Bits of the grid's style word.
constexpr DWORD kGridNoLines = 0x1;
constexpr DWORD kGridHorzLines = 0x2;
constexpr DWORD kGridVertLines = 0x4;
constexpr DWORD kGridBothLines = 0x8;
constexpr DWORD kGridEditable = 0x10;
constexpr DWORD kGridModified = 0x20;
constexpr DWORD kGridDragDrop = 0x40;
constexpr DWORD kGridListMode = 0x80;
constexpr DWORD kGridRedraw = 0x100;
constexpr DWORD kGridSelection = 0x200;
constexpr DWORD kGridHeaderSort = 0x400;
constexpr DWORD kGridTakesTab = 0x800;
constexpr DWORD kGridNoFixedLines = 0x4000;
constexpr DWORD kGridRaisedFixed = 0x8000;
constexpr DWORD kGridRowResize = 0x10000;
constexpr DWORD kGridColumnResize = 0x20000;
constexpr DWORD kGridNotify = 0x40000;
constexpr DWORD kGridStretchColumns = 0x80000;
constexpr DWORD kGridLargeFont = 0x100000;
// The grid-line bits and "none around fixed cells": replaced together by the stored line style.
constexpr DWORD kGridLineStyleMask = 0x400F;
constexpr DWORD kGridDefaultStyle = 0x27FC1;

// Timers of the grid window.
constexpr UINT_PTR kGridAutoScrollTimer = 513;
constexpr UINT_PTR kGridRowReleaseTimer = 4112;
constexpr UINT kGridRowReleaseDelayMs = 2000;
constexpr UINT kGridPageKeySettleMs = 50;

// The margin around a cell's text, one value for the whole program.
constexpr int kCellMargin = 1;

// Sent to the partner window when a row is dropped outside the grid: the grid's window handle and
// a GridDropRecord.
constexpr UINT kGridDropOutsideMessage = WM_USER + 101;
class CUOGridCtrl;
struct GridDropRecord {
    int kind = 1;
    CUOGridCtrl* grid = nullptr;
    StockUserInfo* stock = nullptr;
};

// Notifications to the owner (style kGridNotify) and the in-place editor's end notification.
constexpr int kGridNotifyEndEdit = -106;
constexpr int kGridNotifyBeginDrag = -109;
constexpr UINT kGridInPlaceEditId = 8;
struct GridNotifyRecord {
    NMHDR hdr;
    int row;
    int col;
};
// What the in-place editor reports when it ends: the cell, the new text and the key that ended it.
using GridEditEndRecord = GV_DISPINFO;

// Flag of Paginate: lay the pages out and stop.
constexpr DWORD kPaginateLayoutOnly = 0x1000000;

// What the grid needs of the page frames and of windows above them. The program installs the active
// frame, the frame of a window, the height of its page's tab bars, the current page's name, the
// own-selection page, the mini quote window's refresh, the drag ghost and the skinned pop-up menus.
// Left empty, no page frame is ever active and pop-up menus are tracked unskinned.
struct GridFrameHooks {
    ServiceSlot<CWnd*()> activeChildFrame{"GridFrameHooks.activeChildFrame"};
    ServiceSlot<CWnd*(const CWnd* window)> childFrameOf{"GridFrameHooks.childFrameOf"};
    // The height of the tab bars of a page frame's active view, which a paged report leaves free
    // below its rows; 0 when it shows none.
    ServiceSlot<int(CWnd* frame)> pageTabHeight{"GridFrameHooks.pageTabHeight"};
    // The name of the active page frame's current page; empty without one.
    ServiceSlot<CString()> currentPageName{"GridFrameHooks.currentPageName"};
    // Reloads the mini quote window when it is open.
    ServiceSlot<void()> refreshMiniQuoteWindow{"GridFrameHooks.refreshMiniQuoteWindow"};
    // Switches the active page frame's current page to the own-selection list.
    ServiceSlot<void()> showOwnSelectionPage{"GridFrameHooks.showOwnSelectionPage"};
    ServiceSlot<BOOL(CWnd* frame, CMenu* menu, int x, int y, UINT flags, int extra)> trackSkinnedPopupMenu{
        "GridFrameHooks.trackSkinnedPopupMenu"};
    // The ghost that follows the pointer while a header or a row is dragged: a hidden window over
    // the dragged cell (screen rectangle). The grid moves and shows it, destroys its window and
    // deletes the object at the end of the drag. Left empty, drags show no ghost.
    ServiceSlot<std::unique_ptr<CWnd>(CWnd* grid, const RECT& cell)> createDragGhost{
        "GridFrameHooks.createDragGhost"};
};
GridFrameHooks& GetGridFrameHooks();
// The active page frame the hook names; none while the hook is left empty.
CWnd* GetActiveGridFrame();
// The installed refresh of the mini quote window, when there is one.
void RefreshMiniQuoteWindow();
// Shows a pop-up menu over the frame in the frames' skin, or plainly while no skin is installed.
BOOL TrackGridPopupMenu(CWnd* frame, CMenu* menu, int x, int y, UINT flags, int extra);

// The fields of one line of grid text; hadLineEnd: the line ended in a line break.
std::vector<CString> SplitGridLine(const CString& line, bool hadLineEnd);

// One quote value drawn outside a grid as the report cells show it: in its column's own colour or
// the colour of its sign, without the sign, the placeholder for an empty text. 0 and nothing drawn
// for a column id the column dictionary does not hold, else the rectangle's right edge.
int DrawQuoteValue(CDC* dc, const CString& text, WORD columnId, const RECT& rect, UINT format);

// A parent that shows the grid's scroll bars as controls of its own (the report host window): kind 0
// the horizontal bar, 1 the vertical one, bound to the window whose scrolling it shows; null when the
// parent has no such bar.
class GridScrollHost {
public:
    virtual CScrollBar* GetScrollBar(int kind, CWnd* window) = 0;

protected:
    ~GridScrollHost() = default;
};

// The kinds of GetGridFont.
enum GridFontKind { kGridHeaderFont = 0, kGridFixedFont = 1, kGridDynamicFont = 2 };

class CUOGridCtrl : public CWnd, public CUOHelpID {
    DECLARE_DYNCREATE(CUOGridCtrl)
public:
    // The display parameters; the words after partnerWnd belong to the report tables.
    struct DisplayParam {
        WORD reserved1 = 0;
        short sortColumn = -1;
        DWORD sortColumnMask = 0;
        DWORD reserved2 = 0;
        CWnd* partnerWnd = nullptr;
        BYTE tableWords[64] = {};
        short sectionCount = 1;
        BOOL hosted = FALSE;
        BYTE relayoutArg = 0;
        BYTE reserved3 = 0;
        BOOL noCellStorage = FALSE;
        BOOL paged = FALSE;
    };

    // Rows cut off by the last shrink of the row count, deleted when the release timer fires.
    struct PendingRowRelease {
        int from = 0;
        int to = 0;
        std::vector<GRID_ROW*> rows;
    };

    CUOGridCtrl();
    ~CUOGridCtrl() override;

    // Window.
    int Create(const RECT& rect, CWnd* parent, UINT id, DWORD style = 0);
    void RelayoutAfterSize(int flag);

    // Counts and style.
    int GetRowCount() const { return rowCount; }
    int GetFixedRowCount() const { return fixedRowCount; }
    int GetColumnCount() const { return columnCount; }
    int GetFixedColumnCount() const { return fixedColumnCount; }
    BOOL HasStyle(DWORD bits) const { return (style & bits) != 0; }
    void ModifyStyleFlags(DWORD bits, BOOL redraw);
    void ClearStyleFlags(DWORD bits) { style &= ~bits; }
    DWORD GetStyleWord() const { return style; }
    BOOL IsMultiSection() const { return displayParam.sectionCount > 1; }
    BOOL IsPaged() const { return displayParam.paged; }
    BOOL IsCellLess() const { return displayParam.noCellStorage; }
    CCellID GetFocusCell() const { return focusCell; }
    void SetFocusCell(int row, int col) { focusCell = CCellID(row, col); }
    BOOL IsValid(int row, int col) const;
    BOOL IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }
    BOOL IsCellEditable(int row, int col) const;
    DisplayParam& GetDisplayParam() { return displayParam; }
    BOOL HasPartnerWnd() const { return displayParam.partnerWnd != nullptr; }

    // Geometry.
    void GetGridClientRect(RECT* rect);
    int GetFixedRowsHeight() const;
    int GetFixedColumnWidth() const;
    int GetVirtualWidth() const;
    int GetVirtualHeight() const;
    // The height the whole content would take: a paged grid holds one page of a longer list, whose
    // rows all count, as its scroll range counts them.
    int GetContentHeight() const;
    CCellID GetTopleftNonFixedCell();
    int GetRowAboveTop() { return GetTopleftNonFixedCell().row - 1; }
    int GetRowsBelowTop();
    void SetSectionCount(int count);
    CCellID GetCellFromPt(int x, int y, BOOL allowFixed = TRUE);
    BOOL IsCellVisible(int row, int col);
    BOOL GetCellOrigin(int row, int col, POINT* origin);
    BOOL GetCellRect(int row, int col, RECT* rect);
    BOOL GetCellRangeRect(const CellRange& range, RECT* rect);
    BOOL InvalidateCellRect(const CCellID& cell);
    BOOL InvalidateCellRangeRect(const CellRange& range);
    void InvalidateGrid();
    void InvalidateGridRect(const RECT* rect, BOOL erase);

    // Scrolling.
    int GetScrollPos32(int bar, BOOL track = FALSE);
    BOOL SetScrollPos32(int bar, int position, BOOL redraw = TRUE);
    void UpdatePagedScrollBars();
    BOOL GetVertScrollInfo(SCROLLINFO* info);
    void EnsureVisible(int row, int col, int columnsLeft = -1, int columnsRight = -1);
    float GetScrollScale() const { return scrollScale; }
    BOOL IsScrollScaled() const { return scrollScaled; }
    int GetVScrollMax() const { return vScrollMax; }
    int GetHScrollMax() const { return hScrollMax; }

    // Paging.
    PAGEINFO* GetCurPageInfo();
    int CountPages(int rowCount, int* rowsPerPage);
    void SetPageCount(int count);
    BOOL Paginate(int rowCount, int wantedRow, DWORD flags);
    void SetCurPage(int row, BOOL select);
    void FindPageOfRow(int row);
    int GetFocusDataRow();
    // Looks for the instrument on the page shown, then pages on with the page key until it shows;
    // the focus goes to its row. False when the list does not hold it.
    BOOL FindAcrossPages(const StockUserInfo* stock);
    // The list grew by count records at its end: the last page takes them; a full last page is
    // closed and the next one opened (the user reading the last page is taken to it). True when a
    // page was added.
    BOOL AppendPage(int count);
    // The list grew by one row at its end (forward: the pages follow the newest rows) or at its start
    // (backward: the pages keep the rows they show). The first page takes the extra row; when it
    // outgrows a full page the pages are laid out again with row in view (forward), or it gives its
    // first row to a new first page (backward). True when the pages were laid out anew.
    BOOL AdjustPages(BOOL forward, int row);
    // Rows of a full page: a section's rows in every section.
    int PageCapacity() const;
    PAGEINFO* GetPageInfo(int index);
    void DeletePages();
    int GetPageCount() const { return pageCount; }
    int GetCurrentPage() const { return currentPage; }
    int GetRowsPerSection() const { return rowsPerSection; }
    int GetTotalRows() const { return totalRows; }
    const RECT& GetPageRect() const { return pageRect; }
    void SetPendingFocusRow(int row) { pendingFocusRow = row; }
    void SetPendingPageReload(BOOL on) { pendingPageReload = on; }

    // Sizes and fonts.
    BOOL IsLargeFont() const { return HasStyle(kGridLargeFont); }
    static DWORD LargeFontOption(DWORD value);
    void ToggleLargeFont();
    int GetRowHeight(int row) const;
    BOOL SetRowHeight(int row, int height);
    BOOL SetRowHeights(int height, int from = -1, int to = -1);
    int GetColumnWidth(int col) const;
    BOOL SetColumnWidth(int col, int width);
    SIZE GetTextSize(const CString& text, BOOL bold);
    int GetRowHeightForText(int row, CDC* dc = nullptr);
    void AutoSizeColumn(int col, BOOL resetScroll);
    void AutoSizeRow(int row, BOOL resetScroll);
    void AutoSizeColumns(BOOL resetScroll);
    void RecalcColumnWidths();
    int ColumnWidthForId(WORD columnId);
    void SetColumnChars(int col, int pixels);
    void AutoSizeColumnByChars(WORD columnId);
    void SetColumnWidthByText(WORD columnId, const CString& text);
    int ColumnWidthByChars(int col);
    void StretchColumnsToWidth();
    // The font's metrics with the average character width replaced by the width of "0".
    static BOOL GetCharMetrics(CDC* dc, TEXTMETRIC* metrics);

    // Cells.
    CGridCell* GetCell(int row, int col) const;
    BOOL SetCell(int row, int col, CGridCell* cell);
    GRID_ROW* GetRow(int row) const;
    BOOL SetItemText(int row, int col, const CString& text, int flags = 0, GridItem* item = nullptr);
    UINT GetItemState(int row, int col) const;
    BOOL SetItemState(int row, int col, UINT state);
    UINT* GetItemStateAddress(int row, int col);
    UINT* GetItemFormat(int row, int col);
    BOOL SetItemFormat(int row, int col, UINT* format);
    COLORREF* GetItemBkColour(int row, int col);
    COLORREF* GetItemFgColour(int row, int col);
    BOOL SetItem(const GridItem* item);
    BOOL SetItemAt(int row, int col, const GridItem* item);
    BOOL GetItem(GridItem* item);
    BOOL GetDrawItem(GridItem* item, GridColumnDescriptor* column, UINT* dataFormat);
    // The column descriptor of a column: the data word of its header cell.
    GridColumnDescriptor* GetColumnDescriptor(int col);
    void SetHeaderCaption(WORD columnId, const CString& caption) { headerCaptions[columnId] = caption; }

    // Painting. A flash record (a pushed change's colours) paints a price cell's change at once.
    int RedrawCell(int row, int col, CDC* dc = nullptr, const GridItem* flash = nullptr);
    // Repaints what the cells' texts and colours changed since the last call, where those cells are
    // on screen and not already drawn as a paint would draw them; the whole grid when its layout
    // moved since the last paint, or when it has sections or a host to paint through. False when it
    // found nothing to repaint.
    bool InvalidateChangedCells();
    // While held, the cells SetItemText redraws at once wait, and DrawHeldCells draws them together
    // through one DC: a push that changes a page of cells shows the window once, not once a cell.
    void HoldCellRedraws() { holdingRedraws = true; }
    void DrawHeldCells();
    // Text with "<sub>" markup, the marked parts smaller and lowered; the x where the text starts.
    int DrawSubText(CDC* dc, const CString& text, RECT* rect, UINT format, CFont* font);

    // Printing.
    void PrintGrid();
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* /*dc*/, CPrintInfo* /*info*/) {}
    virtual void PrintColumnHeadings(CDC* dc, CPrintInfo* info);
    virtual void PrintHeader(CDC* dc, CPrintInfo* info);
    virtual void PrintFooter(CDC* dc, CPrintInfo* info);
    // The page metrics of the print job under way (one at a time).
    struct PrintMetrics {
        SIZE chars{1, 1};
        SIZE paper{0, 0};
        SIZE logicalPage{0, 0};
        int pageHeight = 0;
        // The first data row of each page.
        std::vector<int> pageFirstRows;
    };
    static PrintMetrics& CurrentPrintMetrics();

    // Files.
    int SaveGridText(const CString& path);
    int LoadGridText(const CString& path);

    // Structure.
    BOOL SetRowCount(int count);
    BOOL SetColumnCount(int count);
    BOOL SetFixedRowCount(int count);
    BOOL SetFixedColumnCount(int count);
    int InsertRow(const CString& text, int before = -1);
    int InsertColumnById(WORD columnId, int before = -1, BOOL resetScroll = TRUE);
    int InsertColumnCopy(int source, int before = -1, BOOL resetScroll = TRUE);
    int InsertColumnWithText(const CString& text, UINT format, int before = -1);
    int DeleteColumn(int col, BOOL resetScroll = TRUE);
    BOOL DeleteRow(int row);
    BOOL DeleteNonFixedRows();
    BOOL DeleteAllItems(BOOL reset = TRUE);
    // The rows a shrink cut off and not yet released.
    const PendingRowRelease& GetPendingRowRelease() const { return pendingRowRelease; }

    // Sorting.
    BOOL SortByColumn(int col, BOOL flag, BOOL keepFocus);
    BOOL SortByColumnId(WORD columnId, BOOL direction);
    // What a header click asks of the sort: a given direction keeps the sort column; a click (-1) on
    // the sort column turns its order round, on another column sorts that one ascending.
    void TakeSortClick(int col, int direction);
    int FindRowOfCell(const CGridCell* cell, int col);
    void ScrollToShowRows(int row, int rowsAbove);
    int GetSortColumn() const { return displayParam.sortColumn; }
    StockSorter& GetSortState() { return sortState; }
    BOOL IsSortAscending() const { return sortAscending; }

    // Focus and selection.
    using CellMap = CMap<DWORD, DWORD, CCellID, const CCellID&>;
    static DWORD SelectionKey(int row, int col) {
        return static_cast<DWORD>(col) << 16 | (static_cast<DWORD>(row) & 0xFFFF);
    }
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, BOOL repaintNow);
    void ResetSelectedRange();
    CellRange GetSelectedCellRange();
    // Selection steps of the mouse, from the selection start cell to the cell; each needs style 0x200.
    void SelectAllCells();
    void SelectColumnsTo(const CCellID& cell);
    void SelectRowsTo(const CCellID& cell);
    void SelectCellsTo(const CCellID& cell);
    // The step the mouse mode names: 1 all, 2 columns, 3 rows, 4 cells.
    void OnSelecting(const CCellID& cell);
    // Unmarks and forgets the selection and the one kept for a Control press.
    void ClearSelection();
    // A Control press keeps the current selection while the new one is chosen.
    void KeepSelectionAsPrevious();
    UINT OnGetDlgCode();

    // The user's own selection, marked in every report.
    static void ReloadSelfSelectedSet();
    static BOOL IsSelfSelected(const CString& code);

    // Own virtual operations; those documented as hooks answer the neutral value here.
    virtual void* GetColumnById(WORD /*columnId*/, int* /*index*/) { return nullptr; }
    virtual void* FindColumnById(WORD /*columnId*/) { return nullptr; }
    virtual int GetColumnIndexById(WORD /*columnId*/) { return -1; }
    virtual CString GetItemText(int row, int col);
    virtual CString GetItemText2(int row, int col);
    virtual void* GetItemData(int row, int col);
    virtual CFont* GetGridFont(int kind);
    virtual CFont* GetCellFont(int row, int col);
    virtual CFont* GetCustomFont() { return nullptr; }
    virtual void OnSortDone() {}
    virtual int OnFocusRowChanged(int /*row*/) { return 0; }
    virtual int OnColumnInserted(WORD /*columnId*/, int /*index*/) { return 0; }
    virtual int OnColumnCopied(int /*source*/, int /*index*/) { return 0; }
    virtual void* GetColumn(int /*index*/) { return nullptr; }
    // A sort column is set and the instrument list was last sorted by another column.
    virtual BOOL NeedsResort();
    virtual int FindRowOfStock(const StockUserInfo* /*stock*/, int* /*row*/) { return 0; }
    virtual void LoadPage(PAGEINFO* /*page*/) {}
    virtual int OnColumnDeleted(int /*index*/) { return 0; }
    virtual CellRange GetVisibleNonFixedCellRange(RECT* rect = nullptr);
    virtual BOOL SortTextItems(int col, BOOL flag, int low, int high);
    virtual SIZE GetTextExtent(int row, int col, const CString& text, CDC* dc);
    virtual SIZE GetCharsExtent(int row, int col, CDC* dc, int chars);
    virtual SIZE GetCellExtent(int row, int col, CDC* dc);
    virtual BOOL OnFixedRowClick(CCellID cell, int direction);
    virtual void OnDraw(CDC* dc);
    virtual int DrawCustomHeader(CDC* /*dc*/, RECT* /*rect*/, CFont* /*font*/) { return 0; }
    virtual void* HasCustomHeader() { return nullptr; }
    virtual int SkipCellText(CDC* dc, int row, int col, const RECT* rect, UINT format,
                             GridColumnDescriptor* column);
    // A press on the arrow column's picture: its left half opens the technical analysis, its right
    // half the intraday trend, in the active page frame; 1 when it did.
    virtual int OnArrowClick(UINT flags, int x, int y);
    // A press on an instrument's name opens its company information in the page frame when the user
    // chose so ("报价点击名称是否打开F10"); 0 when it did.
    virtual int OnNameClick(CCellID cell, int x, int y);
    static constexpr WORD kNameColumnId = 10047;
    static constexpr WORD kArrowColumnId = 10076;
    static constexpr WORD kLastPriceColumnId = 10010;
    // True with the cell when the point lies on the text of a 现价 cell that shows a price.
    virtual BOOL HitTestPriceText(int x, int y, CCellID* hit);
    // Draws a header cell of a two-level column itself, in the colour already chosen; 1 when it did.
    virtual int DrawGroupHeader(CDC* /*dc*/, int /*row*/, int /*col*/, const RECT* /*rect*/, UINT /*format*/,
                                GridColumnDescriptor* /*column*/) {
        return 0;
    }
    virtual int DrawFixedCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kindAndClip,
                              GridColumnDescriptor* column, CFont* font);
    // A flash record, when given, is the colours of a pushed change of the cell (its background and
    // its frame); null for an ordinary paint.
    virtual int DrawCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kind,
                         GridColumnDescriptor* column, CFont* font, const GridItem* flash);
    virtual int DrawTextCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kind,
                             GridColumnDescriptor* column, CFont* font, const GridItem* flash);
    // A bar (0x2000000), a column (0x4000000) or a bar under its value (0x8000000 alone) for the
    // cell's number, scaled between the column's range; 0 for a column of none of these.
    virtual int DrawGraphCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kind,
                              GridColumnDescriptor* column, CFont* font, const GridItem* flash);
    virtual void DrawSection(CDC* dc, int xOffset, int section);
    virtual CGridCell* CreateCellFrom(int row, int col, const GridItem* item);
    virtual CGridCell* CreateCell(int row, int col);
    virtual void EmptyCell(CGridCell* cell, int row, int col);
    virtual int GetSettingId() { return 0; }
    virtual DWORD GetGridLineStyle();
    virtual void SaveGridLineStyle(const CString& text);
    virtual int ExportGrid(const CString& path, int kind);
    virtual int SaveGridPicture(const CString& path);
    virtual int GetFixedRowHeight(int row);
    virtual int GetDefaultColumnWidth(int col);
    virtual int GetDefaultRowHeight() { return defaultRowHeight; }
    virtual int CompareItems(const CString& text1, const CString& text2);
    virtual CCellID FindFirstEmptyRow(int col);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    // In-place editing: starting it is left to the tables; the end stores the text.
    virtual void OnEditCell(int /*row*/, int /*col*/, UINT /*ch*/) {}
    // Lays the in-place editor over a valid cell with its text; the editor's end comes back as the
    // end notification.
    void CreateInPlaceEdit(int row, int col, UINT ch);
    virtual void OnEndEditCell(int row, int col, const CString& text);
    void OnEndInPlaceEdit(const GridEditEndRecord* record, LRESULT* result);
    // WM_NOTIFY to the owner (its owner when set, else the parent) with the cell; 0 when not sent.
    LRESULT SendMessageToParent(int row, int col, int code);
    virtual void OnEditSelectAll();
    virtual void OnEditCopy();
    virtual void OnEditCut();
    virtual void OnEditPaste();
    // Puts the focus row's instrument on the clipboard; false without one.
    virtual BOOL CopyTextFromGrid();
    // Starts dragging data out: with drag and drop on and the focus instrument put on the clipboard,
    // the owner hears of it (kGridNotifyBeginDrag with the selection's top left cell) and the drag
    // runs until the button is released or the capture lost.
    virtual void OnBeginDrag();
    // The focus cell's picture for the pointer to carry, the background left out; the hot spot is
    // the cell's size. Null when the cell is not on screen.
    std::unique_ptr<CImageList> CreateDragImage(POINT* hotspot);
    virtual void CutSelectedText();
    virtual BOOL PasteTextToGrid(CCellID cell, const CString& text);
    // The grid's own clipboard format: a market word and a six-character code.
    static UINT StockClipboardFormat();
    virtual void OnDestroy();
    virtual CString GetTitle() { return "报价表"; }
    virtual CString GetSubTitle() { return CString(); }
    virtual void RequestPageData(int /*a*/, int /*b*/) {}
    virtual CUOView* GetDrawHost();
    virtual void ClearCellTexts();
    virtual void ResetGridLineStyle(BOOL redraw);
    virtual void SelectRows(CDC* dc, int firstRow, int lastRow, BOOL select, int flags);
    virtual void SetCellMark(int row, int col, BOOL clear);
    virtual void ResetScrollBars();
    virtual BOOL HasVertScrollBar() { return TRUE; }
    virtual BOOL HasHorzScrollBar() { return TRUE; }
    virtual StockUserInfo* GetFocusStock() { return nullptr; }
    // Fixed cells show the small picture their second text names (the forex list's flags).
    virtual BOOL ShowsFaceImages() { return FALSE; }
    // The data row under the mouse that the painters highlight; -1 for none.
    virtual int GetHotRow() { return -1; }
    virtual int FindColumnIndex(WORD /*columnId*/) { return -1; }
    virtual BOOL ClearSort();
    virtual CWnd* GetChildFrame();
    // The grid's page frame is the active one.
    BOOL IsOwnFrameActive();
    virtual CWnd* GetHostWnd();
    // The page view the grid sits in (its nearest ancestor of that class), or null.
    CViewCutPage* GetHostPage();
    // The zoom button of a hosted grid shows while its page shares the page frame with other views
    // and the list's pages need less height than the cells have.
    BOOL IsZoomButtonShown();
    CDrawBitBut* GetZoomButton() { return zoomButton.get(); }
    virtual BOOL UpdatePageRect();
    virtual void GotoPageByKey(UINT key);
    virtual void RedrawVisibleCells();
    virtual CString GetColumnGroupName() { return CString(); }
    virtual int SetColumnGroup(const CString& /*name*/) { return 0; }
    virtual BOOL CanSwitchColumnGroup() { return TRUE; }
    virtual BOOL CanDragCell(int /*row*/, int /*col*/) { return TRUE; }
    virtual BOOL IsSortableColumn(int col);
    // A press on a fixed column: the corner selects everything, a data row the rows from the start.
    virtual void OnFixedColumnClick(const CCellID& cell);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    // True when the release was taken (help mode); otherwise the default handling runs.
    virtual BOOL OnRButtonUp(UINT flags, CPoint point);
    virtual int MoveColumn(int from, int to);
    // Mouse modes 14 (header) and 13 (data row): follows the pointer until the button goes up, the
    // right button goes down, Escape is pressed or the capture is lost; true when the pointer moved.
    virtual BOOL DragLoop(UINT flags, int x, int y);
    // Draws the insertion mark for the pointer (lastMousePoint) and returns the target column or row.
    virtual int TrackDropMark(RECT* mark, const RECT* dragRect);
    virtual void OnRowDropped(int /*from*/, int /*to*/) {}
    virtual BOOL CanDropOutside() { return FALSE; }
    // After MoveColumn: the tables keep their column lists in step.
    virtual void OnColumnMoved(int /*from*/, int /*to*/) {}
    virtual void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
    virtual void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    virtual void OnTimer(UINT_PTR id);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    LRESULT OnHScrollMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDblClkMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonUpMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCursorMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChangedMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnCharMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSettingChangeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyMessage(WPARAM wParam, LPARAM lParam);
    // Clears the selection, makes a first row when there is none and puts a column of cells at
    // before (the end when negative), each made by makeCell; the new column's index.
    int InsertColumnCells(int before, UINT width,
                          const std::function<CGridCell*(int row, int col)>& makeCell);
    int OnCreate();

    DWORD style = kGridDefaultStyle;
    int rowCount = 0;
    int fixedRowCount = 0;
    int columnCount = 0;
    int fixedColumnCount = 0;
    CArray<UINT, UINT> rowHeights;
    CArray<UINT, UINT> columnWidths;
    int fixedRowHeight = 27;
    int defaultColumnWidth = 49;
    int defaultRowHeight = 20;
    int vScrollMax = 0;
    int hScrollMax = 0;
    CArray<GRID_ROW*, GRID_ROW*> rows;
    PendingRowRelease pendingRowRelease;
    int mouseMode = 0;
    CPoint pressPoint;
    CPoint lastMousePoint;
    CCellID clickDownCell;
    CCellID selectionStartCell;
    CCellID focusCell;
    UINT_PTR autoScrollTimerId = 0;
    UINT autoScrollInterval = 25;
    UINT_PTR rowReleaseTimerId = 0;
    int resizeCaptureRange = 3;
    int rowsPerWheelNotch = 1;
    CellMap selectedCells;
    CellMap previousSelection;
    BOOL oleInitialized = FALSE;
    BYTE sortAscending = 0;
    DisplayParam displayParam;
    CArray<PAGEINFO*, PAGEINFO*> pages;
    int rowsPerSection = 0;
    int pageCount = 0;
    int currentPage = 0;
    int pendingFocusRow = -1;
    RECT pageRect = {0, 0, 0, 0};
    int totalRows = 0;
    StockSorter sortState;
    BYTE deleteOnDestroy = 1;
    UINT_PTR pageKeyTimerId = 0;
    std::map<WORD, CString> headerCaptions;
    float scrollScale = 0.0f;
    BYTE scrollScaled = 0;
    BOOL pendingPageReload = FALSE;
    // The release that ended the last drag loop was taken from the queue by it.
    bool dragReleaseTaken = false;
    // Made when the grid is created inside a page view; the page draws its tip.
    std::unique_ptr<CDrawBitBut> zoomButton;

private:
    // The cells whose text or colour changed since the last InvalidateChangedCells, as many as are
    // worth repainting one by one; beyond, the whole grid is repainted.
    static constexpr size_t kChangedCellsKept = 2048;
    std::vector<CCellID> changedCells;
    bool changedBeyondKept = false;
    // The cells waiting for DrawHeldCells, in the order they changed, with their flash colours.
    struct HeldRedraw {
        int row;
        int col;
        bool flash;
        bool changed;
        COLORREF background;
        COLORREF foreground;
    };
    std::vector<HeldRedraw> heldRedraws;
    bool holdingRedraws = false;
    // The layout the last paint laid the cells out in.
    size_t paintedLayout = 0;
    // The DC OnDraw was given, while it paints: the buffer drawn in covers the bounding box of the
    // area being painted, this one knows the area's own rectangles (two flashing columns apart).
    CDC* paintTarget = nullptr;
    void NoteChangedCell(int row, int col);
    // Draws a cell at once; a changed one is left for the next InvalidateChangedCells unless it now
    // shows what a paint would show (a data cell drawn straight onto the window, no flash box up).
    void RedrawChangedCell(int row, int col, CDC* dc, const GridItem* flash, bool changed);
    size_t LayoutSignature();
    // Where DrawSection paints the cell in a grid of one section; false when it is not painted.
    BOOL PaintedCellRect(int row, int col, RECT* rect);
    BOOL IsOnSelectedRange(const CCellID& cell);
    void AddZoomButton();
    RECT ZoomButtonSquare();
    void DrawZoomButton(CDC* dc);
    // The pointer over the zoom button: non-zero when the button row took the move.
    int TrackZoomButton(CPoint point);
    // A press on the shown zoom button zooms the page's view: true when it took the press.
    BOOL PressZoomButton(CPoint point);
    void DrawArrowPicture(CDC* dc, const RECT& rect);
    void DrawTwoLevelHeaderLines(CDC* dc, const RECT& rect, const GridColumnDescriptor& column);
    int DrawFaceImage(CDC* dc, int row, int col, const RECT& rect);
    void ReleasePendingRows();
    void AutoScrollStep();
    void SetAutoScroll(bool on);
    void DrawDropMark(const RECT& mark);
    void InvalidateDropMark(const RECT& mark);
    void MoveDragGhost(CWnd* ghost, CPoint point);
    int ColumnDropTarget(CPoint point);
    int RowDropTarget(CPoint point, RECT* mark);
    void DropDraggedRow(CPoint point);
    void PrefetchCellAhead(int row, int col, int last) const;
    void DeleteRowObjects();
    void SetVertPagePosition();
    void PageScrollStep(int position);
    void SetHorzScrollRange(const RECT& client);
    // The host's control for SB_HORZ or SB_VERT, else null: the grid's own bar serves.
    CScrollBar* HostScrollBar(int bar);
    BOOL WriteBarInfo(int bar, SCROLLINFO* info, BOOL redraw);
    BOOL ReadBarInfo(int bar, SCROLLINFO* info);
    CString RowText(int row, const char* separator, bool separatorAfterLast);
    int PrintAreaWidth();
    void PrintRow(CDC* dc, int row, int y, int areaWidth, bool firstOnPage);
    int ColumnDividerAt(int x, const CCellID& cell);
    int RowDividerAt(int y, const CCellID& cell);
    void InvertResizeBand(int position);
    void PressCell(UINT flags, CPoint point, bool rightButton);
    template <typename Apply> void FinishResize(Apply apply);
    void ApplyDraggedRowHeight(int row, int height);
    BOOL OnSetCursor(UINT hitTest);
    void OnCaptureChanged();
    int RowsPerPageView() const;
    void ShowPageAfterKey();
    bool PageHasRows();
    void PagedPageUp();
    void PagedPageDown();
    UINT PlainPageKey(UINT key, CCellID& next);
    void SwitchColumnGroup();
    void RunPageKey(UINT key);
    void MoveFocusByKey(UINT key, CCellID next, int forceScroll);
    void ScrollPlainVert(UINT code, CScrollBar* scrollBar);
    void ScrollPagedVert(UINT code);
    void FollowViewWithFocus(UINT code, int topBefore);
    void ReadProfileSizes();
    void ReadCellFont(CDC* dc, int row, int col, CFont** old);
    SIZE TextExtentInCellFont(int row, int col, CDC* dc, const CString& text);
    int CharWidthOfFont(CDC* dc, int kind);
    int ExtentOfZero(CDC* dc, int kind);
    int SectionWidth();
    static void CALLBACK PageKeySettled(HWND window, UINT message, UINT_PTR id, DWORD time);

    DECLARE_MESSAGE_MAP()
};
