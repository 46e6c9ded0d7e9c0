#include "lmr/frame/ext_control_bar_zov.h"

#include "platform/window/frame_wnd.h"
#include "platform/window/message_map.h"

IMPLEMENT_DYNAMIC(CExtControlBarZov, CControlBar)

BEGIN_MESSAGE_MAP(CExtControlBarZov, CControlBar)
ON_MESSAGE(WM_CREATE, &CExtControlBarZov::OnCreateMsg)
ON_WM_SIZE()
END_MESSAGE_MAP()

CExtControlBarZov::CExtControlBarZov() {
    m_bAutoDelete = TRUE;
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
}

BOOL CExtControlBarZov::Create(CWnd* parent, DWORD style) {
    if (parent == nullptr || parent->m_hWnd == nullptr)
        return FALSE;
    SetBarStyleFromCreate(style);
    const DWORD windowStyle = (style & ~CBRS_ALL) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!CWnd::CreateEx(0, AfxRegisterWndClass(0), nullptr, windowStyle, CRect(0, 0, 0, 0), parent,
                        static_cast<UINT>(AFX_IDW_CONTROLBAR_FIRST + 0x80)))
        return FALSE;
    if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
        m_pDockSite = frame;
    return TRUE;
}

LRESULT CExtControlBarZov::OnCreateMsg(WPARAM, LPARAM lParam) {
    return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)) == -1 ? -1 : 0;
}

int CExtControlBarZov::OnCreate(LPCREATESTRUCT) {
    return Default() == -1 ? -1 : 0;
}

void CExtControlBarZov::OnSize(UINT nType, int cx, int cy) {
    CControlBar::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CExtControlBarZov::RecalcLayout() {}

CSize CExtControlBarZov::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    const CSize size = GetDefaultSize();
    if (!bStretch)
        return size;
    return bHorz ? CSize(32767, size.cy) : CSize(size.cx, 32767);
}

void CExtControlBarZov::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

void CExtControlBarZov::PostNcDestroy() {
    LeaveControlBarMap();
    CControlBar::PostNcDestroy();
}
