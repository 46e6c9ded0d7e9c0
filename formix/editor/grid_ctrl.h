#pragma once
// A small cell grid: fixed header rows and columns, cell texts with their own formats and colours, a
// focus cell, vertical scrolling by rows and in-place editing of a cell. Ending an edit writes the
// text into the cell and tells the parent with the end-of-label-edit notice.
#include <vector>

#include "common/controls/in_place_edit.h"

#include "platform/base/cstring.h"
#include "platform/window/wnd.h"

class CDC;

// Colour of a cell that has none of its own.
constexpr COLORREF kGridDefaultColour = 0xFF000000u;

class CGridCtrl : public CWnd {
    DECLARE_DYNAMIC(CGridCtrl)
public:
    // Pixels between a cell's edge and its text.
    static constexpr int kCellMargin = 2;

    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_BORDER);

    // A count that does not fit in memory changes nothing and answers FALSE.
    BOOL SetRowCount(int rows);
    BOOL SetColumnCount(int columns);
    void SetFixedRowCount(int rows);
    void SetFixedColumnCount(int columns);
    int GetRowCount() const { return static_cast<int>(m_rowHeights.size()); }
    int GetColumnCount() const { return static_cast<int>(m_columnWidths.size()); }
    int GetFixedRowCount() const { return m_fixedRows; }
    int GetFixedColumnCount() const { return m_fixedColumns; }
    bool IsValid(int row, int column) const;

    // Cell setters answer FALSE for a cell outside the grid.
    BOOL SetItemText(int row, int column, LPCSTR text);
    CString GetItemText(int row, int column) const;
    // DrawText flags.
    BOOL SetItemFormat(int row, int column, UINT format);
    UINT GetItemFormat(int row, int column) const;
    BOOL SetItemBkColour(int row, int column, COLORREF colour = kGridDefaultColour);
    COLORREF GetItemBkColour(int row, int column) const;
    BOOL SetItemFgColour(int row, int column, COLORREF colour = kGridDefaultColour);
    // The background of the non-fixed cells that have no colour of their own.
    void SetDefaultBkColour(COLORREF colour) { m_defaultBack = colour; }
    // The colour a cell is painted in.
    COLORREF ShownBkColour(int row, int column) const;

    void SetRowHeight(int row, int height);
    int GetRowHeight(int row) const;
    void SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    // Every column as wide and every row as high as its widest and highest text.
    void AutoSize();

    // The focus cell moves into view; a fixed or invalid cell clears the focus.
    void SetFocusCell(int row, int column);
    CPoint GetFocusCell() const { return m_focus; }
    // The first non-fixed row shown below the fixed rows.
    int GetTopRow() const { return m_topRow; }
    void EnsureVisible(int row);
    // The cell's rectangle in client coordinates; FALSE when it is not shown.
    BOOL GetCellRect(int row, int column, CRect& rect) const;
    // The cell under a client point; (-1, -1) when none.
    CPoint CellFromPoint(CPoint point) const;

    // Opens the in-place editor over a non-fixed cell; firstKey is the key that started it
    // (VK_LBUTTON for a click).
    void EditCell(int row, int column, UINT firstKey);
    BOOL IsEditing() const { return m_editor != nullptr; }
    void Refresh() { Invalidate(); }

    HFONT GetFontHandle() const { return m_font; }

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBkgnd(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSetFont(WPARAM font, LPARAM redraw);
    afx_msg LRESULT OnGetFont(WPARAM, LPARAM);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

private:
    struct Cell {
        CString text;
        UINT format = 0;
        COLORREF back = kGridDefaultColour;
        COLORREF fore = kGridDefaultColour;
    };

    Cell* At(int row, int column);
    const Cell* At(int row, int column) const;
    void Resize(int rows, int columns);
    void DrawCell(CDC& dc, int row, int column, const CRect& rect);
    // Rows that fit below the fixed rows from the top row on.
    int VisibleRowCount() const;
    int FixedHeight() const;
    void ScrollTo(int topRow);
    void UpdateScrollBar();
    void MoveFocus(UINT key);
    void EndEdit(const GV_DISPINFO& info);

    std::vector<Cell> m_cells;
    std::vector<int> m_rowHeights;
    std::vector<int> m_columnWidths;
    int m_fixedRows = 0;
    int m_fixedColumns = 0;
    int m_topRow = 0;
    CPoint m_focus{-1, -1};
    COLORREF m_defaultBack = RGB(255, 255, 255);
    HFONT m_font = nullptr;
    // The open in-place editor; it deletes itself after it has told the grid its edit ended.
    CWnd* m_editor = nullptr;
};
