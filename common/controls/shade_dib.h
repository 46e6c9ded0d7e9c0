#pragma once
// A device-independent bitmap in one block (header, colour table, bottom-up rows padded to four
// bytes) whose pixels are palette indexes: the shaded button keeps its faces in these and paints
// by copying one to the screen, so a face is computed once and never per paint.
#include <vector>

#include "platform/gdi/gdi_objects.h"

class CShadeDib {
public:
    // Bit counts round up to 1, 4, 8 or 24. Returns the block, or null when it could not be made.
    BYTE* Create(int width, int height, int bitCount);
    bool IsValid() const { return !block_.empty(); }
    // The first stored row (the bottom one).
    BYTE* Bits();
    const BYTE* Bits() const;
    int Width() const { return header_.biWidth; }
    int Height() const { return header_.biHeight; }
    DWORD RowBytes() const { return rowBytes_; }
    WORD PaletteSize() const { return paletteSize_; }

    void SetPaletteEntry(int index, BYTE red, BYTE green, BYTE blue);
    RGBQUAD PaletteEntry(int index) const;
    // y counts from the top row.
    void PutPixelIndex(int x, int y, BYTE index);
    // Moves every palette colour toward `colour` by `percent` (at most 100).
    void TintPalette(COLORREF colour, int percent);
    void CopyFrom(const CShadeDib& source);
    void FillIndex(BYTE value);
    bool Draw(HDC dc, int x, int y) const;

private:
    RGBQUAD* palette();
    const RGBQUAD* palette() const;

    std::vector<BYTE> block_;
    BITMAPINFOHEADER header_{};
    DWORD rowBytes_ = 0;
    WORD paletteSize_ = 0;
};
