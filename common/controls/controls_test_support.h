#pragma once
// Builders the control library's tests share.
#include <cstdint>
#include <string>

#include "platform/base/win_types.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/image_codecs.h"
#include "platform/testing/test_environment.h"

// A picture of one colour as a 24-bit bitmap file, for the resource bitmaps a test puts in place.
inline std::string SolidBitmapFile(int width, int height, COLORREF colour) {
    const int rowBytes = (width * 3 + 3) & ~3, pixels = rowBytes * height;
    std::string file(static_cast<size_t>(54 + pixels), '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            size_t at = static_cast<size_t>(54 + y * rowBytes + x * 3);
            file[at] = static_cast<char>(GetBValue(colour));
            file[at + 1] = static_cast<char>(GetGValue(colour));
            file[at + 2] = static_cast<char>(GetRValue(colour));
        }
    return file;
}

// A 16 x 16 cursor of one colour (0xAARRGGBB) with its hot spot, put at path of the program folder
// as a resource cursor; false when it cannot be encoded.
inline bool WriteSolidCursorFile(const std::string& path, uint32_t argb, POINT hotspot) {
    platform::DecodedImage picture;
    picture.frames.emplace_back(16, 16, argb);
    picture.hotspots.push_back(hotspot);
    std::string file;
    if (!platform::EncodeIco(picture, true, file))
        return false;
    platform::testing::WriteTestFile(path, file);
    return true;
}

// Paints r of dc in one colour.
inline void FillSolid(HDC dc, RECT r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// A 32-bit bitmap whose columns left of split have one colour and the others another.
inline HBITMAP SplitColourBitmap(int width, int height, int split, COLORREF left, COLORREF right) {
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    FillSolid(dc, {0, 0, split, height}, left);
    FillSolid(dc, {split, 0, width, height}, right);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}
