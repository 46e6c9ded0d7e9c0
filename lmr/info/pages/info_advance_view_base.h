#pragma once
// A pane of the information frame: a tab bar of the pane's pages, each an ordinary page made the
// first time its tab is chosen and kept until the pane goes. The pane remembers the page it showed
// last under "UserData"/"LastView<pane key>"; the right-hand panes carry a maximise button that
// asks the frame to give the pane the whole column.
#include "lmr/info/pages/info_frame_pages.h"
#include "lmr/views/uo_split_view_base.h"

#include "common/formula/stock_link_param.h"

#include <map>
#include <memory>

class CInfoAdvanceViewBase : public CUOSplitViewBase {
    DECLARE_DYNCREATE(CInfoAdvanceViewBase)
public:
    // The leading item of the right-hand panes' tab bars.
    static constexpr int kMaximiseItemId = 0x200000;
    // Page state bits every page of a pane carries, and the one of the left-bottom pane's pages.
    static constexpr DWORD kPageStateBits = 0x20006;
    static constexpr DWORD kLeftBottomPageState = 0x10000;

    // A page of the pane: what its tab makes and, once made, the page itself.
    struct SplitModule {
        WORD flags = info_frame::kModuleFlags;
        int pageId = 0;
        CString title;
        StockLinkParam link{};
        CRuntimeClass* viewClass = nullptr;
        CViewCutPage* view = nullptr;
    };

    CInfoAdvanceViewBase();
    ~CInfoAdvanceViewBase() override;

    int GetPaneKey() const { return m_nPaneKey; }
    // Builds the pane's tabs once: a pane that has them already is left as it is.
    void BuildPages(int paneKey);
    // Shows the page the profile names for the pane, else the default page.
    void RestoreLastPage(int defaultPageId);
    // The page of the id; create makes it when its tab has none yet, activate brings it to the
    // front. Null when the pane has no such tab or the page cannot be made.
    CViewCutPage* ShowPage(int pageId, BOOL create, BOOL activate);
    SplitModule* FindModule(int pageId);
    // The page id of the tab whose page the view is; 0 for a view of no tab.
    int PageIdOfView(const CWnd* view) const;
    // The page whose tab is current, or null.
    CViewCutPage* GetCurrentPageView();
    int GetCurrentPageId();
    // The base update, then the same update of every page made so far.
    void OnFormulaUpdate(WPARAM notice, LPARAM formula) override;
    // A settings change reaches every page made so far, shown or not, so that a tab brought to the
    // front later shows the colours and fonts in force.
    void RedrawAll(UINT kind, void* extra) override;

    int OnChangeActiveTab(WPARAM wParam, TabNotifyInfo* info) override;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CViewCutPage* CreatePageView(SplitModule& module);
    int TabIndexOf(int pageId);
    // The frame's current instrument, or the page's own for the index pages.
    StockUserInfo* InstrumentFor(CViewCutPage* page, int pageId);
    // The page comes to the front with the instrument applied and its tab selected.
    void SwitchTo(CViewCutPage* page, int pageId);
    void SetupTabBar();

    int m_nPaneKey = 0;
    std::map<int, std::unique_ptr<SplitModule>> m_modules;
};
