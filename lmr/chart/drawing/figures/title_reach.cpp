/*
 * Widens the title's rectangle to the left for the hit test, and the cursor function relies on
 * that same test.
 */
#include "lmr/chart/drawing/figures/title_reach.h"

#include "lmr/chart/framework/uo_base.h"

#include "platform/window/input_api.h"

namespace {
constexpr int kTitleReachLeft = 10;
} // namespace

bool TitleReachHit(const CUOBase* title, int x, int y) {
    if (title == nullptr)
        return false;
    RECT r{};
    title->GetRect(&r);
    r.left -= kTitleReachLeft;
    // A title starting at x = 100 answers from 90 on; its right and bottom edges are already
    // outside.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

BOOL SetTitleReachCursor(const CUOBase* title, int x, int y) {
    if (!TitleReachHit(title, x, y))
        return FALSE;
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    return TRUE;
}
