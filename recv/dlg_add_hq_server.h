#pragma once
// The small dialog in which the server address page adds a server entry of a channel or modifies
// one. It edits and checks the values only; the caller writes the entry. After OK the entry name is
// the full section name of "Communication.ini", the channel's word joined to the name by "-".
#include "common/controls/zov_base_dialog.h"
#include "platform/controls/combo_box.h"
#include "recv/section_name_check.h"

// The section name of a channel's server entry: the channel's word, "-", the name as it stands.
CString MakeChannelServerName(BYTE nChannel, const CString& strName);

// The network line of a server entry, an index into "电信宽带", "网通宽带", "其他".
using ServerLineType = signed char;

class CDlgAddHQServer : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 137,
        kNameEdit = 1036,
        kAddressEdit = 1068,
        kPortEdit = 1069,
        kUserEdit = 1083,
        kPasswordEdit = 1016,
        kSavePasswordBox = 1017,
        kLineCombo = 11036,
    };
    enum : int { kModeAdd = 1, kModeModify = 3 };
    static constexpr int kMaxNameLength = 64;

    CDlgAddHQServer(CWnd* pParent, int nMode, BYTE nChannel);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strName;
    CString m_strNameAtOpening;
    int m_nPort = 0;
    CString m_strAddress;
    CString m_strUser;
    CString m_strPassword;
    int m_bSavePassword = 0;
    ServerLineType m_nLineType = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Shows the message under "提示" and ends the exchange at the control.
    [[noreturn]] void FailAt(CDataExchange* pDX, int nIDC, LPCSTR lpszText, UINT nIcon);

    CComboBox m_lineCombo;
    int m_nMode;
    BYTE m_nChannel;
};
