/*
 * Lets a re-bar control serve as a frame's control bar. Create switches off the control's own
 * sizing and registers the bar with the frame, AddBar appends an existing window as a band, and
 * CalcFixedLayout passes the control's row height on to the frame's layout.
 */
#include "platform/controls/re_bar.h"

#include "platform/window/frame_wnd.h"

IMPLEMENT_DYNAMIC(CReBar, CControlBar)

BOOL CReBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
    if (!pParentWnd || !pParentWnd->m_hWnd)
        return FALSE;
    SetBarStyleFromCreate(dwStyle);
    // The frame lays the bar out, not the control itself.
    const DWORD windowStyle = (dwStyle & (WS_VISIBLE | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) |
                              WS_CHILD | CCS_NOPARENTALIGN | CCS_NODIVIDER | CCS_NORESIZE | dwCtrlStyle;
    if (!CWnd::CreateEx(0, REBARCLASSNAME, nullptr, windowStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    if (auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd)) {
        m_pDockSite = frame;
        frame->AddControlBar(this);
    }
    return TRUE;
}

CReBarCtrl& CReBar::GetReBarCtrl() const {
    // The handle is refreshed on each call, so the wrapper follows this bar's window and is null
    // before Create.
    m_rebarFace.m_hWnd = m_hWnd;
    return m_rebarFace;
}

BOOL CReBar::AddBar(CWnd* pBar, LPCTSTR pszText, DWORD dwStyle) {
    if (!pBar || !pBar->m_hWnd)
        return FALSE;
    CRect place;
    pBar->GetWindowRect(&place);
    REBARBANDINFO band{};
    band.cbSize = sizeof band;
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | (pszText ? RBBIM_TEXT : 0);
    band.fStyle = dwStyle;
    band.hwndChild = pBar->m_hWnd;
    // The window's present size becomes the band's minimum, so size it before adding it.
    band.cxMinChild = static_cast<UINT>(place.Width());
    band.cyMinChild = static_cast<UINT>(place.Height());
    band.lpText = const_cast<LPSTR>(pszText);
    return GetReBarCtrl().InsertBand(static_cast<UINT>(-1), &band);
}

CSize CReBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    const int height = static_cast<int>(GetReBarCtrl().GetBarHeight());
    // A stretched horizontal bar 26 high asks for 32767 by 26.
    if (bHorz)
        return CSize(bStretch ? 32767 : 0, height);
    return CSize(height, bStretch ? 32767 : 0);
}

void CReBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
