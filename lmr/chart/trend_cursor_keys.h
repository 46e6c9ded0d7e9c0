#pragma once
// Where the cursor keys put the cross cursor of an intraday pane: End and Home jump to the ends of
// the visible slots (with Ctrl to the ends of the day), Left and Right step one slot (with Ctrl a
// quarter of the visible slots). A hidden cursor comes up at the visible end the key points from.
#include "platform/base/win_types.h"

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
