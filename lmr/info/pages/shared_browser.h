#pragma once
// One embedded browser that every page of a kind shares for the life of the process: made in the
// first page that navigates, at the last placement any page asked for (else where that page draws),
// and dropped with the window it lives in, so the next page makes it again.
#include "lmr/info/web/client_handler.h"

#include "platform/base/win_geometry.h"

#include <memory>
#include <string>

class CWnd;

class SharedBrowser {
public:
    explicit SharedBrowser(const char* encoding) : m_encoding(encoding) {}

    // Makes the browser in the host when there is none; an empty address only makes it. The page
    // loaded runs its scripts only when allowed.
    void Navigate(CWnd* host, const RECT& drawRect, const char* address, bool scriptsEnabled = true);
    // Records the placement and moves the browser to the rectangle's size.
    void Place(const RECT& rect, int extraWidth = 0);
    // The host goes: so does the browser.
    void Forget(const CWnd* host);
    platform::WebView* Browser() const { return m_client ? m_client->GetBrowser() : nullptr; }
    // Empty when nothing is kept, for the resting-state checks.
    std::string Describe() const;
    void Reset();

private:
    const char* m_encoding;
    std::unique_ptr<ClientHandler> m_client;
    HWND m_host = nullptr;
    RECT m_placement{};
};
