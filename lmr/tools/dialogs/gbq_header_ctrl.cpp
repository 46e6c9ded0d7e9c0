#include "lmr/tools/dialogs/gbq_header_ctrl.h"

#include <algorithm>

#include "common/controls/gfx_list_drawing.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

namespace {

constexpr int kBottomInset = 3;
// The wide-text form of the begin-track notification, which other programs' headers may send.
constexpr UINT kBeginTrackWide = HDN_FIRST - 26;

void HorizontalLine(HDC dc, int left, int right, int y, COLORREF colour) {
    GfxFill(dc, RECT{left, y, right, y + 1}, colour);
}

} // namespace

CGbqHeaderCtrl::CGbqHeaderCtrl() {
    TakeColours();
}

void CGbqHeaderCtrl::TakeColours() {
    m_highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_shadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_face = ::GetSysColor(COLOR_BTNFACE);
    m_text = ::GetSysColor(COLOR_BTNTEXT);
}

void CGbqHeaderCtrl::SetImages(HIMAGELIST images) {
    m_images = images;
    m_imageWidth = m_imageHeight = 0;
    if (images != nullptr)
        ImageList_GetIconSize(images, &m_imageWidth, &m_imageHeight);
}

void CGbqHeaderCtrl::PaintItem(HDC dc, int index, RECT area) const {
    char caption[256] = {};
    HDITEM item{};
    item.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE | HDI_BITMAP;
    item.pszText = caption;
    item.cchTextMax = sizeof caption;
    GetItem(index, &item);
    if (item.fmt & HDF_OWNERDRAW)
        return;
    area.left += m_gap;
    area.bottom -= kBottomInset;
    RECT text = area;
    if ((item.fmt & HDF_IMAGE) && m_images != nullptr) {
        ImageList_Draw(m_images, item.iImage, dc, area.left, (area.top + area.bottom - m_imageHeight) / 2,
                       ILD_TRANSPARENT);
        text.left += m_imageWidth + m_gap;
    }
    if ((item.fmt & HDF_BITMAP) && item.hbm != nullptr) {
        BITMAP size{};
        ::GetObject(item.hbm, sizeof size, &size);
        HDC memory = ::CreateCompatibleDC(dc);
        HGDIOBJ old = ::SelectObject(memory, item.hbm);
        ::BitBlt(dc, area.right - size.bmWidth, (area.top + area.bottom - size.bmHeight) / 2, size.bmWidth,
                 size.bmHeight, memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
        ::DeleteDC(memory);
        text.right -= size.bmWidth + m_gap;
    }
    if ((item.fmt & HDF_STRING) || caption[0] != '\0')
        ::DrawText(dc, caption, -1, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
}

void CGbqHeaderCtrl::Paint() {
    CPaintDC paint(this);
    HDC dc = paint.m_hDC;
    RECT clip{};
    ::GetClipBox(dc, &clip);
    GfxFill(dc, clip, m_face);
    HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    ::SetBkColor(dc, m_face);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kCaptionColour);
    int width = 0;
    RECT last{};
    for (int order = 0; order < GetItemCount(); ++order) {
        const int index = OrderToIndex(order);
        RECT area{};
        GetItemRect(index, &area);
        width += area.right - area.left;
        last = area;
        RECT overlap{};
        if (::IntersectRect(&overlap, &area, &clip))
            PaintItem(dc, index, area);
    }
    if (width > 0) {
        RECT parent{};
        ::GetClientRect(::GetParent(m_hWnd), &parent);
        const int right = std::max(static_cast<int>(last.right), static_cast<int>(parent.right));
        HorizontalLine(dc, 0, right, last.bottom - 2, m_shadow);
        HorizontalLine(dc, 0, right, last.bottom - 1, m_highlight);
    }
    ::SelectObject(dc, oldFont);
}

BOOL CGbqHeaderCtrl::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return TRUE;
    case WM_ERASEBKGND:
        if (pResult)
            *pResult = 1;
        return TRUE;
    case WM_SETCURSOR:
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    case WM_SYSCOLORCHANGE:
        TakeColours();
        break;
    default:
        break;
    }
    return CHeaderCtrl::OnWndMsg(message, wParam, lParam, pResult);
}

// The list and its parent never hear of a column resize starting.
BOOL CGbqHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_NOTIFY) {
        const UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
        if (code == static_cast<UINT>(HDN_BEGINTRACKA) || code == kBeginTrackWide) {
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
    }
    return CHeaderCtrl::OnChildNotify(message, wParam, lParam, pResult);
}
