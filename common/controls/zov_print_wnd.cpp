#include "common/controls/zov_print_wnd.h"

#include "common/messages/registered_messages.h"
#include "platform/window/frame_ids.h"
#include "platform/window/message_map.h"

IMPLEMENT_DYNAMIC(CZovPrintWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CZovPrintWnd, CFrameWnd)
ON_WM_KEYDOWN()
ON_WM_DESTROY()
ON_MESSAGE(WM_ACTIVATETOPLEVEL, &CZovPrintWnd::OnActivateTopLevel)
END_MESSAGE_MAP()

CZovPrintWnd::CZovPrintWnd(CFrameWnd* pOwnerFrame, CZovPrintWnd** ppCreatorVariable, CWnd* pNotifyView)
    : m_pOwnerFrame(pOwnerFrame), m_ppCreatorVariable(ppCreatorVariable), m_pNotifyView(pNotifyView) {}

CZovPrintWnd::~CZovPrintWnd() {
    if (m_ppCreatorVariable && *m_ppCreatorVariable)
        *m_ppCreatorVariable = nullptr;
}

void CZovPrintWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_ESCAPE) {
        PostMessage(WM_CLOSE);
        return;
    }
    CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CZovPrintWnd::OnDestroy() {
    CFrameWnd::OnDestroy();
    if (m_pNotifyView && ::IsWindow(m_pNotifyView->GetSafeHwnd()))
        m_pNotifyView->SendMessage(messages::PrintPageMessage(), 0, 0);
    if (m_pOwnerFrame && ::IsWindow(m_pOwnerFrame->GetSafeHwnd()))
        m_pOwnerFrame->SetFocus();
}

LRESULT CZovPrintWnd::OnActivateTopLevel(WPARAM, LPARAM) {
    return 0;
}
