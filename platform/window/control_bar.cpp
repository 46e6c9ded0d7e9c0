/*
 * Gives a bar on a frame its borders, docking, layout and painting. In a layout pass WM_SIZEPARENT
 * brings a shared structure with the rectangle still free; the bar applies a pending show or hide,
 * works out its size, cuts its strip from that rectangle and has its window placed there. Bars
 * handled later get what is left, so their order decides who has the corners. The CBRS bits in
 * m_dwStyle, kept apart from the window's own style, steer borders and layout. Mouse presses start
 * docking only once EnableDocking has made a dock context.
 */
#include "platform/window/control_bar.h"

#include <algorithm>

#include "platform/gdi/sys_colors.h"
#include "platform/window/dock_bar.h"
#include "platform/window/dock_context.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/reposition_bars.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
ON_WM_PAINT()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {
// A pending DelayShow: the flag says one is pending, WS_VISIBLE what it asks for.
constexpr DWORD kDelayPending = 0x1;
} // namespace

CControlBar::CControlBar() = default;

// A bar that never had a window still has its dock context here; after OnDestroy the pointer is
// null and the delete does nothing.
CControlBar::~CControlBar() {
    delete m_pDockContext;
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs) {
    // A bar made without a class of its own has the button face for its background, as the class
    // library's control bar class has: what its contents leave free (a dock bar beside its tool
    // bars) is erased when it paints instead of keeping what lay on the shared surface before.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                           LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    // The bar's own style bits share the word the creator passed; the window keeps only its own.
    cs.style &= static_cast<LONG>(~CBRS_ALL) | WS_VISIBLE | WS_CHILD;
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

// Needs the style word as the creator passed it, because PreCreateWindow strips these bits from
// the window's style.
void CControlBar::SetBarStyleFromCreate(DWORD dwStyle) {
    m_dwStyle = dwStyle & CBRS_ALL;
}

// This only repaints. A new alignment or orientation moves the bar at the next layout pass, which
// reads m_dwStyle.
void CControlBar::SetBarStyle(DWORD dwStyle) {
    if (m_dwStyle != dwStyle) {
        m_dwStyle = dwStyle;
        if (m_hWnd)
            Invalidate();
    }
}

// The context is made once; later calls change the allowed sides and keep it.
void CControlBar::EnableDocking(DWORD dwDockStyle) {
    m_dwDockStyle = dwDockStyle;
    if (!m_pDockContext && (dwDockStyle & CBRS_ALIGN_ANY))
        m_pDockContext = new CDockContext(this);
}

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
    if (!m_pDockContext) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    ClientToScreen(&point);
    m_pDockContext->BeginDrag(point);
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    if (!m_pDockContext) {
        CWnd::OnLButtonDblClk(nFlags, point);
        return;
    }
    m_pDockContext->ToggleDocked();
}

BOOL CControlBar::IsFloating() const {
    return (m_dwStyle & CBRS_FLOATING) != 0;
}

CFrameWnd* CControlBar::GetDockingFrame() const {
    CFrameWnd* frame = GetParentFrame();
    return frame;
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

void CControlBar::SetBorders(LPCRECT lpRect) {
    SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
    InsetByBorders(rect, bHorz, 1);
}

// The edge lines stay on the sides their bits name, while the four borders turn with the bar.
// Borders of 6, 1, 2, 3 (left, top, right, bottom) inset a horizontal bar by just those; a
// vertical one gets left 1, top 6, right 3, bottom 2.
void CControlBar::InsetByBorders(CRect& rect, BOOL bHorz, int edgeWidth) const {
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += edgeWidth;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += edgeWidth;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= edgeWidth;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= edgeWidth;
    // The long side's leading border is the wide one.
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size;
    // 32767 stands for as long as possible; TakeLayoutSpace cuts it down to the space there is.
    size.cx = (bStretch && bHorz) ? 32767 : 0;
    size.cy = (bStretch && !bHorz) ? 32767 : 0;
    CRect inside;
    // Relies on a new CRect being all zero. Insetting it turns it inside out: borders of 6 and 2
    // give left 6 and right -2, a width of -8, which is negated below to 8.
    CalcInsideRect(inside, bHorz);
    // The borders of an empty bar: the bar is at least that thick.
    size.cx = std::max<LONG>(size.cx, -inside.Width());
    size.cy = std::max<LONG>(size.cy, -inside.Height());
    return size;
}

// The wanted length is ignored, and of the mode only stretching and direction count.
CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode) {
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

// Nothing happens to the window yet. The pending flag is needed because a request to hide would
// otherwise be 0, the same as no request; a later call replaces an earlier one.
void CControlBar::DelayShow(BOOL bShow) {
    m_dwDelayedShow = kDelayPending | (bShow ? WS_VISIBLE : 0);
}

// While a request is pending, the answer is the state asked for, not the one on screen.
BOOL CControlBar::IsVisible() const {
    if (m_dwDelayedShow & kDelayPending)
        return (m_dwDelayedShow & WS_VISIBLE) != 0;
    return (GetStyle() & WS_VISIBLE) != 0;
}

DWORD CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout) {
    DWORD style = GetStyle();
    if (m_dwDelayedShow & kDelayPending) {
        DWORD wanted = m_dwDelayedShow & WS_VISIBLE;
        // Cleared before the window is touched, so messages sent by that change do not apply the
        // request again.
        m_dwDelayedShow = 0;
        // Shown or hidden with the layout's placements, so the bar and its neighbours change together.
        if ((style & WS_VISIBLE) != wanted) {
            UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                         (wanted ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
            // The call can return a different handle, so the result must replace the old one. If
            // it fails the handle is null, and later changes in this pass go straight to
            // SetWindowPos.
            if (lpLayout && lpLayout->hDWP)
                lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, m_hWnd, nullptr, 0, 0, 0, 0, flags);
            else
                ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, flags);
        }
        // A deferred change has not reached the window yet, so the style it will have is worked
        // out here.
        style = (style & ~WS_VISIBLE) | wanted;
    }
    return style;
}

bool CControlBar::TakeLayoutSpace(AFX_SIZEPARENTPARAMS* layout, CRect* rect, DWORD* mode) {
    // Runs before the test below, so a bar about to be hidden gives up its space in this same pass
    // and one about to be shown takes it.
    const DWORD style = RecalcDelayShow(layout);
    if (!(style & WS_VISIBLE) || !(m_dwStyle & CBRS_ALIGN_ANY))
        return false;
    *rect = layout->rect;
    const CSize avail = rect->Size();
    *mode = layout->bStretch ? LM_STRETCH : 0;
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && (m_dwStyle & CBRS_FLOATING))
        *mode |= LM_HORZ | LM_MRUWIDTH;
    else if (m_dwStyle & CBRS_ORIENT_HORZ)
        *mode |= LM_HORZ | LM_HORZDOCK;
    else
        *mode |= LM_VERTDOCK;
    CSize size = CalcDynamicLayout(-1, *mode);
    // A stretched length of 32767 in a space 600 wide becomes 600; a space already used up gives
    // 0, not a negative size.
    size.cx = std::max<LONG>(0, std::min(size.cx, avail.cx));
    size.cy = std::max<LONG>(0, std::min(size.cy, avail.cy));
    if (m_dwStyle & CBRS_ORIENT_HORZ) {
        // Thicknesses of stacked bars add up, while along the bars only the longest counts.
        layout->sizeTotal.cy += size.cy;
        layout->sizeTotal.cx = std::max(layout->sizeTotal.cx, size.cx);
        if (m_dwStyle & CBRS_ALIGN_TOP) {
            layout->rect.top += size.cy;
        } else {
            // From a free area of 600 by 400, a top bar 28 high takes 0 to 28. A bottom bar 20
            // high then starts at 400 - 20 = 380, and a left bar after both gets only 28 to 380.
            rect->top = rect->bottom - size.cy;
            layout->rect.bottom -= size.cy;
        }
    } else {
        layout->sizeTotal.cx += size.cx;
        layout->sizeTotal.cy = std::max(layout->sizeTotal.cy, size.cy);
        if (m_dwStyle & CBRS_ALIGN_LEFT) {
            layout->rect.left += size.cx;
        } else {
            rect->left = rect->right - size.cx;
            layout->rect.right -= size.cx;
        }
    }
    // The leading edge was already moved for bottom and right bars, so adding the size ends at the
    // old outer edge. A bar that does not stretch stays shorter than the strip it took.
    rect->right = rect->left + size.cx;
    rect->bottom = rect->top + size.cy;
    return true;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    CRect rect;
    DWORD mode = 0;
    if (layout != nullptr && TakeLayoutSpace(layout, &rect, &mode))
        AfxRepositionWindow(layout, m_hWnd, &rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    // The owner frame's route decides; the bar's own handlers are not asked.
    CWnd* owner = m_pInPlaceOwner ? m_pInPlaceOwner : GetOwner();
    auto* target = dynamic_cast<CFrameWnd*>(owner);
    // The cast also gives null for a missing owner or one that is not a frame; the parent frame is
    // asked then.
    if (!target)
        target = GetParentFrame();
    if (target)
        OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    return 0;
}

// Derived bars draw here, on a background OnPaint has already filled.
void CControlBar::DoPaint(CDC*) {}

void CControlBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    DoPaint(&dc);
}

void CControlBar::OnDestroy() {
    // A docked bar leaves its dock bar while both windows still exist.
    delete m_pDockContext;
    // Keeps the destructor from deleting the context a second time.
    m_pDockContext = nullptr;
    if (m_pDockBar)
        m_pDockBar->RemoveControlBar(this);
    CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy() {
    // The window is gone by now, and nothing may touch the object after this. Bars without the
    // flag are left to whoever holds them.
    if (m_bAutoDelete)
        delete this;
}
