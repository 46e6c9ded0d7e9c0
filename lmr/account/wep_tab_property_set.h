#pragma once
// "设置Tab属性": the page kind, market kind and pop-up menu of one report tab. The caller hands in
// the tab's caption and code and, on OK, takes the new code back; the caption is not edited here.
#include "common/controls/zov_base_dialog.h"
#include "platform/controls/combo_box.h"

class WepTabPropertySet : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 30868,
        kPageKindList = 10008,
        kMarketList = 10407,
        kMenuList = 10010,
    };

    explicit WepTabPropertySet(CWnd* parent);

    BOOL OnInitDialog() override;
    // Builds the new code from the chosen entries; with no market kind to choose it stays open.
    void OnOK() override;

    CComboBox& PageKinds() { return m_pageKinds; }
    CComboBox& Markets() { return m_markets; }
    CComboBox& Menus() { return m_menus; }

    CString m_caption;
    CString m_code;

protected:
    void OnPageKindChange();
    DECLARE_MESSAGE_MAP()

private:
    void ReadCode();
    void FillMarketList();
    // The empty entry, then the menus a tab of the page kind can pop up.
    void FillMenuList(int pageKind);

    int m_pageKind = 0;
    CString m_marketName;
    CString m_menuName;
    CComboBox m_pageKinds;
    CComboBox m_markets;
    CComboBox m_menus;
};
