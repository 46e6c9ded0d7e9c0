#include "lmr/frame/dialogs/dlg_tool_bar_page.h"

#include "lmr/views/zov_cool_tab.h"

IMPLEMENT_DYNAMIC(CDlgToolBarPage, CDlgToolBarBase)

CDlgToolBarPage::CDlgToolBarPage() {
    m_sizeDefault = m_sizeSaved = CDlgToolBarPage::GetDefaultSize();
}

CDlgToolBarPage::~CDlgToolBarPage() = default;

CSize CDlgToolBarPage::GetDefaultSize() {
    return CSize(kSide, kSide);
}

int CDlgToolBarPage::OnCreateBar(LPCREATESTRUCT) {
    return Default() == -1 ? -1 : 0;
}

BOOL CDlgToolBarPage::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}

CZovCoolTab* CDlgToolBarPage::CreatePageTabs() {
    if (!m_pTabs && m_hWnd != nullptr) {
        m_pTabs.reset(CZovCoolTab::CreateCoolTab(this, kTabStyle, ""));
        RecalcContentLayout();
    }
    return m_pTabs.get();
}

void CDlgToolBarPage::RecalcContentLayout() {
    if (!HasLiveWindow(m_pTabs.get()))
        return;
    CRect content = AreaOf(0, kContentArea);
    content.top -= kTabsAbove;
    content.bottom += kTabsBelow;
    m_pTabs->MoveWindow(&content, TRUE);
}

void CDlgToolBarPage::ReleaseContent() {
    if (HasLiveWindow(m_pTabs.get()))
        m_pTabs->DestroyWindow();
    m_pTabs.reset();
}
