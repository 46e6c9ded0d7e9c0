#include "lmr/info/web/popup_browser_window.h"

#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

BEGIN_MESSAGE_MAP(CPopupBrowserWindow, CWnd)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CPopupBrowserWindow* CPopupBrowserWindow::Open(const platform::WebNavigation& asked,
                                               platform::WebViewEvents* handler,
                                               std::function<void(CPopupBrowserWindow*)> closing) {
    auto* window = new CPopupBrowserWindow;
    if (!window->CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                          CRect(0, 0, kWidth, kHeight), nullptr, 0)) {
        delete window;
        return nullptr;
    }
    window->m_handler = handler;
    window->m_browser = platform::CreateWebView(window->m_hWnd, window);
    if (!window->m_browser) {
        window->DestroyWindow();
        return nullptr;
    }
    window->m_closing = std::move(closing);
    window->CenterWindow();
    CRect client;
    window->GetClientRect(&client);
    window->m_browser->Place(client);
    window->m_browser->NavigateAsPage(asked);
    return window;
}

void CPopupBrowserWindow::OnWebClose() {
    // Posted: the browser that asks is still in its call.
    PostMessage(WM_CLOSE);
}

void CPopupBrowserWindow::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    if (m_browser && type != SIZE_MINIMIZED)
        m_browser->Place(RECT{0, 0, cx, cy});
}

void CPopupBrowserWindow::OnDestroy() {
    if (m_closing)
        m_closing(this);
    m_browser.reset();
    CWnd::OnDestroy();
}

void CPopupBrowserWindow::PostNcDestroy() {
    delete this;
}
