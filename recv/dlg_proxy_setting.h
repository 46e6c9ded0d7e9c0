#pragma once
// The dialog in which the user enters one proxy server: name, address, port, login and kind. It
// checks the values and builds the section key ("代理1-" and the name); the proxy list stores them.
#include "common/controls/zov_base_dialog.h"
#include "recv/proxy_kind.h"

class CDlgProxySetting : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 130,
        kAddressEdit = 1068,
        kUserEdit = 1036,
        kPortEdit = 1069,
        kPasswordEdit = 1016,
        kNameEdit = 1070,
        kSocks4Radio = 1093,
        kHttpConnectRadio = 1092,
        kSocks5Radio = 11002,
        kHttpGetRadio = 1094,
        kSocks4ARadio = 1095,
    };

    explicit CDlgProxySetting(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The section key of a proxy the user names.
    static CString SectionKey(const CString& strName);

    CString m_strAddress;
    CString m_strUser;
    int m_nPort = 0;
    CString m_strPassword;
    CString m_strName;
    LONG m_nKind = kProxySocks4;
    CString m_strOpeningName;
    CString m_strSectionKey;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnKindClicked(UINT nId);
    DECLARE_MESSAGE_MAP()

private:
    void exchangePort(CDataExchange* pDX);
    void Refuse(LPCSTR lpszText);
};
