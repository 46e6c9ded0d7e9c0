/*
 * Shares the client area among rows and columns of panes and lets the user resize them by their
 * bars. RecalcLayout turns ideal sizes into current ones, places the panes and invalidates the
 * bars; resizing the window and accepting a drag both lead to it, while CreateView and the size
 * setters just store ideals for the next layout. A drag goes from StartTracking through
 * MoveTracker to StopTracking, and until it is accepted only the tracker rectangle changes.
 * Painting, hit testing and placing each add up the same current sizes and gaps, so these walks
 * must stay in step.
 */
#include "platform/window/splitter_wnd.h"

#include <algorithm>

#include "platform/gdi/sys_colors.h"
#include "platform/window/document.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/view.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_CANCELMODE()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {
// The grid holds at most 16 × 16 cells: the pane ids step by 16 per row.
constexpr int kMaxSplitterCells = 16;
// Arrow keys move a tracked bar this far, or one pixel with Ctrl held.
constexpr int kSplitterKeyStep = 16;
} // namespace

CSplitterWnd::CSplitterWnd() = default;

// The size records are owned here; pane objects are not deleted.
CSplitterWnd::~CSplitterWnd() {
    delete[] m_pRowInfo;
    delete[] m_pColInfo;
}

BOOL CSplitterWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW));
    // Keeps the splitter's own painting off the panes, since the border and bars are drawn on the
    // client area they share.
    cs.style |= WS_CLIPCHILDREN;
    return TRUE;
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID) {
    // The limit of 16 keeps the child ids unique: a column 16 in row 0 would get the same id as
    // column 0 in row 1. A splitter that already has a window is refused, so live panes never lose
    // their records.
    if (!pParentWnd || !pParentWnd->m_hWnd || m_hWnd || nRows < 1 || nCols < 1 || nRows > kMaxSplitterCells ||
        nCols > kMaxSplitterCells)
        return FALSE;
    delete[] m_pRowInfo;
    delete[] m_pColInfo;
    m_nRows = m_nMaxRows = nRows;
    m_nCols = m_nMaxCols = nCols;
    // The records start at zero and exist before CreateEx, so a WM_SIZE sent during creation
    // already finds the grid. The deletes above cover an earlier attempt whose window could not be
    // made.
    m_pRowInfo = new CRowColInfo[static_cast<size_t>(nRows)]{};
    m_pColInfo = new CRowColInfo[static_cast<size_t>(nCols)]{};
    CRect rect;
    pParentWnd->GetClientRect(&rect);
    return CreateEx(0, nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext) {
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || !pViewClass || GetPane(row, col))
        return FALSE;
    // A column's panes share one record, so the last view created in a column or row decides its
    // ideal size.
    m_pColInfo[col].nIdealSize = sizeInit.cx;
    m_pRowInfo[row].nIdealSize = sizeInit.cy;
    CCreateContext made;
    // Stays false when the caller passes a context; sending WM_INITIALUPDATE is then left to the
    // caller.
    bool sendInitialUpdate = false;
    if (!pContext) {
        // The new view joins the document of the pane the user was in.
        made.m_pLastView = dynamic_cast<CView*>(GetActivePane());
        made.m_pCurrentDoc = made.m_pLastView ? made.m_pLastView->GetDocument() : nullptr;
        made.m_pNewDocTemplate = made.m_pCurrentDoc ? made.m_pCurrentDoc->GetDocTemplate() : nullptr;
        made.m_pNewViewClass = pViewClass;
        pContext = &made;
        sendInitialUpdate = true;
    }
    CObject* object = pViewClass->CreateObject();
    // The runtime class may make an object that is not a window; the cast gives null and the
    // object is deleted.
    auto* pane = dynamic_cast<CWnd*>(object);
    if (!pane) {
        delete object;
        return FALSE;
    }
    // A view that fails to be made deletes itself as its window goes (or as its creation is
    // refused), so after a failure only another kind of pane is left to delete.
    const bool deletesItself = dynamic_cast<CView*>(pane) != nullptr;
    // A provisional place at the corner; the next RecalcLayout moves the pane to its cell.
    CRect rect(CPoint(0, 0), sizeInit);
    if (!pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, this,
                      static_cast<UINT>(IdFromRowCol(row, col)), pContext)) {
        // The flag was taken before Create because a failed view may already be freed here, and a
        // dynamic_cast would then read freed memory.
        if (!deletesItself)
            delete pane;
        return FALSE;
    }
    if (sendInitialUpdate)
        pane->SendMessage(WM_INITIALUPDATE);
    return TRUE;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const {
    GetRowColInfo(m_pRowInfo, m_nRows, row, cyCur, cyMin);
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) {
    SetRowColInfo(m_pRowInfo, m_nRows, row, cyIdeal, cyMin);
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const {
    GetRowColInfo(m_pColInfo, m_nCols, col, cxCur, cxMin);
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) {
    SetRowColInfo(m_pColInfo, m_nCols, col, cxIdeal, cxMin);
}

void CSplitterWnd::GetRowColInfo(const CRowColInfo* pInfoArray, int nMax, int index, int& nCur, int& nMin) {
    nCur = nMin = 0;
    if (index < 0 || index >= nMax)
        return;
    nCur = pInfoArray[index].nCurSize;
    nMin = pInfoArray[index].nMinSize;
}

void CSplitterWnd::SetRowColInfo(CRowColInfo* pInfoArray, int nMax, int index, int nIdeal, int nMin) {
    if (index < 0 || index >= nMax)
        return;
    // The current size is left alone, so nothing moves on screen until RecalcLayout runs.
    pInfoArray[index].nIdealSize = nIdeal;
    pInfoArray[index].nMinSize = nMin;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
    if (!m_hWnd || row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return nullptr;
    HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
    return pane ? CWnd::FromHandle(pane) : nullptr;
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol) {
    // Only direct children qualify; a window nested inside a pane does not. The outputs are
    // written on success alone.
    if (!pWnd || !pWnd->m_hWnd || ::GetParent(pWnd->m_hWnd) != m_hWnd)
        return FALSE;
    int id = pWnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
    // Reverses IdFromRowCol: an offset of 18 gives row 1, column 2. The id < 0 test below is
    // needed because an offset of -3 would divide to row 0, column -3 and pass the upper bounds.
    int row = id / 16, col = id % 16;
    if (id < 0 || row >= m_nRows || col >= m_nCols)
        return FALSE;
    if (pRow)
        *pRow = row;
    if (pCol)
        *pCol = col;
    return TRUE;
}

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol) {
    CWnd* pane = nullptr;
    // The frame's active view comes first and the focus window second. If the frame has an active
    // view outside this splitter, the result is null and the focus is not tried.
    if (CFrameWnd* frame = GetParentFrame())
        pane = frame->GetActiveView();
    if (!pane)
        pane = CWnd::GetFocus();
    if (!IsChildPane(pane, pRow, pCol))
        return nullptr;
    return pane;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd) {
    // A given pWnd wins over row and col. Views are activated through the frame, so that its
    // active view, which GetActivePane asks for first, agrees.
    CWnd* pane = pWnd ? pWnd : GetPane(row, col);
    if (!pane)
        return;
    CFrameWnd* frame = GetParentFrame();
    if (auto* view = dynamic_cast<CView*>(pane); view && frame)
        frame->SetActiveView(view);
    else
        pane->SetFocus();
}

void CSplitterWnd::LayoutRowCol(CRowColInfo* pInfoArray, int nMax, int nSize, int nSizeSplitter) {
    // With 200 to share, gaps of 7 and ideals 60 and 50 before a last column, the sizes become 60,
    // 50 and 76: 200 - 60 - 7 - 50 - 7 = 76.
    int remaining = std::max(0, nSize);
    for (int i = 0; i < nMax; ++i) {
        CRowColInfo& info = pInfoArray[i];
        bool last = i == nMax - 1;
        // Below its minimum a row or column is not shown at all.
        if (!last && info.nIdealSize < info.nMinSize)
            info.nIdealSize = 0;
        // The last one ignores its own ideal and minimum. For the others, a hidden one has had its
        // stored ideal set to 0, so enlarging the window later does not bring it back.
        int wanted = last ? remaining : std::max(0, info.nIdealSize);
        info.nCurSize = std::min(wanted, remaining);
        remaining -= info.nCurSize;
        if (last)
            break;
        if (remaining >= nSizeSplitter) {
            remaining -= nSizeSplitter;
        } else {
            // No room for a bar: what is left stays with this one.
            info.nCurSize += remaining;
            // Those that follow get 0. With 100 to share, a gap of 7 and a first ideal of 97, the
            // 3 left over widen the first to 100.
            remaining = 0;
        }
    }
}

void CSplitterWnd::GetInsideRect(CRect& rect) const {
    ::GetClientRect(m_hWnd, &rect);
    rect.DeflateRect(m_cxBorder, m_cyBorder);
    // A client smaller than both borders would turn the rectangle inside out; this makes it empty,
    // so widths and heights never go negative.
    rect.right = std::max(rect.left, rect.right);
    rect.bottom = std::max(rect.top, rect.bottom);
}

void CSplitterWnd::RecalcLayout() {
    if (!m_hWnd || !m_pRowInfo || !m_pColInfo)
        return;
    CRect inside;
    GetInsideRect(inside);
    // Both size passes come first because placing and drawing read the current sizes they store.
    // The null DC at the end makes the bars and border be invalidated, to be drawn by the next
    // OnPaint.
    LayoutRowCol(m_pColInfo, m_nCols, inside.Width(), m_cxSplitterGap);
    LayoutRowCol(m_pRowInfo, m_nRows, inside.Height(), m_cySplitterGap);
    PlacePanes(inside);
    DrawAllSplitBars(nullptr, inside.right, inside.bottom);
}

void CSplitterWnd::PlacePanes(const CRect& inside) {
    // Collects the moves so that the panes change place together. The count is an initial
    // allowance that covers the whole grid: 10 for 2 by 2 cells.
    HDWP placements = ::BeginDeferWindowPos((m_nRows + 1) * (m_nCols + 1) + 1);
    int x = inside.left;
    for (int col = 0; col < m_nCols; ++col) {
        int cx = m_pColInfo[col].nCurSize;
        int y = inside.top;
        for (int row = 0; row < m_nRows; ++row) {
            int cy = m_pRowInfo[row].nCurSize;
            HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
            // DeferWindowPos may return a different handle, so the result replaces the old one;
            // once it is null, no further pane is added.
            if (pane && placements)
                placements =
                    ::DeferWindowPos(placements, pane, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
            // The position advances for an empty cell too, so the panes after it keep their
            // places.
            y += cy + m_cySplitterGap;
        }
        x += cx + m_cxSplitterGap;
    }
    ::EndDeferWindowPos(placements);
}

void CSplitterWnd::DrawAllSplitBars(CDC* pDC, int cxInside, int cyInside) {
    // cxInside and cyInside are the right and bottom edges of the inside rectangle, not its width
    // and height. The loops stop one short because no bar follows the last row or column.
    CRect client;
    GetClientRect(&client);
    OnDrawSplitter(pDC, splitBorder, client);
    // Row bars span the width; column bars the height.
    int y = m_cyBorder;
    for (int row = 0; row < m_nRows - 1; ++row) {
        y += m_pRowInfo[row].nCurSize;
        // A bar is painted m_cySplitter thick, but the walk advances by the gap; the two are equal
        // by default.
        OnDrawSplitter(pDC, splitBar, CRect(m_cxBorder, y, cxInside, y + m_cySplitter));
        y += m_cySplitterGap;
    }
    int x = m_cxBorder;
    for (int col = 0; col < m_nCols - 1; ++col) {
        x += m_pColInfo[col].nCurSize;
        OnDrawSplitter(pDC, splitBar, CRect(x, m_cyBorder, x + m_cxSplitter, cyInside));
        x += m_cxSplitterGap;
    }
}

void CSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) {
    if (!pDC) {
        // For the border, the rectangle is the whole client area, so a layout invalidates all of
        // it, without erasing.
        InvalidateRect(&rect, FALSE);
        return;
    }
    if (nType == splitBorder) {
        CRect frame(rect);
        // Draws nested one-pixel frames, as many as the thinner border allows: two with the
        // default sizes.
        for (int i = 0; i < std::min(m_cxBorder, m_cyBorder); ++i) {
            pDC->Draw3dRect(&frame, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
            frame.DeflateRect(1, 1);
        }
        return;
    }
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
}

void CSplitterWnd::OnPaint() {
    CPaintDC dc(this);
    CRect inside;
    GetInsideRect(inside);
    DrawAllSplitBars(&dc, inside.right, inside.bottom);
}

void CSplitterWnd::OnSize(UINT nType, int, int) {
    // A minimized window has no client area to share, so the sizes from the last layout are kept.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

int CSplitterWnd::HitTest(CPoint pt) const {
    if (!m_pRowInfo || !m_pColInfo)
        return noHit;
    // Rows are checked before columns, so where two bars cross the row bar is hit. With the
    // default border of 2 and a first row of 50, y from 52 to 58 gives vSplitterBar1.
    int y = m_cyBorder;
    for (int row = 0; row < m_nRows - 1; ++row) {
        y += m_pRowInfo[row].nCurSize;
        if (pt.y >= y && pt.y < y + m_cySplitterGap)
            return vSplitterBar1 + row;
        y += m_cySplitterGap;
    }
    int x = m_cxBorder;
    for (int col = 0; col < m_nCols - 1; ++col) {
        x += m_pColInfo[col].nCurSize;
        if (pt.x >= x && pt.x < x + m_cxSplitterGap)
            return hSplitterBar1 + col;
        x += m_cxSplitterGap;
    }
    return noHit;
}

void CSplitterWnd::GetHitRect(int ht, CRect& rect) const {
    CRect inside;
    GetInsideRect(inside);
    // Starts from the full inside rectangle and narrows one direction, so a row bar keeps the full
    // width and a column bar the full height.
    rect = inside;
    if (ht >= vSplitterBar1 && ht <= vSplitterBar15) {
        int row = ht - vSplitterBar1;
        int y = inside.top;
        // Adds the gaps of earlier bars but not the bar's own. Rows of 50 and 40 with the defaults
        // put the second bar at 2 + 50 + 7 + 40 = 99.
        for (int r = 0; r <= row; ++r)
            y += m_pRowInfo[r].nCurSize + (r < row ? m_cySplitterGap : 0);
        rect.top = y;
        rect.bottom = y + m_cySplitterGap;
    } else if (ht >= hSplitterBar1 && ht <= hSplitterBar15) {
        int col = ht - hSplitterBar1;
        int x = inside.left;
        for (int c = 0; c <= col; ++c)
            x += m_pColInfo[c].nCurSize + (c < col ? m_cxSplitterGap : 0);
        rect.left = x;
        rect.right = x + m_cxSplitterGap;
    }
}

void CSplitterWnd::StartTracking(int ht) {
    if (ht == noHit || m_bTracking)
        return;
    m_htTrack = ht;
    GetHitRect(ht, m_rectTracker);
    // The bar moves between the start of the pane before it and the end of the pane after it.
    CRect inside;
    GetInsideRect(inside);
    m_rectLimit = inside;
    if (ht >= vSplitterBar1 && ht <= vSplitterBar15) {
        int row = ht - vSplitterBar1;
        // The bar needs a row on both sides, as the ones HitTest reports have. With rows of 50 and
        // 40 and the default border, the bar lies at 52 to 59 and the limits are 2 and 99.
        m_rectLimit.top = m_rectTracker.top - m_pRowInfo[row].nCurSize;
        m_rectLimit.bottom = m_rectTracker.bottom + m_pRowInfo[row + 1].nCurSize;
    } else {
        int col = ht - hSplitterBar1;
        m_rectLimit.left = m_rectTracker.left - m_pColInfo[col].nCurSize;
        m_rectLimit.right = m_rectTracker.right + m_pColInfo[col + 1].nCurSize;
    }
    // Capture keeps mouse messages coming when the pointer leaves the window, and the focus brings
    // in the keys that OnKeyDown handles.
    SetCapture();
    SetFocus();
    m_bTracking = TRUE;
    OnInvertTracker(m_rectTracker);
}

void CSplitterWnd::MoveTracker(CPoint topLeft) {
    CRect moved(m_rectTracker);
    if (m_htTrack >= vSplitterBar1 && m_htTrack <= vSplitterBar15) {
        // The bar's own height is taken off the lower limit, so the bar as a whole stays inside:
        // with limits 2 and 99 and a height of 7, its top stays between 2 and 92. The other
        // coordinate of topLeft is ignored.
        int top = std::clamp<int>(topLeft.y, m_rectLimit.top, m_rectLimit.bottom - m_rectTracker.Height());
        moved.OffsetRect(0, top - m_rectTracker.top);
    } else {
        int left = std::clamp<int>(topLeft.x, m_rectLimit.left, m_rectLimit.right - m_rectTracker.Width());
        moved.OffsetRect(left - m_rectTracker.left, 0);
    }
    if (moved == m_rectTracker)
        return;
    // Inverting the same pixels twice restores them: this removes the tracker from its old place,
    // and the next call shows it at the new one.
    OnInvertTracker(m_rectTracker);
    m_rectTracker = moved;
    OnInvertTracker(m_rectTracker);
}

void CSplitterWnd::StopTracking(BOOL bAccept) {
    if (!m_bTracking)
        return;
    // Cleared first, so a call back into StopTracking while the capture is released returns at
    // once.
    m_bTracking = FALSE;
    // Another window may have taken the capture meanwhile, and it must keep it.
    if (GetCapture() == this)
        ::ReleaseCapture();
    // Undoes the last inversion before any layout moves the panes, whether the drag is accepted or
    // not.
    OnInvertTracker(m_rectTracker);
    if (!bAccept)
        return;
    // Just the row or column before the bar gets a new ideal; the following ones shift and the
    // last one absorbs the difference.
    if (m_htTrack >= vSplitterBar1 && m_htTrack <= vSplitterBar15)
        TrackRowSize(m_rectTracker.top, m_htTrack - vSplitterBar1);
    else
        TrackColumnSize(m_rectTracker.left, m_htTrack - hSplitterBar1);
    RecalcLayout();
}

void CSplitterWnd::TrackRowSize(int y, int row) {
    TrackRowColSize(m_pRowInfo, m_nRows, row, y, m_cyBorder, m_cySplitterGap);
}

void CSplitterWnd::TrackColumnSize(int x, int col) {
    TrackRowColSize(m_pColInfo, m_nCols, col, x, m_cxBorder, m_cxSplitterGap);
}

void CSplitterWnd::TrackRowColSize(CRowColInfo* pInfoArray, int nMax, int index, int nPos, int nBorder,
                                   int nGap) {
    if (index < 0 || index >= nMax)
        return;
    // The bar's place measured from the pane's own start.
    int start = nBorder;
    for (int i = 0; i < index; ++i)
        start += pInfoArray[i].nCurSize + nGap;
    // With a border of 2, a gap of 7 and a first column of 60, the second starts at 69, so a bar
    // dropped at 119 gives it 50. If its minimum were 60, it would get 0 and be hidden.
    int size = nPos - start;
    pInfoArray[index].nIdealSize = size < pInfoArray[index].nMinSize ? 0 : size;
}

void CSplitterWnd::OnInvertTracker(const CRect& rect) {
    CClientDC dc(this);
    dc.InvertRect(&rect);
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point) {
    if (m_bTracking)
        return;
    int ht = HitTest(point);
    if (ht == noHit)
        return;
    StartTracking(ht);
    // Remembers where on the bar it was grabbed, so it does not jump to the pointer. Grabbing a
    // bar with top 52 at y = 55 stores 3, and moving to y = 75 asks for top 72.
    m_ptTrackOffset = CPoint(point.x - m_rectTracker.left, point.y - m_rectTracker.top);
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point) {
    if (m_bTracking)
        MoveTracker(CPoint(point.x - m_ptTrackOffset.x, point.y - m_ptTrackOffset.y));
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint) {
    StopTracking(TRUE);
}

void CSplitterWnd::OnCancelMode() {
    // The drag is dropped without changing a size; with no drag under way this does nothing.
    StopTracking(FALSE);
    CWnd::OnCancelMode();
}

void CSplitterWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (!m_bTracking) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // The high bit of GetKeyState tells that Ctrl is down now.
    int step = (::GetKeyState(VK_CONTROL) & 0x8000) ? 1 : kSplitterKeyStep;
    CPoint at(m_rectTracker.left, m_rectTracker.top);
    switch (nChar) {
    case VK_RETURN:
        StopTracking(TRUE);
        return;
    case VK_ESCAPE:
        StopTracking(FALSE);
        return;
    case VK_LEFT:
        at.x -= step;
        break;
    case VK_RIGHT:
        at.x += step;
        break;
    case VK_UP:
        at.y -= step;
        break;
    case VK_DOWN:
        at.y += step;
        break;
    // While a bar is tracked, other keys are swallowed and do not reach the base class.
    default:
        return;
    }
    // Keys use the same limits as the mouse, and an arrow across the bar's direction of travel
    // changes nothing.
    MoveTracker(at);
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (pWnd == this && nHitTest == HTCLIENT) {
        POINT pt;
        ::GetCursorPos(&pt);
        ::ScreenToClient(m_hWnd, &pt);
        // During a drag the tracked bar decides the cursor, since the pointer may run past the
        // limit and off the bar.
        int ht = m_bTracking ? m_htTrack : HitTest(pt);
        if (ht != noHit) {
            bool rowBar = ht >= vSplitterBar1 && ht <= vSplitterBar15;
            ::SetCursor(::LoadCursor(nullptr, rowBar ? IDC_SIZENS : IDC_SIZEWE));
            // TRUE marks the cursor as set, so the base class does not put the arrow back.
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
