#include "common/controls/shade_dib.h"

#include <cstring>
#include <new>

#include "platform/gdi/dib_bits.h"
#include "platform/gdi/gdi_api.h"

namespace {

int normalisedBitCount(int bitCount) {
    if (bitCount <= 1)
        return 1;
    if (bitCount <= 4)
        return 4;
    if (bitCount <= 8)
        return 8;
    return 24;
}

WORD paletteSizeOf(int bitCount) {
    return bitCount == 24 ? 0 : static_cast<WORD>(1u << bitCount);
}

} // namespace

BYTE* CShadeDib::Create(int width, int height, int bitCount) {
    block_.clear();
    header_ = {};
    rowBytes_ = 0;
    paletteSize_ = 0;
    if (width <= 0 || height <= 0)
        return nullptr;
    bitCount = normalisedBitCount(bitCount);
    DWORD rowBytes = ((static_cast<DWORD>(width) * bitCount + 31) / 32) * 4;
    WORD paletteSize = paletteSizeOf(bitCount);
    size_t size = sizeof(BITMAPINFOHEADER) + paletteSize * sizeof(RGBQUAD) + size_t(rowBytes) * height;
    try {
        block_.assign(size, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    header_.biSize = sizeof(BITMAPINFOHEADER);
    header_.biWidth = width;
    header_.biHeight = height;
    header_.biPlanes = 1;
    header_.biBitCount = static_cast<WORD>(bitCount);
    header_.biCompression = BI_RGB;
    header_.biSizeImage = rowBytes * height;
    std::memcpy(block_.data(), &header_, sizeof header_);
    rowBytes_ = rowBytes;
    paletteSize_ = paletteSize;
    return block_.data();
}

BYTE* CShadeDib::Bits() {
    if (block_.empty())
        return nullptr;
    return block_.data() + sizeof(BITMAPINFOHEADER) + paletteSize_ * sizeof(RGBQUAD);
}

const BYTE* CShadeDib::Bits() const {
    return const_cast<CShadeDib*>(this)->Bits();
}

RGBQUAD* CShadeDib::palette() {
    return reinterpret_cast<RGBQUAD*>(block_.data() + sizeof(BITMAPINFOHEADER));
}

const RGBQUAD* CShadeDib::palette() const {
    return reinterpret_cast<const RGBQUAD*>(block_.data() + sizeof(BITMAPINFOHEADER));
}

void CShadeDib::SetPaletteEntry(int index, BYTE red, BYTE green, BYTE blue) {
    if (block_.empty() || index < 0 || index >= paletteSize_)
        return;
    palette()[index] = RGBQUAD{blue, green, red, 0};
}

RGBQUAD CShadeDib::PaletteEntry(int index) const {
    if (block_.empty() || index < 0 || index >= paletteSize_)
        return RGBQUAD{};
    return palette()[index];
}

void CShadeDib::PutPixelIndex(int x, int y, BYTE index) {
    if (block_.empty() || paletteSize_ == 0 || x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    BYTE* row = Bits() + size_t(Height() - 1 - y) * rowBytes_;
    int bits = header_.biBitCount;
    if (bits == 8) {
        row[x] = index;
        return;
    }
    int perByte = 8 / bits;
    int shift = (perByte - 1 - x % perByte) * bits;
    BYTE mask = static_cast<BYTE>(((1 << bits) - 1) << shift);
    BYTE& cell = row[x / perByte];
    cell = static_cast<BYTE>((cell & ~mask) | ((index << shift) & mask));
}

void CShadeDib::TintPalette(COLORREF colour, int percent) {
    if (block_.empty())
        return;
    if (percent > 100)
        percent = 100;
    auto mix = [percent](BYTE c, BYTE toward) {
        return static_cast<BYTE>((c * (100 - percent) + toward * percent) / 100);
    };
    for (int i = 0; i < paletteSize_; ++i) {
        RGBQUAD& q = palette()[i];
        q.rgbRed = mix(q.rgbRed, GetRValue(colour));
        q.rgbGreen = mix(q.rgbGreen, GetGValue(colour));
        q.rgbBlue = mix(q.rgbBlue, GetBValue(colour));
    }
}

void CShadeDib::CopyFrom(const CShadeDib& source) {
    if (!source.IsValid()) {
        Create(0, 0, 8);
        return;
    }
    if (Create(source.Width(), source.Height(), source.header_.biBitCount))
        block_ = source.block_;
}

void CShadeDib::FillIndex(BYTE value) {
    if (block_.empty())
        return;
    std::memset(Bits(), value, size_t(rowBytes_) * Height());
}

bool CShadeDib::Draw(HDC dc, int x, int y) const {
    if (block_.empty() || !dc)
        return false;
    SetStretchBltMode(dc, COLORONCOLOR);
    auto info = reinterpret_cast<const BITMAPINFO*>(block_.data());
    return SetDIBitsToDevice(dc, x, y, Width(), Height(), 0, 0, 0, Height(), Bits(), info, DIB_RGB_COLORS) >
           0;
}
