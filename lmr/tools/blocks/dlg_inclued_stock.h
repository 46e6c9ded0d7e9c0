#pragma once
// "选择范围": a range of market kinds and blocks as a ticked list. In range mode (0) the window that
// opened it hands over its current range ("Compile Data" 3 answers it) and takes the new one on OK
// ("Compile Data" 1), after the area instrument list was rebuilt from it; in favourites mode (2) the
// ticks are the user's favourite blocks, the "常用板块" section, rewritten on OK.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_list_ctrl_base.h"

class CDlgIncluedStock : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgIncluedStock)
public:
    enum : UINT { kTemplateId = 342, kSearchEdit = 10036, kTickedText = 10037, kList = 1038 };
    enum : BYTE { kRangeMode = 0, kFavouritesMode = 2 };
    static constexpr const char* kFavouritesSection = "常用板块";

    explicit CDlgIncluedStock(CWnd* owner);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CZovListCtrlBase& List() { return m_list; }
    BYTE m_mode = kRangeMode;

protected:
    afx_msg void OnSearchChanged();
    afx_msg LRESULT OnTickChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FillRangeRows();
    void FillFavouriteRows();
    void AppendBlockRows();
    void SetTick(int row, bool ticked);
    void ConfirmRange();
    void ConfirmFavourites();

    CZovListCtrlBase m_list;
    CWnd* m_owner;
};
