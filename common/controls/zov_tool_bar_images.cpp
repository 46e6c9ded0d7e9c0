/*
 * Keeps equally sized images side by side in one bitmap and draws them in passes: PrepareDraw
 * selects the strip into a context shared by the whole process, Draw copies single images out of
 * it, and EndDraw puts everything back. Load and AddImage build the strip, and the image count is
 * derived again whenever its width changes. As the context is shared, passes of two strips must
 * not overlap, and a strip must not be replaced during its own pass, because GDI does not delete a
 * bitmap that is still selected.
 */
#include "common/controls/zov_tool_bar_images.h"

#include "platform/base/string_table.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/class_library_exceptions.h"
#include "platform/window/paint_api.h"

namespace {

constexpr UINT kLoadMap3dColoursFlag = 0x00001000;

// The image and mask contexts every strip of the process draws through.
struct StripContexts {
    HDC image = nullptr;
    HDC mask = nullptr;
};

StripContexts& stripContexts() {
    // Built on the first call; later strips get the same pair.
    static StripContexts contexts = [] {
        StripContexts made{::CreateCompatibleDC(nullptr), ::CreateCompatibleDC(nullptr)};
        return made;
    }();
    return contexts;
}

// A null or unreadable bitmap counts as 0 x 0, so AddImage can treat an empty strip as one of no
// width and put the first image at x 0.
CSize bitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !::GetObject(bitmap, sizeof info, &info))
        return CSize(0, 0);
    return CSize(info.bmWidth, info.bmHeight);
}

// A colour bitmap of the screen's kind.
HBITMAP screenBitmap(int width, int height) {
    // The screen's context is needed here: a new memory context holds a monochrome bitmap, and a
    // bitmap made compatible with it would be monochrome too.
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

} // namespace

CZovToolBarImages::CZovToolBarImages() {
    if (!stripContexts().image || !stripContexts().mask)
        AfxThrowResourceException();
}

CZovToolBarImages::~CZovToolBarImages() {
    // The strip belongs to this object whichever way it was made.
    if (m_strip)
        ::DeleteObject(m_strip);
}

// Counts whole images only: a strip 198 wide with images 9 wide holds 22. SetImageSize does not
// come through here, so the size has to be set before loading for the count to match.
void CZovToolBarImages::recount() {
    const CSize size = bitmapSize(m_strip);
    m_count = m_strip && m_imageSize.cx > 0 ? size.cx / m_imageSize.cx : 0;
}

// A fresh load gives up the old strip before it looks for the resource, while a resource that
// cannot be found for appending leaves the strip as it was.
int CZovToolBarImages::Load(UINT resourceId, HINSTANCE module, bool append) {
    if (!append) {
        if (m_strip)
            ::DeleteObject(m_strip);
        m_strip = nullptr;
        m_loadedIds.clear();
        m_firstImageOf.clear();
        recount(); // a failed load leaves no images to draw
    } else if (m_firstImageOf.count(resourceId)) {
        return 1;
    }
    m_module = module ? module : AfxGetResourceHandle();
    auto bitmap = static_cast<HBITMAP>(::LoadImage(m_module, MAKEINTRESOURCE(resourceId), IMAGE_BITMAP, 0, 0,
                                                   LR_CREATEDIBSECTION | kLoadMap3dColoursFlag));
    if (!bitmap)
        return 0;
    if (append) {
        // Noted before the strip grows, while the count is still the index that the first added
        // image will get: with two images present, that is 2.
        m_firstImageOf[resourceId] = m_count;
        AddImage(bitmap);
        m_loadedIds.push_back(resourceId);
        ::DeleteObject(bitmap);
    } else {
        // Here the loaded bitmap itself becomes the strip and must not be deleted; the appending
        // branch copies it and then frees it.
        m_strip = bitmap;
        m_loadedIds.push_back(resourceId);
    }
    recount();
    return 1;
}

// Grows the strip by the whole width of the bitmap, which may hold several images and stays the
// caller's. Two images of 9 and a bitmap 9 wide make a strip of 27, so the answer is index 2. An
// existing strip keeps its height, and a taller bitmap is cut to it. On failure the old strip
// remains.
int CZovToolBarImages::AddImage(HBITMAP bitmap) {
    const CSize added = bitmapSize(bitmap);
    if (added.cx <= 0)
        return -1;
    const CSize old = bitmapSize(m_strip);
    HBITMAP grown = screenBitmap(old.cx + added.cx, m_strip ? old.cy : added.cy);
    if (!grown)
        return -1;
    HDC target = ::CreateCompatibleDC(nullptr);
    HDC source = ::CreateCompatibleDC(nullptr);
    {
        // The block ends the selections before the contexts and the old strip are deleted.
        platform::ScopedSelect into(target, grown);
        if (m_strip) {
            platform::ScopedSelect from(source, m_strip);
            ::BitBlt(target, 0, 0, old.cx, old.cy, source, 0, 0, SRCCOPY);
        }
        platform::ScopedSelect from(source, bitmap);
        ::BitBlt(target, old.cx, 0, added.cx, added.cy, source, 0, 0, SRCCOPY);
    }
    ::DeleteDC(target);
    ::DeleteDC(source);
    if (m_strip)
        ::DeleteObject(m_strip);
    m_strip = grown;
    recount();
    return m_count - 1;
}

// Works on a copy that replaces the strip only at the end, so the strip survives when no copy can
// be made. Only exact matches change: RGB(192, 192, 192) becomes the button face colour, RGB(192,
// 192, 191) stays.
int CZovToolBarImages::MapTo3dColors() {
    if (!m_strip)
        return 0;
    const CSize size = bitmapSize(m_strip);
    HBITMAP copy = screenBitmap(size.cx, size.cy);
    if (!copy)
        return 0;
    const struct {
        COLORREF fixed;
        int system;
    } shades[] = {{RGB(0, 0, 0), COLOR_BTNTEXT},
                  {RGB(128, 128, 128), COLOR_BTNSHADOW},
                  {RGB(192, 192, 192), COLOR_BTNFACE},
                  {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT}};
    HDC target = ::CreateCompatibleDC(nullptr);
    HDC source = ::CreateCompatibleDC(nullptr);
    {
        platform::ScopedSelect into(target, copy);
        platform::ScopedSelect from(source, m_strip);
        ::BitBlt(target, 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                // Read once per pixel, so a colour just written is not matched again by a later
                // shade.
                const COLORREF pixel = ::GetPixel(target, x, y);
                for (const auto& shade : shades)
                    if (pixel == shade.fixed) {
                        ::SetPixel(target, x, y, GetSysColor(shade.system));
                        break;
                    }
            }
    }
    ::DeleteDC(target);
    ::DeleteDC(source);
    ::DeleteObject(m_strip);
    m_strip = copy;
    return 1;
}

// Opens a pass; after a 1, EndDraw must follow with the same record, and after a 0 nothing is left
// selected. Stretching needs both sizes above zero: 18 x 18 for images of 9 x 9 draws them
// doubled, while 18 x 0 keeps their own size.
int CZovToolBarImages::PrepareDraw(ZovToolBarDrawPass& pass, int width, int height) {
    if (!m_strip)
        return 0;
    m_stretch = 0;
    StripContexts& contexts = stripContexts();
    pass.mask = ::CreateBitmap(m_imageSize.cx + 2, m_imageSize.cy + 2, 1, 1, nullptr);
    if (!pass.mask)
        return 0;
    pass.previousImage = ::SelectObject(contexts.image, m_strip);
    pass.previousMask = ::SelectObject(contexts.mask, pass.mask);
    // Either selection can fail alone, so the one that worked is undone before the mask is
    // deleted.
    if (!pass.previousImage || !pass.previousMask) {
        if (pass.previousImage)
            ::SelectObject(contexts.image, pass.previousImage);
        if (pass.previousMask)
            ::SelectObject(contexts.mask, pass.previousMask);
        ::DeleteObject(pass.mask);
        pass = ZovToolBarDrawPass{};
        return 0;
    }
    m_destination = width > 0 && height > 0 ? CSize(width, height) : m_imageSize;
    const bool resized = m_destination != m_imageSize;
    // A value of -1 means no transparent colour; RGB leaves the top byte zero and so cannot
    // produce it. Plain passes make no work context, which tells Draw to copy straight from the
    // strip.
    if (resized || m_transparent != static_cast<COLORREF>(-1)) {
        m_work = ::CreateCompatibleDC(nullptr);
        m_workBitmap = screenBitmap(m_imageSize.cx + 2, m_imageSize.cy + 2);
        m_workPrevious = ::SelectObject(m_work, m_workBitmap);
        m_stretch = resized ? 1 : 0;
    }
    return 1;
}

int CZovToolBarImages::Draw(HDC dc, int x, int y, int index) {
    if (index < 0 || index >= m_count)
        return 0;
    HDC image = stripContexts().image;
    // Image 21 of 9 pixel images starts at x 189.
    const int sourceX = index * m_imageSize.cx;
    const bool transparent = m_transparent != static_cast<COLORREF>(-1);
    // The second test covers a transparent colour that was switched off after PrepareDraw had
    // already made the work context.
    if (!m_work || (!m_stretch && !transparent)) {
        ::BitBlt(dc, x, y, m_imageSize.cx, m_imageSize.cy, image, sourceX, 0, SRCCOPY);
        return 1;
    }
    ::BitBlt(m_work, 0, 0, m_imageSize.cx, m_imageSize.cy, image, sourceX, 0, SRCCOPY);
    if (transparent)
        DrawTransparent(dc, x, y, m_imageSize.cx, m_imageSize.cy, m_work, 0, 0, m_transparent,
                        m_stretch ? m_destination.cx : -1, m_stretch ? m_destination.cy : -1);
    else
        ::StretchBlt(dc, x, y, m_destination.cx, m_destination.cy, m_work, 0, 0, m_imageSize.cx,
                     m_imageSize.cy, SRCCOPY);
    return 1;
}

// Bitmaps are deselected before they are deleted. The record and the work handles are cleared as
// well, so a second call finds nothing to release.
void CZovToolBarImages::EndDraw(ZovToolBarDrawPass& pass) {
    StripContexts& contexts = stripContexts();
    if (pass.previousMask)
        ::SelectObject(contexts.mask, pass.previousMask);
    if (pass.previousImage)
        ::SelectObject(contexts.image, pass.previousImage);
    if (pass.mask)
        ::DeleteObject(pass.mask);
    pass = ZovToolBarDrawPass{};
    m_destination = CSize(0, 0);
    if (m_work) {
        ::SelectObject(m_work, m_workPrevious);
        ::DeleteObject(m_workBitmap);
        ::DeleteDC(m_work);
        m_work = nullptr;
        m_workBitmap = nullptr;
        m_workPrevious = nullptr;
    }
}

// Combines a one-bit mask with two raster operations. A transparent pixel has mask 1: the target
// is ANDed with white and stays, then ORed with black and still stays. Another pixel has mask 0:
// the target is ANDed with black, which clears it, and the OR puts in the image's colour.
void DrawTransparent(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                     COLORREF transparent, int destinationWidth, int destinationHeight) {
    const int outW = destinationWidth > 0 ? destinationWidth : width;
    const int outH = destinationHeight > 0 ? destinationHeight : height;
    HDC work = ::CreateCompatibleDC(target);
    HDC maskDc = ::CreateCompatibleDC(target);
    HBITMAP workBitmap = ::CreateCompatibleBitmap(target, outW, outH);
    HBITMAP mask = ::CreateBitmap(outW, outH, 1, 1, nullptr);
    {
        platform::ScopedSelect workSelected(work, workBitmap);
        platform::ScopedSelect maskSelected(maskDc, mask);
        // Brought to the output size before the mask is taken from it, so mask and image match
        // pixel for pixel.
        if (outW == width && outH == height)
            ::BitBlt(work, 0, 0, width, height, source, sourceX, sourceY, SRCCOPY);
        else
            ::StretchBlt(work, 0, 0, outW, outH, source, sourceX, sourceY, width, height, SRCCOPY);
        // The mask has the transparent pixels set.
        ::SetBkColor(work, transparent);
        ::BitBlt(maskDc, 0, 0, outW, outH, work, 0, 0, SRCCOPY);
        // Those pixels become black in the image...
        ::SetBkColor(work, RGB(0, 0, 0));
        ::SetTextColor(work, RGB(255, 255, 255));
        ::BitBlt(work, 0, 0, outW, outH, maskDc, 0, 0, SRCAND);
        // ...and the others are cleared on the target before the image is painted in.
        const COLORREF oldBack = ::SetBkColor(target, RGB(255, 255, 255));
        // The target context is the caller's, so both of its colours are kept and put back.
        const COLORREF oldText = ::SetTextColor(target, RGB(0, 0, 0));
        ::BitBlt(target, x, y, outW, outH, maskDc, 0, 0, SRCAND);
        ::BitBlt(target, x, y, outW, outH, work, 0, 0, SRCPAINT);
        ::SetBkColor(target, oldBack);
        ::SetTextColor(target, oldText);
    }
    ::DeleteObject(workBitmap);
    ::DeleteObject(mask);
    ::DeleteDC(work);
    ::DeleteDC(maskDc);
}
