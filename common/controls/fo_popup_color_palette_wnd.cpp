#include "common/controls/fo_popup_color_palette_wnd.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

BEGIN_MESSAGE_MAP(CFOPopupColorPaletteWnd, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

namespace {
constexpr int kCells = CFOPopupColorPaletteWnd::kColumns * CFOPopupColorPaletteWnd::kRows;
constexpr int kButtonHeight = 24;
constexpr int kMargin = 4;

constexpr COLORREF kColors[kCells] = {
    RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),      RGB(0, 51, 102),
    RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),    RGB(128, 0, 0),     RGB(255, 102, 0),
    RGB(128, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
    RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153), RGB(255, 0, 255),
    RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 204, 255),
    RGB(153, 51, 102),  RGB(192, 192, 192), RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153),
    RGB(204, 255, 204), RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255),
};
} // namespace

COLORREF CFOPopupColorPaletteWnd::CellColor(int index) {
    return index >= 0 && index < kCells ? kColors[index] : 0;
}

BOOL CFOPopupColorPaletteWnd::Create(DWORD dwStyle, const RECT& anchor, CWnd* pNotify, COLORREF current,
                                     SIZE size) {
    m_pNotify = pNotify;
    m_current = current;
    return CreateEx(0, nullptr, "", dwStyle | WS_POPUP | WS_BORDER, anchor.left, anchor.bottom, size.cx,
                    size.cy, pNotify != nullptr ? pNotify->GetSafeHwnd() : nullptr, nullptr);
}

CRect CFOPopupColorPaletteWnd::CellRect(int index) const {
    CRect client;
    GetClientRect(&client);
    if (index == kCells)
        return CRect(kMargin, client.bottom - kButtonHeight - kMargin, client.right - kMargin,
                     client.bottom - kMargin);
    const int width = (client.Width() - 2 * kMargin) / kColumns;
    const int height = (client.Height() - kButtonHeight - 3 * kMargin) / kRows;
    const int x = kMargin + index % kColumns * width;
    const int y = kMargin + index / kColumns * height;
    return CRect(x + 1, y + 1, x + width - 1, y + height - 1);
}

int CFOPopupColorPaletteWnd::hitTest(CPoint point) const {
    for (int index = 0; index <= kCells; ++index)
        if (CellRect(index).PtInRect(point))
            return index;
    return -1;
}

void CFOPopupColorPaletteWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(240, 240, 240));
    for (int index = 0; index < kCells; ++index) {
        const CRect cell = CellRect(index);
        dc.FillSolidRect(&cell, kColors[index]);
        if (kColors[index] == m_current) {
            CRect mark = cell;
            mark.InflateRect(1, 1);
            dc.Draw3dRect(&mark, 0, 0);
        }
    }
    CRect button = CellRect(kCells);
    dc.Draw3dRect(&button, RGB(255, 255, 255), RGB(128, 128, 128));
    dc.SetBkMode(TRANSPARENT);
    ::DrawText(dc.GetSafeHdc(), "更多颜色...", -1, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CFOPopupColorPaletteWnd::report(UINT message, WPARAM colour) {
    if (m_pNotify != nullptr && m_pNotify->GetSafeHwnd() != nullptr)
        m_pNotify->PostMessage(message, colour, 0);
}

void CFOPopupColorPaletteWnd::OnLButtonUp(UINT, CPoint point) {
    const int hit = hitTest(point);
    if (hit == kCells)
        report(kMoreColors, m_current);
    else if (hit >= 0)
        report(kColorChosen, kColors[hit]);
}

void CFOPopupColorPaletteWnd::OnRButtonUp(UINT, CPoint point) {
    const int hit = hitTest(point);
    if (hit >= 0 && hit < kCells)
        report(kOtherColorChosen, kColors[hit]);
}
