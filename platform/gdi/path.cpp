#include "platform/gdi/path.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>

#include "platform/base/locked_map.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/scoped_select.h"

namespace {

struct Figure {
    std::vector<POINT> points;
    bool closed = false;
};

struct PathState {
    std::weak_ptr<platform::DeviceContext> owner; // a new DC at the same address starts afresh
    bool open = false;
    std::vector<Figure> figures;
};

using PathTable = platform::LockedMap<const platform::DeviceContext*, PathState>;
PathTable& Paths() {
    static auto* paths = new PathTable;
    return *paths;
}
// Paths being collected anywhere; drawing asks the table only while this is not zero.
std::atomic<int> openPaths{0};

// Runs `use` on the DC's path state under the lock; false when the DC is unknown.
template <typename Use> bool WithPath(HDC dc, Use use) {
    auto d = platform::FindDC(dc);
    if (!d)
        return false;
    PathTable& table = Paths();
    std::lock_guard lock(table.mutex);
    auto& paths = table.entries;
    PathState& state = paths[d.get()];
    if (state.owner.lock() != d)
        state = PathState{d, false, {}};
    const bool result = use(state);
    // Only DCs with a path keep an entry, so deleted DCs leave nothing behind for long.
    if (!state.open && state.figures.empty())
        paths.erase(d.get());
    return result;
}

void Close(PathState& state) {
    if (state.open)
        --openPaths;
    state.open = false;
}

// Takes the finished path away from the DC; empty when there is none or it is still open.
bool TakePath(HDC dc, std::vector<Figure>& figures) {
    return WithPath(dc, [&](PathState& state) {
        if (state.open || state.figures.empty())
            return false;
        figures = std::move(state.figures);
        state.figures.clear();
        return true;
    });
}

// Draws the finished path, which the DC gives up; FALSE when there is none to draw.
template <typename Draw> BOOL DrawTakenPath(HDC dc, Draw draw) {
    std::vector<Figure> figures;
    if (!TakePath(dc, figures))
        return FALSE;
    draw(figures);
    return TRUE;
}

bool Collecting(HDC dc, const std::function<void(std::vector<Figure>&)>& add) {
    if (openPaths.load() == 0)
        return false;
    return WithPath(dc, [&](PathState& state) {
        if (!state.open)
            return false;
        add(state.figures);
        return true;
    });
}

// Draws with one of the DC's objects swapped for a stock one.
template <typename Draw> void WithStock(HDC dc, int stock, Draw draw) {
    platform::ScopedSelect useStock(dc, GetStockObject(stock));
    draw();
}

void Fill(HDC dc, const std::vector<Figure>& figures) {
    std::vector<POINT> points;
    std::vector<INT> counts;
    for (const Figure& f : figures)
        if (f.points.size() >= 2) {
            points.insert(points.end(), f.points.begin(), f.points.end());
            counts.push_back(static_cast<INT>(f.points.size()));
        }
    if (!counts.empty())
        WithStock(dc, NULL_PEN,
                  [&] { PolyPolygon(dc, points.data(), counts.data(), static_cast<int>(counts.size())); });
}

void Stroke(HDC dc, const std::vector<Figure>& figures) {
    WithStock(dc, NULL_BRUSH, [&] {
        for (const Figure& f : figures) {
            if (f.points.size() < 2)
                continue;
            if (f.closed)
                Polygon(dc, f.points.data(), static_cast<int>(f.points.size()));
            else
                Polyline(dc, f.points.data(), static_cast<int>(f.points.size()));
        }
    });
}

} // namespace

namespace platform {

bool PathCollecting(HDC dc) {
    return Collecting(dc, [](std::vector<Figure>&) {});
}

bool AddPathLine(HDC dc, POINT from, POINT to) {
    return Collecting(dc, [&](std::vector<Figure>& figures) {
        const bool continues = !figures.empty() && !figures.back().closed &&
                               figures.back().points.back().x == from.x &&
                               figures.back().points.back().y == from.y;
        if (!continues)
            figures.push_back(Figure{{from}, false});
        figures.back().points.push_back(to);
    });
}

bool AddPathFigure(HDC dc, std::vector<POINT> points, bool closed) {
    return Collecting(dc, [&](std::vector<Figure>& figures) {
        figures.push_back(Figure{std::move(points), closed});
    });
}

bool AddPathEllipse(HDC dc, int left, int top, int right, int bottom) {
    // The outline through the centres of the edge pixels, as a polygon fine enough to look round.
    const double cx = (left + right - 1) / 2.0, cy = (top + bottom - 1) / 2.0;
    const double rx = (right - left - 1) / 2.0, ry = (bottom - top - 1) / 2.0;
    const int steps = std::clamp(static_cast<int>(std::max(std::abs(rx), std::abs(ry)) * 4), 8, 256);
    std::vector<POINT> points;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        points.push_back(POINT{static_cast<LONG>(std::lround(cx + rx * std::cos(a))),
                               static_cast<LONG>(std::lround(cy - ry * std::sin(a)))});
    }
    return AddPathFigure(dc, std::move(points), true);
}

} // namespace platform

BOOL BeginPath(HDC dc) {
    return WithPath(dc, [](PathState& state) {
        if (!state.open)
            ++openPaths;
        state.open = true;
        state.figures.clear();
        return true;
    });
}

BOOL EndPath(HDC dc) {
    return WithPath(dc, [](PathState& state) {
        if (!state.open)
            return false;
        Close(state);
        return true;
    });
}

BOOL AbortPath(HDC dc) {
    return WithPath(dc, [](PathState& state) {
        Close(state);
        state.figures.clear();
        return true;
    });
}

BOOL CloseFigure(HDC dc) {
    return WithPath(dc, [](PathState& state) {
        if (!state.open || state.figures.empty())
            return false;
        state.figures.back().closed = true;
        return true;
    });
}

BOOL FillPath(HDC dc) {
    return DrawTakenPath(dc, [dc](const std::vector<Figure>& figures) { Fill(dc, figures); });
}

BOOL StrokePath(HDC dc) {
    return DrawTakenPath(dc, [dc](const std::vector<Figure>& figures) { Stroke(dc, figures); });
}

BOOL StrokeAndFillPath(HDC dc) {
    return DrawTakenPath(dc, [dc](const std::vector<Figure>& figures) {
        Fill(dc, figures);
        Stroke(dc, figures);
    });
}
