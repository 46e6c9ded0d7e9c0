#include "lmr/info/pages/shared_browser.h"

#include "platform/window/wnd.h"

void SharedBrowser::Navigate(CWnd* host, const RECT& drawRect, const char* address, bool scriptsEnabled) {
    if (host == nullptr || host->m_hWnd == nullptr)
        return;
    // A page that closed its own window left the handler without a browser: this request makes the
    // next one rather than leaving the pages blank.
    if (Browser() == nullptr) {
        const RECT place = IsRectEmpty(&m_placement) ? drawRect : m_placement;
        m_client = std::make_unique<ClientHandler>();
        m_host = host->m_hWnd;
        if (!m_client->CreateBrowser(host->m_hWnd, place)) {
            m_client.reset();
            m_host = nullptr;
            return;
        }
        if (m_encoding != nullptr)
            m_client->GetBrowser()->SetDefaultEncoding(m_encoding);
    }
    if (platform::WebView* browser = Browser(); browser != nullptr && address != nullptr && *address != 0) {
        browser->SetScriptsEnabled(scriptsEnabled);
        browser->Navigate(address);
    }
}

void SharedBrowser::Place(const RECT& rect, int extraWidth) {
    m_placement = rect;
    if (platform::WebView* browser = Browser())
        browser->Place(RECT{0, 0, rect.right - rect.left + extraWidth, rect.bottom - rect.top});
}

void SharedBrowser::Forget(const CWnd* host) {
    if (host != nullptr && host->m_hWnd == m_host) {
        m_client.reset();
        m_host = nullptr;
    }
}

std::string SharedBrowser::Describe() const {
    return m_client || !IsRectEmpty(&m_placement) ? std::string("browser or placement kept") : std::string();
}

void SharedBrowser::Reset() {
    m_client.reset();
    m_host = nullptr;
    m_placement = RECT{};
}
