#pragma once
// The account page: the user signs in with a phone number and a password or an SMS code, in a
// skinned dialog whose two faces ("Login1.bmp" and "Login2.bmp") carry the buttons as painted
// regions of "LoginPos.cfg". Confirming runs the web login; the dialog ends with OK only when it
// succeeds. Opened at start-up (mode 0) or by the login command (mode 1).
//
// At start-up the terminal must not be locked out by the account service: with no web login
// configured the page answers kContinueWithoutAccount without showing itself, and when the
// configured service cannot be reached it offers 跳过登录, after which Cancel gives that answer too.
#include "common/controls/login_pos_region.h"
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_edit.h"
#include "lmr/account/login_pane_view.h"
#include "lmr/account/my_combo_box_ex.h"
#include "platform/controls/combo_box.h"
#include "platform/gdi/gdi_classes.h"

#include <memory>
#include <vector>

class CPropertyPageLogin : public CZovBaseDialog {
    DECLARE_DYNAMIC(CPropertyPageLogin)
public:
    static constexpr UINT kTemplateId = 11010;
    static constexpr int kModeStartUp = 0;
    static constexpr int kModeLoginCommand = 1;
    static constexpr int kPasswordMode = 0;
    static constexpr int kCodeMode = 1;
    static constexpr INT_PTR kContinueWithoutAccount = IDIGNORE;
    static constexpr int kCodeCountdownSeconds = 60;

    // Controls and painted button regions.
    enum : int {
        kAreaBox = 10643,
        kUserEdit = 1007,
        kPasswordEdit = 1008,
        kSaveAccountBox = 11005,
        kAutoLoginBox = 11003,
        kPhoneEdit = 10484,
        kCodeEdit = 10485,
        kInfoLine = 10541,
        kCodeLabel = 10608,
        kHtmlPlace = 10465,
        kSkipLoginButton = 11006,
        kCloseButton = 4097,
        kRegisterButton = 4098,
        kResetPasswordButton = 4099,
        kOkButton = 4101,
        kPhoneLoginButton = 4104,
        kAccountButton = 4105,
        kFirstButton = 4097,
        kLastButton = 4106,
    };
    enum : UINT_PTR { kAutoLoginTimer = 1, kCodeTimer = 2 };

    using ControlItem = LoginControlItem;

    CPropertyPageLogin(int nMode, UINT nTemplateId = kTemplateId);
    ~CPropertyPageLogin() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    bool Login();
    void SetInfoText(const CString& strText);
    // The service's verdict on a reply: alertCode "200" goes on; any other shows the reply's message
    // (after the server-time rule), is logged, and ends the step.
    bool AcceptReplyAlert(const CString& reply);
    void SetCodeLabelText(const CString& strText);
    void ShowModeControls();
    bool CheckNetwork();
    bool ValidateInput(CString& strArea, CString& strUser, CString& strSecret);
    bool ValidatePhone(const CString& strPhone);
    // Switches between the password face and the code face.
    void SwitchLoginType(int nLoginType);

    // The web login and what follows it.
    bool DoWebLogin(const CString& strArea, const CString& strUser, const CString& strSecret);
    bool RequestSmsCode();
    void ChatAppLogin();
    bool SyncTradeAccount(const CString& strNicknameUtf8, const CString& strAccount, const CString& strAvatar,
                          const CString& strUnionId);
    void WriteRorovoziAccount(int nFlag);

    void LoadLoginSettings(int nFlag);
    void SaveLoginSettings();

    // The advert address of the pane: a random entry of "Adinfo.ini", or the configured picture page.
    CString GetLoginAdvertUrl(CString& strTag);

    int GetLoginType() const { return m_nLoginType; }
    int GetHotRegion() const { return m_nHotRegion; }
    int GetCodeCountdown() const { return m_nCodeCountdown; }
    bool IsCodeRequested() const { return m_bCodeRequested != 0; }
    const std::vector<ControlItem>& GetPasswordLayout() const { return m_arrPasswordLayout; }
    const std::vector<ControlItem>& GetCodeLayout() const { return m_arrCodeLayout; }
    CLoginPaneView* GetPane() const { return m_pPane.get(); }
    const CString& GetTradeAccount() const { return m_strTradeAccount; }
    const CString& GetTradeMobile() const { return m_strTradeMobile; }
    const CString& GetTradeNickname() const { return m_strTradeNickname; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnCtlColorStatic(WPARAM wParam, LPARAM lParam);
    afx_msg void OnAutoLoginClicked();
    afx_msg void OnSaveAccountClicked();
    afx_msg void OnAreaDropDown();
    afx_msg void OnSkipLogin();
    DECLARE_MESSAGE_MAP()

private:
    void LoadLayouts();
    void AddLayoutRegion(int nId, LPCSTR lpszSection, LPCSTR lpszKey, std::vector<ControlItem>& layout);
    // Sizes the window to the mode's picture; the layout's last region, or null.
    const ControlItem* ApplyModeSize();
    void SetUpPane(const ControlItem& place);
    std::vector<ControlItem>& CurrentLayout();
    void RunButton(int nId);
    // The sign-up dialog; a new account's phone number goes into the phone field of the face shown.
    void OnRegister();
    // The service's password-reset page in the browser, else the SMS-code face.
    void OfferPasswordReset();
    void RequestCodeFromLabel();
    void OfferSkipLogin();
    void RepaintControl(int nId);
    bool IsChecked(int nId) const;
    void SetChecked(int nId, bool bChecked);
    CString ControlText(int nId) const;
    // The dialling code of the chosen entry; empty when none is chosen.
    CString ChosenAreaCode() const;

    CBitmap m_bmpPassword;
    CBitmap m_bmpCode;
    UINT m_nTemplateId;
    int m_nHotRegion = 0;
    int m_nMode;
    CString m_strTradeNickname;
    CString m_strTradeMobile;
    CString m_strTradeAccount;
    int m_bCodeLabelHot = 0;
    int m_bCodeRequested = 0;
    int m_nLoginType = kPasswordMode;
    int m_nCodeCountdown = 0;
    std::unique_ptr<CLoginPaneView> m_pPane;
    int m_nAutoLoginCountdown = 9;
    CMyComboBoxEx m_areaBox;
    CZovEdit m_userEdit;
    CZovEdit m_passwordEdit;
    std::vector<ControlItem> m_arrPasswordLayout;
    std::vector<ControlItem> m_arrCodeLayout;
    bool m_bSkipOffered = false;
};
