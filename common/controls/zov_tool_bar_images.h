#pragma once
// A row of equally sized images in one bitmap, loaded from bitmap resources whole or image by image,
// and drawn one at a time: plain, stretched, or with one colour left transparent.
#include <map>
#include <vector>

#include "platform/base/geometry_classes.h"
#include "platform/base/runtime_class.h"

// What one drawing pass keeps to put back at its end.
struct ZovToolBarDrawPass {
    HBITMAP mask = nullptr;
    HGDIOBJ previousMask = nullptr;
    HGDIOBJ previousImage = nullptr;
};

class CZovToolBarImages : public CObject {
public:
    // The first strip of the process makes the shared image and mask contexts; it throws
    // CResourceException when they cannot be made.
    CZovToolBarImages();
    ~CZovToolBarImages() override;
    CZovToolBarImages(const CZovToolBarImages&) = delete;
    CZovToolBarImages& operator=(const CZovToolBarImages&) = delete;

    void SetImageSize(int width, int height) { m_imageSize = CSize(width, height); }
    CSize GetImageSize() const { return m_imageSize; }
    int GetCount() const { return m_count; }
    // 1 when loaded; appending a resource already loaded changes nothing.
    int Load(UINT resourceId, HINSTANCE module = nullptr, bool append = false);
    // The index of the last image, -1 when the strip cannot grow.
    int AddImage(HBITMAP bitmap);
    void SetTransparentColor(COLORREF colour) { m_transparent = colour; }
    // Black, the greys and white of the strip become the system's button colours.
    int MapTo3dColors();
    int PrepareDraw(ZovToolBarDrawPass& pass, int width = 0, int height = 0);
    int Draw(HDC dc, int x, int y, int index);
    void EndDraw(ZovToolBarDrawPass& pass);

private:
    void recount();

    CSize m_imageSize{16, 15};
    CSize m_destination{0, 0};
    HBITMAP m_strip = nullptr;
    int m_count = 0;
    HINSTANCE m_module = nullptr;
    std::vector<UINT> m_loadedIds;
    std::map<UINT, int> m_firstImageOf;
    HDC m_work = nullptr;
    HBITMAP m_workBitmap = nullptr;
    HGDIOBJ m_workPrevious = nullptr;
    int m_stretch = 0;
    COLORREF m_transparent = static_cast<COLORREF>(-1);
};

// Copies the source area to the target, at the destination size when one is given (-1: the source's),
// leaving the target's pixels wherever the source has the transparent colour.
void DrawTransparent(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                     COLORREF transparent, int destinationWidth = -1, int destinationHeight = -1);
