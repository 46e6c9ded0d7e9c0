/*
 * Sends a button's command to the active child frame, and passes tooltip requests in the frame
 * menu's command range to the shared text functions.
 */
#include "lmr/frame/main_tool_bar.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"

#include "platform/controls/commctrl.h"
#include "platform/window/control_bar.h"
#include "platform/window/message_map.h"

// The tooltip request is mapped in its ANSI and its wide form, since the control may ask in
// either.
BEGIN_MESSAGE_MAP(CMainToolBar, CZovToolBarBase)
ON_NOTIFY_RANGE(TTN_NEEDTEXTA, kFrameMenuCommands.first, kFrameMenuCommands.last,
                &CMainToolBar::OnToolTipTextA)
ON_NOTIFY_RANGE(TTN_NEEDTEXTW, kFrameMenuCommands.first, kFrameMenuCommands.last,
                &CMainToolBar::OnToolTipTextW)
END_MESSAGE_MAP()

LRESULT CMainToolBar::SendButtonCommand(UINT nCommandId, LPARAM) {
    CWnd* parent = GetParent();
    if (parent == nullptr || dynamic_cast<CControlBar*>(parent) != nullptr)
        return 1;
    // The cast gives null both without an active child frame and for one of another class; the
    // command is then dropped.
    if (auto* page = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame()))
        page->RunMenuCommand(nCommandId, {CommandSource::Kind::Control, m_hWnd});
    return 1;
}

void CMainToolBar::OnToolTipTextA(UINT nCommandId, NMHDR* pHeader, LRESULT* pResult) {
    OnNeedTextA(nCommandId, reinterpret_cast<NMTTDISPINFOA*>(pHeader), pResult);
}

void CMainToolBar::OnToolTipTextW(UINT nCommandId, NMHDR* pHeader, LRESULT* pResult) {
    OnNeedTextW(nCommandId, pHeader, pResult);
}
