#pragma once
// "快捷键": the program's hot keys as the lines of "Setting\ShortCut.ini" beside the program file
// list them (keys File1 to File99 of section "快捷键", up to the first missing or empty one). Both
// buttons and Escape close it; nothing is stored.
#include "common/controls/zov_base_dialog.h"

class CShortcut : public CZovBaseDialog {
public:
    static constexpr UINT kTemplate = 1245;
    static constexpr int kList = 10158;
    static constexpr int kConfirm = 10070;
    static constexpr int kClose = 10064;
    static constexpr int kMostLines = 99;

    explicit CShortcut(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnCancel() override { OnOK(); }

protected:
    afx_msg void OnButton() { OnOK(); }
    DECLARE_MESSAGE_MAP()
};
