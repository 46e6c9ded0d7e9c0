#include "lmr/info/web/client_handler.h"
#include "lmr/info/web/popup_browser_window.h"

#include "platform/window/input_api.h"
#include "platform/window/message_api.h"

#include <algorithm>

ClientHandler::~ClientHandler() {
    // The pop-ups' pages report to this handler: they go first.
    while (!m_popups.empty()) {
        CPopupBrowserWindow* popup = m_popups.front();
        m_popups.erase(m_popups.begin());
        popup->DestroyWindow();
    }
}

bool ClientHandler::CreateBrowser(HWND host, const RECT& rect) {
    if (m_mainBrowser)
        return false;
    m_mainBrowser = platform::CreateWebView(host, this);
    if (m_mainBrowser)
        m_mainBrowser->Place(rect);
    return m_mainBrowser != nullptr;
}

void ClientHandler::SetNotification(HWND window, UINT message) {
    m_hostWindow = window;
    m_notificationMessage = message;
}

void ClientHandler::Resize(int width, int height) {
    if (m_mainBrowser)
        m_mainBrowser->Place(RECT{0, 0, width, height});
}

bool ClientHandler::OnWebPreKey(UINT key, bool) {
    // Every event of the key tells the host; hiding twice changes nothing.
    if (key == VK_ESCAPE && m_hostWindow != nullptr && m_notificationMessage != kNoNotification)
        ::SendMessage(m_hostWindow, m_notificationMessage, 0, VK_ESCAPE);
    return false;
}

void ClientHandler::OnWebNewWindow(const platform::WebNavigation& navigation, bool* cancel) {
    // The page that asked stays where it is; the new window is the pop-up's own.
    *cancel = true;
    CPopupBrowserWindow* popup =
        CPopupBrowserWindow::Open(navigation, this, [this](CPopupBrowserWindow* closing) {
            const auto found = std::find(m_popups.begin(), m_popups.end(), closing);
            if (found != m_popups.end())
                m_popups.erase(found);
        });
    if (popup != nullptr)
        m_popups.push_back(popup);
}

void ClientHandler::OnWebClose() {
    if (!m_mainBrowser)
        return;
    m_mainBrowser->Show(false);
    m_closedBrowser = std::move(m_mainBrowser);
}
