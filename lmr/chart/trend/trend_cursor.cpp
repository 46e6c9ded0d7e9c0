/*
 * Turns keys and mouse positions into slots of the cross cursor and keeps no state of its own. The
 * key step only calculates a target, which may lie outside the filled slots, and leaves the move
 * to its caller. The mouse functions call the mover they are given, and only with a slot that
 * holds data. Those that take a figure accept a null one.
 */
#include "lmr/chart/trend/trend_cursor.h"

#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/drawing/figures/uo_minute_figure.h"
#include "lmr/settings/public_data.h"
#include "platform/window/input_api.h"

#include <algorithm>

namespace {
constexpr UINT kKeyEnd = 35;
constexpr UINT kKeyHome = 36;
constexpr UINT kKeyLeft = 37;
constexpr UINT kKeyRight = 39;
// The pane's pointer over its charts.
constexpr int kTrendPaneCursor = 28550;
} // namespace

TrendCursorStep StepTrendCursor(UINT key, const TrendCursorSpan& span, int cursor, bool shown, bool ctrl) {
    const int n = span.filled;
    // The data may end before the visible slots do: with 100 filled slots and a visible end of 241
    // this is 99.
    const int lastShown = std::min(span.visibleEnd - 1, n - 1);
    const int quarter = span.visibleCount / 4;
    TrendCursorStep step{TRUE, cursor};
    switch (key) {
    case kKeyEnd:
        if (shown || n > 0)
            step.slot = shown && ctrl ? n - 1 : lastShown;
        return step;
    case kKeyHome:
        if (shown || n > 0)
            step.slot = shown && ctrl ? 0 : span.firstVisible;
        return step;
    case kKeyLeft:
        if (shown) {
            // With 240 visible slots Ctrl steps 60, so slot 30 gives -30 and is clamped to 0.
            // Below four visible slots the quarter is 0 and the cursor stays.
            step.slot = cursor - (ctrl ? quarter : 1);
            if (step.slot < 0) {
                step.slot = 0;
                if (span.firstVisible == 0)
                    step.taken = FALSE;
            }
        } else if (n > 0) {
            step.slot = lastShown;
        }
        return step;
    case kKeyRight:
        // The limit is the last filled slot, not the last visible one, so the cursor can step past
        // the visible end.
        if (shown)
            step.slot = std::min(cursor + (ctrl ? quarter : 1), n - 1);
        else if (n > 0)
            step.slot = span.firstVisible;
        return step;
    default:
        return TrendCursorStep{};
    }
}

int HitTestTrendSlot(CUOMinuteFigure* active, POINT point, int filled, const TrendCursorMover& move) {
    if (active == nullptr)
        return 0;
    const int slot = active->IndexAtPoint(point, FALSE);
    // Only the move is limited to filled slots; the caller gets the slot as found, even a negative
    // one or one beyond the data.
    if (GetPublicData()->TestOptionBits(CCutBase::kCrossOption, 0) && slot >= 0 && slot < filled)
        move(slot);
    return slot;
}

BOOL DragTrendCursor(CUOMinuteFigure* active, int handle, POINT point, CUOView* view, int flags, int filled,
                     int cursor, const TrendCursorMover& move) {
    if (active == nullptr)
        return TRUE;
    if (handle < 0)
        return active->MoveHandle(handle, point.x, point.y, view, flags);
    // Counted from 1, as the figure's handle test answers a press on an empty spot.
    const int hit = active->IndexAtPoint(point, TRUE) + 1;
    // Skipping the cursor's own slot keeps a drag within one slot from moving it again and again.
    if (hit > 0 && hit <= filled && hit - 1 != cursor)
        move(hit - 1);
    return TRUE;
}

HCURSOR TrendHandleCursor(CUOMinuteFigure* active, int handle) {
    if (handle < 0 && active != nullptr)
        return active->GetHandleCursor(handle);
    return ::LoadCursor(nullptr, MAKEINTRESOURCE(kTrendPaneCursor));
}
