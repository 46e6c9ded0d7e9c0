#pragma once
// A memory DC over a colour bitmap for the drawing tests, with the picture as text for readable failures.
#include <string>

#include "platform/gdi/gdi_api.h"

namespace platform::testing {

class Canvas {
public:
    Canvas(int width, int height, COLORREF paper = RGB(255, 255, 255))
        : width_(width), height_(height), dc(CreateCompatibleDC(nullptr)),
          bitmap(CreateBitmap(width, height, 1, 32, nullptr)) {
        old_ = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(paper);
        const RECT all{0, 0, width, height};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    ~Canvas() {
        SelectObject(dc, old_);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // One text row per pixel row: `ink` where the pixel has that colour, '.' elsewhere.
    std::string Picture(COLORREF color = RGB(0, 0, 0), char ink = '#') const {
        std::string out;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x)
                out += GetPixel(dc, x, y) == color ? ink : '.';
            out += '\n';
        }
        return out;
    }

private:
    int width_;
    int height_;

public:
    HDC dc;
    HBITMAP bitmap;

private:
    HGDIOBJ old_;
};

// Joins picture rows written one per line in a test.
inline std::string Rows(std::initializer_list<const char*> rows) {
    std::string out;
    for (const char* r : rows)
        out += std::string(r) + "\n";
    return out;
}

} // namespace platform::testing
