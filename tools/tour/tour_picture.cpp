/*
 * Copies a window's pixels and compares such copies in square cells counted from the client area's
 * top left corner. WindowPicture::Of takes the copy and, when a display is driven, also what the
 * desktop shows in the window's place. DifferingCells compares two copies, while
 * DesktopDifferingCells compares one copy with its desktop picture, which ShownOtherwise turns
 * into a yes or no. The remaining functions convert between cells and client rectangles or points,
 * and subtract one set of cells from another.
 */
#include "tools/tour/tour_picture.h"

#include "tools/tour/tour_display.h"
#include "tools/tour/tour_input.h"
#include "tools/tour/tour_windows.h"

#include "platform/gdi/gdi_objects.h"
#include "platform/window/paint_api.h"
#include "platform/window/web_view.h"

#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

constexpr int kBytesPerPixel = 4;

// Rounds up, so a partly filled cell at the right or bottom edge counts: two cells and one pixel
// make three, and zero pixels make none.
int Cells(int pixels) {
    return (pixels + kPictureCell - 1) / kPictureCell;
}

} // namespace

WindowPicture WindowPicture::Of(HWND topLevel) {
    WindowPicture picture;
    if (!IsWindow(topLevel))
        return picture;
    // Pending painting is carried out first; otherwise the copy would hold what the window showed
    // before its last change.
    RedrawWindow(topLevel, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const RECT window = ScreenRectOf(topLevel);
    RECT client{};
    GetClientRect(topLevel, &client);
    POINT origin{0, 0};
    ClientToScreen(topLevel, &origin);
    const std::shared_ptr<platform::BitmapObject> surface = platform::WindowSurface(topLevel);
    surface->BeginAccess();
    cairo_surface_t* image = surface->Surface();
    // Cairo may hold back drawing, so the surface is flushed before its bytes are read directly.
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    picture.width_ = cairo_image_surface_get_width(image);
    picture.height_ = cairo_image_surface_get_height(image);
    picture.format_ = cairo_image_surface_get_format(image);
    if (data != nullptr && picture.width_ > 0 && picture.height_ > 0) {
        const size_t row = static_cast<size_t>(picture.width_) * kBytesPerPixel;
        picture.pixels_.resize(row * static_cast<size_t>(picture.height_));
        // The surface's rows can be longer than their pixels, so they are copied one by one and
        // packed. Later offsets rely on a row being exactly width times four bytes.
        for (int y = 0; y < picture.height_; ++y)
            std::memcpy(picture.pixels_.data() + row * y, data + static_cast<size_t>(stride) * y, row);
    }
    surface->EndAccess();
    // The client area is kept in the picture's own coordinates: with the window at (100, 100) and
    // the client origin at (104, 130), it starts at (4, 30). Clamping keeps it within the
    // picture's width and height, since the comparisons use it to index pixels.
    const int left = std::clamp<int>(origin.x - window.left, 0, picture.width_);
    const int top = std::clamp<int>(origin.y - window.top, 0, picture.height_);
    picture.client_ = {left, top, std::min<int>(picture.width_, left + client.right),
                       std::min<int>(picture.height_, top + client.bottom)};
    if (TourDisplay* display = DrivenDisplay()) {
        picture.shown_ = display->Shown(window);
        picture.drawnElsewhere_ = platform::NativeWebViewAreas();
        // GW_HWNDPREV goes up the z-order, so this gathers the visible windows lying above this
        // one. They and the native web views may cover its pixels on the desktop.
        for (HWND above = GetWindow(topLevel, GW_HWNDPREV); above != nullptr; above = GetWindow(above, GW_HWNDPREV))
            if (IsWindowVisible(above))
                picture.drawnElsewhere_.push_back(ScreenRectOf(above));
    }
    return picture;
}

size_t WindowPicture::CellCount() const {
    return static_cast<size_t>(Cells(client_.right - client_.left)) * Cells(client_.bottom - client_.top);
}

bool WindowPicture::Write(const std::string& path) const {
    // The desktop's picture is preferred; the window's own copy is written when there is none.
    if (!shown_.Empty())
        return shown_.WritePng(path);
    if (Empty())
        return false;
    // Cairo asks for a writable pointer although writing the PNG only reads the pixels. The
    // surface borrows them and does not free them.
    cairo_surface_t* image = cairo_image_surface_create_for_data(const_cast<unsigned char*>(pixels_.data()),
                                                                 static_cast<cairo_format_t>(format_), width_,
                                                                 height_, width_ * kBytesPerPixel);
    const bool written = cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
    return written;
}

PictureCells DifferingCells(const WindowPicture& a, const WindowPicture& b) {
    PictureCells cells;
    const RECT& area = a.client_;
    const bool comparable = a.width_ == b.width_ && a.height_ == b.height_ && area.left == b.client_.left &&
                            area.top == b.client_.top && area.right == b.client_.right &&
                            area.bottom == b.client_.bottom;
    // Pictures of different size or client area cannot be matched pixel by pixel, so all cells of
    // the larger extent count as different. Clients of 3 by 4 and 5 by 2 cells give 5 by 4, that
    // is 20 cells.
    if (!comparable) {
        const int width = std::max(a.client_.right - a.client_.left, b.client_.right - b.client_.left);
        const int height = std::max(a.client_.bottom - a.client_.top, b.client_.bottom - b.client_.top);
        for (int row = 0; row < Cells(height); ++row)
            for (int column = 0; column < Cells(width); ++column)
                cells.insert({column, row});
        return cells;
    }
    const size_t stride = static_cast<size_t>(a.width_) * kBytesPerPixel;
    for (int y = area.top; y < area.bottom; ++y) {
        const unsigned char* rowA = a.pixels_.data() + stride * y;
        const unsigned char* rowB = b.pixels_.data() + stride * y;
        const size_t from = static_cast<size_t>(area.left) * kBytesPerPixel;
        const size_t length = static_cast<size_t>(area.right - area.left) * kBytesPerPixel;
        // Equal rows are passed over with one comparison; cells are looked at only in a row that
        // differs.
        if (std::memcmp(rowA + from, rowB + from, length) == 0)
            continue;
        const int row = (y - area.top) / kPictureCell;
        for (int x = area.left; x < area.right; x += kPictureCell) {
            // The last cell of a row may be narrower, and reading past the client's edge would
            // compare the window's border.
            const int end = std::min<int>(area.right, x + kPictureCell);
            const size_t at = static_cast<size_t>(x) * kBytesPerPixel;
            if (std::memcmp(rowA + at, rowB + at, static_cast<size_t>(end - x) * kBytesPerPixel) != 0)
                cells.insert({(x - area.left) / kPictureCell, row});
        }
    }
    return cells;
}

PictureCells DesktopDifferingCells(const WindowPicture& picture) {
    PictureCells cells;
    if (picture.shown_.Empty() || picture.Empty())
        return cells;
    const RECT& area = picture.client_;
    const POINT origin{picture.shown_.Area().left, picture.shown_.Area().top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const PictureCell cell{(x - area.left) / kPictureCell, (y - area.top) / kPictureCell};
            // One differing pixel is enough for a cell, so the rest of its pixels are skipped.
            if (cells.count(cell) != 0)
                continue;
            const POINT screen{origin.x + x, origin.y + y};
            const COLORREF shown = picture.shown_.Pixel(screen);
            // Pixels without a desktop colour, or lying where something else draws, say nothing
            // about this window and are left out.
            if (shown == CLR_INVALID || std::any_of(picture.drawnElsewhere_.begin(), picture.drawnElsewhere_.end(),
                                                    [screen](const RECT& r) { return PtInRect(&r, screen); }))
                continue;
            uint32_t drawn = 0;
            std::memcpy(&drawn, picture.pixels_.data() + (static_cast<size_t>(y) * picture.width_ + x) * kBytesPerPixel,
                        sizeof drawn);
            // The copy holds red in bits 16 to 23 and blue in the lowest byte, while a COLORREF
            // has them the other way round. 0x00102030 becomes 0x00302010 before the comparison,
            // and the top byte is ignored.
            if (RGB((drawn >> 16) & 0xFF, (drawn >> 8) & 0xFF, drawn & 0xFF) != shown)
                cells.insert(cell);
        }
    return cells;
}

bool ShownOtherwise(const WindowPicture& picture) {
    constexpr size_t kFewCells = 4;
    // The limit is a fiftieth of the cells but at least four, and it must be exceeded: of 100
    // cells five must differ, of 1000 cells 21.
    return DesktopDifferingCells(picture).size() > std::max(kFewCells, picture.CellCount() / 50);
}

PictureCells CellsCovering(const RECT& client) {
    PictureCells cells;
    // Negative edges are cut to zero. The bottom and right edges are exclusive, so a rectangle
    // ending exactly on a cell border does not take in the next cell.
    for (int row = std::max<int>(0, client.top) / kPictureCell; row * kPictureCell < client.bottom; ++row)
        for (int column = std::max<int>(0, client.left) / kPictureCell; column * kPictureCell < client.right;
             ++column)
            cells.insert({column, row});
    return cells;
}

POINT CellMiddle(const PictureCell& cell) {
    return {cell.first * kPictureCell + kPictureCell / 2, cell.second * kPictureCell + kPictureCell / 2};
}

PictureCells CellsBesides(const PictureCells& a, const PictureCells& b) {
    PictureCells besides;
    // set_difference needs both ranges in the same order, which the sets provide. The result holds
    // the cells of a that are not in b.
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(besides, besides.end()));
    return besides;
}

std::vector<RECT> CellRuns(const PictureCells& cells) {
    // The set orders cells by column first; runs go along rows.
    std::set<std::pair<int, int>> byRow;
    for (const PictureCell& cell : cells)
        byRow.insert({cell.second, cell.first});
    std::vector<RECT> runs;
    for (const auto& [row, column] : byRow) {
        RECT* last = runs.empty() ? nullptr : &runs.back();
        // A cell extends the last run when it lies in the same row and touches its right edge.
        // Columns 0, 1 and 3 of one row give two rectangles; runs are not joined across rows, so a
        // block of two by two cells gives two as well.
        if (last != nullptr && last->top == row * kPictureCell && last->right == column * kPictureCell)
            last->right += kPictureCell;
        else
            runs.push_back({column * kPictureCell, row * kPictureCell, (column + 1) * kPictureCell,
                            (row + 1) * kPictureCell});
    }
    return runs;
}
