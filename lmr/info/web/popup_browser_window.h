#pragma once
// A page's request for a new window opens here: a top-level window of its own holding a browser
// that loads the address as that page's navigation, whose keys and new windows go to the handler
// that made it. The page's script
// closing its window closes this one. The window deletes itself as it goes and tells the handler's
// closing call first.
#include "platform/window/web_view.h"
#include "platform/window/wnd.h"

#include <functional>
#include <memory>

class CPopupBrowserWindow : public CWnd, private platform::WebViewEvents {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    // The window on the page's address, or null when it cannot be made; closing runs as its window
    // goes.
    static CPopupBrowserWindow* Open(const platform::WebNavigation& asked, platform::WebViewEvents* handler,
                                     std::function<void(CPopupBrowserWindow*)> closing);
    platform::WebView* GetBrowser() const { return m_browser.get(); }

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    bool OnWebPreKey(UINT key, bool down) override { return m_handler->OnWebPreKey(key, down); }
    void OnWebNewWindow(const platform::WebNavigation& navigation, bool* cancel) override {
        m_handler->OnWebNewWindow(navigation, cancel);
    }
    void OnWebClose() override;

    platform::WebViewEvents* m_handler = nullptr;
    std::unique_ptr<platform::WebView> m_browser;
    std::function<void(CPopupBrowserWindow*)> m_closing;
};
