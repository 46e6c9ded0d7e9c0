#pragma once
// The information browser view: a browser tab's page. Before a navigation it applies the address
// filter, runs the shared page commands of trusted pages and the information words of its own
// (closing the tab, attachments); it tells its tab the title and the address, replaces the
// browser's error pages by the local default page, and keeps its own keys.
#include "lmr/info/web/more_html_view.h"
#include "lmr/views/browser_tab_page.h"

class CIEViewHost;

class CUOIEView : public CMoreHtmlView, public BrowserTabPage {
    DECLARE_DYNCREATE(CUOIEView)
public:
    static constexpr UINT kBackCommand = 16130;
    static constexpr UINT kForwardCommand = 16131;
    static constexpr UINT kStopCommand = 16132;
    static constexpr UINT kRefreshCommand = 16133;
    // A tab caption longer than this is shortened and ends in "...".
    static constexpr int kCaptionBytes = 20;

    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                           CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel) override;
    void OnNavigateComplete2(LPCTSTR lpszURL) override;
    void OnNavigateError(LPCTSTR lpszURL, LPCTSTR lpszFrame, DWORD dwError, BOOL* pbCancel) override;
    void OnStatusTextChange(LPCTSTR lpszText) override;
    void OnTitleChange(LPCTSTR lpszText) override;
    void OnCommandStateChange(long nCommand, BOOL bEnable) override;
    void OnNewWindow2(LPCTSTR lpszURL, BOOL* pbCancel) override;
    BOOL OnShowContextMenu() override;

    CString GetTitle() const override { return m_title; }
    CUOBaseView* GetHostView() const override;
    const CString& GetStatusText() const { return m_statusText; }
    void NavigateTo(LPCTSTR address) { Navigate2(address); }
    void GetNavigationState(BYTE* back, BYTE* forward) const;
    // The local page shown in place of the browser's error pages: the "Setting" folder's
    // "default.htm", in capitals, as the page views compare it.
    static CString GetDefaultPagePath();
    // Shows the default page; 0 when its file is missing.
    LRESULT ShowDefaultPage(WPARAM wParam, LPARAM lParam);

protected:
    afx_msg LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBrowserCommand(UINT nID);
    afx_msg void OnUpdateBack(CCmdUI* pCmdUI);
    afx_msg void OnUpdateForward(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CIEViewHost* Host() const;
    CWnd* DialogAncestor() const;
    // The information words; TRUE when one of them decided the navigation.
    BOOL RunInformationWords(const CString& address, BOOL* cancel);

    CString m_title;
    CString m_statusText;
    BYTE m_backEnabled = 0;
    BYTE m_forwardEnabled = 0;
};

// The address of a saved favourite: "BASEURL" of [DEFAULT], else "URL" of [InternetShortcut]; at
// most 2048 bytes, empty when neither is there.
CString ReadInternetShortcutUrl(LPCSTR file);
// GBK text of at most the bytes given, never cutting a two-byte character.
CString TruncateMbcsText(const CString& text, int bytes);
