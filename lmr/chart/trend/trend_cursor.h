#pragma once
// The cross cursor of the intraday panes on the keys and the mouse. The keys: End and Home jump to
// the ends of the visible slots (with Ctrl to the ends of the day), Left and Right step one slot
// (with Ctrl a quarter of the visible slots); a hidden cursor comes up at the visible end the key
// points from. The mouse: the slot under the pointer, which the cursor follows once the keyboard
// has switched it on, and a drag that takes the cursor along.
#include "platform/base/win_types.h"
#include "platform/gdi/gdi_objects.h"

#include <functional>

class CUOMinuteFigure;
class CUOView;

struct TrendCursorSpan {
    // Slots that hold data, the first visible slot, how many are visible and one past the last.
    int filled = 0;
    int firstVisible = 0;
    int visibleCount = 0;
    int visibleEnd = 0;
};

struct TrendCursorStep {
    // FALSE for a key that is not a cursor key, and for Left at the day's first visible slot.
    BOOL taken = FALSE;
    // The slot the cursor moves to; outside 0 .. filled - 1 it stays where it is.
    int slot = -1;
};

TrendCursorStep StepTrendCursor(UINT key, const TrendCursorSpan& span, int cursor, bool shown, bool ctrl);

// Moves the pane's cursor to a filled slot, with the pointer's y.
using TrendCursorMover = std::function<void(int slot)>;

// The slot under the point in the pane's active figure (0 without one); with the keyboard's cross
// cursor on, a filled slot gets the cursor.
int HitTestTrendSlot(CUOMinuteFigure* active, POINT point, int filled, const TrendCursorMover& move);
// A drag over the active figure: the cursor goes to the filled slot under the point; a negative
// handle is the figure's own. TRUE.
BOOL DragTrendCursor(CUOMinuteFigure* active, int handle, POINT point, CUOView* view, int flags, int filled,
                     int cursor, const TrendCursorMover& move);
// The figure's cursor for its own handles, else the pane's.
HCURSOR TrendHandleCursor(CUOMinuteFigure* active, int handle);
