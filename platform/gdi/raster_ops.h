#pragma once
// Pixels and the bitwise raster operations. A pixel is 0x00RRGGBB (the layout of Cairo's RGB24
// images); a COLORREF is 0x00BBGGRR. ROP2 modes and raster codes work on every bit, so drawing a
// figure twice with an inverting mode restores the picture exactly.
#include <cstdint>

#include "platform/base/win_types.h"

namespace platform {

inline uint32_t ColorToPixel(COLORREF c) {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}
inline COLORREF PixelToColor(uint32_t p) {
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}
// What a colour becomes on a monochrome surface: white when it is light.
inline uint32_t MonoPixel(uint32_t p) {
    return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) >= 384 ? 0xFFFFFFu : 0u;
}

// Mode R2_BLACK .. R2_WHITE applied to pen P and destination D.
inline uint32_t Rop2(int mode, uint32_t pen, uint32_t dst) {
    // Bit ((P << 1) | D) of (mode - 1) is the result for those input bits.
    const unsigned table = static_cast<unsigned>(mode - 1) & 0xF;
    uint32_t out = 0;
    if (table & 1)
        out |= ~pen & ~dst;
    if (table & 2)
        out |= ~pen & dst;
    if (table & 4)
        out |= pen & ~dst;
    if (table & 8)
        out |= pen & dst;
    return out & 0xFFFFFFu;
}

// The truth-table byte of a raster code, bit ((P << 2) | (S << 1) | D).
inline uint8_t RopTable(DWORD rop) {
    return static_cast<uint8_t>((rop >> 16) & 0xFF);
}

inline uint32_t Rop3(uint8_t table, uint32_t pat, uint32_t src, uint32_t dst) {
    uint32_t out = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(table & (1u << i)))
            continue;
        out |= ((i & 4) ? pat : ~pat) & ((i & 2) ? src : ~src) & ((i & 1) ? dst : ~dst);
    }
    return out & 0xFFFFFFu;
}

// Whether a raster code reads the source or the pattern at all.
inline bool RopUsesSource(DWORD rop) {
    const uint8_t t = RopTable(rop);
    return ((t >> 2) & 0x33) != (t & 0x33);
}
inline bool RopUsesPattern(DWORD rop) {
    const uint8_t t = RopTable(rop);
    return ((t >> 4) & 0x0F) != (t & 0x0F);
}

} // namespace platform
