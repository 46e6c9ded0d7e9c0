#pragma once
// Where a list view's items stand in its icon, small-icon and list views: the grid of cells the items
// fill in order, and the parts of an item (state image, icon, label) inside its cell. Positions are
// view coordinates: the client's, before the view is scrolled.
#include <vector>

#include "platform/base/win_types.h"
#include "platform/base/win_geometry.h"

namespace platform {

struct ListViewGrid {
    int view = 0;           // LVS_ICON, LVS_SMALLICON or LVS_LIST
    bool alignLeft = false; // icon views fill their columns before their rows (the list view always does)
    SIZE client{};
    SIZE cell{};  // one item's cell
    SIZE icon{};  // the images of the view: the normal list for LVS_ICON, the small one else; 0 without
    SIZE state{}; // the state images (or check boxes); 0 without
    int textHeight = 0;
    int margin = 0; // left and right of a label's text

    // Cells in a row (filling rows) or in a column (filling columns), at least one.
    int PerLine() const;
    bool FillsColumns() const;
    // The top-left of the n-th cell.
    POINT Slot(int n) const;
    // The cell whose top-left is nearest to pt.
    POINT Snap(POINT pt) const;
};

struct ListViewItemParts {
    RECT bounds{};
    RECT state{};
    RECT icon{};
    RECT label{};
};

// The parts of an item whose cell starts at pos and whose label text is labelWidth pixels wide.
ListViewItemParts ListViewPartsAt(const ListViewGrid& grid, POINT pos, int labelWidth);

// The item reached from `from` going in direction vk (VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN) among items
// at the given cell positions: the nearest one whose cell lies that way and shares the row or column;
// -1 when there is none.
int ListViewNeighbour(const std::vector<POINT>& positions, SIZE cell, int from, UINT vk);

} // namespace platform
