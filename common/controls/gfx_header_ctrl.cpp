#include "common/controls/gfx_header_ctrl.h"

#include <cstring>

#include "common/controls/gfx_color_manager.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/owner_draw.h"

CGfxHeaderCtrl::CGfxHeaderCtrl() {
    LOGFONT font{};
    font.lfHeight = 12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    std::strncpy(font.lfFaceName, "宋体", LF_FACESIZE - 1);
    m_font = ::CreateFontIndirect(&font);
}

CGfxHeaderCtrl::~CGfxHeaderCtrl() {
    ::DeleteObject(m_font);
}

int CGfxHeaderCtrl::SetSortColumn(int position, BOOL ascending) {
    const int previous = m_sortColumn;
    m_sortColumn = position;
    m_sortAscending = ascending;
    HDITEM item{};
    item.mask = HDI_FORMAT;
    if (m_hWnd && GetItem(position, &item)) {
        item.fmt |= HDF_OWNERDRAW;
        SetItem(position, &item);
    }
    if (ascending)
        m_ascending.Set(position);
    else
        m_ascending.Reset(position);
    if (m_hWnd)
        Invalidate();
    return previous;
}

void CGfxHeaderCtrl::RefreshColors() {
    if (m_hWnd)
        Invalidate();
}

BOOL CGfxHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_DRAWITEM) {
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    return CHeaderCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

void CGfxHeaderCtrl::DrawItem(const DRAWITEMSTRUCT& draw) {
    HDC dc = draw.hDC;
    const int saved = ::SaveDC(dc);
    RECT r = draw.rcItem;
    ::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    HGDIOBJ oldFont = ::SelectObject(dc, m_font);
    const CColorManager& scheme = GetColorManager();
    HBRUSH back = ::CreateSolidBrush(scheme.Color(kColorHeaderBack));
    ::FillRect(dc, &r, back);
    ::DeleteObject(back);
    ::SetTextColor(dc, scheme.Color(kColorHeaderText));
    ::SetBkMode(dc, TRANSPARENT);
    SIZE blank{};
    ::GetTextExtentPoint32(dc, " ", 1, &blank);
    const int m = 2 * blank.cx;
    char caption[256] = {};
    HDITEM item{};
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = caption;
    item.cchTextMax = sizeof caption;
    GetItem(static_cast<int>(draw.itemID), &item);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    format |= (item.fmt & HDF_CENTER) ? DT_CENTER : (item.fmt & HDF_RIGHT) ? DT_RIGHT : DT_LEFT;
    if (draw.itemState & ODS_SELECTED) {
        r.left += 1;
        r.top += 2;
        r.right += 1;
    }
    const bool sorted = static_cast<int>(draw.itemID) == m_sortColumn;
    RECT text = r;
    text.left += m;
    text.right -= m + (sorted ? 3 * m : 0);
    if (text.right > text.left)
        ::DrawText(dc, caption, -1, &text, format);
    LVCOLUMN column{};
    column.mask = LVCF_SUBITEM;
    ::SendMessage(::GetParent(m_hWnd), LVM_GETCOLUMNA, draw.itemID, reinterpret_cast<LPARAM>(&column));
    if (sorted && !m_noArrow.Has(column.iSubItem))
        DrawTriangle(dc, r, m);
    ::SelectObject(dc, oldFont);
    ::RestoreDC(dc, saved);
}

void CGfxHeaderCtrl::DrawTriangle(HDC dc, const RECT& rc, int m) const {
    HPEN light = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN dark = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    const int r = rc.right, b = rc.bottom;
    HGDIOBJ old = ::SelectObject(dc, light);
    if (m_sortAscending) {
        ::MoveToEx(dc, r - 2 * m, m - 1, nullptr);
        ::LineTo(dc, r - 3 * m / 2, b - m);
        ::LineTo(dc, r - 5 * m / 2 - 2, b - m);
        ::SelectObject(dc, dark);
        ::MoveToEx(dc, r - 5 * m / 2 - 1, b - m - 1, nullptr);
        ::LineTo(dc, r - 2 * m, m - 2);
    } else {
        ::MoveToEx(dc, r - 3 * m / 2, m - 1, nullptr);
        ::LineTo(dc, r - 2 * m - 1, b - m + 1);
        ::SelectObject(dc, dark);
        ::MoveToEx(dc, r - 2 * m - 1, b - m, nullptr);
        ::LineTo(dc, r - 5 * m / 2 - 1, m - 1);
        ::LineTo(dc, r - 3 * m / 2, m - 1);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(light);
    ::DeleteObject(dark);
}
