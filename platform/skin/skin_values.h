#pragma once
// The values of layout attributes: numbers, switches, colours, rectangles and sizes as text. Every
// parser checks its whole input and answers false for anything malformed or out of its range, so a
// layout file cannot put an absurd number into a control.
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/win_geometry.h"

namespace DuiLib {

// Sizes, positions and paddings are refused beyond this many pixels either way.
constexpr int kMaxExtent = 10000;

// A decimal integer (optional sign) within [low, high].
bool ParseInt(LPCSTR text, int low, int high, int& out);
// "true" or "false".
bool ParseBool(LPCSTR text, bool& out);
// "#AARRGGBB", "#RRGGBB" (opaque) or the same digits after "0x".
bool ParseColor(LPCSTR text, DWORD& out);
// "left,top,right,bottom", each within [-kMaxExtent, kMaxExtent].
bool ParseRect(LPCSTR text, RECT& out);
// "cx,cy", each within [0, kMaxExtent].
bool ParseSize(LPCSTR text, SIZE& out);

// The common step of the attribute setters: parse the value and, when it is good, hand it on; false
// when it is not.
template <typename Use> bool WithInt(LPCSTR text, int low, int high, Use use) {
    int value = 0;
    return ParseInt(text, low, high, value) && (use(value), true);
}
template <typename Use> bool WithBool(LPCSTR text, Use use) {
    bool value = false;
    return ParseBool(text, value) && (use(value), true);
}
template <typename Use> bool WithColor(LPCSTR text, Use use) {
    DWORD value = 0;
    return ParseColor(text, value) && (use(value), true);
}
template <typename Use> bool WithRect(LPCSTR text, Use use) {
    RECT value{};
    return ParseRect(text, value) && (use(value), true);
}
template <typename Use> bool WithSize(LPCSTR text, Use use) {
    SIZE value{};
    return ParseSize(text, value) && (use(value), true);
}

// Colours are 0xAARRGGBB. 0 is no colour at all; a colour whose alpha byte is 0 but whose other
// bytes are not is taken as opaque, so the program may give plain 0xRRGGBB values.
inline bool HasColor(DWORD argb) {
    return argb != 0;
}
inline BYTE ColorAlpha(DWORD argb) {
    return (argb >> 24) == 0 ? 255 : static_cast<BYTE>(argb >> 24);
}
// The colour as the drawing functions take it (0x00BBGGRR), without its alpha.
inline COLORREF ColorRef(DWORD argb) {
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// One attribute of a list such as `text="ok" width='20'`.
struct AttributePair {
    CString name;
    CString value;
};
// Cuts a list of attributes (name="value" or name='value', blanks between) into pairs; false when
// the text is not such a list.
bool SplitAttributeList(LPCSTR list, std::vector<AttributePair>& out);

} // namespace DuiLib
