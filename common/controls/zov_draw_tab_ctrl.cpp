#include "common/controls/zov_draw_tab_ctrl.h"

#include <cstring>

#include "common/controls/customs_mem_dc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_dc.h"

namespace {

constexpr DWORD kOwnerDrawnTabs = 0x2000;
constexpr DWORD kPressedTab = 0x0001;
constexpr int kTabTextMax = 256;

COLORREF colourOr(const COLORREF* supplied, int systemColour) {
    return supplied ? *supplied : GetSysColor(systemColour);
}

} // namespace

IMPLEMENT_DYNAMIC(CZovDrawTabCtrl, CZovTabCtrl)

int CZovDrawTabCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CZovTabCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    ModifyStyle(0, kOwnerDrawnTabs);
    return 0;
}

void CZovDrawTabCtrl::OnSize(UINT nType, int cx, int cy) {
    CZovTabCtrl::OnSize(nType, cx, cy);
    RepositionUpDown();
}

void CZovDrawTabCtrl::OnSelChange(NMHDR*, LRESULT* pResult) {
    if (pResult)
        *pResult = 0;
}

BOOL CZovDrawTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (message == WM_NOTIFY && header && header->code == static_cast<UINT>(TCN_SELCHANGE)) {
        OnSelChange(header, pResult);
        return TRUE;
    }
    return CZovTabCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

void CZovDrawTabCtrl::makeLinePen(CPen& pen) {
    GetLinePen(pen);
    if (!pen.m_hObject)
        pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
}

void CZovDrawTabCtrl::OnPaint() {
    if (!(GetStyle() & kOwnerDrawnTabs)) {
        CZovTabCtrl::OnPaint();
        return;
    }
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CCustomsMemDC dc(&paint, client);
    dc.SetBkMode(TRANSPARENT);

    CBrush back;
    back.CreateSolidBrush(colourOr(GetBackColour(), COLOR_BTNFACE));
    CBrush* oldBrush = dc.SelectObject(&back);
    dc.Rectangle(&client);
    dc.SelectObject(oldBrush);

    CPen pen;
    makeLinePen(pen);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.MoveTo(client.left, client.top);
    dc.LineTo(client.right, client.top);
    CFont* font = GetTabFont();
    HGDIOBJ tabFont = font ? font->m_hObject : reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    HGDIOBJ oldFont = tabFont ? dc.SelectObject(tabFont) : nullptr;

    // The current selection counts as pressed whether or not the control reports it in the state.
    const int current = GetCurSel();
    auto readTab = [&](int i, TCITEM& item, char* text) {
        item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_STATE;
        item.pszText = text;
        item.cchTextMax = kTabTextMax;
        item.dwStateMask = kPressedTab;
        GetItem(i, &item);
        if (i == current)
            item.dwState |= kPressedTab;
    };
    int selected = -1;
    CRect firstTab;
    for (int i = 0; i < GetItemCount(); ++i) {
        char text[kTabTextMax] = {};
        TCITEM item{};
        readTab(i, item, text);
        CRect rect;
        GetItemRect(i, &rect);
        if (i == 0)
            firstTab = rect;
        if ((item.dwState & kPressedTab) && selected < 0) {
            selected = i;
            continue;
        }
        DrawTab(&dc, item, rect);
    }
    if (selected >= 0) {
        char text[kTabTextMax] = {};
        TCITEM item{};
        readTab(selected, item, text);
        CRect rect;
        GetItemRect(selected, &rect);
        DrawTab(&dc, item, rect);
    }
    if (selected != 0 && GetItemCount() > 0) {
        dc.SelectObject(&pen);
        dc.MoveTo(client.left, client.top);
        dc.LineTo(client.left, client.top + firstTab.Height() * 7 / 12);
    }
    if (oldFont)
        dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
}

void CZovDrawTabCtrl::DrawTab(CDC* pDC, const TCITEM& item, const CRect& rect) {
    const POINT outline[4] = {{rect.left - 7, rect.top + 1},
                              {rect.left + 5, rect.bottom - 1},
                              {rect.right - 5, rect.bottom - 1},
                              {rect.right + 7, rect.top + 1}};
    bool selected = (item.dwState & kPressedTab) != 0;
    CRgn region;
    region.CreatePolygonRgn(outline, 4, ALTERNATE);
    CBrush fill;
    COLORREF fillColour =
        selected ? colourOr(GetSelTabColour(), COLOR_WINDOW) : colourOr(GetTabColour(), COLOR_BTNFACE);
    fill.CreateSolidBrush(fillColour);
    pDC->FillRgn(&region, &fill);

    CPen pen;
    makeLinePen(pen);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->Polyline(outline, 4);
    CPen topPen;
    if (selected) {
        // The selected tab opens into the area above it.
        LOGPEN log{};
        pen.GetLogPen(&log);
        topPen.CreatePen(static_cast<int>(log.lopnStyle), log.lopnWidth.x, fillColour);
        pDC->SelectObject(&topPen);
    }
    pDC->MoveTo(outline[0].x, rect.top);
    pDC->LineTo(outline[3].x, rect.top);
    pDC->SelectObject(oldPen);

    pDC->SetTextColor(selected ? colourOr(GetSelTextColour(), COLOR_BTNTEXT)
                               : colourOr(GetTextColour(), COLOR_BTNTEXT));
    CRect text = rect;
    SIZE lineSize{};
    GetTextExtentPoint32(*pDC, "A", 1, &lineSize);
    text.top += (rect.Height() - lineSize.cy) / 2;
    CImageList* images = GetImageList();
    if (images && item.iImage >= 0 && item.iImage < images->GetImageCount()) {
        images->Draw(pDC, item.iImage, CPoint(text.left + 6, text.top), ILD_TRANSPARENT);
        text.left += 16;
    }
    SIZE textSize{};
    int length = item.pszText ? static_cast<int>(strlen(item.pszText)) : 0;
    GetTextExtentPoint32(*pDC, item.pszText ? item.pszText : "", length, &textSize);
    text.left += (text.Width() - textSize.cx) / 2 + 2;
    ::DrawText(*pDC, item.pszText ? item.pszText : "", length, &text, DT_LEFT | DT_VCENTER);
}
