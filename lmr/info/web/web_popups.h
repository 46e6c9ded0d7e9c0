#pragma once
// The operator's two pop-ups: the advert, a borderless page above the bottom-right corner of the
// work area that the user ends from the page's close corner, and the notice, a page that counts
// ten seconds down and can be kept away for three days. Pages come from the lists of "Adinfo.ini"
// [弹窗连接] and "InfoTree.ini" [连接] (at most 100 entries; only http and https addresses).
#include "common/controls/zov_base_dialog.h"
#include "platform/gdi/gdi_classes.h"

class CHtmlCtrl;

class CDlgAdverEx : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgAdverEx)
public:
    enum { kTemplateId = 10396, kPagePlace = 10633 };
    static constexpr int kListedPage = 10;

    // A page picked at random from the advert list.
    explicit CDlgAdverEx(CWnd* pParent = nullptr);
    // A fixed page, named by its setting.
    CDlgAdverEx(const CString& strTag, const CString& strAddress, int nType);
    ~CDlgAdverEx() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void CloseAdvert();

    const CString& GetTag() const { return m_strTag; }
    const CString& GetAddress() const { return m_strAddress; }
    CHtmlCtrl* GetBrowser() const { return m_pBrowser; }
    BOOL IsClosed() const { return m_bClosed; }

protected:
    // The window owns the object: the opener keeps no pointer to it.
    void PostNcDestroy() override { delete this; }
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    int m_nType = kListedPage;
    CString m_strTag;
    CString m_strAddress;
    CHtmlCtrl* m_pBrowser = nullptr;
    BOOL m_bClosed = FALSE;
};

class CDlgAdvertisement : public CZovBaseDialog {
public:
    enum { kTemplateId = 10386, kKeepAwayBox = 10131, kCountdownLabel = 10629 };

    explicit CDlgAdvertisement(int nSeconds);
    ~CDlgAdvertisement() override;

    BOOL OnInitDialog() override;
    CHtmlCtrl* GetBrowser() const { return m_pBrowser; }
    const CString& GetTag() const { return m_strTag; }
    UINT_PTR TimerId() const { return reinterpret_cast<UINT_PTR>(this) + 1; }

protected:
    void PostNcDestroy() override { delete this; }
    // A modeless notice ends as a window too, whether the countdown or the user ends it.
    void OnCancel() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKeepAway();
    DECLARE_MESSAGE_MAP()

private:
    int m_nSecondsLeft;
    CHtmlCtrl* m_pBrowser = nullptr;
    CString m_strTag;
    CFont m_labelFont;
};

// Whether the notice may show: its list's count can be read, and it was not turned off less than
// three whole days ago.
bool NoticeMayShow();
// The objects of both pop-ups are made with new and deleted with their windows.
// Opens the advert pop-up (an empty address: a page of the advert list) or the notice, modeless.
void OpenWebAdvert(CWnd* pOwner, const CString& strAddress, const CString& strKey);
void OpenWebNotice(CWnd* pOwner);
