#include "lmr/views/st_splitter_wnd.h"

#include "lmr/views/uo_split_view_base.h"

IMPLEMENT_DYNAMIC(ST_SplitterWnd, CUOSplitterWnd)

ST_SplitterWnd::ST_SplitterWnd(int level, BOOL sideBySide) : m_nLevel(level), m_bSideBySide(sideBySide) {}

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
    // A zoomed cell keeps the whole splitter: the proportional layout would hand half back.
    if (m_nZoomIndex != -1) {
        CSplitterWnd::RecalcLayout();
        return;
    }
    CUOSplitterWnd::RecalcLayout();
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
        return;
    }
    if (!IsChildPane(cell, &row, &col))
        return;
    m_zoomSizes.clear();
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

void ST_SplitterWnd::TrackRowSize(int y, int row) {
    if (!IsBarLocked(row, FALSE))
        CUOSplitterWnd::TrackRowSize(y, row);
}

void ST_SplitterWnd::TrackColumnSize(int x, int col) {
    if (!IsBarLocked(col, TRUE))
        CUOSplitterWnd::TrackColumnSize(x, col);
}
