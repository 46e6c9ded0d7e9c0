#pragma once
// The class library's view that shows a web page: a scrolling view whose client area a web view
// covers. The web view's events arrive as the view's virtual handlers, with the browser's names and
// texts in GBK; the record of the navigation being decided stays readable while OnBeforeNavigate2
// (or, for a new window's page, OnNewWindow2) runs, so a view can tell who asked for it.
#include "platform/base/coll_types.h"
#include "platform/base/hresult.h"
#include "platform/window/scroll_view.h"
#include "platform/window/web_view.h"

#include <memory>

// What the view tells its browser of the host it sits in: flags of the kinds below.
struct DOCHOSTUIINFO {
    ULONG cbSize;
    DWORD dwFlags;
    DWORD dwDoubleClick;
};
constexpr DWORD DOCHOSTUIFLAG_NO3DBORDER = 0x4;
constexpr DWORD DOCHOSTUIFLAG_SCROLL_NO = 0x8;

class CHtmlView : public CScrollView, public platform::WebViewEvents {
    DECLARE_DYNCREATE(CHtmlView)
public:
    CHtmlView();
    ~CHtmlView() override;

    void OnDraw(CDC* pDC) override;
    // The display's page lies above the window system's own drawing: in a page frame that is not the
    // active child of its main window it would cover the frame in front, so it shows only while its
    // frame is active.
    void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) override;

    void Navigate(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = nullptr,
                  LPCTSTR lpszHeaders = nullptr, LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0);
    void Navigate2(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = nullptr,
                   LPCTSTR lpszHeaders = nullptr, LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0);
    // An address the program did not choose (a server's notice, a new window a page asked for),
    // loaded as the navigation of the page the record describes; the address alone names no page,
    // so nothing of it is trusted as the program's.
    void NavigateAsPage(const platform::WebNavigation& navigation);
    void NavigateAsPage(LPCTSTR lpszURL);
    void LoadFromText(LPCTSTR html, LPCTSTR baseUrl);
    void GoBack();
    void GoForward();
    void Stop();
    void Refresh();
    CString GetLocationURL() const;
    CString GetLocationName() const;
    void SetSilent(BOOL bSilent);
    void SetOffline(BOOL bOffline);
    BOOL GetOffline() const;
    // The page printed through the display's print dialog.
    BOOL PrintPage();
    // Null before the view's window exists.
    platform::WebView* GetWebView() const { return m_web.get(); }
    // The navigation OnBeforeNavigate2 or OnNewWindow2 is deciding; null outside them.
    const platform::WebNavigation* GetCurrentNavigation() const { return m_pNavigation; }

    // The browser's events.
    virtual void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                                   CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel);
    virtual void OnNavigateComplete2(LPCTSTR lpszURL);
    virtual void OnDocumentComplete(LPCTSTR lpszURL);
    virtual void OnNavigateError(LPCTSTR lpszURL, LPCTSTR lpszFrame, DWORD dwError, BOOL* pbCancel);
    virtual void OnTitleChange(LPCTSTR lpszText);
    virtual void OnStatusTextChange(LPCTSTR lpszText);
    virtual void OnDownloadBegin();
    virtual void OnDownloadComplete();
    virtual void OnCommandStateChange(long nCommand, BOOL bEnable);
    virtual void OnNewWindow2(LPCTSTR lpszURL, BOOL* pbCancel);
    // TRUE keeps the browser's own context menu away.
    virtual BOOL OnShowContextMenu();
    // A key before the page sees it; TRUE takes it from the page.
    virtual BOOL OnPreKeyEvent(UINT nKey, BOOL bDown);
    // The pointer moved over the page (inside TRUE) or left it.
    virtual void OnPointerOverPage(BOOL inside);
    // The reader scrolled the page to top, of a page scrollHeight high.
    virtual void OnScrollChange(int top, int scrollHeight);
    // Asked once when the browser is made: a view adds the host flags it wants. The display's page
    // has no border of its own, so only the absence of scroll bars changes what it shows.
    virtual HRESULT OnGetHostInfo(DOCHOSTUIINFO* pInfo);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void OnWebBeforeNavigate(const platform::WebNavigation& navigation, bool* cancel) override;
    void OnWebLoadBegin() override;
    void OnWebNavigateComplete(const std::string& url) override;
    void OnWebTitle(const std::string& title) override;
    void OnWebDocumentComplete(const std::string& url) override;
    void OnWebLoadEnd() override;
    void OnWebNavigateError(const std::string& url, uint32_t status, bool* cancel) override;
    void OnWebStatusText(const std::string& text) override;
    void OnWebCommandState(int command, bool enabled) override;
    void OnWebNewWindow(const platform::WebNavigation& navigation, bool* cancel) override;
    bool OnWebPreKey(UINT key, bool down) override;
    bool OnWebContextMenu() override;
    void OnWebPointer(bool inside) override;
    void OnWebScroll(int top, int scrollHeight) override;

    std::unique_ptr<platform::WebView> m_web;
    const platform::WebNavigation* m_pNavigation = nullptr;
};
