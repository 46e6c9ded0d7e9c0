/*
 * Maps one key press to a target slot without touching the pane: the caller passes the span and
 * cursor state and gets back a step, which starts out as taken at the current cursor.
 */
#include "lmr/chart/trend_cursor_keys.h"

#include <algorithm>

namespace {
constexpr UINT kKeyEnd = 35;
constexpr UINT kKeyHome = 36;
constexpr UINT kKeyLeft = 37;
constexpr UINT kKeyRight = 39;
} // namespace

TrendCursorStep StepTrendCursor(UINT key, const TrendCursorSpan& span, int cursor, bool shown, bool ctrl) {
    const int n = span.filled;
    // Visible slots can run past the data: with visibleEnd 241 and filled 100 the last usable slot
    // is 99.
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
            step.slot = cursor - (ctrl ? quarter : 1);
            // Stepping below the first slot clamps to 0, and the key counts as untaken only when
            // slot 0 is already in view.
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
        if (shown)
            step.slot = std::min(cursor + (ctrl ? quarter : 1), n - 1);
        else if (n > 0)
            step.slot = span.firstVisible;
        return step;
    default:
        return TrendCursorStep{};
    }
}
