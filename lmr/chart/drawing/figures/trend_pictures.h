#pragma once
// Small pictures of the charts drawn with one colour left transparent, each file decoded once and kept
// for the life of the process under its path. A picture file may come wrapped: a marker, the length
// of the picture at 64 and the picture from 71.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <memory>

class CDC;

// One decoded picture of the cache; it owns its bitmap.
class CDrawImageData {
public:
    CDrawImageData(HBITMAP picture, int pictureWidth, int pictureHeight, COLORREF transparentColour);
    ~CDrawImageData();
    CDrawImageData(const CDrawImageData&) = delete;
    CDrawImageData& operator=(const CDrawImageData&) = delete;

    // Draws the picture at its own size, the transparent colour left out (none for -1).
    void Draw(CDC* dc, int x, int y) const;

    const int width;
    const int height;
    // The colour of the first request; later requests keep it.
    const COLORREF transparent;

private:
    HBITMAP bitmap;
};

inline constexpr COLORREF kNoTransparentColour = static_cast<COLORREF>(-1);

// The cached picture of the file, decoded on first use; null when no file is there now or it holds
// no picture.
const CDrawImageData* LoadCachedPicture(const CString& path, COLORREF transparent);
// Draws the picture with its top at y: its left edge at x with mode 1, else about centred on x.
// The height drawn, 0 without a picture.
int DrawPictureCentered(const CString& path, CDC* dc, int x, int y, COLORREF transparent, int mode);
// Draws the picture at its own size at (x, y); the given size is not used. Its height, 0 without one.
int DrawPictureAt(const CString& path, CDC* dc, int x, int y, int width, int height, COLORREF transparent);
