/*
 * Splits a window into rows and columns of panes and lets one style value decide how the bars
 * look, whether they can be dragged and who gets the keys. Keys typed on the splitter go to the
 * frame's current page in the forwarding styles, while keys reported by child windows arrive as a
 * registered message and move the active pane to a neighbour. In the proportional style
 * RecalcLayout scales the first row and column from the sizes of the previous layout, so the
 * remembered client rectangle and the pane sizes have to change together. A finished drag empties
 * that rectangle first, which makes the dragged sizes the new starting point.
 */
#include "lmr/views/uo_splitter_wnd.h"

#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/messages/registered_messages.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CUOSplitterWnd, CSplitterWnd)

BEGIN_MESSAGE_MAP(CUOSplitterWnd, CSplitterWnd)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_SYSCHAR()
ON_WM_CONTEXTMENU()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_SETCURSOR()
ON_WM_KILLFOCUS()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_SIZE()
ON_REGISTERED_MESSAGE(messages::ParentMessage(), &CUOSplitterWnd::OnParentMessage)
END_MESSAGE_MAP()

namespace {
constexpr short kPageBackgroundColourId = 4;
// Keys handed on to a page carry this lParam so the page knows they were passed, not typed on it.
constexpr LPARAM kPassedKeyFlags = static_cast<LPARAM>(0xFFFF0000u);

// Points into the settings entry itself, or is null when there is no such entry; OnDrawSplitter
// then asks FrameBorderColour.
const COLORREF* FrameBorderColourSource() {
    const ColorProperty* entry = GetPublicData()->GetColorProperty(CUOSplitterWnd::kFrameBorderColourId);
    return entry != nullptr ? &entry->colour : nullptr;
}

BOOL IsLiveWindow(const CWnd* window) {
    return window != nullptr && ::IsWindow(window->m_hWnd);
}

// The high bit of GetKeyState means the key is down; the low bit only tells its toggle state.
BOOL ShiftHeld() {
    return (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
}
} // namespace

// Bars one pixel wide and no outer border. m_cxSplitter is the drawn width and m_cxSplitterGap the
// room left between panes, so they are kept equal.
CUOSplitterWnd::CUOSplitterWnd() {
    m_cxSplitter = m_cySplitter = 1;
    m_cxBorderShare = m_cyBorderShare = 0;
    m_cxSplitterGap = m_cySplitterGap = 1;
    m_cxBorder = m_cyBorder = 0;
    SetSplitStyle(kStyleDefault, nullptr, 0);
}

CUOSplitterWnd::~CUOSplitterWnd() = default;

// The pointer is stored, not the colour, so what it points to must outlive the splitter or be
// replaced. Passing null keeps the earlier source.
void CUOSplitterWnd::SetSplitStyle(int style, const COLORREF* colourSource, int) {
    m_nSplitStyle = style;
    if (colourSource != nullptr)
        m_pColourSource = colourSource;
    if (style == kStyleProportional)
        m_cxSplitter = m_cySplitter = m_cxSplitterGap = m_cySplitterGap = 2;
    if (m_hWnd != nullptr)
        Invalidate();
}

// Returns 0 without laying out in the proportional style, where the panes move only when
// RecalcLayout is called directly.
int CUOSplitterWnd::RelayoutOnSize(int) {
    if (m_nSplitStyle == kStyleProportional)
        return 0;
    RecalcLayout();
    return 1;
}

// The new window becomes a pane by taking the id of the old one's cell, since the splitter finds
// its panes by child id. The old pane keeps its parent and id here, and no layout is run; both are
// left to the caller.
int CUOSplitterWnd::ReplacePane(CWnd* oldPane, CWnd* newWnd) {
    int row = 0, col = 0;
    if (!IsLiveWindow(newWnd) || !IsChildPane(oldPane, &row, &col))
        return 0;
    newWnd->SetParent(this);
    ::SetWindowLongPtr(newWnd->m_hWnd, GWLP_ID, IdFromRowCol(row, col));
    return 1;
}

void CUOSplitterWnd::Refresh() {
    if (m_hWnd != nullptr)
        Invalidate();
}

// Walks the cells as one line and wraps at its end. In a 2 by 2 grid with a, b above c, d, 'R'
// goes a, b, c, d and back to a, while 'B' goes a, c, b, d. 'L' and 'T' are the same walks
// reversed. A single cell is its own neighbour, and an unknown direction gives null.
CWnd* CUOSplitterWnd::FindNeighbourPane(CWnd* current, char direction) {
    if (m_nRows < 1 || m_nCols < 1)
        return nullptr;
    // The cells in the order the direction walks them.
    std::vector<CWnd*> cells;
    bool byColumns = direction == 'B' || direction == 'T';
    int outer = byColumns ? m_nCols : m_nRows;
    int inner = byColumns ? m_nRows : m_nCols;
    for (int i = 0; i < outer; ++i)
        for (int j = 0; j < inner; ++j)
            cells.push_back(byColumns ? GetPane(j, i) : GetPane(i, j));
    if (direction == 'L' || direction == 'T')
        std::reverse(cells.begin(), cells.end());
    else if (direction != 'R' && direction != 'B')
        return nullptr;
    // A window that is null or not in the grid starts the walk at its first cell, which for 'L'
    // and 'T' is the bottom-right one.
    auto at = current != nullptr ? std::find(cells.begin(), cells.end(), current) : cells.end();
    if (at == cells.end() || at + 1 == cells.end())
        return cells.front();
    return *(at + 1);
}

// Without an active frame there is no page definition to forbid it, so resizing is allowed.
BOOL CUOSplitterWnd::IsResizeAllowed() {
    CPageFrameBase* frame = GetActiveChildFrame();
    return frame == nullptr || frame->GetPageDefinition().fixedPaneSizes == 0;
}

BOOL CUOSplitterWnd::ForwardsKeysToPage() const {
    return m_nSplitStyle == kStyleHistoryFrame || m_nSplitStyle == kStyleMainFrame ||
           m_nSplitStyle == kStyleProportional;
}

BOOL CUOSplitterWnd::CanDrag() const {
    return m_nSplitStyle != kStyleComprehensive && m_nSplitStyle != kStyleQuotePage && IsResizeAllowed();
}

// TRUE means the key has been dealt with and the caller must not pass it to the base class. The
// page is made the active view before it gets the key, and the original repeat count and flags are
// replaced by kPassedKeyFlags.
BOOL CUOSplitterWnd::ForwardToCurrentPage(UINT message, UINT key) {
    if (!ForwardsKeysToPage())
        return FALSE;
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (!IsLiveWindow(page))
        return FALSE;
    frame->SetActiveView(page, TRUE);
    page->SendMessage(message, key, kPassedKeyFlags);
    return TRUE;
}

void CUOSplitterWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (ForwardToCurrentPage(WM_KEYDOWN, nChar))
        return;
    CPageFrameBase* frame = GetActiveChildFrame();
    if (nChar == VK_ESCAPE) {
        // Esc belongs to the page frame; it never cancels a keyboard drag here.
        if (frame != nullptr)
            frame->SendMessage(WM_KEYDOWN, VK_ESCAPE, kPassedKeyFlags);
        return;
    }
    if (nChar == VK_RETURN) {
        // The base class ends a keyboard drag on Enter and lays the panes out again, so the sizes
        // below are read only after it.
        CSplitterWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        ::SetCursorPos(0, 0);
        ::ReleaseCapture();
        // The bottom-right pane that can be seen becomes the active one.
        int row = -1, col = -1;
        // Rows closed to size 0 are skipped: sizes 200 and 0 give row 0. If no row or no column is
        // visible, the active pane stays as it is.
        for (int r = 0; r < m_nRows; ++r)
            if (m_pRowInfo[r].nCurSize > 0)
                row = r;
        for (int c = 0; c < m_nCols; ++c)
            if (m_pColInfo[c].nCurSize > 0)
                col = c;
        if (row >= 0 && col >= 0)
            SetActivePane(row, col);
        return;
    }
    // Virtual key codes of digits and letters equal their ASCII capitals, so this covers both
    // cases of a letter. The numeric keypad has other codes and goes to the base class.
    bool opensCodeEntry = (nChar >= '0' && nChar <= '9') || (nChar >= 'A' && nChar <= 'Z');
    if (opensCodeEntry && frame != nullptr && IsLiveWindow(frame->GetActiveView())) {
        frame->GetActiveView()->SendMessage(WM_KEYDOWN, nChar, 0);
        return;
    }
    CSplitterWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CUOSplitterWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (!ForwardToCurrentPage(WM_CHAR, nChar))
        CSplitterWnd::OnChar(nChar, nRepCnt, nFlags);
}

void CUOSplitterWnd::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (!ForwardToCurrentPage(WM_SYSCHAR, nChar))
        CSplitterWnd::OnSysChar(nChar, nRepCnt, nFlags);
}

// When dragging is not allowed the mouse messages stop here, so the base class never starts
// tracking a bar.
void CUOSplitterWnd::OnMouseMove(UINT nFlags, CPoint point) {
    if (CanDrag())
        CSplitterWnd::OnMouseMove(nFlags, point);
}

void CUOSplitterWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    if (CanDrag())
        CSplitterWnd::OnLButtonDown(nFlags, point);
}

void CUOSplitterWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    if (!CanDrag())
        return;
    // The dragged sizes stand; the next proportional layout starts from them.
    m_rectLastLayout.SetRectEmpty();
    // The base class stores the dragged size and lays out before it returns, so the rectangle must
    // already be empty. Otherwise RescaleFirst would work from the size before the drag: a column
    // dragged from 300 to 400 would go back to 300.
    CSplitterWnd::OnLButtonUp(nFlags, point);
    UpdateSplitRatio(CRect());
    bool mainFrameWithTwoColumns = m_nSplitStyle == kStyleMainFrame && m_nCols >= 2;
    if (mainFrameWithTwoColumns) {
        // The option records whether the second column is open, so dragging it shut clears the
        // option and dragging it open sets it.
        if (m_pColInfo[1].nCurSize > 0)
            GetPublicData()->SetOptionBits(kSecondColumnOption, 0);
        else
            GetPublicData()->ClearOptionBits(kSecondColumnOption, 0);
    }
    if (m_nSplitStyle != kStyleMainFrame || mainFrameWithTwoColumns)
        Invalidate();
}

void CUOSplitterWnd::OnRButtonDown(UINT nFlags, CPoint point) {
    CSplitterWnd::OnRButtonDown(nFlags, point);
    if (!ForwardsKeysToPage())
        return;
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr || dynamic_cast<CViewCutPage*>(frame->GetActiveView()) == nullptr)
        return;
    constexpr int kIntradayPageKind = 3;
    CViewCutPage* page = CViewCutPage::FindPageOfKind(kIntradayPageKind);
    if (page == nullptr)
        return;
    // The page may be a unit itself or the content shown inside one; both count.
    if (dynamic_cast<CUOSplitViewBase*>(page) != nullptr || dynamic_cast<CUOSplitViewBase*>(page->GetParent()) != nullptr)
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

// Skipping the splitter's own handler keeps the resize cursor from appearing over bars that cannot
// be dragged.
BOOL CUOSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (!CanDrag())
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    return CSplitterWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CUOSplitterWnd::OnKillFocus(CWnd* pNewWnd) {
    CSplitterWnd::OnKillFocus(pNewWnd);
    if (m_nSplitStyle == kStyleDefault)
        Invalidate();
}

// The panes are released before the base class runs, while the grid can still be walked to find
// them.
void CUOSplitterWnd::OnDestroy() {
    for (int row = 0; row < m_nRows; ++row)
        for (int col = 0; col < m_nCols; ++col) {
            CWnd* pane = GetPane(row, col);
            if (!IsLiveWindow(pane))
                continue;
            // A page keeps its window until the splitter's own destruction takes it as a child.
            if (auto* page = dynamic_cast<CViewCutPage*>(pane); page != nullptr && ForwardsKeysToPage())
                page->FreeCreatedObjects();
            else
                pane->DestroyWindow();
        }
    CSplitterWnd::OnDestroy();
}

// Minimised or empty sizes would squeeze the panes to nothing, so they cause no layout. The call
// goes to CWnd, past CSplitterWnd, whose handler would lay out in every style.
void CUOSplitterWnd::OnSize(UINT nType, int cx, int cy) {
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0)
        RelayoutOnSize(0);
    CWnd::OnSize(nType, cx, cy);
}

// The page definition can switch scaling off; without a page frame the style alone decides.
BOOL CUOSplitterWnd::IsProportional() {
    if (m_nSplitStyle != kStyleProportional)
        return FALSE;
    auto* frame = dynamic_cast<CPageFrameBase*>(GetParentFrame());
    return frame == nullptr || frame->GetPageDefinition().autoScale != 0;
}

// Keeps the first pane's share of the length. With 300 of 1000 before and 500 now, the share is
// 0.3, so the first pane gets 150 and the others an ideal size of 350, which LayoutRowCol then
// fits to the room left. oldSize must not be 0; RecalcLayout ensures this by testing the last
// rectangle.
void CUOSplitterWnd::RescaleFirst(CRowColInfo* info, const CRowColInfo* before, int count, int oldSize,
                                  int newSize) {
    if (count < 1)
        return;
    // A current size of -1 means the pane has not been laid out yet, so its ideal size stands in.
    int oldFirst = before[0].nCurSize == -1 ? before[0].nIdealSize : before[0].nCurSize;
    float share = static_cast<float>(oldFirst) / static_cast<float>(oldSize);
    float first = static_cast<float>(newSize) * share;
    // A first pane that would vanish or leave nothing for the others gets half the length instead,
    // so a pane closed to 0 opens again at the next scaling.
    if (first <= 0 || (first >= static_cast<float>(newSize) && count > 1))
        first = static_cast<float>(newSize / 2);
    info[0].nIdealSize = std::max(0, static_cast<int>(first + 0.5f));
    for (int i = 1; i < count; ++i)
        info[i].nIdealSize = std::max(0, static_cast<int>(static_cast<float>(newSize) - first));
}

void CUOSplitterWnd::RecalcLayout() {
    if (m_hWnd == nullptr || m_pRowInfo == nullptr || m_pColInfo == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CRect inside;
    GetInsideRect(inside);
    // Copied first because LayoutRowCol overwrites the current sizes that RescaleFirst needs as
    // the old ones.
    const std::vector<CRowColInfo> colsBefore(m_pColInfo, m_pColInfo + m_nCols);
    const std::vector<CRowColInfo> rowsBefore(m_pRowInfo, m_pRowInfo + m_nRows);
    LayoutRowCol(m_pColInfo, m_nCols, inside.Width(), m_cxSplitterGap);
    LayoutRowCol(m_pRowInfo, m_nRows, inside.Height(), m_cySplitterGap);
    BOOL proportional = IsProportional();
    // The first layout, and the one after a drag, find an empty rectangle and take the ideal sizes
    // as they are.
    if (proportional && !m_rectLastLayout.IsRectEmpty() && client.Width() > 0 && client.Height() > 0) {
        RescaleFirst(m_pColInfo, colsBefore.data(), m_nCols, m_rectLastLayout.Width(), client.Width());
        RescaleFirst(m_pRowInfo, rowsBefore.data(), m_nRows, m_rectLastLayout.Height(), client.Height());
        // RescaleFirst changes only ideal sizes; this second pass turns them into the current
        // sizes PlacePanes uses.
        LayoutRowCol(m_pColInfo, m_nCols, inside.Width(), m_cxSplitterGap);
        LayoutRowCol(m_pRowInfo, m_nRows, inside.Height(), m_cySplitterGap);
    }
    PlacePanes(inside);
    if (proportional)
        m_rectLastLayout = client;
    // With a null DC nothing is painted here; the bars are only marked for repainting.
    DrawAllSplitBars(nullptr, inside.right, inside.bottom);
}

void CUOSplitterWnd::OnPaint() {
    CPaintDC dc(this);
    CRect inside;
    GetInsideRect(inside);
    DrawAllSplitBars(&dc, inside.right, inside.bottom);
    // Where a row bar crosses a column bar.
    int y = inside.top;
    // Each crossing lies after the sizes and gaps before it: with a first column of 100 and a
    // first row of 50 the first one is at 100,50 from the inside corner. A single row or column
    // has none.
    for (int row = 0; row < m_nRows - 1; ++row) {
        y += m_pRowInfo[row].nCurSize;
        int x = inside.left;
        for (int col = 0; col < m_nCols - 1; ++col) {
            x += m_pColInfo[col].nCurSize;
            OnDrawSplitter(&dc, splitIntersection, CRect(x, y, x + m_cxSplitter, y + m_cySplitter));
            x += m_cxSplitterGap;
        }
        y += m_cySplitterGap;
    }
}

void CUOSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) {
    // A null DC is a request to invalidate the area, which the base class carries out.
    if (pDC == nullptr) {
        CSplitterWnd::OnDrawSplitter(pDC, nType, rect);
        return;
    }
    if (nType == splitBorder) {
        COLORREF background = SettingsColour(kPageBackgroundColourId, RGB(0, 0, 0));
        CRect frame(rect);
        pDC->Draw3dRect(&frame, background, background);
        frame.DeflateRect(1, 1);
        pDC->Draw3dRect(&frame, background, background);
        return;
    }
    // Only the forwarding styles use the colour given to SetSplitStyle; the others read the frame
    // border setting afresh at each paint.
    const COLORREF* source = ForwardsKeysToPage() ? m_pColourSource : FrameBorderColourSource();
    pDC->FillSolidRect(&rect,
                       source != nullptr ? *source : FrameBorderColour());
}

COLORREF CUOSplitterWnd::FrameBorderColour() {
    return SettingsColour(kFrameBorderColourId, RGB(0, 0, 0x80));
}

// The base class sets the ideal size to 0 when a pane is dragged below its minimum, so the test
// has to follow it: 3 is reported for a pane closed that way, 1 for any other size.
void CUOSplitterWnd::TrackRowSize(int y, int row) {
    CSplitterWnd::TrackRowSize(y, row);
    if (row >= 0 && row < m_nRows)
        NotifyPaneResized(m_pRowInfo[row].nIdealSize == 0 ? 3 : 1);
}

void CUOSplitterWnd::TrackColumnSize(int x, int col) {
    CSplitterWnd::TrackColumnSize(x, col);
    if (col >= 0 && col < m_nCols)
        NotifyPaneResized(m_pColInfo[col].nIdealSize == 0 ? 3 : 1);
}

// wParam carries the sender's window handle and lParam a pointer to its MSG. Tab and the arrows
// are turned into a direction; other keys and messages go up to the parent unchanged. The result
// is 1 after a move and 0 when there was nowhere to go.
LRESULT CUOSplitterWnd::OnParentMessage(WPARAM wParam, LPARAM lParam) {
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    CWnd* parent = GetParent();
    if (key == nullptr || parent == nullptr)
        return 0;
    if (key->message != WM_KEYDOWN)
        return parent->SendMessage(messages::ParentMessage(), wParam, lParam);
    CWnd* sender = CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
    BOOL fromPage = dynamic_cast<CViewCutPage*>(sender) != nullptr;
    CPageFrameBase* frame = GetActiveChildFrame();
    CWnd* active = frame != nullptr ? frame->GetActivePane() : nullptr;
    if (active == nullptr)
        return 0;
    auto vk = static_cast<UINT>(key->wParam);
    BOOL shift = ShiftHeld();
    char direction = 0;
    switch (vk) {
    case VK_TAB:
        direction = shift ? 'L' : 'R';
        break;
    case VK_LEFT:
        direction = 'L';
        break;
    case VK_UP:
        direction = 'T';
        break;
    case VK_RIGHT:
        direction = 'R';
        break;
    case VK_DOWN:
        direction = 'B';
        break;
    default:
        // Other keys are the parent's: a grid of pages acts on them for all its cells.
        return parent->SendMessage(messages::ParentMessage(), wParam, lParam);
    }
    // A page moves its own cursor with the plain arrows; the splitter's parent may still want them.
    if (fromPage && vk != VK_TAB && !shift)
        return parent->SendMessage(messages::ParentMessage(), wParam, lParam);
    CWnd* neighbour = FindNeighbourPane(active, direction);
    // A grid with one cell wraps round to the active pane itself, which is no move.
    if (neighbour == nullptr || neighbour == active)
        return 0;
    return MoveToNeighbour(frame, active, neighbour, fromPage, vk);
}

// Pages are switched through the frame's ActivatePage, other panes through SetActivePane. For Up
// and Down the neighbour must accept the focus first, and a refusal leaves the active pane
// unchanged. For Tab, Left and Right the pane is made active first and the neighbour's answer is
// ignored.
LRESULT CUOSplitterWnd::MoveToNeighbour(CPageFrameBase* frame, CWnd* active, CWnd* neighbour, BOOL fromPage,
                                        UINT vk) {
    if (fromPage) {
        // Both panes are repainted, since one loses and the other gains the active place.
        active->Invalidate();
        neighbour->Invalidate();
        frame->ActivatePage(dynamic_cast<CViewCutPage*>(neighbour));
        return 1;
    }
    auto* taker = dynamic_cast<CPaneFocusTaker*>(neighbour);
    if (vk == VK_UP || vk == VK_DOWN) {
        // Up and down only enter a grid that takes the focus from its neighbour.
        if (taker == nullptr || !taker->TakeFocusFrom(active, vk))
            return 0;
        frame->SetActivePane(neighbour);
        return 1;
    }
    frame->SetActivePane(neighbour);
    if (taker != nullptr)
        taker->TakeFocusFrom(active, vk);
    return 1;
}
