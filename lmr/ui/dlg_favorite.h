#pragma once
// The favourites side bar "掌中宝": a docking bar of the main window that offers, under a thin
// caption strip with a close box, an outlook bar of three pages: the program's menu functions, the
// formulas and the instruments (market kinds, system blocks and the user's blocks). Double-clicking
// a function or instrument item runs the command it carries in the active page frame.
#include "lmr/frame/dialogs/dlg_tool_bar_base.h"
#include "lmr/frame/news_tree_ctrl.h"
#include "lmr/tables/command_ids.h"

#include "platform/controls/tooltip.h"
#include "platform/controls/tree_view.h"

#include <memory>

class CKumCoolOutBarCtrl;
class CImageList;
class CMenu;

class CDlgFavorite : public CDlgToolBarBase {
    DECLARE_DYNAMIC(CDlgFavorite)
public:
    static constexpr UINT kTemplateId = 30848;
    static constexpr UINT kBarStyle = 0x1408;
    static constexpr UINT kBarId = 4112;
    static constexpr UINT kOutBarId = 32800;
    static constexpr UINT kFunctionTreeId = 32801;
    static constexpr UINT kStockTreeId = 32802;
    static constexpr UINT kFunctionMenu = 26026;
    static constexpr DWORD kUserBlocksNode = 241;
    static constexpr DWORD kBlockGroupsMode = 242;
    // Page kinds.
    enum Page { kFunctions = 1, kFormulas = 2, kStocks = 3 };
    static constexpr int kCaptionHeight = 19;
    // Tree images of the settings' list: top nodes, nodes below them, commands and their selection.
    static constexpr int kTopNodeImage = 29;
    static constexpr int kNodeImage = 30;
    static constexpr int kItemImage = 42;
    static constexpr int kItemSelectedImage = 65;

    CDlgFavorite();
    ~CDlgFavorite() override;

    // The page's index, -1 without the outlook bar; a null window adds a page without one.
    int AddPage(CWnd* window, int kind);
    static CString GetPageTitle(int kind);
    // The window of the first page of the kind (the outlook bar for a page without one); null.
    CWnd* GetPageWindow(int kind) const;
    void BuildFunctionTree(CTreeCtrl* tree);
    void AddMenuToTree(CMenu* menu, CTreeCtrl* tree, HTREEITEM parent);
    void BuildStockTree();
    int FillUserBlocks(CTreeCtrl* tree, int mode, HTREEITEM node);
    // The pages once: functions, formulas and stocks, the first one shown. The formulas are the
    // formula library's tree while the program has a main window; else their page has no window.
    void BuildPages();
    // The request of the formula library for its tree of formulas as a child of a window.
    static constexpr int kFormulaTreeRequest = 0x400;
    void ApplyColours();
    virtual int RefreshColours();

    CTreeCtrl* GetFunctionTree() const { return m_functionTree.get(); }
    CTreeCtrl* GetStockTree() const { return m_stockTree.get(); }
    CKumCoolOutBarCtrl* GetOutBar() const { return m_outBar.get(); }
    // The close box of a client width.
    static CRect CloseBox(const CRect& client);

    int OnCreateBar(LPCREATESTRUCT create) override;
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    CSize GetDefaultSize() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The trees take the new colours and font of the settings.
    int OnSettingsChanged(WPARAM wParam, LPARAM lParam) override;

private:
    void LayoutPages();
    // The library keeps the tree it made and ends it with its own windows; null when it made none.
    CWnd* MakeFormulaTree();
    HTREEITEM AddItem(CTreeCtrl* tree, const CString& text, int image, int selected, DWORD data,
                      HTREEITEM parent);

    std::unique_ptr<CKumCoolOutBarCtrl> m_outBar;
    std::unique_ptr<CNewsTreeCtrl> m_functionTree;
    std::unique_ptr<CNewsTreeCtrl> m_stockTree;
    std::unique_ptr<CImageList> m_images;
    CToolTipCtrl m_tip;
};
