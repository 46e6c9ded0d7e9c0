#pragma once
// The enlarged picture of the magnifier and the zoom view: a fixed copy of the drawing shown with a
// scale and pixel offsets, nearest-neighbour, with one layer (the magnifier window) and the zoom
// cross-hair above it.
#include <cstdint>
#include <vector>

#include "platform/base/win_geometry.h"
#include "platform/gdi/gdi_api.h"

namespace inkpane {

class TZoomBild {
public:
    // The picture becomes a copy of `bitmap`'s pixels.
    void BitmapSetzen(HBITMAP bitmap);
    int Breite() const { return breite_; }
    int Hoehe() const { return hoehe_; }
    // 0x00RRGGBB of a picture pixel; the caller keeps inside the picture.
    uint32_t Pixel(int x, int y) const { return pixel_[static_cast<size_t>(y) * breite_ + x]; }

    // The view pixel (x, y) shows picture pixel floor((x - offset) / scale) in each direction.
    void Malen(HDC dc, const RECT& area) const;

    bool Visible = false;
    float Scale = 1;
    float OffsetHorz = 0;
    float OffsetVert = 0;

    // The magnifier window: its pixels (0x00RRGGBB), size and place in the view.
    std::vector<uint32_t> LayerPixel;
    RECT LayerRect = {0, 0, 0, 0};
    bool LayerVisible = false;

    // The cross-hair bars: the left edge of the vertical one, the top of the horizontal one, their
    // thickness and whether only their outline is inverted.
    bool FadenkreuzVisible = false;
    int FadenX = 0;
    int FadenY = 0;
    int FadenDicke = 1;
    bool FadenHohl = false;

private:
    std::vector<uint32_t> pixel_;
    int breite_ = 0;
    int hoehe_ = 0;
};

// The pixels of a bitmap, rows from the top, as 0x00RRGGBB.
std::vector<uint32_t> BitmapPixel(HBITMAP bitmap, SIZE& size);

} // namespace inkpane
