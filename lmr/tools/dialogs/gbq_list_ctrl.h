#pragma once
// The option report's table: a report list that paints every cell itself in colours of its own,
// bold or with an image, greys out disabled rows, draws a dotted line under every second row, asks
// the user to choose records while it is empty and tells its parent when it scrolls sideways.
#include "lmr/tools/dialogs/gbq_header_ctrl.h"
#include "platform/controls/list_view.h"

#include <vector>

class CGbqListCtrl : public CListCtrl {
public:
    // The code of the notice the parent gets after a horizontal scroll.
    static constexpr UINT kScrolledNotice = 0x401;
    static constexpr COLORREF kSeparatorColour = RGB(10, 0, 255);

    struct Cell {
        int enabled = 1;
        int bold = 0;
        int image = -1;
        COLORREF text = 0;
        COLORREF background = 0;
        int userValue = 0;
    };

    CGbqListCtrl();
    ~CGbqListCtrl() override;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int InsertRow(const LVITEM& item);
    int InsertRow(int index, LPCTSTR text);
    int InsertRow(int index, LPCTSTR text, COLORREF textColour, COLORREF background);
    BOOL SetRowItem(const LVITEM& item);
    int SetCellImage(int row, int column, int image);
    int SetCellText(int row, int column, LPCTSTR text);
    // A null text keeps the cell's; a colour of -1 is the list's default.
    int SetCellText(int row, int column, LPCTSTR text, COLORREF textColour, COLORREF background);
    int SetCellValue(int row, int column, float value, int decimals);
    int SetCellValue(int row, int column, float value, int decimals, COLORREF textColour,
                     COLORREF background);
    int SetCellBold(int row, int column, int bold);
    int SetCellTextColour(int row, int column, COLORREF colour);
    int GetCellBold(int row, int column) const;
    int IsRowEnabled(int row) const;
    int EnableRow(int row, int enabled);
    int GetRowValue(int row) const;
    int SetRowValue(int row, int value);
    void SelectRow(int row);
    int SelectedRow() const;
    BOOL DeleteRow(int row);
    void DeleteAllRows();
    int ColumnCount() const;
    // The column grows, never shrinks, until its widest text fits inside the margins a cell keeps.
    void WidenColumnToTexts(int column);
    // The images cells show; installed as the list's small images and owned by the list.
    void SetCellImages(HIMAGELIST images);

    CGbqHeaderCtrl& Header() { return m_header; }

protected:
    void PreSubclassWindow() override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    using Row = std::vector<Cell>;
    void AttachHeader();
    void TakeColours();
    Row* RowOf(int row) const;
    Cell* CellOf(int row, int column) const;
    int AttachCells(int row, int image, COLORREF textColour, COLORREF background);
    void FreeCells(int row);
    void RedrawCell(int row, int column);
    // Sets one of the cell's own marks and repaints the cell; 0 for a cell the list does not hold.
    template <class Value> int SetCellMark(int row, int column, Value Cell::*mark, Value value);
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw);
    void DrawCell(NMLVCUSTOMDRAW& draw);
    void PaintPrompt();

    CGbqHeaderCtrl m_header;
    HIMAGELIST m_images = nullptr;
    COLORREF m_face = 0, m_light = 0, m_shadow = 0, m_buttonText = 0, m_grey = 0, m_highlight = 0,
             m_highlightText = 0, m_window = 0, m_windowText = 0;
};
