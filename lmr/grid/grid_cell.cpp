/*
 * Copies the contents of a cell, and creates and frees the cells of a row.
 */
#include "lmr/grid/grid_cell.h"

IMPLEMENT_DYNCREATE(CGridCell, CObject)

void CGridCell::CopyFrom(const CGridCell& other) {
    state = other.state;
    text = other.text;
    text2 = other.text2;
    data = other.data;
    text3 = other.text3;
    foreground = other.foreground;
}

GRID_ROW::GRID_ROW(int cellCount) {
    for (int i = 0; i < cellCount; ++i)
        Add(new CGridCell);
}

GRID_ROW::~GRID_ROW() {
    // RemoveAll would drop the raw pointers without freeing the cells.
    for (INT_PTR i = GetSize() - 1; i >= 0; --i)
        delete GetAt(i);
    RemoveAll();
}
