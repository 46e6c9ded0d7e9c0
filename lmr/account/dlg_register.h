#pragma once
// The sign-up dialog: a caption-less face drawn from "register.bmp" with the real controls and the
// painted buttons (sign up, cancel, send code, terms) placed by section "REGISTERSeting" of
// "LoginPos.cfg". A new user picks a dialling code, types the phone number, asks for an SMS code,
// types it and a password, agrees to the terms and signs up; the dialog ends with OK only once the
// authentication service has accepted the sign-up.
#include "lmr/account/my_combo_box_ex.h"

#include "common/controls/login_pos_region.h"
#include "common/controls/zov_base_dialog.h"
#include "platform/gdi/gdi_classes.h"

#include <vector>

class CDlgRegister : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10355,
        kAreaBox = 10643,
        kPhoneEdit = 10484,
        kCodeEdit = 10485,
        kPasswordEdit = 10487,
        kAgreeBox = 10489,
        kNoticeLine = 10490,
        kTimerLine = 10491,
        kUnusedLine = 10488,
    };
    // The painted buttons, which exist only in the layout.
    enum : int { kSignUpButton = 8193, kCancelButton = 8194, kSendCodeButton = 8195, kTermsButton = 8196 };
    static constexpr int kCountdownSeconds = 180;
    static constexpr UINT_PTR kCountdownTimer = 1;
    using Re_ControlItem = LoginControlItem;

    explicit CDlgRegister(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter: the sign-up, which ends the dialog only for the plain success answer.
    void OnOK() override;

    // The phone number as the dialog's data last saved it.
    CString GetPhone() const { return m_phone; }
    const std::vector<Re_ControlItem>& Items() const { return m_items; }
    int HotItem() const { return m_hotItem; }
    int Countdown() const { return m_countdown; }

    bool ValidatePhone();
    bool ValidatePassword();
    void ShowNotice(const CString& strText);
    // The web requests of the sign-up.
    bool CheckMobile();
    bool RequestSmsCode();
    void RegisterAccount(CString& strContent);

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnCtlColorStatic(WPARAM wParam, LPARAM lParam);
    afx_msg void OnAreaDropDown();
    DECLARE_MESSAGE_MAP()

private:
    void PlaceItem(int nId, LPCSTR lpszKey);
    LoginPosRegion ReadItemRect(LPCSTR lpszKey);
    void PressItem(int nId);
    void SendCode();
    void OpenTerms();
    // The sign-up of the button (bAcceptPending: the answer that the nickname awaits review counts as
    // success too) or of Enter.
    void SignUp(bool bAcceptPending);
    CString ControlText(int nId) const;
    // The dialling code of the box, or empty with nothing chosen.
    CString ChosenAreaCode() const;
    void InvalidateItem(int index);
    void PostForm(LPCSTR lpszKey, const CString& strBody, CString& strReply, bool& bAnswered);
    // The mobile check's or the SMS code's form posted; false without an answer or with an empty one.
    bool PostPhoneForm(LPCSTR lpszKey, CString& strContent);

    std::vector<Re_ControlItem> m_items;
    CBitmap m_face;
    int m_hotItem = 0;
    int m_countdown = 0;
    CString m_password;
    CString m_phone;
    CMyComboBoxEx m_areaBox;
};
