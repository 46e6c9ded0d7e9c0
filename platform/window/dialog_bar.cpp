#include "platform/window/dialog_bar.h"

#include "platform/base/modules.h"
#include "platform/window/dialog_template.h"
#include "platform/window/dialog_wnd.h"
#include "platform/window/frame_wnd.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CDialogBar::CDialogBar() {
    // The template lays out its own margins.
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    const platform::DialogTemplate* found = platform::FindDialogTemplate(nIDTemplate, platform::LibraryOfObject(this));
    if (!found || !pParentWnd || !pParentWnd->m_hWnd)
        return FALSE;
    platform::DialogTemplate table = *found;
    // A bar is a plain child whatever the template's frame; it is shown by the layout.
    table.style = (table.style & (DS_SETFONT | DS_CONTROL | WS_CLIPCHILDREN)) | WS_CHILD | WS_CLIPSIBLINGS |
                  (nStyle & WS_VISIBLE);
    table.exStyle = 0;
    table.caption.clear();
    SetBarStyleFromCreate(nStyle);
    if (!platform::CreateDialogWindowOf(*this, table, pParentWnd->m_hWnd))
        return FALSE;
    SetDlgCtrlID(static_cast<int>(nID));
    CRect rect;
    GetWindowRect(&rect);
    m_sizeDefault = rect.Size();
    if (auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd)) {
        m_pDockSite = frame;
        frame->AddControlBar(this);
    }
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    if (bStretch)
        return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
    return m_sizeDefault;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CControlBar::OnCommand(wParam, lParam))
        return TRUE;
    // What the bar does not handle goes to its owner, which routes it like a menu command.
    CWnd* owner = m_pInPlaceOwner ? m_pInPlaceOwner : GetOwner();
    if (!owner || !owner->m_hWnd)
        return FALSE;
    owner->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}
