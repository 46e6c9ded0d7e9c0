#pragma once
// The extent of a text in the font selected into a context, the form every chart figure measures
// its captions, labels and cells with.
#include "platform/base/cstring.h"
#include "platform/gdi/text_api.h"

// The first count bytes of the text; an empty extent where the context measures nothing.
inline SIZE TextExtentOf(HDC dc, const char* text, int count) {
    SIZE size{0, 0};
    ::GetTextExtentPoint32(dc, text, count, &size);
    return size;
}

inline SIZE TextExtentOf(HDC dc, const CString& text) {
    return TextExtentOf(dc, text, text.GetLength());
}
