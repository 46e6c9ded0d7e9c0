#pragma once
// The change-password dialog: checks the two entries of the new password, sends one password-change
// request and closes; the service's answer reaches the trading window later.
#include <string>

#include "rorovozi/skin/skin_button.h"
#include "rorovozi/skin/skin_dialog.h"

class CImageEx;

class CChangePwdDlg : public CSkinDialog {
    DECLARE_DYNAMIC(CChangePwdDlg)
public:
    static constexpr UINT kTemplateId = 131;
    enum ControlId {
        kAccountField = 1002,
        kNewPasswordField = 1003,
        kRepeatField = 1004,
        kSubmit = 2041,
        kCancel = 2042
    };

    CChangePwdDlg();

    BOOL OnInitDialog() override;
    void OnDrawClient(CDC* dc, int width, int height) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The checks and the request; false (a message shown) when an entry is refused.
    bool SubmitPasswordChange();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CSkinButton m_submit;
    CSkinButton m_cancel;
    CImageEx* m_titleImage = nullptr;
};

// Whether a key may be typed into the password fields: digits, letters, Tab, Backspace, Delete and
// the arrows.
bool IsPasswordKey(UINT key);
