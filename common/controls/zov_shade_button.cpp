#include "common/controls/zov_shade_button.h"

#include "common/controls/button_tracking.h"
#include "common/controls/data_tip.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"

namespace {

constexpr UINT kCentredSingleLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

} // namespace

IMPLEMENT_DYNAMIC(CZovShadeButton, CButton)

BEGIN_MESSAGE_MAP(CZovShadeButton, CButton)
ON_MESSAGE(WM_ERASEBKGND, &CZovShadeButton::OnEraseBkgnd)
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
ON_WM_KILLFOCUS()
ON_MESSAGE(BM_SETSTYLE, &CZovShadeButton::OnSetStyle)
END_MESSAGE_MAP()

CZovShadeButton::CZovShadeButton() : m_crText(GetSysColor(COLOR_BTNTEXT)) {}

void CZovShadeButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    ModifyStyle(0, BS_OWNERDRAW);
}

COLORREF CZovShadeButton::SetTextColour(COLORREF colour) {
    COLORREF previous = m_crText;
    m_crText = colour;
    return previous;
}

BOOL CZovShadeButton::DrawBackground(CDC* pDC, const CRect& rect, int nKind) {
    if (!pDC)
        return FALSE;
    if (nKind == kFaceHover)
        pDC->FillSolidRect(&rect, GetSysColor(COLOR_WINDOW));
    else if (nKind == kFaceNormal)
        pDC->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
    else if (nKind == kFaceFocus && !m_bMouseDown)
        pDC->FillSolidRect(&rect, GetSysColor(COLOR_INFOBK));
    pDC->Draw3dRect(&rect, RGB(0, 0, 0), RGB(0, 0, 0));
    return TRUE;
}

void CZovShadeButton::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (m_bMouseDown && FollowPushedLook(*this))
        return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect r(dis->rcItem);
    CString text;
    GetWindowText(text);
    dc->SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = dc->SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
    UINT state = dis->itemState;
    if (state & ODS_DISABLED) {
        DrawBackground(dc, r, kFaceNormal);
        if (m_bEdged)
            dc->DrawEdge(&r, EDGE_RAISED, BF_RECT);
        dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        ::DrawText(*dc, text, -1, &r, kCentredSingleLine);
        dc->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    } else {
        if (state & ODS_SELECTED) {
            DrawBackground(dc, r, kFaceHover);
            if (m_bEdged)
                dc->DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
        } else {
            DrawBackground(dc, r, m_bHovered ? kFaceHover : kFaceNormal);
            if (m_bEdged) {
                if (state & ODS_DEFAULT) {
                    dc->DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
                    r.DeflateRect(1, 1);
                }
                dc->DrawEdge(&r, EDGE_RAISED, BF_RECT);
            }
        }
        if (state & ODS_FOCUS)
            DrawBackground(dc, r, kFaceFocus);
        dc->SetTextColor(m_crText);
    }
    ::DrawText(*dc, text, -1, &r, kCentredSingleLine);
    dc->SelectObject(oldFont);
}

LRESULT CZovShadeButton::OnEraseBkgnd(WPARAM, LPARAM) {
    return TRUE;
}

void CZovShadeButton::OnMouseMove(UINT, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowDialogTip(screen.x, screen.y, CString(), m_strTipText, kTipFromDialogFile, this, FALSE);
    if (m_bMouseDown && ::GetCapture() == m_hWnd) {
        if (FollowPushedLook(*this))
            Invalidate();
    } else if (!m_bHovered && ArmLeaveTracking(m_hWnd)) {
        m_bHovered = 1;
        Invalidate();
    }
    Default();
}

void CZovShadeButton::OnMouseLeave() {
    m_bHovered = 0;
    Invalidate();
}

void CZovShadeButton::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_bHovered && CancelLeaveTracking(m_hWnd))
        m_bHovered = 0;
    m_bMouseDown = 1;
    Default();
    // A press sent with no keys at (0, 0) is a click asked for by code.
    if (nFlags == 0 && point.x == 0 && point.y == 0)
        if (HWND parent = ::GetParent(m_hWnd))
            ::SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

void CZovShadeButton::OnLButtonDblClk(UINT nFlags, CPoint point) {
    SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

void CZovShadeButton::OnLButtonUp(UINT, CPoint) {
    m_bMouseDown = 0;
    Invalidate();
    Default();
}

void CZovShadeButton::OnKillFocus(CWnd*) {
    if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
        m_bMouseDown = 0;
    }
    Default();
}

LRESULT CZovShadeButton::OnSetStyle(WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(BM_SETSTYLE, OwnerDrawnStyle(wParam), lParam);
}
