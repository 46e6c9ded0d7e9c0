#pragma once
// The nested splitter of pages: a static splitter made with its nesting level and orientation, that
// can show one of its cells over its whole client area (the grid styles 8 and 9) and return to the
// sizes its creator sets again.
#include "lmr/views/uo_splitter_wnd.h"

#include <vector>

class ST_SplitterWnd : public CUOSplitterWnd {
    DECLARE_DYNAMIC(ST_SplitterWnd)
public:
    // The styles whose layout honours a maximised cell.
    static constexpr int kStyleGrid = 8;
    static constexpr int kStyleGridAlt = 9;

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

private:
    // The cell takes the whole client area; the others keep no room at all.
    void GiveCellWholeClient(int row, int col);

    int m_nLevel;
    BOOL m_bSideBySide;
    int m_nMaxRow = -1;
    int m_nMaxCol = -1;
    int m_nZoomIndex = -1;
    std::vector<int> m_zoomSizes;
};
