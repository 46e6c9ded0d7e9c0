/*
 * Hosts a colour palette in a window of its own: mouse, key, size and paint messages go down to
 * the palette object, and the palette's result messages come back up through the window procedure.
 * There each result is posted on to the opener, and a pop-up hides. The window exists before its
 * palette does, so the handlers test for a null palette before they use it. The pop-up variant
 * adds its placement on the screen and treats lost activation as a choice.
 */
#include "common/controls/fo_popup_color_palette_wnd.h"

#include "common/controls/sys_colour_cache.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/control_messages.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

namespace {

// Tested one by one because the values have a gap: WM_USER + 223 is no result and gets the default
// handling.
bool IsPaletteResult(UINT message) {
    return message == kColorPaletteChosen || message == kColorPaletteCancelled ||
           message == kColorPaletteMoreColors || message == kColorPaletteLineStyle;
}

} // namespace

BEGIN_MESSAGE_MAP(CFODropColorPaletteWnd, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CFOPopupColorPaletteWnd, CFODropColorPaletteWnd)
ON_WM_ACTIVATE()
END_MESSAGE_MAP()

CFODropColorPaletteWnd::CFODropColorPaletteWnd() = default;

// The body runs before the members go, so messages sent by DestroyWindow still find m_palette.
// Virtual calls made from here resolve to this class, no longer to the pop-up.
CFODropColorPaletteWnd::~CFODropColorPaletteWnd() {
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CFODropColorPaletteWnd::Create(DWORD style, int left, int top, int right, int bottom, CWnd* parent,
                                    UINT id, COLORREF colour, BOOL popup) {
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK.
    LPCTSTR className = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!CreateEx(0, className, "CFODropColorPaletteWnd", style, left, top, right - left, bottom - top,
                  parent != nullptr ? parent->GetSafeHwnd() : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
        return FALSE;
    m_pNotify = parent;
    // Built only now because it needs the finished window as its host; messages sent during
    // CreateEx still meet a null m_palette.
    m_palette = std::make_unique<CFODropColorPaletteControl>();
    CRect client;
    GetClientRect(&client);
    m_palette->Create(this, colour, client, popup);
    UpdateWindow();
    return TRUE;
}

void CFODropColorPaletteWnd::SetColor(COLORREF colour) {
    if (m_palette)
        m_palette->SetCurrentColor(colour);
}

LRESULT CFODropColorPaletteWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The paint covers the whole client area.
    if (message == WM_ERASEBKGND)
        return 1;
    if (!IsPaletteResult(message))
        return CWnd::WindowProc(message, wParam, lParam);
    // Results arrive through the message queue, so the opener's window may be gone by the time one
    // is handled.
    if (m_pNotify != nullptr && ::IsWindow(m_pNotify->GetSafeHwnd()))
        m_pNotify->PostMessage(message, wParam, lParam);
    // Hiding can cost the pop-up its activation, and OnActivate then makes the palette choose once
    // more, so one user action can give the opener two results.
    if (m_palette && m_palette->IsPopup())
        ShowWindow(SW_HIDE);
    return 0;
}

void CFODropColorPaletteWnd::OnPaint() {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    // Compatible with the paint DC: a fresh memory DC holds a monochrome bitmap, and one
    // compatible with that would lose the colours.
    bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    if (m_palette)
        m_palette->Draw(&memory);
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory DC, and GDI does not delete a bitmap that is still
    // selected.
    memory.SelectObject(old);
}

void CFODropColorPaletteWnd::OnSize(UINT, int, int) {
    CRect client;
    GetClientRect(&client);
    if (m_palette)
        m_palette->Relayout(client);
}

void CFODropColorPaletteWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    // Capture keeps moves and the release coming when the pointer leaves the window, and
    // OnMouseMove relies on it to know that the button is held.
    SetCapture();
    SetFocus();
    if (m_palette)
        m_palette->OnMouseMove(nFlags, point);
}

void CFODropColorPaletteWnd::OnMouseMove(UINT nFlags, CPoint point) {
    // The picker follows the pointer only while the button is held over it.
    if (m_palette && GetCapture() == this)
        m_palette->OnMouseMove(nFlags, point);
}

void CFODropColorPaletteWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    ::ReleaseCapture();
    if (m_palette)
        m_palette->OnLButtonUp(nFlags, point);
}

// The second press of a double click comes here instead of OnLButtonDown and takes no capture, but
// its release still reaches the palette.
void CFODropColorPaletteWnd::OnLButtonDblClk(UINT, CPoint) {
    SetFocus();
}

void CFODropColorPaletteWnd::OnMButtonDown(UINT, CPoint) {
    SetFocus();
}

void CFODropColorPaletteWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (m_palette)
        m_palette->OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CFODropColorPaletteWnd::OnGetDlgCode() {
    // In a dialog, these keys would otherwise be used for moving between controls or closing it.
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
}

void CFODropColorPaletteWnd::OnSysColorChange() {
    // The shared colours must be read again before the repaint uses them.
    GetSysColourCache().RefreshColours();
    Invalidate(FALSE);
}

CRect CFOPopupColorPaletteWnd::PopupRect(DWORD style, const CRect& anchor, int width, int height,
                                         const CRect& workArea) {
    int x, y;
    if (style & 1) {
        // Just touching the work area's edge counts as no room. With a right edge of 1000 and a
        // width of 300, an anchor from 800 to 830 gives 1100, so the window ends at 830 and starts
        // at 530.
        x = anchor.left + width >= workArea.right ? anchor.right - width : anchor.left;
    } else {
        x = anchor.right + width >= workArea.right ? anchor.left - width : anchor.right;
    }
    y = anchor.bottom + height >= workArea.bottom ? anchor.top - height : anchor.bottom;
    return CRect(x, y, x + width, y + height);
}

BOOL CFOPopupColorPaletteWnd::ShowPopup(DWORD style, const CRect& anchor, CWnd* notify, COLORREF colour,
                                        int width, int height, DWORD) {
    // The pop-up carries no frame, so its window is as large as the palette asked for.
    CRect workArea;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);
    const CRect placed = PopupRect(style, anchor, width, height, workArea);
    if (!Create(style | WS_POPUP, placed.left, placed.top, placed.right, placed.bottom, notify, 0, colour,
                TRUE))
        return 0;
    // Keys reach the palette only while this window has the focus.
    SetFocus();
    return 1;
}

void CFOPopupColorPaletteWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CFODropColorPaletteWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE && GetPalette() != nullptr)
        GetPalette()->Choose(GetPalette()->GetCurrentColor(), 0);
}
