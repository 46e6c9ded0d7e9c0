#include "lmr/views/st_splitter_wnd.h"

#include "lmr/views/uo_split_view_base.h"

#include "common/messages/registered_messages.h"
#include "platform/window/message_map.h"

IMPLEMENT_DYNAMIC(ST_SplitterWnd, CUOSplitterWnd)

BEGIN_MESSAGE_MAP(ST_SplitterWnd, CUOSplitterWnd)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &ST_SplitterWnd::OnCommData)
END_MESSAGE_MAP()

namespace {

// The page layout's bottom row and right column.
constexpr int kPageBottomRow = 200;
constexpr int kPageRightColumn = 255;

} // namespace

ST_SplitterWnd::ST_SplitterWnd(int level, BOOL sideBySide) : m_nLevel(level), m_bSideBySide(sideBySide) {}

LRESULT ST_SplitterWnd::OnCommData(WPARAM wParam, LPARAM lParam) {
    if (lParam == 0)
        return 0;
    // Every pane hears what the splitter heard; a nested splitter passes it on to its own.
    for (int row = 0; row < m_nRows; ++row)
        for (int col = 0; col < m_nCols; ++col)
            if (CWnd* pane = GetPaneWnd(row, col); pane != nullptr && ::IsWindow(pane->m_hWnd))
                pane->SendMessage(messages::CommDataMessage(), wParam, lParam);
    return 0;
}

void ST_SplitterWnd::SetMaximizedPane(int row, int col) {
    m_nMaxRow = row;
    m_nMaxCol = col;
}

BOOL ST_SplitterWnd::HasMaximizedPane() {
    if (m_nMaxRow >= 0 && m_nMaxRow < m_nRows && m_nMaxCol >= 0 && m_nMaxCol < m_nCols)
        return TRUE;
    m_nMaxRow = m_nMaxCol = -1;
    return FALSE;
}

void ST_SplitterWnd::GiveCellWholeClient(int row, int col) {
    CRect client;
    GetClientRect(&client);
    // The current sizes too: a proportional layout keeps the first cell's current share.
    for (int at = 0; at < m_nRows; ++at)
        m_pRowInfo[at].nIdealSize = m_pRowInfo[at].nCurSize = at == row ? client.Height() : 0;
    for (int at = 0; at < m_nCols; ++at)
        m_pColInfo[at].nIdealSize = m_pColInfo[at].nCurSize = at == col ? client.Width() : 0;
}

void ST_SplitterWnd::RecalcLayout() {
    const int style = GetSplitStyle();
    if ((style == kStyleGrid || style == kStyleGridAlt) && m_hWnd != nullptr && m_pRowInfo != nullptr &&
        m_pColInfo != nullptr && HasMaximizedPane()) {
        GiveCellWholeClient(m_nMaxRow, m_nMaxCol);
    }
    if ((style == kStylePageColumns || style == kStyleFixedFirstColumn) && m_nZoomIndex == -1 &&
        m_hWnd != nullptr && m_pRowInfo != nullptr && m_pColInfo != nullptr) {
        LayoutPageColumns(style);
        return;
    }
    // A zoomed cell keeps the whole splitter: the proportional layout would hand half back, and a
    // splitter nested in a cell zoomed after it grows with that cell.
    if (m_nZoomIndex != -1) {
        if (m_hWnd != nullptr && m_pRowInfo != nullptr && m_pColInfo != nullptr)
            GiveCellWholeClient(m_nZoomIndex / m_nCols, m_nZoomIndex % m_nCols);
        CSplitterWnd::RecalcLayout();
        return;
    }
    CUOSplitterWnd::RecalcLayout();
    // The split ratio follows the sizes laid out, so that a change of size keeps what is shown.
    if (m_rcRemembered.IsRectEmpty())
        UpdateSplitRatio(CRect());
}

void ST_SplitterWnd::LayoutPageColumns(int style) {
    CRect client, inside;
    GetClientRect(&client);
    GetInsideRect(inside);
    LayoutRowCol(m_pColInfo, m_nCols, inside.Width(), m_cxSplitterGap);
    LayoutRowCol(m_pRowInfo, m_nRows, inside.Height(), m_cySplitterGap);
    const int width = client.Width() - 2 * m_cxBorder;
    const int height = client.Height() - 2 * m_cyBorder;
    if (style == kStyleFixedFirstColumn && m_nCols == 2) {
        m_pColInfo[0].nCurSize = m_pColInfo[0].nIdealSize;
        m_pColInfo[1].nCurSize = inside.Width() - m_pColInfo[0].nCurSize;
    } else if (style == kStylePageColumns && m_nCols == 3) {
        // The side columns keep their widths; the middle one takes what the page has left.
        m_pColInfo[0].nCurSize = m_pColInfo[0].nIdealSize;
        m_pColInfo[2].nCurSize = m_pColInfo[2].nIdealSize;
        m_pColInfo[1].nCurSize = width - m_pColInfo[0].nCurSize - m_pColInfo[2].nCurSize;
    } else if (style == kStylePageColumns && m_nRows == 2) {
        if (m_pRowInfo[1].nCurSize > kPageBottomRow) {
            m_pRowInfo[0].nCurSize = height - kPageBottomRow;
            m_pRowInfo[1].nCurSize = kPageBottomRow;
        }
    } else if (style == kStylePageColumns && m_nCols == 2) {
        const int right = m_pColInfo[1].nIdealSize != 0 ? kPageRightColumn : 0;
        m_pColInfo[0].nCurSize += m_pColInfo[1].nCurSize - right;
        m_pColInfo[1].nCurSize = right;
    }
    PlacePanes(inside);
    DrawAllSplitBars(nullptr, inside.right, inside.bottom);
}

void ST_SplitterWnd::ToggleZoom(CWnd* cell) {
    int row = 0;
    int col = 0;
    if (m_pRowInfo == nullptr || m_pColInfo == nullptr)
        return;
    if (m_nZoomIndex != -1) {
        for (int at = 0; at < m_nRows; ++at)
            m_pRowInfo[at].nIdealSize = m_pRowInfo[at].nCurSize = m_zoomSizes[static_cast<size_t>(at)];
        for (int at = 0; at < m_nCols; ++at)
            m_pColInfo[at].nIdealSize = m_pColInfo[at].nCurSize =
                m_zoomSizes[static_cast<size_t>(m_nRows + at)];
        m_nZoomIndex = -1;
        RecalcLayout();
        // Laid out while a splitter around it may still be zoomed, it takes back the ratio it had.
        SetSplitRatio(m_zoomRatio);
        return;
    }
    if (!IsChildPane(cell, &row, &col))
        return;
    m_zoomSizes.clear();
    m_zoomRatio = *GetSplitRatio();
    for (int at = 0; at < m_nRows; ++at)
        m_zoomSizes.push_back(m_pRowInfo[at].nCurSize);
    for (int at = 0; at < m_nCols; ++at)
        m_zoomSizes.push_back(m_pColInfo[at].nCurSize);
    GiveCellWholeClient(row, col);
    m_nZoomIndex = row * m_nCols + col;
    RecalcLayout();
}

BOOL ST_SplitterWnd::IsBarLocked(int index, BOOL columns) {
    for (int row = 0; row < GetRowCount(); ++row)
        for (int col = 0; col < GetColumnCount(); ++col) {
            const int at = columns ? col : row;
            if (at != index && at != index + 1)
                continue;
            auto* unit = dynamic_cast<CUOSplitViewBase*>(GetPane(row, col));
            if (unit != nullptr && (columns ? unit->IsWidthLocked() : unit->IsHeightLocked()))
                return TRUE;
        }
    return FALSE;
}

int ST_SplitterWnd::LeadingEdge(const CRowColInfo* info, int index, int border, int gap) {
    int edge = border;
    for (int at = 0; at < index; ++at)
        edge += info[at].nCurSize + gap;
    return edge;
}

void ST_SplitterWnd::KeepMinima(CRowColInfo* info, int count, int index, int size) {
    CRowColInfo& tracked = info[index];
    if (size < tracked.nMinSize) {
        tracked.nIdealSize = tracked.nMinSize;
        return;
    }
    if (index + 1 >= count)
        return;
    const int both = tracked.nCurSize + info[index + 1].nCurSize;
    if (both < size + info[index + 1].nMinSize)
        tracked.nIdealSize = both - info[index + 1].nMinSize;
}

void ST_SplitterWnd::TrackRowSize(int y, int row) {
    if (IsBarLocked(row, FALSE))
        return;
    CUOSplitterWnd::TrackRowSize(y, row);
    if (row >= 0 && row < m_nRows)
        KeepMinima(m_pRowInfo, m_nRows, row, y - LeadingEdge(m_pRowInfo, row, m_cyBorder, m_cySplitterGap));
}

void ST_SplitterWnd::TrackColumnSize(int x, int col) {
    if (IsBarLocked(col, TRUE))
        return;
    CUOSplitterWnd::TrackColumnSize(x, col);
    if (col >= 0 && col < m_nCols)
        KeepMinima(m_pColInfo, m_nCols, col, x - LeadingEdge(m_pColInfo, col, m_cxBorder, m_cxSplitterGap));
}
