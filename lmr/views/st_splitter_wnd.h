#pragma once
// The nested splitter of pages: a static splitter made with its nesting level and orientation, that
// can show one of its cells over its whole client area (the grid styles 8 and 9) and return to the
// sizes its creator sets again. One of its two panes can be hidden and shown again at the sizes it
// had; the pane sizes and the hidden pane are kept in the application profile, section
// "SplitterWnd", entry "Panes_<level>", as "hidden column, size 0, hidden row, size 1".
#include "lmr/views/uo_splitter_wnd.h"

#include <vector>

class ST_SplitterWnd : public CUOSplitterWnd {
    DECLARE_DYNAMIC(ST_SplitterWnd)
public:
    // A page of three columns (the outer two keep their widths), and a fixed first column.
    static constexpr int kStylePageColumns = 6;
    static constexpr int kStyleFixedFirstColumn = 7;
    // The styles whose layout honours a maximised cell.
    static constexpr int kStyleGrid = 8;
    static constexpr int kStyleGridAlt = 9;

    // The unit flags that lock a pane's width and height.
    static constexpr DWORD kLockWidth = 0x2000;
    static constexpr DWORD kLockHeight = 0x4000;

    // sideBySide: TRUE cells side by side, FALSE above each other.
    ST_SplitterWnd(int level, BOOL sideBySide);

    int GetLevel() const { return m_nLevel; }
    BOOL IsSideBySide() const { return m_bSideBySide; }
    // The cell that the grid styles show alone; (-1, -1) for none.
    void SetMaximizedPane(int row, int col);
    // TRUE when the stored cell lies within the grid; otherwise the state is forgotten.
    BOOL HasMaximizedPane();

    // A unit's zoom: the first toggle gives the cell the whole splitter, the next puts the sizes
    // back. -1 while no cell is zoomed.
    void ToggleZoom(CWnd* cell);
    int GetZoomIndex() const { return m_nZoomIndex; }

    void RecalcLayout() override;
    // A bar beside a cell whose unit locks its width (a column bar) or height (a row bar) stays;
    // another stops where a pane on either side would go below its minimum.
    void TrackRowSize(int y, int row) override;
    void TrackColumnSize(int x, int col) override;

    // Pane 0 or 1 as (row, column): along the row side by side, down the column stacked.
    void GetPaneRowCol(int index, int& row, int& col) const;
    BOOL IsPaneHidden(int index) const;
    // Hides the pane when none is hidden; shows it again when it is the hidden one.
    void TogglePane(int index);
    // Shows a hidden pane again; otherwise hides every pane but the window.
    void ToggleMaximizePane(CWnd* window);
    void HideColumn(int col);
    void HideRow(int row);
    void ShowHiddenColumn();
    void ShowHiddenRow();
    // The current and minimum sizes of both panes, while none is hidden.
    void RememberSizes();
    void SaveLayout();
    // A profile entry that does not hold four numbers is left alone.
    void RestoreLayout();
    int GetPaneSize(int index) const { return index == 0 || index == 1 ? m_savedSizes[index] : 0; }

    // The proportional style on a size change: the two panes share the splitter in the split ratio,
    // except that a pane whose unit locks its size keeps its minimum. Every other style, and a
    // page that does not scale, lays out again as it is.
    int RelayoutOnSize(int) override;
    // The proportional style's ratio once the user let go of the bar: the first pane's share.
    void UpdateSplitRatio(CRect rect) override;
    // Whether the cell's unit locks its width (height).
    BOOL IsPaneFixedWidth(int row, int col);
    BOOL IsPaneFixedHeight(int row, int col);
    // The pane keeps its width (columns) or height as a minimum while flags hold the lock, at its
    // present size when size is below 1 (size then grows by the minima of the side), else at size;
    // without the lock the minimum goes. A splitter nested in a unit passes the lock on to the
    // splitter around that unit. FALSE when the window is no pane of this splitter.
    BOOL LockPaneSize(CWnd* pane, int* size, DWORD flags, BOOL columns);

protected:
    // The connection's data message, handed to every pane.
    afx_msg LRESULT OnCommData(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Whether a unit in the rows (columns) on either side of the bar holds the lock.
    BOOL IsBarLocked(int index, BOOL columns);
    // The rows or the columns, as the axis a pane is hidden along.
    struct Axis;
    Axis ColumnAxis();
    Axis RowAxis();
    void HideAlong(const Axis& axis, int index);
    void ShowAlong(const Axis& axis);
    CString ProfileEntry() const;
    // Where a row or column starts: past the border and the ones before it with their bars.
    static int LeadingEdge(const CRowColInfo* info, int index, int border, int gap);
    // A dragged bar stops where a pane on either side of it would go below its minimum.
    static void KeepMinima(CRowColInfo* info, int count, int index, int size);
    // The first and second pane's sizes along the length, by the ratio and the panes' minima.
    void SharePanes(int length, int gap, CRowColInfo* info, BOOL fixed0, BOOL fixed1);

    // The cell takes the whole client area; the others keep no room at all.
    void GiveCellWholeClient(int row, int col);
    // Styles 6 and 7: the columns and rows laid out, then the widths the style keeps put back.
    void LayoutPageColumns(int style);

    int m_nLevel;
    BOOL m_bSideBySide;
    int m_nMaxRow = -1;
    int m_nMaxCol = -1;
    int m_nZoomIndex = -1;
    std::vector<int> m_zoomSizes;
    float m_zoomRatio = 0.5f;
    int m_nHiddenCol = -1;
    int m_nHiddenRow = -1;
    // Not empty while a pane is hidden.
    CRect m_rcRemembered;
    int m_savedSizes[2] = {-1, -1};
    int m_savedMinSizes[2] = {10, 10};
};
