/*
 * Hosts the news-flash list as a child that fills the page. WindowProc makes the list on
 * WM_CREATE, and FitList stretches it over the client area then and after each resize. m_list is
 * null before creation and after WM_DESTROY, so the methods that use it test it first.
 */
#include "lmr/info/news/flash/view_quick_info_index.h"

#include "common/messages/registered_messages.h"
#include "lmr/info/news/flash/view_quickinfo.h"
#include "lmr/views/page_extra_block.h"
#include "lmr/views/page_frame_base.h"
#include "platform/base/archive.h"

IMPLEMENT_DYNCREATE(CViewQuickInfoIndex, CViewCutPage)

CViewQuickInfoIndex::CViewQuickInfoIndex() {
    SetHelpText("[新闻快讯]");
}

void CViewQuickInfoIndex::FitList() {
    if (m_list == nullptr || m_list->m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_list->MoveWindow(&client, TRUE);
}

void CViewQuickInfoIndex::RedrawAll(UINT kind, void* extra) {
    CViewCutPage::RedrawAll(kind, extra);
    if (m_list != nullptr && m_list->m_hWnd != nullptr)
        m_list->Invalidate();
}

LRESULT CViewQuickInfoIndex::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // This registered message is answered here and never reaches the base class.
    if (message == messages::InfoModuleOperateMessage())
        return wParam == kAnsweredOperation ? 0 : -1;
    switch (message) {
    case WM_CREATE: {
        const LRESULT created = CViewCutPage::WindowProc(message, wParam, lParam);
        // The list needs this page as its parent window, so it is made only after the base
        // creation succeeds.
        if (created == -1)
            return -1;
        if (m_list == nullptr)
            m_list = CreateQuickInfoView(this);
        if (m_list != nullptr)
            m_list->ShowWindow(SW_SHOW);
        FitList();
        return 0;
    }
    case WM_SIZE:
        CViewCutPage::WindowProc(message, wParam, lParam);
        FitList();
        return 0;
    case WM_LBUTTONDOWN:
        if (CPageFrameBase* frame = GetPageChildFrame())
            frame->ActivatePage(this);
        return 0;
    case WM_MOUSEACTIVATE:
    case WM_TIMER:
        // The list keeps its own timers; the page has none of the container's to run.
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_DESTROY:
        // The child window goes down with the page, so the pointer is dropped before the base
        // class handles the message.
        m_list = nullptr;
        break;
    default:
        break;
    }
    return CViewCutPage::WindowProc(message, wParam, lParam);
}

void CViewQuickInfoIndex::SerializeViewExtra(CArchive& ar) {
    SerializePageExtra(ar, m_caption, m_savedNumber, GetPageRecord());
}
