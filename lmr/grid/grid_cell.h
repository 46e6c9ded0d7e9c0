#pragma once
// The pieces a grid is made of: a cell coordinate, a range of cells, one cell, a row of cells and a
// page of a paged list. The grid owns every row it holds and every row owns its cells.
#include "lmr/grid/grid_item.h"
#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/base/runtime_class.h"
#include "platform/base/win_types.h"

// A cell coordinate; (-1, -1) is no cell.
struct CCellID {
    int row = -1;
    int col = -1;

    CCellID() = default;
    CCellID(int r, int c) : row(r), col(c) {}
    bool operator==(const CCellID& other) const { return row == other.row && col == other.col; }
    bool operator!=(const CCellID& other) const { return !(*this == other); }
};

struct CellRange {
    int minRow = -1;
    int minCol = -1;
    int maxRow = -1;
    int maxCol = -1;

    // Inside a grid of that many rows and columns, with the corners in order.
    bool IsValidIn(int rowCount, int columnCount) const {
        return minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0 && maxRow < rowCount &&
               maxCol < columnCount && minRow <= maxRow && minCol <= maxCol;
    }
};

// Bits of a cell's state word.
constexpr UINT kCellFocused = 0x1;
constexpr UINT kCellSelected = 0x2;
constexpr UINT kCellDropTarget = 0x4;
constexpr UINT kCellReadOnly = 0x8;
constexpr UINT kCellInFocusRow = 0x20;
constexpr UINT kCellMarked = 0x40;

class CGridCell : public CObject {
    DECLARE_DYNCREATE(CGridCell)
public:
    UINT state = 0;
    CString text;
    // Setting a cell's text through the grid writes both texts.
    CString text2;
    // In the report tables: the column descriptor of the cell's column.
    void* data = nullptr;
    CString text3;
    // The text colour a changed value was given (a rise or a fall); without one the text's sign
    // character chooses the colour.
    COLORREF foreground = kNoItemColour;

    // State, texts, data and colour.
    void CopyFrom(const CGridCell& other);
};

// One row: a cell pointer per column. Deleting the row deletes its cells, the last first.
class GRID_ROW : public CArray<CGridCell*, CGridCell*> {
public:
    GRID_ROW() = default;
    explicit GRID_ROW(int cellCount);
    GRID_ROW(const GRID_ROW&) = delete;
    GRID_ROW& operator=(const GRID_ROW&) = delete;
    ~GRID_ROW();
};

// A page of a paged grid: the first and last list rows it shows (the header row is list row 0).
struct PAGEINFO {
    int first = 0;
    int last = 0;
};
