#pragma once
// The page "高级设置" of the communication settings: the site-wide network switches of the library's
// site record (the platform's network settings, a dial-up entry, a proxy, reconnecting after a
// broken connection, the network line). Clicks change the record in memory at once; the sheet
// writes it when it closes.
#include "common/controls/zov_property_page.h"
#include "platform/base/coll_types.h"
#include "platform/controls/combo_box.h"

// The entry to show for the stored dial-up name: the last whose name, trimmed, equals the stored
// name, trimmed, without regard to case; 0 when none does; -1 for an empty list.
int ChooseDialEntry(const CStringArray& arrEntries, const CString& strStored);

class CPropertyPageSetting : public CZovPropertyPage {
    DECLARE_DYNAMIC(CPropertyPageSetting)
public:
    enum : UINT {
        kTemplateId = 11002,
        kSystemSettingsBox = 1011,
        kDialBox = 1003,
        kDialEntryCombo = 1005,
        kProxyBox = 1010,
        kProxyButton = 1015,
        kReconnectBox = 11005,
        kFastestBox = 11004,
        kSpeedTestButton = 11035,
        kUnifiedLoginBox = 11006,
        kLineTypeCombo = 11036,
        kAskLineTypeBox = 11037,
    };

    CPropertyPageSetting();

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSystemSettingsClicked();
    afx_msg void OnDialClicked();
    afx_msg void OnProxyClicked();
    afx_msg void OnReconnectClicked();
    afx_msg void OnFastestClicked();
    afx_msg void OnUnifiedLoginClicked();
    afx_msg void OnProxyList();
    DECLARE_MESSAGE_MAP()

private:
    void FillDialEntries();
    bool Checked(UINT nId) const { return IsDlgButtonChecked(nId) == BST_CHECKED; }
    void Enable(UINT nId, bool bEnable);

    CComboBox m_dialEntries;
    CComboBox m_lineTypes;
};
