#pragma once
// Scrolling a table of values by its first shown item: the arrow keys move it by an item or, in a
// table of several blocks, by a block; the wheel turns into arrow keys.
#include "platform/base/win_types.h"

class CDrawRTable;
class CUOView;

// 1 when the key was one of the arrows that can move the first shown item (and the view was asked to
// redraw the table). A block back from the first block stays; a block on past the end wraps.
BOOL ScrollTableByKey(CDrawRTable& table, UINT key, CUOView* view);
// 1 when the point lies in the table: every notch of 120 is one up or down arrow.
BOOL ScrollTableByWheel(CDrawRTable& table, short delta, int x, int y, CUOView* view);
