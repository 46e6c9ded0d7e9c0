// The list's background picture: tiled behind the rows from the first row's corner, and, under a
// selection with blending on, tinted toward the highlight colour.
#include "common/controls/gfx_list_ctrl.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/load_image.h"

void CGfxListCtrl::ForgetBackground() {
    if (m_bkBitmap != nullptr)
        ::DeleteObject(m_bkBitmap);
    if (m_bkImages != nullptr)
        ImageList_Destroy(m_bkImages);
    m_bkBitmap = nullptr;
    m_bkImages = nullptr;
    m_bkSize = CSize(0, 0);
}

bool CGfxListCtrl::SetBkImage(UINT resourceId) {
    if (resourceId == kNoBackground) {
        ForgetBackground();
        if (m_hWnd)
            Invalidate();
        return true;
    }
    return SetBkImage(MAKEINTRESOURCE(resourceId));
}

bool CGfxListCtrl::SetBkImage(LPCTSTR resourceName) {
    ForgetBackground();
    m_bkBitmap =
        static_cast<HBITMAP>(::LoadImage(nullptr, resourceName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (m_bkBitmap == nullptr)
        return false;
    BITMAP info{};
    ::GetObject(m_bkBitmap, sizeof(info), &info);
    m_bkSize = CSize(info.bmWidth, info.bmHeight);
    m_bkImages = ImageList_Create(m_bkSize.cx, m_bkSize.cy, ILC_COLOR16 | ILC_MASK, 1, 0);
    ImageList_AddMasked(m_bkImages, m_bkBitmap, RGB(0, 0, 0));
    if (m_hWnd)
        Invalidate();
    return true;
}

// The tiles step from the first row's top-left corner, so the picture stays put as rows scroll.
CPoint CGfxListCtrl::BackgroundOrigin() const {
    CRect first;
    if (GetItemCount() > 0 && GetItemRect(0, &first, LVIR_BOUNDS))
        return first.TopLeft();
    return CPoint(0, 0);
}

void CGfxListCtrl::TileBackground(HDC dc, const CRect& area, bool blended) const {
    const CPoint origin = BackgroundOrigin();
    const int startX =
        origin.x + ((area.left - origin.x) / m_bkSize.cx - (area.left < origin.x ? 1 : 0)) * m_bkSize.cx;
    const int startY =
        origin.y + ((area.top - origin.y) / m_bkSize.cy - (area.top < origin.y ? 1 : 0)) * m_bkSize.cy;
    HDC memory = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(memory, m_bkBitmap);
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    for (int y = startY; y < area.bottom; y += m_bkSize.cy) {
        if (y + m_bkSize.cy <= area.top)
            continue;
        for (int x = startX; x < area.right; x += m_bkSize.cx) {
            if (blended)
                ImageList_DrawEx(m_bkImages, 0, dc, x, y, 0, 0, CLR_NONE, m_highlightColor, ILD_BLEND25);
            else
                ::BitBlt(dc, x, y, m_bkSize.cx, m_bkSize.cy, memory, 0, 0, SRCCOPY);
        }
    }
    ::RestoreDC(dc, saved);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}
