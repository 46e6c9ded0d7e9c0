#pragma once
// The dialog in which the user names an account and asks the account service for its password:
// each press of "查询" hands a password query to a verification worker of its own, and each answer
// or failure the workers route back is shown in a message box. Closing it stops its workers.
#include "common/controls/zov_base_dialog.h"
#include "platform/base/cstring.h"

#include <vector>

// The password query: the logged-in user (the site record's account) asks for the account's
// password. 684 bytes.
std::vector<BYTE> BuildPasswordQuery(const CString& strSiteUser, const CString& strAccount);

// Where the answer text lies in the service's answer, and the fewest bytes an answer is read as.
constexpr size_t kPasswordAnswerOffset = 84;
constexpr size_t kPasswordAnswerWidth = 128;
constexpr size_t kPasswordAnswerReadLength = kPasswordAnswerOffset + kPasswordAnswerWidth;

class CUserPwdSearchDlg : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 30885, kAccountEdit = 11042 };

    explicit CUserPwdSearchDlg(CWnd* pParent);

    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnAfterDestroy() override;

protected:
    afx_msg LRESULT OnCommData(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CString m_strAccount;
    std::vector<HWND> m_workers;
};
