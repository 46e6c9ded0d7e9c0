// The options export: the library's own dialogs and the trace level of a session.
#include "recv/comm_settings_sheet.h"
#include "recv/dlg_comm_status.h"
#include "recv/ex_session.h"
#include "recv/property_page_login.h"
#include "recv/srv_test_dialog.h"
#include "recv/uo_communication.h"
#include "recv/user_check.h"
#include "recv/user_pwd_search_dlg.h"

namespace {

constexpr DWORD kVerifyAccount = 0x200;
constexpr DWORD kQueryPassword = 0x100;
constexpr DWORD kOpenStatusWindow = 5;
constexpr DWORD kSettingsSheet = 0x2;
constexpr DWORD kSpeedTest = 0x8;
constexpr DWORD kReloadSite = 0x4;
constexpr DWORD kLoginPage = 0x80;
constexpr DWORD kLoginPageForRecord = 0x1;
constexpr DWORD kAdvancedSettings = 0x10;

} // namespace

int CUOCommunication::SetCommOptions(HWND hRequest, LPCSTR lpszTitle, HWND hThird, DWORD dwFlags,
                                     ConnectRecord* pRecord) {
    if (dwFlags & kVerifyAccount) {
        StartHostVerification(reinterpret_cast<const VerificationRequest*>(hRequest), hThird);
        return 0;
    }
    if (dwFlags & kQueryPassword) {
        CUserPwdSearchDlg(nullptr).DoModal();
        return 0;
    }
    if (!hRequest && !lpszTitle && !pRecord) {
        if (dwFlags == kOpenStatusWindow) {
            ShowStatusWindow(reinterpret_cast<const CPtrArray*>(hThird));
            return 1;
        }
        return hThird ? setTraceLevel(static_cast<DWORD>(reinterpret_cast<uintptr_t>(hThird)), dwFlags) : 0;
    }
    if (dwFlags & kSettingsSheet)
        return ShowCommSettingsSheet(pRecord, "", TRUE, TRUE, dwFlags);
    if (dwFlags & kSpeedTest) {
        RunServerSpeedTest(nullptr, nullptr, 0, nullptr,
                           static_cast<int>(reinterpret_cast<uintptr_t>(hThird)));
        return 1;
    }
    // Re-reading the site record (0x4) leaves nothing to do, as every session and dialog reads it
    // afresh.
    if (dwFlags & kReloadSite)
        return 0;
    if (dwFlags & kLoginPage)
        return comm_library::ShowLoginPage(pRecord, dwFlags);
    if (dwFlags & kLoginPageForRecord)
        return pRecord ? comm_library::ShowLoginPage(pRecord, dwFlags) : 0;
    if (dwFlags & kAdvancedSettings)
        return ShowCommSettingsSheet(pRecord, "高级设置", FALSE, FALSE, 0);
    return 0;
}

int CUOCommunication::setTraceLevel(DWORD dwHandle, DWORD dwLevel) {
    CSession* session = find(dwHandle);
    if (!session)
        return 0;
    if (CExSession* socket = session->SocketSession())
        socket->SetTraceLevel(static_cast<int>(dwLevel));
    return 1;
}
