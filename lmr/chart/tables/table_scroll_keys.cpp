/*
 * Moves a table's first shown item in answer to arrow keys and turns wheel notches into the same
 * key steps. Each accepted key scrolls the table and then asks the view for a redraw, if there is
 * one.
 */
#include "lmr/chart/tables/table_scroll_keys.h"

#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_r_table.h"

#include "platform/window/input_api.h"

#include <cstdlib>

BOOL ScrollTableByKey(CDrawRTable& table, UINT key, CUOView* view) {
    const POINT origin = table.GetScrollPos();
    const int items = table.GetItemCount();
    if (table.GetCellCount() == 0 || items == 0 || origin.x < 0 || origin.y < 0)
        return FALSE;
    const int rows = table.GetRowCount();
    const bool blocks = table.GetGroupCount() >= 2;
    int first = origin.y;
    switch (key) {
    case VK_LEFT:
        if (!blocks)
            return FALSE;
        // Fewer than a block of items before the first one leaves the position as it is, yet the
        // key still counts as handled.
        if (first - rows >= 0)
            first -= rows;
        break;
    case VK_UP:
        if (first - 1 < 0)
            return FALSE;
        --first;
        break;
    case VK_RIGHT:
        if (!blocks)
            return FALSE;
        // Wrapping keeps the row within the block: with 10 rows and 25 items, 23 goes to 33, which
        // is past the end and becomes 3.
        first += rows;
        if (first > items && rows > 0)
            first %= rows;
        break;
    case VK_DOWN:
        if (first + 1 >= items)
            return FALSE;
        ++first;
        break;
    default:
        return FALSE;
    }
    table.ScrollTo(view, origin.x, first);
    if (view != nullptr)
        view->RedrawObject(&table);
    return TRUE;
}

BOOL ScrollTableByWheel(CDrawRTable& table, short delta, int x, int y, CUOView* view) {
    RECT r{};
    table.GetRect(&r);
    const POINT point{x, y};
    if (!::PtInRect(&r, point))
        return FALSE;
    // Division drops part notches: -240 gives two down steps, while 90 gives none and the wheel is
    // still reported as handled.
    const int notches = delta / 120;
    for (int i = 0; i < std::abs(notches); ++i)
        ScrollTableByKey(table, notches > 0 ? VK_UP : VK_DOWN, view);
    return TRUE;
}
