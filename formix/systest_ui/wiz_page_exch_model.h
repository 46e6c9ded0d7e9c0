#pragma once
// "市场模型设置": each instrument tested alone or the whole market on one capital, the holding limits
// of the whole market, the capital, the fee rate and the instruments to test. Instruments come from
// the main program's keyboard sprite; typing in the page opens it. A test group of ranges chosen in
// the main program adds the ranges' instruments when the page is left.
#include "common/tradetest/exch_settings.h"
#include "formix/picking/picking_settings.h"
#include "formix/systest_ui/wiz_page_exch_base.h"
#include "platform/controls/list_view.h"

class CWizPageExchModel : public CWizPageExchBase {
public:
    static constexpr int kSingleRadio = 1842;
    static constexpr int kWholeRadio = 1843;
    static constexpr int kHoldLabel = 1888;
    static constexpr int kHoldEdit = 1847;
    static constexpr int kHoldUnit = 1889;
    static constexpr int kBuyGroup = 1890;
    static constexpr int kBuyAllRadio = 1166;
    static constexpr int kBuyLimitRadio = 1845;
    static constexpr int kBuyLimitEdit = 1846;
    static constexpr int kBuyLimitUnit = 1892;
    static constexpr int kRandomRadio = 1856;
    static constexpr int kRankRadio = 106;
    static constexpr int kDescendingRadio = 1874;
    static constexpr int kAscendingRadio = 1794;
    static constexpr int kRankText = 1873;
    static constexpr int kFeeEdit = 1164;
    static constexpr int kCapitalLabel = 1372;
    static constexpr int kCapitalEdit = 1163;
    static constexpr int kStockList = 1335;
    static constexpr int kAddButton = 1014;
    static constexpr int kDeleteButton = 1016;
    static constexpr int kGroupButton = 1654;
    static constexpr int kGroupNames = 1364;

    CWizPageExchModel() : CWizPageExchBase(137, &m_model) {}
    ~CWizPageExchModel() override;

    void SetRecord(const TExchHead& record) override;
    int ValidateAndStore() override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive(int nDirection) override;
    void OnEnterPage(CZovNewWizPage* pPrevious, int nDirection) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    const TExchModel& Record() const { return m_model; }
    CListCtrl& StockList() { return m_list; }
    const StockAreaList& TestGroup() const { return m_group; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnModelChoice();
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnListClick(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnListFocus(NMHDR* pNotify, LRESULT* pResult);
    afx_msg LRESULT OnPicked(WPARAM, LPARAM lParam);
    // The main program's group choice: 1 hands over the chosen ranges, 3 asks for the current ones.
    afx_msg LRESULT OnCompileData(WPARAM code, LPARAM value);
    afx_msg void OnChooseGroup();
    DECLARE_MESSAGE_MAP()

private:
    void ShowWholeMarketControls();
    void RebuildList();
    void SelectRow(int row);
    void UpdateDeleteButton();
    // The instruments of the test group's ranges that the record does not list yet, appended to it.
    void AddGroupStocks();
    // Hands a typed key to the main program's keyboard sprite; true when it took it.
    bool OfferKeyToHost(MSG* message);

    TExchModel m_model;
    CArray<StockUserInfo*, StockUserInfo*> m_stocks;
    // Copies of the chosen ranges, owned.
    StockAreaList m_group;
    CListCtrl m_list;
    int m_clickedRow = -1;
};
