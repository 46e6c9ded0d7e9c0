#pragma once
// The page bar (bar 4102): a bottom bar that holds a page tab strip, reaching 2 pixels above and 3
// below the bar's content so that the strip's own edges fall outside it.
#include "lmr/frame/dialogs/dlg_tool_bar_base.h"

#include <memory>

class CZovCoolTab;

class CDlgToolBarPage : public CDlgToolBarBase {
    DECLARE_DYNAMIC(CDlgToolBarPage)
public:
    static constexpr int kSide = 20;
    static constexpr DWORD kTabStyle = 0x20000;
    static constexpr int kTabsAbove = 2;
    static constexpr int kTabsBelow = 3;

    CDlgToolBarPage();
    ~CDlgToolBarPage() override;

    // The tab strip, made on the first call.
    CZovCoolTab* CreatePageTabs();
    CZovCoolTab* GetPageTabs() const { return m_pTabs.get(); }

    int OnCreateBar(LPCREATESTRUCT lpCreateStruct) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void ReleaseContent() override;
    void RecalcContentLayout() override;
    CSize GetDefaultSize() override;

private:
    std::unique_ptr<CZovCoolTab> m_pTabs;
};
