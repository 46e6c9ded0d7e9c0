// The two panes' sizes of the proportional style: shared in the split ratio when the splitter
// changes size, the ratio taken again after the user dragged the bar, and the minimum sizes with
// which a unit locks its width or height, passed up through the splitters it is nested in.
#include "lmr/views/st_splitter_wnd.h"

#include "lmr/views/uo_split_view_base.h"

#include <algorithm>

namespace {

// The first pane's share of a length in the ratio, rounded.
int ShareOf(int length, float ratio) {
    return static_cast<int>(static_cast<float>(length) * ratio + 0.5f);
}

} // namespace

BOOL ST_SplitterWnd::IsPaneFixedWidth(int row, int col) {
    auto* unit = dynamic_cast<CUOSplitViewBase*>(GetPane(row, col));
    return unit != nullptr && unit->IsWidthLocked();
}

BOOL ST_SplitterWnd::IsPaneFixedHeight(int row, int col) {
    auto* unit = dynamic_cast<CUOSplitViewBase*>(GetPane(row, col));
    return unit != nullptr && unit->IsHeightLocked();
}

void ST_SplitterWnd::SharePanes(int length, int gap, CRowColInfo* info, BOOL fixed0, BOOL fixed1) {
    const int m0 = info[0].nMinSize;
    const int m1 = info[1].nMinSize;
    int first = 0;
    int second = 0;
    if (m0 == 0 && m1 == 0) {
        first = ShareOf(length, m_fSplitRatio);
        second = length - first;
    } else if (fixed0 && fixed1) {
        // What both minima leave is shared out evenly.
        const auto spare = static_cast<short>((length - m0 - m1) / 2);
        first = spare < 1 ? m0 : m0 + spare;
        second = spare < 1 ? m1 : length - first;
    } else if (m0 > 0 && (fixed0 || !fixed1)) {
        first = m0;
        second = fixed0 ? std::max(length - m0, gap) : length - first;
    } else if (fixed1) {
        second = m1;
        first = std::max(length - m1, gap);
    } else {
        first = std::max(ShareOf(length, m_fSplitRatio), gap);
        second = length - first;
        if (second <= m1) {
            second = m1;
            first = length - m1;
        }
    }
    // The first pane's share stays when the splitter is laid out again from its ideal sizes.
    info[0].nCurSize = info[0].nIdealSize = first;
    info[1].nCurSize = second;
}

int ST_SplitterWnd::RelayoutOnSize(int) {
    if (!m_rcRemembered.IsRectEmpty()) {
        CSplitterWnd::RecalcLayout();
        return 0;
    }
    const BOOL twoPanes = m_bSideBySide ? m_nCols == 2 && m_nRows == 1 : m_nRows == 2 && m_nCols == 1;
    // A zoomed cell keeps the whole splitter until it is zoomed back.
    if (GetSplitStyle() != kStyleProportional || !twoPanes || m_pColInfo == nullptr ||
        m_pRowInfo == nullptr || !IsProportional() || m_nZoomIndex != -1) {
        RecalcLayout();
        return 1;
    }
    CRect inside;
    GetInsideRect(inside);
    if (m_bSideBySide) {
        SharePanes(inside.Width(), m_cxSplitterGap, m_pColInfo, IsPaneFixedWidth(0, 0),
                   IsPaneFixedWidth(0, 1));
        m_pRowInfo[0].nCurSize = m_pRowInfo[0].nIdealSize = inside.Height();
    } else {
        SharePanes(inside.Height(), m_cySplitterGap, m_pRowInfo, IsPaneFixedHeight(0, 0),
                   IsPaneFixedHeight(1, 0));
        m_pColInfo[0].nCurSize = m_pColInfo[0].nIdealSize = inside.Width();
    }
    // The second pane ends a bar's width short of the splitter's edge.
    HDWP placements = ::BeginDeferWindowPos(3);
    int x = inside.left;
    for (int col = 0; col < m_nCols; ++col) {
        const int width = m_pColInfo[col].nCurSize - (col == 1 ? m_cxSplitterGap : 0);
        int y = inside.top;
        for (int row = 0; row < m_nRows; ++row) {
            const int height = m_pRowInfo[row].nCurSize - (row == 1 ? m_cySplitterGap : 0);
            if (HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
                pane != nullptr && placements != nullptr)
                placements = ::DeferWindowPos(placements, pane, nullptr, x, y, std::max(width, 0),
                                              std::max(height, 0), SWP_NOZORDER | SWP_NOACTIVATE);
            y += m_pRowInfo[row].nCurSize + m_cySplitterGap;
        }
        x += m_pColInfo[col].nCurSize + m_cxSplitterGap;
    }
    ::EndDeferWindowPos(placements);
    // The base's proportional layout would scale the shares a second time.
    m_rectLastLayout.SetRectEmpty();
    DrawAllSplitBars(nullptr, inside.right, inside.bottom);
    return 1;
}

void ST_SplitterWnd::UpdateSplitRatio(CRect rect) {
    if (GetSplitStyle() != kStyleProportional || m_pColInfo == nullptr || m_pRowInfo == nullptr)
        return;
    if (rect.IsRectEmpty())
        GetClientRect(&rect);
    CRowColInfo* info = m_bSideBySide ? m_pColInfo : m_pRowInfo;
    if ((m_bSideBySide ? m_nCols : m_nRows) < 2)
        return;
    for (int at = 0; at < 2; ++at)
        if (info[at].nCurSize < 0)
            info[at].nCurSize = info[at].nIdealSize;
    int length = m_bSideBySide ? rect.Width() : rect.Height();
    if (length <= 0)
        length = info[0].nCurSize + info[1].nCurSize;
    m_fSplitRatio = length <= 0 ? 0.5f : static_cast<float>(info[0].nCurSize) / static_cast<float>(length);
}

BOOL ST_SplitterWnd::LockPaneSize(CWnd* pane, int* size, DWORD flags, BOOL columns) {
    int row = 0;
    int col = 0;
    if (size == nullptr || m_pColInfo == nullptr || m_pRowInfo == nullptr || !IsChildPane(pane, &row, &col))
        return FALSE;
    const DWORD lock = columns ? kLockWidth : kLockHeight;
    // Only the splitter whose panes lie along the locked side gives the pane a minimum.
    const BOOL alongSide = columns ? m_bSideBySide : !m_bSideBySide;
    CRowColInfo* info = columns ? m_pColInfo : m_pRowInfo;
    const int index = columns ? col : row;
    const int count = columns ? m_nCols : m_nRows;
    if ((flags & lock) == 0) {
        info[index].nMinSize = 0;
    } else if (alongSide) {
        if (*size < 1) {
            info[index].nMinSize = info[index].nCurSize;
            for (int at = 0; at < count; ++at)
                *size += info[at].nMinSize;
        } else {
            info[index].nMinSize = *size;
        }
    }
    // A unit split in turn keeps the room its own locked cell needs in the splitter around it.
    if (auto* unit = dynamic_cast<CUOSplitViewBase*>(GetParent()))
        if (auto* outer = dynamic_cast<ST_SplitterWnd*>(unit->GetParent()))
            outer->LockPaneSize(unit, size, flags, columns);
    return TRUE;
}
