#include "lmr/account/offline_choice_dlg.h"

#include "platform/window/dialog_template.h"

namespace {

const platform::DialogResource offlineChoiceTemplate(platform::DialogTemplate{
    COfflineChoiceDlg::kTemplateId,
    "连接行情服务器",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    0,
    230,
    70,
    "MS Shell Dlg",
    8,
    {
        {-1, "Static", "无法连接行情服务器，请选择：", WS_VISIBLE | SS_LEFT, 10, 10, 210, 20},
        {COfflineChoiceDlg::kUseLocalData, "Button", "使用本地数据",
         WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 45, 66, 16},
        {COfflineChoiceDlg::kCommSettings, "Button", "通讯设置", WS_VISIBLE | WS_TABSTOP, 82, 45, 66, 16},
        {IDCANCEL, "Button", "退出", WS_VISIBLE | WS_TABSTOP, 154, 45, 66, 16},
    }});

} // namespace

COfflineChoiceDlg::COfflineChoiceDlg() : CZovBaseDialog(kTemplateId, nullptr) {}

BOOL COfflineChoiceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == kUseLocalData || id == kCommSettings)) {
        EndWithResult(id);
        return TRUE;
    }
    return CZovBaseDialog::OnCommand(wParam, lParam);
}
