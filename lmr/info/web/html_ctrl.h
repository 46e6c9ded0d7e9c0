#pragma once
// A web page inside a dialog as if it were one of its controls: it takes a placeholder control's
// place and id. Pages talk to the dialog with "app:" addresses, new windows open in the user's own
// browser, a page that failed to load is loaded again a few times, and a click can be reported to
// the program.
#include "platform/window/html_view.h"

class CHtmlCtrl : public CHtmlView {
    DECLARE_DYNCREATE(CHtmlCtrl)
public:
    // A failed page is loaded again this often, this long apart.
    static constexpr int kMostReloads = 3;
    static constexpr UINT kReloadMillis = 1000;
    static constexpr UINT_PTR kReloadTimer = 1;
    // The click report's sub-code of "ZOV_GET_ZOVMAIN".
    static constexpr UINT kClickReportCode = 130;
    // The advert pop-up's close corners: right top and left top of the control.
    static constexpr int kRightCornerSize = 24;
    static constexpr int kLeftCornerHeight = 36;
    static constexpr int kLeftCornerWidth = 48;

    BOOL CreateInPlaceOfControl(UINT nID, CWnd* pDialog);
    void SetOption(int option) { m_option = option; }
    void SetReportText(LPCSTR text) { m_reportText = text; }

    // The text after "app:"; the dialog's own control acts on it.
    virtual void HandleAppAddress(LPCSTR text);
    // Whether a screen point lies in a close corner of the control's screen rectangle.
    static bool InCloseCorner(POINT point, const RECT& control);

    void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                           CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel) override;
    void OnDocumentComplete(LPCTSTR lpszURL) override;
    void OnNavigateError(LPCTSTR lpszURL, LPCTSTR lpszFrame, DWORD dwError, BOOL* pbCancel) override;
    void OnNewWindow2(LPCTSTR lpszURL, BOOL* pbCancel) override;
    // A page in a dialog stands flat in it, without border or scroll bars.
    HRESULT OnGetHostInfo(DOCHOSTUIINFO* pInfo) override;

protected:
    // The control is a member of its dialog.
    void PostNcDestroy() override {}
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    int m_option = 0;
    CString m_reportText = "0";
    CString m_failedAddress;
    int m_reloads = 0;
};

// Opens an address in the user's own browser: only http and https addresses without a user name or
// password; false when refused.
bool OpenInUserBrowser(LPCSTR address);
