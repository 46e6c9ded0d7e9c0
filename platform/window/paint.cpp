#include "platform/window/paint_api.h"
#include "platform/window/window_exposure.h"

#include <atomic>
#include <map>
#include <mutex>

#include "platform/base/native_path.h"
#include "platform/gdi/device_context.h"
#include "platform/window/backend.h"
#include "platform/window/message_api.h"

using namespace platform;

namespace {

struct Pending {
    Region area; // client coordinates
    bool erase = false;
    bool frame = false; // the non-client area is to be painted again (WM_NCPAINT)
    // The showing generation in which the window was found hidden (0: never): the loop asks for a
    // window to paint at every turn, and hidden windows waiting to paint would be looked at each time.
    uint64_t hiddenIn = 0;
};

struct PaintState {
    std::mutex mutex;
    std::map<HWND, std::shared_ptr<BitmapObject>> surfaces;
    std::map<HWND, Pending> pending;
    // Counts the changes that may show or hide a window: its own or an ancestor's.
    std::atomic<uint64_t> showing{1};
};

PaintState& State() {
    static PaintState* state = new PaintState;
    return *state;
}

HWND Root(HWND hwnd) {
    return GetAncestor(hwnd, GA_ROOT);
}

bool HasStyle(HWND hwnd, DWORD style) {
    return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & style) != 0;
}

RECT ClientRect(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

// A window's rectangle (whole or client) in another window's client coordinates.
RECT RectIn(HWND of, HWND in, bool whole) {
    RECT r{};
    if (whole) {
        GetWindowRect(of, &r);
        MapWindowPoints(nullptr, in, reinterpret_cast<LPPOINT>(&r), 2);
    } else {
        r = ClientRect(of);
        MapWindowPoints(of, in, reinterpret_cast<LPPOINT>(&r), 2);
    }
    return r;
}

// The part of a window's client area (or whole area) inside every ancestor's client area, in its
// client coordinates, without the higher siblings at each level where WS_CLIPSIBLINGS asks (or
// always, with allSiblings).
Region AreaUnderSiblings(HWND hwnd, bool whole, bool allSiblings) {
    Region area(whole ? RectIn(hwnd, hwnd, true) : ClientRect(hwnd));
    for (HWND w = hwnd; w && HasStyle(w, WS_CHILD); w = GetParent(w)) {
        HWND parent = GetParent(w);
        if (!parent)
            break;
        area = Region::Combine(area, Region(RectIn(parent, hwnd, false)), RGN_AND);
        if (allSiblings || HasStyle(w, WS_CLIPSIBLINGS))
            for (HWND above = GetWindow(w, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV))
                if (IsWindowVisible(above))
                    area = Region::Combine(area, Region(RectIn(above, hwnd, true)), RGN_DIFF);
    }
    return area;
}

// The part of a window's client area (or whole area) that can be seen, in its client coordinates:
// inside every ancestor's client area, without higher siblings where WS_CLIPSIBLINGS asks, and
// without its own children where WS_CLIPCHILDREN asks.
Region VisibleArea(HWND hwnd, bool whole) {
    Region area = AreaUnderSiblings(hwnd, whole, false);
    if (HasStyle(hwnd, WS_CLIPCHILDREN))
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (IsWindowVisible(child))
                area = Region::Combine(area, Region(RectIn(child, hwnd, true)), RGN_DIFF);
    return area;
}

// Where a window's client (or whole) origin lies on its top-level window's surface.
POINT SurfaceOrigin(HWND hwnd, bool whole) {
    RECT rootRect{};
    GetWindowRect(Root(hwnd), &rootRect);
    POINT origin{0, 0};
    if (whole) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        origin = POINT{r.left, r.top};
    } else {
        ClientToScreen(hwnd, &origin);
    }
    return POINT{origin.x - rootRect.left, origin.y - rootRect.top};
}

HDC SurfaceDC(HWND hwnd, bool whole, std::optional<Region> limit) {
    if (!IsWindow(hwnd))
        return nullptr;
    Region visible = VisibleArea(hwnd, whole);
    if (whole) {
        // Whole-window coordinates start at the window's top-left corner.
        RECT wr{};
        GetWindowRect(hwnd, &wr);
        POINT client{0, 0};
        ClientToScreen(hwnd, &client);
        visible.Offset(client.x - wr.left, client.y - wr.top);
    }
    if (limit)
        visible = Region::Combine(visible, *limit, RGN_AND);
    return CreateSurfaceDC(WindowSurface(Root(hwnd)), SurfaceOrigin(hwnd, whole), std::move(visible));
}

// Whether a window has a non-client area at all.
bool HasFrame(HWND hwnd) {
    const RECT whole = RectIn(hwnd, hwnd, true), client = ClientRect(hwnd);
    return !EqualRect(&whole, &client);
}

// An area reaching outside the client area (or frame set) marks the frame for painting as well.
void AddPending(HWND hwnd, const Region& area, bool erase, bool frame = false) {
    const Region client(ClientRect(hwnd));
    frame = (frame || !Region::Combine(area, client, RGN_DIFF).Empty()) && HasFrame(hwnd);
    auto& s = State();
    std::lock_guard lock(s.mutex);
    Pending& p = s.pending[hwnd];
    p.area = Region::Combine(p.area, Region::Combine(area, client, RGN_AND), RGN_OR);
    p.erase = p.erase || erase;
    p.frame = p.frame || frame;
    if (p.area.Empty() && !p.frame)
        s.pending.erase(hwnd);
}

void RemovePending(HWND hwnd, const std::optional<Region>& area) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.pending.find(hwnd);
    if (it == s.pending.end())
        return;
    it->second.area = area ? Region::Combine(it->second.area, *area, RGN_DIFF) : Region();
    if (!area)
        it->second.frame = false;
    if (it->second.area.Empty() && !it->second.frame)
        s.pending.erase(it);
}

// A window waiting to paint that cannot be seen, as of a showing generation.
void MarkHidden(HWND hwnd, uint64_t showing) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.pending.find(hwnd);
    if (it != s.pending.end())
        it->second.hiddenIn = showing;
}

Pending PendingOf(HWND hwnd) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.pending.find(hwnd);
    return it == s.pending.end() ? Pending{} : it->second;
}

// Invalidation reaches the children under the area unless the window clips them out; with all, it
// reaches every descendant under the area, whatever clips.
void Invalidate(HWND hwnd, const Region& area, bool erase, bool children, bool frame = false,
                bool all = false) {
    AddPending(hwnd, area, erase, frame);
    if (!children)
        return;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        Region inChild = area;
        POINT offset{0, 0};
        MapWindowPoints(hwnd, child, &offset, 1);
        inChild.Offset(offset.x, offset.y);
        Invalidate(child, inChild, erase, all || !HasStyle(child, WS_CLIPCHILDREN), frame, all);
    }
}

Region AreaOf(HWND hwnd, const RECT* rect) {
    return Region(rect ? *rect : ClientRect(hwnd));
}

} // namespace

namespace platform {

std::shared_ptr<BitmapObject> WindowSurface(HWND topLevel) {
    RECT r{};
    GetWindowRect(topLevel, &r);
    const int w = std::max<LONG>(r.right - r.left, 1), h = std::max<LONG>(r.bottom - r.top, 1);
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (auto it = s.surfaces.begin(); it != s.surfaces.end();)
        it = IsWindow(it->first) ? std::next(it) : s.surfaces.erase(it);
    auto& surface = s.surfaces[topLevel];
    if (!surface || surface->Width() != w || surface->Height() != h)
        surface = std::make_shared<BitmapObject>(w, h, 32);
    return surface;
}

std::vector<RECT> UncoveredClientArea(HWND hwnd) {
    if (!IsWindow(hwnd) || !IsWindowVisible(hwnd))
        return {};
    return AreaUnderSiblings(hwnd, false, true).Rects();
}

BOOL EraseWithClassBrush(HWND hwnd, HDC dc) {
    HBRUSH brush = reinterpret_cast<HBRUSH>(GetClassLongPtr(hwnd, GCLP_HBRBACKGROUND));
    if (!brush)
        return FALSE;
    RECT r = ClientRect(hwnd);
    FillRect(dc, &r, brush);
    return TRUE;
}

void WindowShowingChanged() {
    ++State().showing;
}

HWND NextWindowToPaint(DWORD threadId) {
    auto& s = State();
    // Read before the windows are looked at: a change while they are makes every mark stale.
    const uint64_t showing = s.showing;
    std::vector<HWND> candidates;
    {
        std::lock_guard lock(s.mutex);
        for (auto& [hwnd, pending] : s.pending)
            if (pending.hiddenIn != showing)
                candidates.push_back(hwnd);
    }
    for (HWND hwnd : candidates) {
        if (!IsWindow(hwnd)) {
            RemovePending(hwnd, std::nullopt);
            continue;
        }
        if (!IsWindowVisible(hwnd)) {
            MarkHidden(hwnd, showing);
            continue;
        }
        if (GetWindowThreadProcessId(hwnd, nullptr) != threadId)
            continue;
        // A parent that still waits to paint goes first, so children paint over it.
        HWND first = hwnd;
        for (HWND p = GetParent(hwnd); p && HasStyle(first, WS_CHILD); p = GetParent(p))
            if (!PendingOf(p).area.Empty())
                first = p;
        return first;
    }
    return nullptr;
}

void WindowPlacementChanged(HWND hwnd, const PlacementChange& change) {
    if (!IsWindow(hwnd))
        return;
    const bool moved = change.visibility || change.place;
    HWND parent = HasStyle(hwnd, WS_CHILD) ? GetParent(hwnd) : nullptr;
    const bool visible = IsWindowVisible(hwnd);
    if (!visible)
        RemovePending(hwnd, std::nullopt);
    else if (moved)
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    if (!parent || !IsWindowVisible(parent))
        return;
    if (moved)
        InvalidateRect(parent, nullptr, TRUE);
    // The siblings beneath and their own children have only the surface to show there, which
    // still holds the window's old picture: they paint it over, clipping or not. A window put
    // above or under its siblings changes what shows all over it.
    Region exposed(change.before);
    if (visible && !change.restacked)
        exposed = Region::Combine(exposed, Region(RectIn(hwnd, parent, true)), RGN_DIFF);
    if ((moved || change.restacked) && !exposed.Empty())
        Invalidate(parent, exposed, true, true, false, true);
}

void PresentWindowArea(HWND hwnd, const RECT* clientRect) {
    if (!IsWindow(hwnd))
        return;
    const HWND root = Root(hwnd);
    RECT rootRect{}, r{};
    GetWindowRect(root, &rootRect);
    if (clientRect) {
        const POINT o = SurfaceOrigin(hwnd, false);
        r = *clientRect;
        OffsetRect(&r, o.x, o.y);
    } else {
        GetWindowRect(hwnd, &r);
        OffsetRect(&r, -rootRect.left, -rootRect.top);
    }
    if (!IsRectEmpty(&r))
        CurrentBackend().SurfaceChanged(root, r);
}

COLORREF WindowPixel(HWND hwnd, POINT client) {
    if (!IsWindow(hwnd))
        return CLR_INVALID;
    auto surface = WindowSurface(Root(hwnd));
    const POINT o = SurfaceOrigin(hwnd, false);
    const int x = client.x + o.x, y = client.y + o.y;
    if (x < 0 || y < 0 || x >= surface->Width() || y >= surface->Height())
        return CLR_INVALID;
    surface->BeginAccess();
    const uint32_t p = surface->Row(y)[x];
    surface->EndAccess();
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool WriteWindowPng(HWND topLevel, const char* path) {
    if (!IsWindow(topLevel) || !path)
        return false;
    auto surface = WindowSurface(topLevel);
    surface->BeginAccess();
    const bool ok =
        cairo_surface_write_to_png(surface->Surface(), NativePath(path).c_str()) == CAIRO_STATUS_SUCCESS;
    surface->EndAccess();
    return ok;
}

} // namespace platform

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!IsWindow(hwnd))
        return FALSE;
    Invalidate(hwnd, AreaOf(hwnd, rect), erase, !HasStyle(hwnd, WS_CLIPCHILDREN));
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    auto r = FindGdi<RegionObject>(region);
    if (!IsWindow(hwnd))
        return FALSE;
    Invalidate(hwnd, r ? r->region : AreaOf(hwnd, nullptr), erase, !HasStyle(hwnd, WS_CLIPCHILDREN));
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    if (!IsWindow(hwnd))
        return FALSE;
    RemovePending(hwnd, rect ? std::optional<Region>(Region(*rect)) : std::nullopt);
    return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
    auto r = FindGdi<RegionObject>(region);
    if (!IsWindow(hwnd))
        return FALSE;
    RemovePending(hwnd, r ? std::optional<Region>(r->region) : std::nullopt);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    const Region area = PendingOf(hwnd).area;
    if (rect)
        *rect = area.Box();
    return !area.Empty();
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL) {
    auto r = FindGdi<RegionObject>(region);
    if (!r || !IsWindow(hwnd))
        return ERROR;
    r->region = PendingOf(hwnd).area;
    return r->region.Complexity();
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    if (!ps || !IsWindow(hwnd))
        return nullptr;
    const Pending pending = PendingOf(hwnd);
    RemovePending(hwnd, std::nullopt);
    if (pending.frame)
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
    *ps = PAINTSTRUCT{};
    ps->hdc = SurfaceDC(hwnd, false, pending.area);
    ps->rcPaint = pending.area.Box();
    // fErase tells the window that the background still needs erasing.
    ps->fErase = pending.erase && !SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0);
    return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps)
        return FALSE;
    PresentWindowArea(hwnd, &ps->rcPaint);
    return DeleteDC(ps->hdc);
}

HDC GetDC(HWND hwnd) {
    return SurfaceDC(hwnd, false, std::nullopt);
}

HDC GetWindowDC(HWND hwnd) {
    return SurfaceDC(hwnd, true, std::nullopt);
}

int ReleaseDC(HWND hwnd, HDC dc) {
    PresentWindowArea(hwnd, nullptr);
    return DeleteDC(dc);
}

BOOL UpdateWindow(HWND hwnd) {
    if (!IsWindow(hwnd))
        return FALSE;
    const Pending pending = PendingOf(hwnd);
    if ((!pending.area.Empty() || pending.frame) && IsWindowVisible(hwnd))
        SendMessage(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    if (!IsWindow(hwnd))
        return FALSE;
    auto r = FindGdi<RegionObject>(region);
    const Region area = r ? r->region : AreaOf(hwnd, rect);
    const bool all = (flags & RDW_ALLCHILDREN) != 0;
    const bool children = all || (!(flags & RDW_NOCHILDREN) && !HasStyle(hwnd, WS_CLIPCHILDREN));
    if (flags & RDW_INVALIDATE)
        Invalidate(hwnd, area, flags & RDW_ERASE, children, flags & RDW_FRAME, all);
    if (flags & RDW_VALIDATE)
        RemovePending(hwnd, area);
    if (flags & RDW_UPDATENOW) {
        std::vector<HWND> order{hwnd};
        for (size_t i = 0; children && i < order.size(); ++i)
            for (HWND c = GetWindow(order[i], GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                order.push_back(c);
        for (HWND w : order)
            UpdateWindow(w);
    }
    return TRUE;
}
