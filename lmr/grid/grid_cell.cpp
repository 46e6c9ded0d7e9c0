#include "lmr/grid/grid_cell.h"

IMPLEMENT_DYNCREATE(CGridCell, CObject)

GRID_ROW::GRID_ROW(int cellCount) {
    for (int i = 0; i < cellCount; ++i)
        Add(new CGridCell);
}

GRID_ROW::~GRID_ROW() {
    for (INT_PTR i = GetSize() - 1; i >= 0; --i)
        delete GetAt(i);
    RemoveAll();
}
