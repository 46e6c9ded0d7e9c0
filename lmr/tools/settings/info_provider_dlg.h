#pragma once
// "资讯配置": which information providers of "infopath.ini" are read at all, and which one is the
// current provider. OK stores both in the profile section "资讯商配置".
#include "common/controls/zov_base_dialog.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_view.h"

class CUODlgZiXunSetting : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 10118;
    static constexpr int kProviderChecks = 10281;
    static constexpr int kCurrentProvider = 10282;

    explicit CUODlgZiXunSetting(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CListCtrl m_checks;
    CComboBox m_current;
};

// Runs the dialog modally over the owner; true when it was closed with OK.
bool ShowInfoSettingDialog(CWnd* owner);
