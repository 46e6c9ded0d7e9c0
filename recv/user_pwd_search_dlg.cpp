#include "recv/user_pwd_search_dlg.h"

#include "common/config/server_record.h"
#include "common/config/uo_config_base.h"
#include "common/controls/shell_dialog_table.h"
#include "common/messages/registered_messages.h"
#include "common/stock/fixed_text.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"
#include "platform/base/byte_fields.h"
#include "recv/library_profile.h"
#include "recv/user_check.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kQueryLength = 684;
constexpr WORD kPasswordQueryType = 0x080E;
constexpr DWORD kRequestMark = 0x1000119;
constexpr WORD kQueryUnits = 83;
constexpr size_t kSiteUserOffset = 20;
constexpr size_t kSiteUserWidth = 64;
constexpr size_t kQueryKindOffset = 148;
constexpr size_t kAccountOffset = 216;
constexpr size_t kAccountWidth = 32;

const platform::DialogResource passwordQueryTemplate(
    ShellDialogTable(CUserPwdSearchDlg::kTemplateId, "查询指定帐号密码",
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 203, 61,
                     {
                         {IDC_STATIC, "Static", "查询的帐号：", SS_LEFT | WS_VISIBLE, 12, 14, 50, 8},
                         {CUserPwdSearchDlg::kAccountEdit, "Edit", "",
                          ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 64, 12, 126, 14},
                         {IDOK, "Button", "查询", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 86, 38, 50, 14},
                         {IDCANCEL, "Button", "取消", WS_TABSTOP | WS_VISIBLE, 140, 38, 50, 14},
                     }));

void putText(std::vector<BYTE>& record, size_t offset, size_t width, const CString& text) {
    std::memcpy(&record[offset], text.GetString(), std::min(static_cast<size_t>(text.GetLength()), width));
}

} // namespace

std::vector<BYTE> BuildPasswordQuery(const CString& strSiteUser, const CString& strAccount) {
    std::vector<BYTE> record(kQueryLength, 0);
    WriteField<WORD>(record.data(), 0, kPasswordQueryType);
    WriteField<DWORD>(record.data(), 4, kRequestMark);
    WriteField<WORD>(record.data(), 16, kQueryUnits);
    putText(record, kSiteUserOffset, kSiteUserWidth, strSiteUser);
    WriteField<DWORD>(record.data(), kQueryKindOffset, 1);
    putText(record, kAccountOffset, kAccountWidth, strAccount);
    return record;
}

BEGIN_MESSAGE_MAP(CUserPwdSearchDlg, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CUserPwdSearchDlg::OnCommData)
END_MESSAGE_MAP()

CUserPwdSearchDlg::CUserPwdSearchDlg(CWnd* pParent) : CZovBaseDialog(kTemplateId, pParent) {}

void CUserPwdSearchDlg::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kAccountEdit, m_strAccount);
}

void CUserPwdSearchDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (m_strAccount.IsEmpty()) {
        GotoDlgCtrl(GetDlgItem(kAccountEdit));
        return;
    }
    // The logged-in user asks; the service decides what it may learn.
    SiteRecord site;
    ClearSiteRecord(site);
    CUOConfigBase().ReadSitePublicInfo(site, LibraryProfileFile());
    const CString siteUser = FixedFieldText(site.szUser, sizeof site.szUser);
    const std::vector<BYTE> query = BuildPasswordQuery(siteUser, m_strAccount);
    if (HWND worker = CUserCheck::Start(m_hWnd, CUserCheck::kModePasswordQuery, query.data(), query.size()))
        m_workers.push_back(worker);
}

// Workers still running have nobody left to report to.
void CUserPwdSearchDlg::OnAfterDestroy() {
    for (HWND worker : m_workers)
        if (::IsWindow(worker))
            ::DestroyWindow(worker);
    m_workers.clear();
}

LRESULT CUserPwdSearchDlg::OnCommData(WPARAM wParam, LPARAM lParam) {
    if (!lParam)
        return 0;
    if (wParam == 1) {
        AfxMessageBox(reinterpret_cast<LPCSTR>(lParam), MB_OK);
        SetFocus();
        return 0;
    }
    if (wParam == 0) {
        // The worker hands over at least the bytes read here.
        const char* field = reinterpret_cast<const char*>(lParam) + kPasswordAnswerOffset;
        CString text = FixedFieldText(field, kPasswordAnswerWidth);
        text.Trim();
        AfxMessageBox(text, MB_OK);
    }
    return 0;
}
