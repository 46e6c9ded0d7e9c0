#pragma once
// The program's side of an embedded browser host: one handler per host window, which makes the
// host's one main browser on its first show and afterwards only lets it navigate, resize and hide.
// Escape in the page is told to the host (the page still gets the key). A page's request for a new
// window opens a top-level pop-up browser with this handler as its client; the handler keeps its
// pop-ups until their windows go, and closes those left when it goes itself.
#include "platform/window/web_view.h"

#include <memory>
#include <string>
#include <vector>

class CPopupBrowserWindow;

class ClientHandler : public platform::WebViewEvents {
public:
    static constexpr UINT kNoNotification = 0xFFFFFFFF;

    ClientHandler() = default;
    ClientHandler(const ClientHandler&) = delete;
    ClientHandler& operator=(const ClientHandler&) = delete;
    ~ClientHandler() override;

    // The main browser over the host's rectangle on the address; false when there is one already.
    bool CreateBrowser(HWND host, const RECT& rect);
    // The main browser, or null before it exists.
    platform::WebView* GetBrowser() const { return m_mainBrowser.get(); }
    void SetNotification(HWND window, UINT message);
    // The main browser following its host's new client size.
    void Resize(int width, int height);

    // The pop-ups open now, in the order they opened.
    const std::vector<CPopupBrowserWindow*>& GetPopups() const { return m_popups; }

    bool OnWebPreKey(UINT key, bool down) override;
    // The main page's script closed its window: the host has no browser until its next show makes
    // a new one, rather than staying blank for the rest of the run.
    void OnWebClose() override;
    void OnWebNewWindow(const platform::WebNavigation& navigation, bool* cancel) override;

private:
    HWND m_hostWindow = nullptr;
    UINT m_notificationMessage = kNoNotification;
    std::unique_ptr<platform::WebView> m_mainBrowser;
    // Kept hidden until the handler goes: it was still in its own call when it closed.
    std::unique_ptr<platform::WebView> m_closedBrowser;
    std::vector<CPopupBrowserWindow*> m_popups;
};
