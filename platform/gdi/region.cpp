/*
 * Stores a set of pixels as bands ordered from top to bottom, each with one span list valid for
 * all its scanlines, and does set operations, lookups and shape building on that form. Curved and
 * polygonal shapes are first sampled into one row per scanline, which FromRows cleans and joins
 * into bands. Combine cuts two regions at their band edges and works out each slice as a single
 * row. Bands never overlap and never have an empty span list, and equal touching bands are merged;
 * RowAt, Box and the default equality depend on this.
 */
#include "platform/gdi/region.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/gdi_defs.h"

namespace platform {
namespace {

bool InSpans(const Region::Row& row, int x) {
    for (const auto& s : row)
        if (x >= s.left && x < s.right)
            return true;
    return false;
}

bool Apply(bool a, bool b, int mode) {
    switch (mode) {
    case RGN_AND:
        return a && b;
    case RGN_OR:
        return a || b;
    case RGN_XOR:
        return a != b;
    case RGN_DIFF:
        return a && !b;
    // Any other mode yields the first operand.
    default:
        return a;
    }
}

// The spans of one scanline combined: each stretch between two breakpoints is in or out as a whole.
Region::Row CombineRow(const Region::Row& a, const Region::Row& b, int mode) {
    std::vector<int> xs;
    for (const auto* row : {&a, &b})
        for (const auto& s : *row) {
            xs.push_back(s.left);
            xs.push_back(s.right);
        }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    Region::Row out;
    // With a = {0,10}, b = {5,15} and RGN_XOR the breakpoints are 0, 5, 10, 15, and the result is
    // {0,5} and {10,15}. Testing the left end is enough, since neither row changes between
    // neighbouring breakpoints.
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        if (!Apply(InSpans(a, xs[i]), InSpans(b, xs[i]), mode))
            continue;
        // Touching stretches are joined so that equal pixel sets have equal span lists, which
        // Append and operator== compare directly.
        if (!out.empty() && out.back().right == xs[i])
            out.back().right = xs[i + 1];
        else
            out.push_back({xs[i], xs[i + 1]});
    }
    return out;
}

// Inclusive-exclusive pixel range of the centres x with from <= x < to.
Region::Span CentresBetween(double from, double to) {
    // Rounding both ends up lets adjacent ranges meet without sharing a pixel: 1.5 to 4.0 gives
    // {2,4}, and a range from 4.0 starts at 4. A range that holds no centre, such as 1.2 to 1.8,
    // comes out empty as {2,2}.
    return {static_cast<int>(std::ceil(from)), static_cast<int>(std::ceil(to))};
}

} // namespace

Region::Region(const RECT& rect) {
    if (rect.right > rect.left && rect.bottom > rect.top)
        bands_.push_back({rect.top, rect.bottom, {{rect.left, rect.right}}});
}

// Bands must arrive from top to bottom. A band that continues the last one with the same spans
// extends it: 0 to 5 and 5 to 9 become 0 to 9.
void Region::Append(int top, int bottom, Row spans) {
    if (spans.empty() || bottom <= top)
        return;
    if (!bands_.empty() && bands_.back().bottom == top && bands_.back().spans == spans) {
        bands_.back().bottom = bottom;
        return;
    }
    bands_.push_back({top, bottom, std::move(spans)});
}

Region Region::FromRows(int top, const std::vector<Row>& rows) {
    Region r;
    Row clean;
    Row merged;
    for (size_t i = 0; i < rows.size(); ++i) {
        clean.clear();
        for (const auto& s : rows[i])
            if (s.right > s.left)
                clean.push_back(s);
        std::sort(clean.begin(), clean.end(), [](const Span& x, const Span& y) { return x.left < y.left; });
        // Sorted by their left ends, overlapping and touching spans join in one pass.
        merged.clear();
        for (const Span& s : clean) {
            // The maximum is needed because a later span can end earlier: {0,10} followed by {2,5}
            // must stay {0,10}.
            if (!merged.empty() && s.left <= merged.back().right)
                merged.back().right = std::max(merged.back().right, s.right);
            else
                merged.push_back(s);
        }
        const int y = top + static_cast<int>(i);
        // Extending in place avoids the copy of the spans that Append takes. A blank row never
        // equals a stored band, so it goes to Append, which ignores it and leaves a gap.
        if (!r.bands_.empty() && r.bands_.back().bottom == y && r.bands_.back().spans == merged)
            r.bands_.back().bottom = y + 1;
        else
            r.Append(y, y + 1, merged);
    }
    return r;
}

const Region::Row* Region::RowAt(int y) const {
    // Finds the first band that ends below y. With ordered, disjoint bands it is the only
    // candidate, and y may still lie in the gap above it.
    auto it =
        std::upper_bound(bands_.begin(), bands_.end(), y, [](int v, const Band& b) { return v < b.bottom; });
    if (it == bands_.end() || y < it->top)
        return nullptr;
    return &it->spans;
}

bool Region::IsRect(RECT& rect) const {
    if (bands_.size() != 1 || bands_.front().spans.size() != 1)
        return false;
    const Band& band = bands_.front();
    rect = RECT{band.spans.front().left, band.top, band.spans.front().right, band.bottom};
    return true;
}

Region Region::ClippedTo(const RECT& rect) const {
    Region out;
    for (const Band& band : bands_) {
        const int top = std::max<int>(band.top, rect.top);
        const int bottom = std::min<int>(band.bottom, rect.bottom);
        if (top >= bottom)
            continue;
        Row spans;
        for (const Span& s : band.spans) {
            const Span clipped{std::max<int>(s.left, rect.left), std::min<int>(s.right, rect.right)};
            if (clipped.left < clipped.right)
                spans.push_back(clipped);
        }
        // Bands that differed can become equal once clipped, as {0,10} and {0,20} do at right = 5;
        // Append then joins them.
        out.Append(top, bottom, std::move(spans));
    }
    return out;
}

Region Region::Combine(const Region& a, const Region& b, int mode) {
    // An empty operand leaves nothing to combine.
    if (b.Empty() && (mode == RGN_OR || mode == RGN_XOR || mode == RGN_DIFF))
        return a;
    if (a.Empty() && (mode == RGN_OR || mode == RGN_XOR))
        return b;
    // For RGN_DIFF only an empty first operand gets this far, because an empty second one has
    // already returned a.
    if ((a.Empty() || b.Empty()) && (mode == RGN_AND || mode == RGN_DIFF))
        return Region();
    // A region and a rectangle, as every paint clips to its surface: each band clipped in place.
    RECT rect{};
    if (mode == RGN_AND && b.IsRect(rect))
        return a.ClippedTo(rect);
    if (mode == RGN_AND && a.IsRect(rect))
        return b.ClippedTo(rect);
    // Cutting at each band edge of both regions makes the spans constant within a slice, so the
    // row at its top stands for all of it. Bands 0 to 10 and 4 to 6 give the slices 0 to 4, 4 to 6
    // and 6 to 10.
    std::vector<int> ys;
    for (const auto* r : {&a, &b})
        for (const auto& band : r->bands_) {
            ys.push_back(band.top);
            ys.push_back(band.bottom);
        }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    static const Row none;
    Region out;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const Row* ra = a.RowAt(ys[i]);
        const Row* rb = b.RowAt(ys[i]);
        out.Append(ys[i], ys[i + 1], CombineRow(ra ? *ra : none, rb ? *rb : none, mode));
    }
    return out;
}

RECT Region::Box() const {
    if (bands_.empty())
        return RECT{0, 0, 0, 0};
    RECT box{bands_.front().spans.front().left, bands_.front().top, bands_.front().spans.back().right,
             bands_.back().bottom};
    // The vertical extent is already known from the first and last band, but any band may reach
    // furthest left or right.
    for (const auto& band : bands_) {
        box.left = std::min<LONG>(box.left, band.spans.front().left);
        box.right = std::max<LONG>(box.right, band.spans.back().right);
    }
    return box;
}

bool Region::Contains(int x, int y) const {
    const Row* row = RowAt(y);
    return row && InSpans(*row, x);
}

int Region::Complexity() const {
    if (bands_.empty())
        return NULLREGION;
    return bands_.size() == 1 && bands_[0].spans.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Moving everything by the same amount keeps the order and the gaps, so nothing has to be merged
// again.
void Region::Offset(int dx, int dy) {
    for (auto& band : bands_) {
        band.top += dy;
        band.bottom += dy;
        for (auto& s : band.spans) {
            s.left += dx;
            s.right += dx;
        }
    }
}

std::vector<RECT> Region::Rects() const {
    std::vector<RECT> out;
    for (const auto& band : bands_)
        for (const auto& s : band.spans)
            out.push_back(RECT{s.left, band.top, s.right, band.bottom});
    return out;
}

std::vector<Region::Row> PolyPolygonRows(const std::vector<std::vector<POINT>>& polygons, int fillMode,
                                         int& top) {
    int bottom = 0;
    bool any = false;
    for (const auto& poly : polygons)
        for (const auto& p : poly) {
            top = any ? std::min<int>(top, p.y) : p.y;
            bottom = any ? std::max<int>(bottom, p.y) : p.y;
            any = true;
        }
    std::vector<Region::Row> rows;
    if (!any)
        return rows;
    std::vector<std::pair<double, int>> crossings;
    // The row at y == bottom is always empty, since edges stop short of their lower end.
    for (int y = top; y <= bottom; ++y) {
        // Crossings of the scanline through the pixel centres, with the edge's direction.
        crossings.clear();
        for (const auto& poly : polygons)
            for (size_t i = 0; i < poly.size(); ++i) {
                const POINT& p = poly[i];
                const POINT& q = poly[(i + 1) % poly.size()];
                // A horizontal edge would divide by zero below.
                if (p.y == q.y)
                    continue;
                const bool down = q.y > p.y;
                const POINT& lo = down ? p : q;
                const POINT& hi = down ? q : p;
                // Leaving out the lower end counts a shared vertex once: of edges spanning 0 to 5
                // and 5 to 9, only the second crosses y = 5.
                if (y < lo.y || y >= hi.y)
                    continue;
                // An edge from (0,0) to (10,4) crosses y = 1 at x = 2.5.
                double x = lo.x + static_cast<double>(y - lo.y) * (hi.x - lo.x) / (hi.y - lo.y);
                crossings.push_back({x, down ? 1 : -1});
            }
        std::sort(crossings.begin(), crossings.end());
        Region::Row row;
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            // For two nested squares drawn in the same direction WINDING counts 1, 2, 1 and fills
            // the inner one, while ALTERNATE toggles 1, 0, 1 and leaves a hole.
            winding = fillMode == WINDING ? winding + crossings[i].second : (winding ^ 1);
            // Spans may touch or be empty here; FromRows joins or drops them, but direct users of
            // the rows see them as they are.
            if (winding != 0)
                row.push_back(CentresBetween(crossings[i].first, crossings[i + 1].first));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

Region PolyPolygonRegion(const std::vector<std::vector<POINT>>& polygons, int fillMode) {
    int top = 0;
    const std::vector<Region::Row> rows = PolyPolygonRows(polygons, fillMode, top);
    return rows.empty() ? Region() : Region::FromRows(top, rows);
}

Region PolygonRegion(const std::vector<POINT>& points, int fillMode) {
    return PolyPolygonRegion({points}, fillMode);
}

Region RoundRectArea(double left, double top, double right, double bottom, double ew, double eh) {
    if (right < left || bottom < top)
        return Region();
    // Corners are limited to half the box, so passing the full width and height, as EllipseArea
    // does, makes them meet in an ellipse.
    const double rx = std::min(ew, right - left) / 2, ry = std::min(eh, bottom - top) / 2;
    std::vector<Region::Row> rows;
    const int y0 = static_cast<int>(std::ceil(top));
    for (int y = y0; y < static_cast<int>(std::ceil(bottom)); ++y) {
        // Inside the corner bands the width follows the ellipse of the corner.
        double inset = 0;
        // The centre line of the nearer corner ellipse, or y itself between the corner bands,
        // where the inset stays zero.
        const double cy = y < top + ry ? top + ry : (y > bottom - ry ? bottom - ry : y);
        if (ry > 0 && y != cy) {
            const double d = (y - cy) / ry;
            // At d = 0.6 the inset is rx * (1 - 0.8), a fifth of the radius. From |d| = 1 on it is
            // the whole radius, which also keeps the square root's argument positive.
            inset = d * d >= 1 ? rx : rx - rx * std::sqrt(1 - d * d);
        }
        Region::Row row;
        if (right - inset > left + inset)
            row.push_back(CentresBetween(left + inset, right - inset));
        // Pushed even when empty, because FromRows takes row i as scanline y0 + i.
        rows.push_back(std::move(row));
    }
    return Region::FromRows(y0, rows);
}

Region EllipseArea(double left, double top, double right, double bottom) {
    return RoundRectArea(left, top, right, bottom, right - left, bottom - top);
}

Region RectArea(double left, double top, double right, double bottom) {
    // Zero corner sizes make ry zero, so the ellipse step is skipped and each row has the full
    // width.
    return RoundRectArea(left, top, right, bottom, 0, 0);
}

} // namespace platform
