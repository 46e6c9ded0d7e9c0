#pragma once
// The left-top pages of the information frame: "秘笈", "资讯" and "个股" each show a category tree
// of their tree file under the user's own "我的资讯" folders; "财务" shows the formula library's
// tree of financial formulas. Choosing a category brings the information index and browse pages to
// the front and asks for the category; on "财务" the chosen formula, else the last one used, goes
// to the financial pages. The page also takes favourites (an InfoListEntry with wParam 1) and tree
// nodes (a TreeNodeOperation with wParam 2) other pages hand it.
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <memory>

class CNewsTreeCtrl;

// The record of "Info Module Operate Message" wParam 2: a node added under its parent, or removed.
struct TreeNodeOperation {
    static constexpr int kAdd = 0;
    static constexpr int kRemove = 1;
    CString parentCaption;
    CString caption;
    int kind = -1;
    CString section;
    int select = 0;
    int operation = kAdd;
};

class CViewTrees : public CViewCutPage {
    DECLARE_DYNCREATE(CViewTrees)
public:
    static constexpr int kSecretsPage = 30756;
    static constexpr int kInformationPage = 30757;
    static constexpr int kInstrumentPage = 30758;
    static constexpr int kFinancePage = 30759;
    static constexpr const char* kMyInfoRoot = "我的资讯";
    // "Compile Drag Data" of a financial formula chosen.
    static constexpr WPARAM kFormulaChosen = 0x1002;

    CViewTrees();
    ~CViewTrees() override;

    // The tree of the page id (-1: the page's own); 1 when one was built.
    int BuildTree(int pageId);
    CNewsTreeCtrl* GetInfoTree() const { return m_pTree.get(); }
    CWnd* GetFormulaTree() const;
    int GetOwnPageId();
    // The index and browse pages (information trees) or the graph and financial table pages (the
    // formula tree) come to the front of their panes; 0 outside the information frame.
    int BringUpPartnerPages();

    void OnDraw(CDC*) override {}
    int GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                  int asTrend) override;
    void SetPageRect(RECT rect, int flag) override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void SendRequests() override;
    // After a settings change the trees take their look again.
    void RedrawAll(UINT kind, void* extra) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnInfoModuleOperate(WPARAM wParam, LPARAM lParam);
    int ApplyNodeOperation(const TreeNodeOperation& operation);
    void AddFolder(HTREEITEM parent, const CString& caption, const CString& folder);
    void ApplyFormulaTreeLook();
    // The chosen formula's name: the selected leaf, else the last financial formula.
    CString ChosenFormulaName();

    std::unique_ptr<CNewsTreeCtrl> m_pTree;
    HWND m_formulaTree = nullptr;
    bool m_bBuilding = false;
};
