#pragma once
// "选择板块": the user chooses a market of the forex, futures, gold or global index families. The
// family list on the left switches the market list on the right; OK takes the market row when the
// market list was the last list the user was in, else the family row with its family's own word.
// The caller reads typeName and typeMarket after OK; an empty name means no choice.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_list_ctrl_base.h"

class CDlgSelStockType : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgSelStockType)
public:
    enum : UINT {
        kTemplateId = 1168,
        kMarketList = 1037,
        kFamilyList = 1038,
    };
    static constexpr int kFamilies = 5;

    explicit CDlgSelStockType(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;

    // Lists the markets of family n (0 to 4) in the market list.
    void FillFamily(int family);
    CZovListCtrlBase& FamilyList() { return m_families; }
    CZovListCtrlBase& MarketList() { return m_markets; }

    CString typeName;
    int typeMarket = 0;

protected:
    afx_msg LRESULT OnFamilyNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CZovListCtrlBase m_markets;
    CZovListCtrlBase m_families;
    // The control that had the keyboard focus when the mouse was last pressed in the dialog.
    int m_focusIdAtPress = 0;
};
