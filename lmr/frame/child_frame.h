#pragma once
// The frame every page template creates: the page frame with what depends on the kind of page. The
// class of the view the template makes picks the frame's page id, menu id and tool-bar id; pages
// live maximized and borderless in the main window.
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "common/controls/zov_menu.h"
#include "lmr/services/service_slot.h"

#include <memory>
#include <vector>

class CChildFrame;
class CControlBar;
class CUOCJToolBar;

// What a kind of page sets on its frame.
struct ChildFrameDefaults {
    int pageId = -1;
    int menuId = 0;
    int toolBarId = -1;
    // A quote page is a container of report lists.
    bool containerPage = false;
    bool rememberAsLastPage = true;
};

// The defaults of the first row naming the view class or one of its bases; classChain holds the
// class name and its bases' names, the class first. Null when no row names any of them.
const ChildFrameDefaults* FindChildFrameDefaults(const std::vector<CString>& classChain);

// The view classes of the search page's two panes, the index above and the content below; they are
// web views, so the folder that has them installs them. Until then a search page cannot be made.
void SetSearchPagePaneClasses(CRuntimeClass* indexPane, CRuntimeClass* contentPane);

// Makes a page frame's own title bar on its top edge, for main windows whose page frames carry one;
// the frame owns the bar. The folder of the frame decorations installs it; null makes none.
inline ServiceSlot<CControlBar*(CChildFrame* frame)> PageTitleBarMaker{"PageTitleBarMaker"};

class CChildFrame : public CUOChildFrame {
    DECLARE_DYNCREATE(CChildFrame)
public:
    // The message with which the tab bar asks for the page name.
    static constexpr UINT kPageNameQuery = 33002;

    CChildFrame();
    ~CChildFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void ActivateFrame(int nCmdShow = -1) override;
    CFrameWnd* GetActiveFrame() override { return this; }
    // The menu messages go through the program's menu look.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The page goes; the page area then hears that no page is being activated, and the main
    // window's caption is made again from the page that stays, or from none.
    BOOL DestroyWindow() override;
    // The main window updates its caption; a frame that adds to the title then tells outside
    // programs the main window's caption. The frame's own text stays.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // The frame's block of a page file: its window placement. A loaded placement covers the primary
    // screen whatever rectangle was stored, and applies only to a frame of a system page; a page file
    // that ends before the block leaves the frame as it is.
    void SerializeFrame(CArchive& ar) override;
    // The title bar's double click: stretches the frame over the whole page area, or puts it back
    // where it was before.
    void ToggleMaximize();
    bool IsStretched() const { return m_bStretched; }
    // The main window's menu bar loaded afresh for this page, and its tool bar; nothing while the
    // program shuts down.
    void ApplyFrameBars(int) override;
    void DetachFrameMenu() override;

    // The frame's own title bar; null unless the main window's page frames carry one.
    CControlBar* GetTitleBar() const { return m_pTitleBar.get(); }
    // The frame's own tool bar; null for pages without one.
    CUOCJToolBar* GetPageToolBar() const { return m_pPageToolBar.get(); }
    int GetMenuId() const { return m_nMenuId; }
    int GetToolBarId() const { return m_nToolBarId; }
    BOOL IsRememberedAsLastPage() const { return m_bRememberAsLastPage; }

protected:
    // The frame's menus take the program's look.
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg LRESULT OnPageNameQuery(WPARAM, LPARAM);
    // The page that stays active takes the menu bar back.
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The search page's client: its index pane above its content pane.
    BOOL CreateSearchPageClient(CCreateContext* pContext);
    // The bars the page frame makes beside the view it made itself: the right-hand quote bar, or
    // the three level-2 bars of the level-2 quote page.
    void CreatePageBars(CView* view);

    int m_nMenuId = 0;
    int m_nToolBarId = -1;
    BOOL m_bRememberAsLastPage = TRUE;
    bool m_bStretched = false;
    CRect m_rectBeforeStretch;
    // The menu the frame falls back on when it becomes active; nothing loads it yet.
    CZovMenu m_frameMenu;
    std::unique_ptr<CControlBar> m_pTitleBar;
    std::unique_ptr<CUOCJToolBar> m_pPageToolBar;
};
