/*
 * Puts a CMainToolBar inside a docked bar: creation makes it, each layout fits it to the content
 * area, and release takes it down. m_pToolBar stays null until the window exists, so layout and
 * release check it first.
 */
#include "lmr/frame/dialogs/dlg_tool_bar_main.h"

#include "platform/controls/commctrl.h"

IMPLEMENT_DYNAMIC(CDlgToolBarMain, CDlgToolBarBase)

CDlgToolBarMain::CDlgToolBarMain() {
    m_sizeDefault = m_sizeSaved = CDlgToolBarMain::GetDefaultSize();
}

CDlgToolBarMain::~CDlgToolBarMain() = default;

CSize CDlgToolBarMain::GetDefaultSize() {
    return CSize(kSide, kSide);
}

int CDlgToolBarMain::OnCreateBar(LPCREATESTRUCT lpCreateStruct) {
    if (CDlgToolBarBase::OnCreateBar(lpCreateStruct) == -1)
        return 0;
    auto toolBar = std::make_unique<CMainToolBar>();
    for (UINT command : kCommands)
        toolBar->m_commandIds.Add(command);
    CRect client;
    GetClientRect(&client);
    // The member takes ownership only when the window was made; otherwise the local pointer frees
    // the tool bar on return.
    if (toolBar->Create(kToolBarStyle, client, this, kToolBarId, kToolBarId, kButtonSide, kButtonSide,
                        kButtonSide, kButtonSide) &&
        toolBar->m_hWnd != nullptr)
        m_pToolBar = std::move(toolBar);
    return 0;
}

BOOL CDlgToolBarMain::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CDlgToolBarMain::RecalcContentLayout() {
    if (!HasLiveWindow(m_pToolBar.get()))
        return;
    const CRect content = AreaOf(0, kContentArea);
    m_pToolBar->MoveWindow(&content, TRUE);
    m_pToolBar->SendMessage(TB_AUTOSIZE, 0, 0);
    Invalidate();
}

void CDlgToolBarMain::ReleaseContent() {
    if (!m_pToolBar)
        return;
    if (HasLiveWindow(m_pToolBar.get())) {
        // The buttons are freed while the tool bar's window still exists, and the object goes
        // last.
        m_pToolBar->FreeButtons();
        m_pToolBar->DestroyWindow();
    }
    m_pToolBar.reset();
}
