#pragma once
// A set of pixels as horizontal bands of spans: what clip regions, region objects and the shapes
// of filled figures are made of. Coordinates are device pixels; right and bottom are exclusive.
#include <vector>

#include "platform/base/win_geometry.h"

namespace platform {

class Region {
public:
    struct Span {
        int left;
        int right;
        bool operator==(const Span&) const = default;
    };
    // One scanline's spans, sorted and disjoint, for building a region row by row.
    using Row = std::vector<Span>;

    Region() = default;
    explicit Region(const RECT& rect);
    // Rows for the scanlines top, top + 1, ...
    static Region FromRows(int top, const std::vector<Row>& rows);
    // RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF.
    static Region Combine(const Region& a, const Region& b, int mode);

    bool Empty() const { return bands_.empty(); }
    RECT Box() const;
    bool Contains(int x, int y) const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Complexity() const;
    // The one rectangle the region is, when it is one.
    bool IsRect(RECT& rect) const;
    void Offset(int dx, int dy);
    std::vector<RECT> Rects() const;
    bool operator==(const Region&) const = default;

private:
    struct Band {
        int top;
        int bottom;
        Row spans;
        bool operator==(const Band&) const = default;
    };
    const Row* RowAt(int y) const;
    void Append(int top, int bottom, Row spans);
    // The part of the region inside the rectangle: what RGN_AND with it gives, without breakpoints.
    Region ClippedTo(const RECT& rect) const;

    std::vector<Band> bands_;
};

// Spans of the pixels whose centres lie inside a closed polygon (ALTERNATE or WINDING), sampled
// on pixel centres so that right and bottom edges are left out.
Region PolygonRegion(const std::vector<POINT>& points, int fillMode);
// The spans of several polygons filled as one figure, one row per scanline from `top` (left unset
// when there are no points): what PolyPolygonRegion is made of, for a fill written straight out.
std::vector<Region::Row> PolyPolygonRows(const std::vector<std::vector<POINT>>& polygons, int fillMode,
                                         int& top);
// Several polygons filled as one figure.
Region PolyPolygonRegion(const std::vector<std::vector<POINT>>& polygons, int fillMode);
// Pixels whose centres lie inside the ellipse (or rectangle) spanning [left, right) x [top, bottom),
// in pixel-centre coordinates (fractions allowed): pixel (x, y) has its centre at (x, y).
Region EllipseArea(double left, double top, double right, double bottom);
Region RectArea(double left, double top, double right, double bottom);
// A rectangle with corners rounded by ellipses of the given width and height.
Region RoundRectArea(double left, double top, double right, double bottom, double ew, double eh);

} // namespace platform
