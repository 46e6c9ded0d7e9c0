#pragma once
// What closing the main window does: minimise the program to the notification area or exit. The
// choice lives in two system options of the settings object, which the main window reads when it
// is closed. In its prompt form (the default) the dialog also offers "不再提醒" and records that
// answer in the application profile; in its settings form (the tray menu's "退出设置") it does not.
#include "common/controls/zov_base_dialog.h"

class CDlgCloseNote : public CZovBaseDialog {
    DECLARE_DYNCREATE(CDlgCloseNote)
public:
    static constexpr UINT kTemplateId = 10370;
    static constexpr int kMinimizeToTray = 26218;
    static constexpr int kExitProgram = 26219;
    static constexpr int kDoNotAskAgain = 10131;

    explicit CDlgCloseNote(CWnd* parent = nullptr);

    // 1: the settings form; set before DoModal.
    int m_settingsForm = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;
};
