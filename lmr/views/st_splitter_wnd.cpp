#include "lmr/views/st_splitter_wnd.h"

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

void ST_SplitterWnd::RecalcLayout() {
    const int style = GetSplitStyle();
    if ((style == kStyleGrid || style == kStyleGridAlt) && m_hWnd != nullptr && m_pRowInfo != nullptr &&
        m_pColInfo != nullptr && HasMaximizedPane()) {
        CRect client;
        GetClientRect(&client);
        // The maximised cell takes the whole client area; the others keep no room at all.
        for (int col = 0; col < m_nCols; ++col)
            m_pColInfo[col].nIdealSize = m_pColInfo[col].nCurSize = col == m_nMaxCol ? client.Width() : 0;
        for (int row = 0; row < m_nRows; ++row)
            m_pRowInfo[row].nIdealSize = m_pRowInfo[row].nCurSize = row == m_nMaxRow ? client.Height() : 0;
    }
    CUOSplitterWnd::RecalcLayout();
}
