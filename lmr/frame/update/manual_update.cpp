/*
 * Shows the announced version beside the running one and starts the update on request.
 * OnInitDialog reads both texts and hides the upgrade button when they match. OnUpgradeNow fetches
 * the update configuration and only then hands over to the updater, while OnUpgradeNotes opens the
 * release notes.
 */
#include "lmr/frame/update/manual_update.h"

#include "lmr/frame/update/update_hand_over.h"
#include "lmr/frame/update/update_versions.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/base/processes.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

namespace {

// The three empty texts are filled in OnInitDialog. The notes link needs SS_NOTIFY, as a static
// control sends no STN_CLICKED without it.
const platform::DialogResource manualUpdateTemplate(TerminalDialogTable(
    CManualUpdate::kTemplate, "升级详情", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 220, 118,
    {
        {CManualUpdate::kLatestCaption, "Static", "最新版本：", WS_VISIBLE, 20, 14, 50, 10},
        {CManualUpdate::kLatestVersion, "Static", "", WS_VISIBLE, 72, 14, 120, 10},
        {CManualUpdate::kCurrentCaption, "Static", "当前版本：", WS_VISIBLE, 20, 30, 50, 10},
        {CManualUpdate::kCurrentVersion, "Static", "", WS_VISIBLE, 72, 30, 120, 10},
        {CManualUpdate::kNote, "Static", "", WS_VISIBLE, 20, 48, 180, 22},
        {CManualUpdate::kNotesLink, "Static", "升级说明>>", WS_VISIBLE | SS_NOTIFY, 20, 76, 60, 10},
        {CManualUpdate::kUpgradeNow, "Button", "立即升级", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 92, 94,
         56, 16},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 154, 94, 56, 16},
    }));

} // namespace

BEGIN_MESSAGE_MAP(CManualUpdate, CZovBaseDialog)
ON_COMMAND(CManualUpdate::kUpgradeNow, &CManualUpdate::OnUpgradeNow)
ON_CONTROL(STN_CLICKED, CManualUpdate::kNotesLink, &CManualUpdate::OnUpgradeNotes)
END_MESSAGE_MAP()

CManualUpdate::CManualUpdate(CWnd* parent) : CZovBaseDialog(kTemplate, parent) {}

BOOL CManualUpdate::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_latestVersion = GetRemoteVersionText();
    m_currentVersion = GetProgramVersionText();
    SetDlgItemText(kLatestVersion, m_latestVersion);
    SetDlgItemText(kCurrentVersion, m_currentVersion);
    if (m_latestVersion.CompareNoCase(m_currentVersion) != 0) {
        SetDlgItemText(kNote, "注：点击立即升级将退出程序\r\n        并升级至最新版！");
    } else {
        SetDlgItemText(kNote, "最新版本无需升级");
        if (CWnd* upgrade = GetDlgItem(kUpgradeNow))
            upgrade->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CManualUpdate::OnUpgradeNow() {
    if (AfxGetApp() == nullptr || UpdateListAddress().IsEmpty())
        return;
    // The hand-over depends on this download, so a failure is reported and the dialog stays open
    // for another try.
    if (!DownloadUpdateConfig()) {
        MessageBox("下载升级配置文件失败！", "失败", MB_OK);
        return;
    }
    HandOverToUpdater();
}

void CManualUpdate::OnUpgradeNotes() {
    const CString address = ReachableCompanyDataUrl("Update_Explain.html");
    // An empty address opens nothing and shows no message.
    if (!address.IsEmpty())
        ::ShellExecute(m_hWnd, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
}
