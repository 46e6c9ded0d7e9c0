#pragma once
// The base of the tables drawn beside a chart: a grid of cell texts in groups of rows, laid over the
// object's rectangle, each text starting with a marker character that chooses its colour. Tables
// fill their cells and ask the view to redraw them.
#include "lmr/chart/uo_draw_obj.h"

#include <vector>

class CDrawRTable : public CUODrawObj {
public:
    CDrawRTable() = default;
    explicit CDrawRTable(const RECT& rect) : CUODrawObj(rect) {}

    // Empties the texts and sizes them for the grid.
    void SetGrid(int columns, int rows);
    // Ignored for a cell outside the table.
    void SetCellText(int column, int row, const CString& text);
    CString GetCellText(int column, int row) const;
    int CellIndex(int column, int row) const;
    int GetColumnCount() const { return columnCount; }
    int GetRowCount() const { return rowCount; }

    // Fills the rectangle and draws every cell in an even split of it.
    void Draw(CDC* dc, CUOView* view) override;
    // Draws one cell's text; the height drawn.
    virtual int DrawCellText(CDC* dc, const CString& text, int count, RECT* rect, UINT format);

protected:
    RECT GetCellRect(int column, int row) const;

    std::vector<CString> cellTexts;
    int columnCount = 0;
    int rowCount = 0;
    int itemCount = 0;
};
