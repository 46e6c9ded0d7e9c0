#pragma once
// The pages that show the operator's web sites (the academy and the community): an outer page on the
// page container that holds one inner view, and the inner view that holds the page's browser. Each
// site has one browser for the whole process, whichever page frame shows it. A page that needs the
// user's sign-in gets the session as five cookies before it loads; they are marked Secure and go only
// to https addresses of the site's cookie domain, so a session never travels in the clear.
#include "lmr/info/web/client_handler.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <memory>
#include <string>

// The process-wide browser of one site, and the inner view whose window it lives in.
struct OperatorBrowserSlot {
    std::unique_ptr<ClientHandler> client;
    HWND host = nullptr;
    platform::WebView* Browser() const { return client ? client->GetBrowser() : nullptr; }
};

class CViewOperatorBrowser : public CViewCutPage {
public:
    // The browser tells its Escape key with this message (lParam the key).
    static constexpr UINT kBrowserKeyMessage = 1131;
    static constexpr UINT_PTR kSizeTimer = 100;
    static constexpr UINT kSizeTimerMs = 5;
    // A signed-in page starts in a centred column this wide.
    static constexpr int kColumnWidth = 767;

    ~CViewOperatorBrowser() override;

    platform::WebView* Browser() const { return m_slot.Browser(); }
    const CRect& BrowserRect() const { return m_browserRect; }
    const CString& Name() const { return m_name; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDraw(CDC*) override {}

protected:
    CViewOperatorBrowser(LPCSTR name, OperatorBrowserSlot& slot);

    // None before the first opening, and none after the site's page closed its own window, until
    // the next opening makes a new one.
    bool HasBrowser() const { return Browser() != nullptr; }
    // Makes the site's browser over this view on the address; with a cookie domain the signed-in
    // user's cookies are written first.
    void CreateBrowser(const CString& address, bool centred, const CString& cookieDomain);
    // Whether the session this view last wrote is the current one.
    bool SessionUnchanged() const;
    // The previous session's cookies go, the current one's are written.
    void RefreshCookies(const CString& address, const CString& cookieDomain);
    void LoadInBrowser(const CString& address);

private:
    void KeepSession();
    void FitBrowser();

    CString m_name;
    CRect m_browserRect;
    CString m_sessionCopy;
    CString m_ticketCopy;
    CString m_openIdCopy;
    OperatorBrowserSlot& m_slot;
};

class CViewOperatorPage : public CViewCutPage {
public:
    ~CViewOperatorPage() override;

    CViewOperatorBrowser* Inner() const { return m_inner; }
    bool InnerLive() const { return m_inner != nullptr && m_inner->m_hWnd != nullptr; }
    // The page kind the page frame sets again before it opens the site.
    void RestorePageKind() { SetViewType(m_pageKind); }

    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnKeyInput(UINT key, UINT repeat, UINT flags) override;
    int SetCode(const StockUserInfo* stock, int flag, const StockLinkParam* record,
                const std::vector<StockUserInfo*>* stocks) override;
    // The caption, a kept number and the page record, after the class name in a page file.
    void SerializeViewExtra(CArchive& ar) override;
    int ShowChartMenu(int, int, int) override { return 0; }

protected:
    CViewOperatorPage(LPCSTR caption, int pageKind, CViewOperatorPage** mainWindowSlot);

    virtual CViewOperatorBrowser* MakeInner() = 0;
    virtual void LayoutInner(int width, int height) = 0;
    virtual void PaintPage(CDC& dc) { (void)dc; }

private:
    CString m_caption;
    LONG m_savedNumber = 0;
    int m_pageKind;
    CViewOperatorPage** m_mainWindowSlot;
    CViewOperatorBrowser* m_inner = nullptr;
};

// One site's process-wide state: its browser, and the page of the main window that shows it.
struct OperatorSiteState {
    OperatorBrowserSlot browser;
    CViewOperatorPage* mainWindowPage = nullptr;
    // "set" while either is held, empty when the site is at rest.
    std::string Describe() const;
    void Reset();
};
