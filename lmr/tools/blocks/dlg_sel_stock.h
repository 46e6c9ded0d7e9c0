#pragma once
// "选择合约": the one dialog through which the program lets the user pick an instrument, or in one
// mode a market or block category. The caller sets a mode word and the targets the mode needs, runs
// the dialog and reads its own records. Markets are listed by category on the left (or blocks by a
// tree), their instruments on the right; typing pinyin initials searches the forex and futures
// markets. In the overlay and open-in-page modes the dialog acts itself and stays open.
#include "common/config/block_file.h"
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_list_ctrl_base.h"
#include "common/controls/zov_tab_ctrl.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/tree_view.h"
#include "platform/gdi/image_list.h"

#include <vector>

struct NMHDR;
struct StockLinkParam;
struct StockUserInfo;

class CDlgSelStock : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgSelStock)
public:
    enum : UINT {
        kTemplateId = 1099,
        kTabs = 1100,
        kCategoryList = 1038,
        kBlockTree = 10306,
        kStockList = 1037,
        kSearchEdit = 1039,
        kSearchButton = 1040,
        kOverlayAxis = 10603,
        kOverlayAxisLabel = 10604,
    };
    // Mode bits of selectMode; a caller sets one.
    static constexpr WORD SEL_OVERLAY = 0x0100;
    static constexpr WORD SEL_OPEN_IN_PAGE = 0x0200;
    static constexpr WORD SEL_RETURN_CODE = 0x0800;
    static constexpr WORD SEL_CATEGORY_ONLY = 0x1000;
    static constexpr WORD SEL_MULTI = 0x2000;
    // The message that asks the current page to overlay an instrument on its chart.
    static constexpr UINT kOverlayMessage = WM_USER + 101;

    explicit CDlgSelStock(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // Acts on the picked instrument as the mode says; 1 when it acted.
    int PickStock(StockUserInfo* stock);

    CZovListCtrlBase& CategoryList() { return m_categories; }
    CZovListCtrlBase& StockList() { return m_stocks; }
    CTreeCtrl& BlockTree() { return m_blockTree; }
    CZovTabCtrl& Tabs() { return m_tabs; }
    CComboBox& OverlayAxis() { return m_overlayAxis; }
    // The markets the search goes through, in order.
    const std::vector<WORD>& SearchMarkets() const { return m_searchMarkets; }

    WORD selectMode = 0;
    StockLinkParam* linkParam = nullptr;
    WORD marketWord = 0;
    StockInfoArray* pickedStocks = nullptr;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTabChanged(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnListNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDragData(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBlockTreeSelChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnSearch();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void ShowTab(int position);
    void FillMarketList();
    void FillCategoryList(LONG listKind);
    void BuildBlockTree();
    void FillBlockStocks(const CString& block);
    void SearchMarket(WORD market, const CString& initials);
    void AddStockRow(StockUserInfo* stock, int image);
    void WriteCategoryChoice(WORD market, const CString& text);
    void SendOverlay(StockUserInfo* stock);
    void CollectSelectedStocks();
    void EnableOK();
    void Layout();
    // Ends the run with OK once, whichever step asks first.
    void CloseWithOK();
    BOOL IsMode(WORD bit) const { return (selectMode & bit) != 0; }
    BOOL BuildsBlockTree() const;

    CZovTabCtrl m_tabs;
    CZovListCtrlBase m_categories;
    CTreeCtrl m_blockTree;
    CZovListCtrlBase m_stocks;
    CComboBox m_overlayAxis;
    CImageList m_treeImages;
    std::vector<WORD> m_searchMarkets;
    CStringArray m_blockSections;
    BOOL m_closing = FALSE;
};
