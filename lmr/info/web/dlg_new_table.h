#pragma once
// The one shared web pop-up of the program: pages of the operator's sites (news, comments, more
// videos, questions and answers) in an embedded browser, with the signed-in user's login cookies.
// Made hidden once, shown by ShowPage, hidden by Escape and its close box, never destroyed while the
// program runs.
#include "lmr/info/web/client_handler.h"

#include "lmr/frame/web_popup_hooks.h"

#include "common/controls/zov_base_dialog.h"

class CDlgNewTable : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 10383;
    static constexpr UINT kPlaceholderId = 10609;
    static constexpr UINT kEscapeNotification = 0x0400 + 100;
    static constexpr int kWidth = 840;
    static constexpr int kHeight = 500;
    static constexpr int kVideoKind = 2;

    CDlgNewTable();

    // The one pop-up, made hidden when it does not exist yet (null when it cannot be made).
    static CDlgNewTable* GetWebPopup();
    // The one pop-up when it was made, else null.
    static CDlgNewTable* FindWebPopup();
    // How the program makes the pop-up at start-up and shows the main window's news pages in it.
    static void FillProgramHooks(ServiceSet& services);
    void ShowPage(LPCSTR address, int kind);
    int GetPageKind() const { return m_pageKind; }
    BOOL GetVideoFlag() const { return m_videoFlag; }
    platform::WebView* GetBrowser() const { return m_handler.GetBrowser(); }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PostNcDestroy() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg LRESULT OnEscapeNotification(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void CloseHandling();
    // The login cookies follow sign-in, sign-out and a change of user at every show.
    void RefreshCookies(const CString& address, bool firstShow);

    CString m_storedSession;
    CString m_storedTicket;
    CString m_storedOpenId;
    BOOL m_videoFlag = FALSE;
    int m_pageKind = -1;
    ClientHandler m_handler;
};
