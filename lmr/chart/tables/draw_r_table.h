#pragma once
// The base of the tables drawn beside a chart (instrument title, quote and index forms, tick list,
// detail box, and the Hong Kong, futures and foreign tables): a grid of cell texts in groups of rows
// laid side by side, sized by column and row formats measured with the table font, with an optional
// quote bar on top. Each cell text starts with a marker character that chooses its colour and arrow.
// Tables fill their cells from answers and ask the view to redraw them.
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/chart/tables/draw_bit_but.h"

#include <memory>
#include <vector>

struct ColorProperty;
class CFont;

// The pen of frame and grid lines; its widths are also the insets of the frame and group separators.
struct TableLinePen {
    int style = 5;
    int xWidth = 1;
    int yWidth = 1;
    ColorProperty* horizontal = nullptr;
    ColorProperty* vertical = nullptr;
};

// One column or row format.
struct TableLine {
    // Bits 0-7: a percentage of the available size (with kPercent); above 100 counts as 0.
    static constexpr WORD kProportionRow = 0x01;
    static constexpr WORD kSeparator = 0x10;
    static constexpr WORD kVolumeColour = 0x20;
    static constexpr WORD kRiseColour = 0x40;
    static constexpr WORD kFallColour = 0x80;
    static constexpr WORD kStretch = 0x100;
    static constexpr WORD kHasValue = 0x200;
    static constexpr WORD kPercent = 0x400;
    static constexpr WORD kShare = 0x800;
    static constexpr WORD kArrowRight = 0x1000;
    static constexpr WORD kArrowLeft = 0x2000;
    static constexpr WORD kKeepMarker = 0x8000;

    TableLine();
    TableLine(int size, const char* caption, WORD style, WORD align, ColorProperty* captionColour,
              ColorProperty* valueColour, BYTE flags2);

    int Percent() const;
    void SetCaption(const char* text);

    WORD style = 0x400;
    BYTE flags2 = 0;
    int size = 0;
    int minSize = 0;
    char caption[64] = {};
    TableLinePen linePen;
    ColorProperty* captionColour = nullptr;
    ColorProperty* valueColour = nullptr;
    WORD align = 0;
};

// The futures markets whose changes are measured against a settlement price sent with the quote.
BOOL IsSettlementReferenceMarket(WORD market);

// A colour entry by name for formats and pens: the settings' entry, else a black cell of our own.
ColorProperty* TableColour(const char* name);
// The grid the tables beside a chart rule their cells with: dotted one-pixel lines in the settings'
// row and column line colours.
TableLinePen TableGridPen();
// The colour a value's leading marker character gives it: rise, fall, the broker shades or unchanged.
COLORREF MarkerColour(char marker);

class CDrawRTable : public CUODrawObj {
public:
    // Table style bits.
    static constexpr DWORD kPatSeparators = 0x10;
    static constexpr DWORD kGroupSeparator = 0x20;
    static constexpr DWORD kFillBackground = 0x40;
    static constexpr DWORD kFrameLeft = 0x100;
    static constexpr DWORD kFrameRight = 0x200;
    static constexpr DWORD kFrameTop = 0x400;
    static constexpr DWORD kFrameBottom = 0x800;
    static constexpr DWORD kFixedRows = 0x1000;
    static constexpr DWORD kCellSelection = 0x2000;
    static constexpr DWORD kCaptionRow = 0x4000;
    static constexpr DWORD kFormatsByRow = 0x8000;
    static constexpr DWORD kPastDay = 0x800000;
    static constexpr DWORD kArrowKind5 = 0x20000000;
    static constexpr int kStockRecordSize = 100;

    CDrawRTable();
    explicit CDrawRTable(const RECT& rect);
    ~CDrawRTable() override;

    // Copies the formats and lays the table out; style 0xFFFF leaves the style word alone; 1.
    virtual int Setup(WORD style, int columns, int rows, int groups, const char* fontName, TableLinePen pen,
                      const std::vector<TableLine>& columnFormats, const std::vector<TableLine>& rowFormats,
                      CUOView* view);
    // A null record pointer only resets the view's tick reference.
    virtual void SetStocks(const StockUserInfo* records, int count, CUOView* view);
    // The height drawn; 0 without a DC.
    virtual int DrawCellText(CDC* dc, const CString& text, int count, RECT* rect, UINT format);
    // The index of the admitted value cell under the point with its text and extra flags, or -1.
    virtual int HitTestCell(int x, int y, CUOView* view, BYTE* flags, CString* text);
    virtual BOOL IsForStock(const CodeInfo* code);
    // Whether an answer is the table's to read: it shows an instrument and the answer is to the
    // current ask.
    BOOL TakesAnswer(const AnswerView& received);

    BOOL SetRect(const RECT& rect, CUOView* view) override;
    RECT* GetLayoutRect(RECT* out, CUOView* view);
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnMouseMove(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnContextMenu(UINT flags, int x, int y, CUOView* view, int* result) override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    HCURSOR GetHandleCursor(int handle) override;
    void Draw(CDC* dc, CUOView* view) override;
    int HitTestHandles(int x, int y, CUOView* view, int select, int unused) override;
    void EditProperties(int flag, int viewGiven) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CUODrawObj::OnKeyDown;
    StockUserInfo* GetStock() override;

    void SetCellText(int column, int row, const CString& text);
    CString GetCellText(int column, int row) const;
    CString GetCellTextAt(int index) const;
    void AddRows(int n);
    int CellIndex(int column, int row) const;
    POINT CellPosition(int index) const;
    BOOL GetCellRect(int column, int row, RECT* out) const;
    BOOL GetCellRectAt(int index, RECT* out) const;
    int SelectCell(int index, CUOView* view);
    void ScrollTo(CUOView* view, int column, int row);
    // Empties the texts and sizes them for a grid without formats.
    void SetGrid(int columns, int rows);
    // Narrows a cell rectangle to the box its value text occupies.
    void PlaceCellText(RECT* rect, int index, CDC* dc);
    void DrawFrame(CDC* dc, const RECT& clip, CUOView* view);
    // The caption a row shows for the current instrument.
    CString RowCaptionText(int row) const;
    void UpdateQuoteBar(const StockUserInfo* stock);
    void RefreshQuoteBar(const StockUserInfo* stock);

    int GetColumnCount() const { return columnCount; }
    int GetRowCount() const { return rowCount; }
    int GetGroupCount() const { return groupCount; }
    int GetItemCount() const { return itemCount; }
    void SetItemCount(int count) { itemCount = count; }
    POINT GetSelectedCell() const { return selectedCell; }
    POINT GetScrollPos() const { return scrollPos; }
    int GetHoverCell() const { return hoverCell; }
    const RECT& GetRedrawRect() const { return m_redrawRect; }
    int GetCellCount() const { return static_cast<int>(cellTexts.size()); }
    int GetStockCount() const { return stockCount; }
    const StockUserInfo* GetStockRecords() const { return stocks.get(); }
    BOOL IsDelayed() const { return isDelayed; }
    const TableLine* ColumnFormat(int index) const;
    const TableLine* RowFormat(int index) const;
    // The format a cell is drawn with: its row's with kFormatsByRow, else its column's.
    const TableLine* CellFormat(int index) const;
    void SetQuoteBar(BOOL on) { hasQuoteBar = on ? 1 : 0; }
    void SetPercentBars(BOOL on) { percentBars = on ? 1 : 0; }
    void SetRightPanelLook(BOOL on) { rightPanelLook = on ? 1 : 0; }
    void SetQuoteTexts(const CString& price, const CString& change, const CString& percent);
    const CString& GetQuotePriceText() const { return quotePriceText; }
    const CString& GetQuoteChangeText() const { return quoteChangeText; }
    const CString& GetQuoteChangePctText() const { return quoteChangePctText; }
    CDrawBitBut& SelfSelectButton() { return selfSelectButton; }
    CDrawBitBut& AlarmButton() { return alarmButton; }

protected:
    // Whether the page's style asks the tables beside the chart for their top and bottom frames.
    static bool PageAsksForFrames();
    // A table beside the chart draws no side frames, and its top and bottom ones only on a page that
    // asks for frames.
    void FollowPageFrames();
    // Copies the records into the table's own array, made anew when the count changes.
    void CopyStockRecords(const StockUserInfo* records, int count);
    RECT DeflateToCellArea(const RECT& rect) const;
    RECT InflateFromCellArea(int width, int height) const;
    SIZE CalcCellSizes(int width, int height);
    CFont* TableFont() const;
    int TextHeight(CUOView* view) const;
    void RepaintCell(int index, CUOView* view);
    // Asks the view, where there is one, to repaint the whole table.
    void RepaintWhole(CUOView* view);
    // What the table shows inside its frame: the quote bar and the cells. Drawn with the table's font
    // selected and a transparent background.
    virtual void DrawInsideFrame(CDC* dc, const RECT& clip, CUOView* view);
    void DrawCells(CDC* dc, const RECT& clip, CUOView* view);
    void DrawQuoteBar(CDC* dc);
    void DrawPercentBar(CDC* dc, const RECT& textRect, const CString& text);
    void DrawRowCaptions(CDC* dc, const RECT& block, int group);

    BYTE rightPanelLook = 1;
    std::vector<CString> cellTexts;
    int columnCount = 0;
    int rowCount = 0;
    int itemCount = 0;
    int groupCount = 1;
    int headerHeight = 0;
    int rowCaptionWidth = 0;
    POINT selectedCell{0, 0};
    POINT scrollPos{0, 0};
    std::vector<std::unique_ptr<TableLine>> columns;
    std::vector<std::unique_ptr<TableLine>> rows;
    const char* font = nullptr;
    TableLinePen framePen;
    std::unique_ptr<StockUserInfo[]> stocks;
    int stockCount = 0;
    int hoverCell = -1;
    int hasQuoteBar = 0;
    int percentBars = 0;
    int quoteBarHeight = 50;
    CString quotePriceText = "0.00";
    CString quoteChangeText = "0.00";
    CString quoteChangePctText = "0.00%";
    CDrawBitBut selfSelectButton;
    CDrawBitBut alarmButton;
    int isDelayed = 0;
    POINT contextPoint{0, 0};
    // The area the view repaints when asked to redraw the table: one cell after a text change.
    RECT m_redrawRect{};
};
