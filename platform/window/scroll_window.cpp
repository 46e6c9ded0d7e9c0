/*
 * Moves a window's pixels in place, then works out as regions what must be repainted.
 * ScrollWindowEx trims both rectangles to the client area, copies and presents the pixels, adds
 * the already invalid area at its new place, moves children if asked, and finally invalidates and
 * reports the result. The uncovered area is computed even for a hidden window, whose pixels are
 * not touched. ScrollWindow chooses the flags and turns the region kind into success or failure.
 */
#include "platform/window/scroll_window.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/scoped_select.h"
#include "platform/window/paint_api.h"

namespace {

// A region that deletes itself.
struct Rgn {
    explicit Rgn(const RECT& r) : handle(CreateRectRgnIndirect(&r)) {}
    ~Rgn() { DeleteObject(handle); }
    Rgn(const Rgn&) = delete;
    Rgn& operator=(const Rgn&) = delete;
    HRGN handle;
};

// Copies the pixels of `from` to `from` moved by (dx, dy), changing only those inside `clip`. The
// source is read whole first, so overlapping moves come out right.
void movePixels(HWND hwnd, const RECT& from, int dx, int dy, const RECT& clip) {
    const int width = from.right - from.left, height = from.bottom - from.top;
    if (width <= 0 || height <= 0)
        return;
    HDC dc = GetDC(hwnd);
    HDC copy = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    {
        // The inner scope closes before DeleteObject(bitmap), because GDI does not delete a bitmap
        // that is still selected into a DC.
        platform::ScopedSelect useBitmap(copy, bitmap);
        BitBlt(copy, 0, 0, width, height, dc, from.left, from.top, SRCCOPY);
        // The clip is set on the window's DC, so it limits the second BitBlt, which draws there;
        // pixels that would land outside are dropped.
        IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
        BitBlt(dc, from.left + dx, from.top + dy, width, height, copy, 0, 0, SRCCOPY);
    }
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(hwnd, dc);
}

void moveChildren(HWND hwnd, const RECT* scrollRect, int dx, int dy) {
    // The handles are gathered first because SetWindowPos sends messages, and their handlers could
    // change the sibling chain during the walk.
    std::vector<HWND> children;
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        children.push_back(c);
    for (HWND c : children) {
        RECT r{};
        GetWindowRect(c, &r);
        // A child's SetWindowPos takes parent client coordinates, so the screen rectangle is
        // mapped as two points.
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<LPPOINT>(&r), 2);
        // A child that merely touches the scroll rectangle moves whole; with no rectangle, each
        // child moves.
        RECT overlap{};
        if (scrollRect && !IntersectRect(&overlap, &r, scrollRect))
            continue;
        SetWindowPos(c, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect, HRGN updateRegion,
                   LPRECT updateRect, UINT flags) {
    if (!IsWindow(hwnd))
        return ERROR;
    RECT client{};
    GetClientRect(hwnd, &client);
    // A rectangle that misses the client area becomes empty here, and movePixels then returns
    // without copying.
    RECT scroll = client, clip = client;
    if (scrollRect)
        IntersectRect(&scroll, scrollRect, &client);
    if (clipRect)
        IntersectRect(&clip, clipRect, &client);
    RECT affected{};
    IntersectRect(&affected, &scroll, &clip);
    // What was invalid keeps being invalid where it moved to.
    Rgn pending(RECT{0, 0, 0, 0});
    // Read before InvalidateRgn below, so it holds the old invalid area alone. ERROR and
    // NULLREGION both count as nothing pending.
    const bool hadPending = GetUpdateRgn(hwnd, pending.handle, FALSE) > NULLREGION;
    if (IsWindowVisible(hwnd)) {
        movePixels(hwnd, scroll, dx, dy, clip);
        // The moved pixels reach a real display only when presented.
        platform::PresentWindowArea(hwnd, &affected);
    }
    // Uncovered: the affected area less what the moved pixels now cover.
    RECT moved = scroll;
    // With a client of 100 rows and dy = -10, rows 0 to 100 land on -10 to 90, so the difference
    // is the strip 90 to 100.
    OffsetRect(&moved, dx, dy);
    Rgn update(affected);
    Rgn covered(moved);
    CombineRgn(update.handle, update.handle, covered.handle, RGN_DIFF);
    if (hadPending) {
        // Clipped before the move to take just what scrolled, and after it to stay inside the
        // affected area. With dy = -10, invalid rows 40 to 60 also become invalid at 30 to 50.
        Rgn inScroll(affected);
        CombineRgn(pending.handle, pending.handle, inScroll.handle, RGN_AND);
        OffsetRgn(pending.handle, dx, dy);
        CombineRgn(pending.handle, pending.handle, inScroll.handle, RGN_AND);
        CombineRgn(update.handle, update.handle, pending.handle, RGN_OR);
    }
    if (flags & SW_SCROLLCHILDREN)
        moveChildren(hwnd, scrollRect, dx, dy);
    // SW_ERASE is read here alone, so it has no effect without SW_INVALIDATE.
    if (flags & SW_INVALIDATE)
        InvalidateRgn(hwnd, update.handle, (flags & SW_ERASE) ? TRUE : FALSE);
    RECT box{};
    const int kind = GetRgnBox(update.handle, &box);
    // The result is copied into the caller's existing region, which stays the caller's to delete.
    if (updateRegion)
        CombineRgn(updateRegion, update.handle, nullptr, RGN_COPY);
    if (updateRect)
        *updateRect = box;
    return kind;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clipRect) {
    // Without a rectangle the whole client area scrolls, so the children go along.
    const UINT flags = SW_INVALIDATE | SW_ERASE | (rect ? 0 : SW_SCROLLCHILDREN);
    return ScrollWindowEx(hwnd, dx, dy, rect, clipRect, nullptr, nullptr, flags) != ERROR;
}
