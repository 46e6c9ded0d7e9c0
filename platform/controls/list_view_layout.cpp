/*
 * Works out the geometry of the views that lay items on a grid, without touching a window.
 * ListViewGrid turns an item's number into a cell and a point into the nearest cell corner,
 * ListViewPartsAt divides a cell into icon, label and state image, and ListViewNeighbour finds the
 * item an arrow key leads to from the positions alone.
 */
#include "platform/controls/list_view_layout.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/controls/commctrl.h"
#include "platform/window/input_api.h"

namespace platform {

bool ListViewGrid::FillsColumns() const {
    return view == LVS_LIST || alignLeft;
}

// Cells in one row, or in one column when columns are filled first. The result is at least 1 even
// for a tiny client area or an empty cell size, so Slot can divide by it.
int ListViewGrid::PerLine() const {
    if (FillsColumns())
        return std::max(1, static_cast<int>(client.cy) / std::max(1, static_cast<int>(cell.cy)));
    return std::max(1, static_cast<int>(client.cx) / std::max(1, static_cast<int>(cell.cx)));
}

// With 4 cells to a line, item 5 has along 1 and across 1; cells of 75 x 75 put it at (75, 75).
POINT ListViewGrid::Slot(int n) const {
    int along = n % PerLine(), across = n / PerLine();
    if (FillsColumns())
        return POINT{across * cell.cx, along * cell.cy};
    return POINT{along * cell.cx, across * cell.cy};
}

POINT ListViewGrid::Snap(POINT pt) const {
    // Adding half a step rounds to the nearest multiple: (180 + 37) / 75 is 2, giving 150.
    // Negative results become 0.
    auto round = [](LONG v, LONG step) {
        step = std::max<LONG>(step, 1);
        return std::max<LONG>(0, (v + step / 2) / step * step);
    };
    return POINT{round(pt.x, cell.cx), round(pt.y, cell.cy)};
}

ListViewItemParts ListViewPartsAt(const ListViewGrid& grid, POINT pos, int labelWidth) {
    ListViewItemParts p;
    int labelBox = labelWidth + 2 * grid.margin;
    if (grid.view == LVS_ICON) {
        // The icon centred at the top of the cell, the label centred under it, as wide as the cell at
        // most; a state image stands at the icon's lower left.
        int centre = pos.x + grid.cell.cx / 2;
        p.icon = RECT{centre - grid.icon.cx / 2, pos.y + 2, centre - grid.icon.cx / 2 + grid.icon.cx,
                      pos.y + 2 + grid.icon.cy};
        p.state =
            RECT{p.icon.left - grid.state.cx, p.icon.bottom - grid.state.cy, p.icon.left, p.icon.bottom};
        // Long labels are cut to the cell less 2 pixels: 73 in a cell of 75.
        int width = std::min(labelBox, static_cast<int>(grid.cell.cx) - 2);
        p.label = RECT{centre - width / 2, p.icon.bottom + 2, centre - width / 2 + width,
                       p.icon.bottom + 2 + grid.textHeight + 2};
        p.bounds = RECT{pos.x, pos.y, pos.x + grid.cell.cx, p.label.bottom};
        return p;
    }
    // Small icons and the list: state image, icon and label side by side across the cell.
    int top = pos.y, bottom = pos.y + grid.cell.cy, right = pos.x + grid.cell.cx;
    // Each part starts where the previous one ends and is clipped at the cell's right edge. In a
    // 40-pixel cell with a 16-pixel icon and no state image, a wide label gets 16 to 40.
    p.state = RECT{pos.x, top, std::min(pos.x + grid.state.cx, right), bottom};
    p.icon = RECT{p.state.right, top, std::min(p.state.right + grid.icon.cx, right), bottom};
    p.label = RECT{p.icon.right, top, std::min(p.icon.right + labelBox, right), bottom};
    p.bounds = RECT{pos.x, top, p.label.right, bottom};
    return p;
}

int ListViewNeighbour(const std::vector<POINT>& positions, SIZE cell, int from, UINT vk) {
    if (from < 0 || from >= static_cast<int>(positions.size()))
        return -1;
    POINT f = positions[static_cast<size_t>(from)];
    bool horizontal = vk == VK_LEFT || vk == VK_RIGHT;
    int sign = vk == VK_RIGHT || vk == VK_DOWN ? 1 : -1;
    int best = -1;
    long bestDistance = LONG_MAX;
    for (size_t j = 0; j < positions.size(); ++j) {
        if (static_cast<int>(j) == from)
            continue;
        POINT c = positions[j];
        long ahead = sign * (horizontal ? c.x - f.x : c.y - f.y);
        long aside = std::labs(horizontal ? c.y - f.y : c.x - f.x);
        // Skips items that are not ahead, or that lie a full cell or more to the side, outside the
        // row or column being followed.
        if (ahead <= 0 || aside >= (horizontal ? cell.cy : cell.cx))
            continue;
        // Distance ahead weighs four times as much as distance aside: 80 ahead and 70 aside scores
        // 390 and beats 100 straight ahead at 400. On a tie the lower index stays.
        long distance = ahead * 4 + aside;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(j);
        }
    }
    return best;
}

} // namespace platform
