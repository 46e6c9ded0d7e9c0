#include "platform/window/dock_bar.h"

#include <algorithm>

#include "platform/window/frame_wnd.h"

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

CDockBar::CDockBar() {
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    if (!pParentWnd || !pParentWnd->m_hWnd)
        return FALSE;
    SetBarStyleFromCreate(dwStyle);
    if (!CreateEx(0, nullptr, nullptr, (dwStyle & WS_VISIBLE) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    m_pDockSite = dynamic_cast<CFrameWnd*>(pParentWnd);
    return TRUE;
}

int CDockBar::GetDockedCount() const {
    return static_cast<int>(
        std::count_if(m_arrBars.begin(), m_arrBars.end(), [](CControlBar* b) { return b; }));
}

int CDockBar::RowOf(const CControlBar* pBar) const {
    int row = 0;
    for (CControlBar* bar : m_arrBars) {
        if (bar == pBar)
            return row;
        if (!bar)
            ++row;
    }
    return -1;
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar) {
    auto it = std::find(m_arrBars.begin(), m_arrBars.end(), pBar);
    if (it == m_arrBars.end())
        return FALSE;
    size_t index = static_cast<size_t>(it - m_arrBars.begin());
    m_arrBars.erase(it);
    m_wantedOffsets.erase(m_wantedOffsets.begin() + static_cast<long>(index));
    // A row left empty goes.
    for (size_t i = 0; i < m_arrBars.size(); ++i) {
        bool rowStart = i == 0 || !m_arrBars[i - 1];
        if (!m_arrBars[i] && rowStart) {
            m_arrBars.erase(m_arrBars.begin() + static_cast<long>(i));
            m_wantedOffsets.erase(m_wantedOffsets.begin() + static_cast<long>(i));
            break;
        }
    }
    if (pBar->m_pDockBar == this)
        pBar->m_pDockBar = nullptr;
    return TRUE;
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect) {
    if (!pBar || !pBar->m_hWnd)
        return;
    if (pBar->m_pDockBar)
        pBar->m_pDockBar->RemoveControlBar(pBar);
    bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    pBar->m_dwStyle = (pBar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | (m_dwStyle & CBRS_ALIGN_ANY) |
                      (m_bFloating ? CBRS_FLOATING : 0);
    pBar->m_pDockBar = this;
    pBar->m_pDockSite = m_pDockSite;
    pBar->SetParent(this);
    size_t insertAt = m_arrBars.size();
    int offset = 0;
    if (lpRect) {
        CRect inDock(lpRect);
        ScreenToClient(&inDock);
        offset = std::max<int>(0, horz ? inDock.left : inDock.top);
        int across = horz ? inDock.top : inDock.left;
        // The row whose span holds the rectangle's leading edge; past the last row a new one.
        int rowStart = 0;
        size_t i = 0;
        while (i < m_arrBars.size()) {
            size_t rowEnd = i;
            int thickness = 0;
            for (; rowEnd < m_arrBars.size() && m_arrBars[rowEnd]; ++rowEnd) {
                CRect r;
                m_arrBars[rowEnd]->GetWindowRect(&r);
                thickness = std::max<int>(thickness, horz ? r.Height() : r.Width());
            }
            if (across < rowStart + thickness) {
                // In this row, before the first bar that starts further along.
                insertAt = rowEnd;
                for (size_t j = i; j < rowEnd; ++j) {
                    if (m_wantedOffsets[j] > offset) {
                        insertAt = j;
                        break;
                    }
                }
                m_arrBars.insert(m_arrBars.begin() + static_cast<long>(insertAt), pBar);
                m_wantedOffsets.insert(m_wantedOffsets.begin() + static_cast<long>(insertAt), offset);
                return;
            }
            rowStart += thickness;
            i = rowEnd + 1;
        }
    }
    if (!m_arrBars.empty() && m_arrBars.back())
        m_arrBars.push_back(nullptr), m_wantedOffsets.push_back(0);
    m_arrBars.push_back(pBar);
    m_wantedOffsets.push_back(offset);
    m_arrBars.push_back(nullptr);
    m_wantedOffsets.push_back(0);
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    // Rows one after another across the edge; bars one after another along each row.
    int across = 0;
    int rowThickness = 0;
    int along = 0;
    int longest = 0;
    for (size_t i = 0; i < m_arrBars.size(); ++i) {
        CControlBar* bar = m_arrBars[i];
        if (!bar) {
            across += rowThickness;
            longest = std::max(longest, along);
            rowThickness = 0;
            along = 0;
            continue;
        }
        if (!::IsWindow(bar->m_hWnd) || !(bar->RecalcDelayShow(nullptr) & WS_VISIBLE))
            continue;
        // A floating bar that sizes itself keeps the width it was last given.
        DWORD mode = bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
        if (m_bFloating && (bar->m_dwStyle & CBRS_SIZE_DYNAMIC))
            mode = LM_HORZ | LM_MRUWIDTH;
        CSize size = bar->CalcDynamicLayout(-1, mode);
        along = std::max(along, m_wantedOffsets[i]);
        CRect place = bHorz ? CRect(along, across, along + size.cx, across + size.cy)
                            : CRect(across, along, across + size.cx, along + size.cy);
        if (bStretch)
            bar->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
        along += bHorz ? size.cx : size.cy;
        rowThickness = std::max<int>(rowThickness, bHorz ? size.cy : size.cx);
    }
    across += rowThickness;
    longest = std::max(longest, along);
    // An empty edge takes no room, yet stretched it still lies along its edge, where a dragged bar
    // can be dropped on it.
    if (across == 0 && !bStretch)
        return CSize(0, 0);
    if (bHorz)
        return CSize(bStretch ? 32767 : longest, across);
    return CSize(across, bStretch ? 32767 : longest);
}

void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {
    // The docked bars update themselves: they hear the idle message as descendants of the frame.
}
