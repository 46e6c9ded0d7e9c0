// The main window's frame around its client: how much of the window the skinned look leaves to the
// system's frame, and what is painted there. A restored window keeps the system's frame; a
// maximised one is all client, and a maximised window that reaches above the screen is held at the
// screen's top so that its title row shows.
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/own_frame_paint.h"
#include "lmr/settings/public_data.h"

#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/paint_dc.h"

namespace {

// The first option word's bit that makes the whole skinned window its client.
constexpr DWORD kWholeWindowClientOption = 0x100;
constexpr int kBorderBand = 4;

} // namespace

LRESULT CMainFrame::OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam) {
    if (!SkinsItsFrame())
        return CMDIFrameWnd::WindowProc(WM_NCCALCSIZE, wParam, lParam);
    if (GetPublicData()->TestOptionBits(kWholeWindowClientOption, 0) != 0)
        return 0;
    // Both forms of the message start with the proposed window rectangle.
    auto* proposed = reinterpret_cast<RECT*>(lParam);
    if (!IsZoomed() || proposed == nullptr)
        return CMDIFrameWnd::WindowProc(WM_NCCALCSIZE, wParam, lParam);
    if (proposed->top >= 0)
        return 0;
    const LRESULT result = CMDIFrameWnd::WindowProc(WM_NCCALCSIZE, wParam, lParam);
    proposed->top = 0;
    proposed->bottom -= 1;
    return result;
}

void CMainFrame::DrawFrameBorders(CDC* dc, CRect& rect) {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const int borderWidth = ::GetSystemMetrics(SM_CXBORDER);
    const int borderHeight = ::GetSystemMetrics(SM_CYBORDER);
    CRect left(rect.left, rect.top + 2 * borderHeight, rect.left + kBorderBand, rect.bottom);
    CRect top(rect.left, rect.top, rect.right, rect.top + kBorderBand);
    CRect bottom(rect.left, rect.bottom - 1 - kBorderBand, rect.right, rect.bottom - 1);
    for (int pass = 0; pass < 2; ++pass) {
        dc->FillSolidRect(&left, face);
        dc->FillSolidRect(&top, face);
        dc->FillSolidRect(&bottom, face);
        left.OffsetRect(1, 0);
        top.OffsetRect(0, 1);
        bottom.OffsetRect(0, -1);
    }
    rect.left += 2 * borderWidth;
    rect.top += 2 * borderHeight;
    rect.bottom -= 2 * borderHeight;
}

void CMainFrame::OnNcPaint() {
    if (!SkinsItsFrame() || !IsZoomed()) {
        Default();
        const CRect band = CaptionButtonBand();
        if (band.IsRectEmpty())
            return;
        CWindowDC dc(this);
        DrawAccountArea(&dc, band);
        return;
    }
    PaintOwnFrame(this, [](CDC* dc, CRect& rect) { DrawFrameBorders(dc, rect); });
}
