/*
 * Routes a tab control's window messages to virtual methods, so a derived bar changes behaviour by
 * overriding instead of adding message map entries. OnWndMsg unpacks the message parameters, calls
 * the method and hands its result back through pResult. Most of the methods just run Default(),
 * which passes the current message to the native control, so an override that still wants the
 * native behaviour has to call the base method.
 */
#include "common/controls/zov_tab_ctrl.h"

#include <strings.h>

#include "common/controls/control_colors.h"
#include "platform/gdi/cdc.h"
#include "platform/window/window_api.h"

namespace {

constexpr DWORD kOwnerDrawFixedTabs = 0x2000;
constexpr UINT kCtlColorFirst = WM_CTLCOLORMSGBOX, kCtlColorLast = WM_CTLCOLORSTATIC;

} // namespace

IMPLEMENT_DYNAMIC(CZovTabCtrl, CTabCtrl)

// The handled messages go to the virtual operations; everything else takes the usual way.
BOOL CZovTabCtrl::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    switch (message) {
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), CPoint(lParam));
        break;
    case WM_RBUTTONUP:
        OnRButtonUp(static_cast<UINT>(wParam), CPoint(lParam));
        break;
    case WM_CREATE:
        result = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case WM_PAINT:
        OnPaint();
        break;
    case WM_ERASEBKGND:
        result = OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_HSCROLL:
        result = Default();
        // A non-zero lParam means a scroll control sent the message, here the tab arrows. The
        // control has already moved its tabs in Default(), so the repaint shows the new position.
        if (lParam)
            Invalidate();
        break;
    default:
        if (message >= kCtlColorFirst && message <= kCtlColorLast) {
            // The subtraction turns the message into the CTLCOLOR_ code, for instance
            // WM_CTLCOLORSTATIC gives 6, which is CTLCOLOR_STATIC.
            result = reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                                          CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),
                                                          message - kCtlColorFirst));
            break;
        }
        return CTabCtrl::OnWndMsg(message, wParam, lParam, pResult);
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}

void CZovTabCtrl::OnLButtonDown(UINT, CPoint) {
    Default();
}

void CZovTabCtrl::OnRButtonUp(UINT, CPoint) {
    Default();
}

int CZovTabCtrl::OnCreate(LPCREATESTRUCT) {
    return Default() == -1 ? -1 : 0;
}

void CZovTabCtrl::OnPaint() {
    Default();
}

BOOL CZovTabCtrl::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetControlColorTable().crDialogFace);
    // TRUE reports the background as erased; Default() is not called, so the fill stays.
    return TRUE;
}

void CZovTabCtrl::OnSize(UINT, int, int) {
    Default();
}

HBRUSH CZovTabCtrl::OnCtlColor(CDC*, CWnd*, UINT) {
    return reinterpret_cast<HBRUSH>(Default());
}

BOOL CZovTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const {
    return CTabCtrl::GetItemRect(nItem, lpRect);
}

int CZovTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const {
    return CTabCtrl::HitTest(pHitTestInfo);
}

BOOL CZovTabCtrl::HighlightItem(int nItem, BOOL bHighlight) {
    return CTabCtrl::HighlightItem(nItem, static_cast<WORD>(bHighlight));
}

BOOL CZovTabCtrl::HasOwnerDrawnTabs() const {
    return (GetStyle() & kOwnerDrawFixedTabs) && GetItemCount() > 0;
}

void CZovTabCtrl::RepositionUpDown() {
    if (!HasOwnerDrawnTabs())
        return;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = {};
        ::GetClassName(child, className, sizeof className);
        if (strcasecmp(className, "msctls_updown32") != 0)
            continue;
        CRect arrows;
        ::GetWindowRect(child, &arrows);
        // MoveWindow places a child in its parent's client coordinates, while GetWindowRect gives
        // screen ones.
        ScreenToClient(&arrows);
        // The left edge moves by 16 pixels in all and the right edge stays: with a zero offset,
        // 100..140 becomes 108..132 here and 116..140 after the shift. An overridden
        // GetTabAreaOffset moves both edges further.
        arrows.DeflateRect(8, 2);
        arrows.OffsetRect(GetTabAreaOffset().cx + 8, 0);
        ::MoveWindow(child, arrows.left, arrows.top, arrows.Width(), arrows.Height(), TRUE);
        return;
    }
}
