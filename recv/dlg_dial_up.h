#pragma once
// The dial-up dialogs: the parameters the user confirms before a dial, the progress of the dial,
// and the question whether a dial-up connection left over after a session shall be hung up.
#include "common/controls/zov_base_dialog.h"
#include "platform/gdi/gdi_classes.h"
#include "recv/dial_up_api.h"

// User name, password and phone number of an entry; on OK they are in the caller's record and the
// user's choice to keep the password in SavePassword().
class CDlgDialParam : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 1000,
        kEntryName = 1000,
        kUserEdit = 1002,
        kPasswordEdit = 1004,
        kPhoneEdit = 1006,
        kSavePasswordBox = 1009,
    };
    // Shown in place of an entry's empty number; never stored.
    static constexpr char kDefaultNumber[] = "<缺省号码>";

    CDlgDialParam(DialParams* pParams, CWnd* pParent);
    BOOL OnInitDialog() override;
    void OnOK() override;

    BOOL m_bSavePassword = FALSE;

private:
    DialParams* m_pParams;
};

// Dials the entry and shows how far the dial got. When it closes, the caller's connection variable
// holds the connected dial-up connection, or 0.
class CDlgDialStatus : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 1050,
        kAnimation = 1055,
        kStatusText = 1053,
        kHiddenButton = 1000,
    };
    static constexpr int kFrameCount = 4;
    static constexpr UINT kDialStateMessage = 1801;
    static constexpr DWORD kImmediateFailure = static_cast<DWORD>(-1);

    CDlgDialStatus(DWORD* pConnection, const DialParams& params, CWnd* pParent);
    ~CDlgDialStatus() override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    // The dial function's notifier: hands the event to the open progress dialog's thread.
    static void OnDialEvent(UINT message, DWORD state, DWORD error);

    int CurrentFrame() const { return m_nFrame; }
    bool IsConnected() const { return m_bConnected != 0; }

protected:
    afx_msg LRESULT OnDialState(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowStatus(UINT nTextId);
    void HangUp();
    void DrawFrame(CDC& dc);

    HICON m_frames[kFrameCount] = {};
    int m_nStep = 1;
    int m_nFrame = -1;
    DWORD* m_pConnection;
    DialParams m_params;
    int m_bConnected = 0;
};

// "拨号网络正处于连接状态。您想断开它吗？": 1 to hang up, 2 ("否", the default) to keep it.
class CDlgDialClose : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 129;
    CDlgDialClose() : CZovBaseDialog(kTemplateId, nullptr) {}
};
