#pragma once
// The library's own login window: a borderless picture on which the user confirms the account the
// sessions log in with, logs in as a guest, switches to a prepared server set or opens the
// communication settings. It connects to nothing itself: what it decides goes into the library's
// site record, which the sessions read when they connect. The places of its controls and of the
// spots on the picture come from "LoginPos.cfg", its pictures from "login.bmp" and "login_Adv.bmp".
//
// The program has a login page of the same name; the library's lives in a namespace of its own so
// both can be linked into one tool or test.
#include "common/controls/login_pos_region.h"
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_edit.h"
#include "platform/controls/combo_box.h"
#include "platform/gdi/gdi_classes.h"
#include "recv/connect_record.h"

#include <vector>

namespace comm_library {

class CPropertyPageLogin : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 11010;
    enum : int {
        kUserEdit = 1007,
        kPasswordEdit = 1008,
        kServerBox = 1068,
        kSaveAccountBox = 11005,
        kHtmlPlace = 10465,
        // Spots that exist only on the picture.
        kCloseSpot = -9999,
        kFirstLinkSpot = -9905,
        kLastLinkSpot = -9901,
        kAccountLoginSpot = -9911,
        kGuestLoginSpot = -9912,
        kSettingsSpot = -9913,
        kFirstServerSetSpot = -8805,
        kLastServerSetSpot = -8802,
    };
    using ControlItem = LoginControlItem;

    CPropertyPageLogin(ConnectRecord* pRecord, CWnd* pParent);
    ~CPropertyPageLogin() override;

    BOOL OnInitDialog() override;
    // The login step: the page ends with OK only when the account was taken.
    void OnOK() override;
    void OnCancel() override;

    // Reads one place of "LoginPos.cfg" and moves the control there (or adds the spot).
    void PlaceControlItem(int nId, LPCSTR lpszKey);
    void FillServerList();
    // Makes the chosen entry the channel's current server; with bSave the site record is written.
    void ApplyServerSelection(BOOL bSave);
    // Copies prepared server set 2 to 5 (spot -8802 to -8805) over the settings in use.
    void SwitchServerSet(int nCode);
    void OpenCommSettings();
    void ShowHiddenHostWindow();

    const std::vector<ControlItem>& GetControlItems() const { return m_items; }
    int GetHoverIndex() const { return m_nHover; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSaveAccountClicked();
    afx_msg void OnServerChanged();
    DECLARE_MESSAGE_MAP()

private:
    // Runs the spot's action; false when the spot has none.
    bool ActOnItem(const ControlItem& item);
    void ToggleSaveAccount();
    // The account from the verification interface, or the edits' texts when there is none; false
    // (after telling the user) when the interface refuses it.
    bool TakeAccount();
    void TakeGuestIdentity();
    bool NetworkUsable() const;
    // A value of the user-page section of "Quillmere.ini".
    static CString UserPageSetting(LPCSTR lpszKey, LPCSTR lpszDefault = "");
    int CurrentChannel();

    ConnectRecord* m_pRecord;
    CBitmap m_bmpSkin;
    CBitmap m_bmpHot;
    int m_nHover = 0;
    CZovEdit m_userEdit;
    CZovEdit m_passwordEdit;
    CComboBox m_serverBox;
    std::vector<ControlItem> m_items;
};

// Runs the page for a connection being opened: 1 when it ended with OK.
int ShowLoginPage(ConnectRecord* pRecord, DWORD dwFlags);

} // namespace comm_library
