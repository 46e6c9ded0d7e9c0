#pragma once
// "测试股票": the instruments a trading-system test runs over. Keys typed in it go to the main
// program's keyboard sprite first, whose pick comes back as an instrument to add. A fixed instrument
// may head the list; it cannot be deleted. The records are the main program's.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_list_ctrl_base.h"
#include "common/messages/carrier_codes.h"

#include "platform/base/carray.h"

struct StockUserInfo;

class CDlgStockList : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgStockList)
public:
    static constexpr UINT kTemplate = 7125;
    static constexpr int kList = 7040;
    static constexpr int kAddButton = 2;
    static constexpr int kDeleteButton = 3;
    static constexpr int kCancelButton = 6;

    explicit CDlgStockList(CWnd* pParent);

    void SetStocks(StockUserInfo* fixed, const CArray<StockUserInfo*, StockUserInfo*>& stocks);
    void GetStocks(CArray<StockUserInfo*, StockUserInfo*>& stocks) const;
    // 1 added; 0 when an instrument of the same code is listed ("重复加入").
    int AddStock(StockUserInfo* stock);
    void FillList();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Escape and "加入" both arrive as command 2: an addition.
    void OnCancel() override { OnAdd(); }

    CZovListCtrlBase& List() { return m_list; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnCancelButton();
    afx_msg LRESULT OnPicked(WPARAM, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // True when the main program's keyboard sprite took the message.
    bool OfferToHost(MSG* message);
    void AddRow(const StockUserInfo* stock);

    CArray<StockUserInfo*, StockUserInfo*> m_stocks;
    StockUserInfo* m_fixed = nullptr;
    CZovListCtrlBase m_list;
};
