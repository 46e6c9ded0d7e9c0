#include "lmr/info/web/client_handler.h"

#include "platform/window/input_api.h"
#include "platform/window/message_api.h"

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
