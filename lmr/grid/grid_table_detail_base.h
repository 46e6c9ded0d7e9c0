#pragma once
// The common base of the detail grids behind F1 and F2: the records of one instrument (ticks,
// order-book snapshots, bars, traded prices, index minutes), one record a row, shown page by page in
// side-by-side sections, sorted by a clicked column and grown by pushed records on the last page.
#include "lmr/grid/uo_grid/uo_grid_table.h"

#include <memory>
#include <vector>

// Detail kinds: the type code of the table parameter.
constexpr int kDetailTicks = 97;
constexpr int kDetailPriceLevels = 98;
constexpr int kDetailMinuteTicks = 99;
constexpr int kDetailBars = 101;
constexpr int kDetailIndexMinutes = 102;
constexpr int kDetailIndexFiveMinutes = 103;
constexpr int kDetailSnapshots = 104;

// Setter flags of the detail rows: by column id, redrawn at once, widened (ticks, bars, index
// minutes) or not (the grids that paint their own cells).
constexpr int kDetailCellFlags = kCellColumnIsId | kCellRedrawNow | kCellWidenToText;
constexpr int kDetailPaintedCellFlags = kCellColumnIsId | kCellRedrawNow;

// Market classes the detail grids tell apart.
bool IsStockClass(WORD market);
bool IsHongKongClass(WORD market);
bool IsDomesticFuturesClass(WORD market);
bool IsAnyFuturesClass(WORD market);
bool IsForexClass(WORD market);

// A screen at most 800 pixels wide: the bar and index lists show one section filling the width.
bool IsNarrowDetailScreen();

// Side-by-side sections of a detail grid: the preset count, or 1 when preset so, without a page
// frame, or on a split page (26043) or special page that is neither the detail page (29856), nor
// pageless (-1), nor a split page of kind 1 to 20, unless the sections option is on.
int DetailSectionCount(int preset, bool hasFrame, int pageId, bool specialPage, int pageKind, bool sectionsOption);

class CGridTableDetailBase : public CUOGridTable {
    DECLARE_DYNAMIC(CGridTableDetailBase)
public:
    static constexpr int kPresetSections = 2;
    // The settings option holding the grid-line style of every detail grid.
    static constexpr int kGridStyleOptionId = 26190;
    // The column whose header click sorts nothing (a share of the day).
    static constexpr WORD kShareColumnId = 11069;

    CGridTableDetailBase();
    ~CGridTableDetailBase() override;

    // The page changed: its rows are filled from its records.
    void LoadPage(PAGEINFO* page) override { FillPage(page); }
    virtual void FillPage(PAGEINFO* page);
    // Fills a grid row from the record number (data index + fixed rows); true when shown.
    virtual BOOL FillDetailRow(int row, int record, CWnd* frame, int priceUnit, short decimals, LONG previousClose);
    // A cell asked to redraw at once waits for the whole page while a page is being filled.
    int SetCellText(int row, int column, const CString& text, int flags, const GridItem* colours) override;
    // Orders the records by the column (the derived grid's key), then refills the current page.
    virtual void SortByColumn(WORD columnId);
    // A header click: ascending on a new column, toggled on the same one, forced when direction is
    // not -1.
    BOOL OnFixedRowClick(CCellID cell, int direction) override;
    // Escape: a sort goes back to arrival order, else the next window of the frame takes over.
    BOOL ClearSort() override;
    bool CancelSort() override;

    // Page Up, Page Down, Home and End turn whole pages of records.
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    virtual void OnPageKey(UINT key);
    int GetSettingId() override { return kGridStyleOptionId; }
    StockUserInfo* GetFocusStock() override { return m_instrument.get(); }
    BOOL AcceptsOpenKey(UINT, CPoint) override { return FALSE; }
    BOOL CanSwitchColumnGroup() override { return FALSE; }
    // After a full reload the newest records (last page) show; 0 shows the first page.
    virtual BOOL ShowLastPageOnUpdate() { return TRUE; }
    int ApplyTableUpdate(TableUpdateParam* update) override;
    // Keeps the first instrument the grid is given; null when the code names none.
    void SetTableParam(const StockLinkParam* param) override;
    // The detail grids page over their own client area below the header.
    BOOL UpdatePageRect() override;
    CString GetTitle() override { return CString(); }

    StockUserInfo* GetInstrument() const { return m_instrument.get(); }
    // The data index of the record shown at a position (sort order, else arrival order).
    int RecordIndexAt(int position) const;
    BOOL IsSorted() const { return !m_order.empty(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The records the derived grid holds and the sort key of one of them.
    virtual int GetRecordCount() const { return 0; }
    virtual double GetSortKey(int /*index*/, WORD /*columnId*/) { return 0; }
    // A record was appended: the last page grows by it, a full last page opens a new one (shown when
    // the user was on the last page), else the row is added and filled on the page shown.
    void AppendRecordRow();
    // Extends the last page by one record; true when the page switch (or a page not shown) makes
    // filling a row needless.
    bool ExtendPagesByOne();
    // The instrument's price unit, decimals and previous close, and the active page frame.
    struct RowContext {
        CWnd* frame = nullptr;
        int priceUnit = 1;
        short decimals = 2;
        LONG previousClose = 0;
    };
    RowContext GetRowContext();
    // Whether the answer is addressed to this grid and names its instrument.
    bool IsAnswerForMe(const AnswerView& received) const;
    bool IsAnswerForStock(const AnswerView& received) const;
    // The 28-byte request of type with the instrument's code, added to the code list when given.
    AskPacket MakeInstrumentRequest(WORD type, BYTE serial, std::vector<StockUserInfo*>* stocks);
    // Rebuilds the pages from count records.
    void ApplyRecordCount(int flags, int count);

private:
    void DecideSectionCount();

    std::unique_ptr<StockUserInfo> m_instrument;
    // Record indexes in sort order; empty while the records show in arrival order.
    std::vector<int> m_order;
    bool m_fillingPage = false;
};
