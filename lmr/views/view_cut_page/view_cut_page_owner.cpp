// The page that owns a window (the comprehensive page of its columns, the floating board of its
// information pages, the owner of a multi-chart grid) and the title tool bar of a page's kind.
#include "lmr/views/page_type_maps.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

namespace {
constexpr int kReportTitleBar = 30862;
constexpr int kTechTitleBar = 30863;
constexpr int kTrendTitleBar = 30864;

// Steps over the direct parent, which need not be a page. A null window, a missing parent or a
// grandparent of another class gives null.
CViewCutPage* PageTwoLevelsUp(CWnd* window) {
    CWnd* parent = window != nullptr ? window->GetParent() : nullptr;
    return dynamic_cast<CViewCutPage*>(parent != nullptr ? parent->GetParent() : nullptr);
}

CViewCutPage* FloatingBoardOrNull(CViewCutPage* page) {
    return IsOfClassNamed(page, "CViewSuspensionPage") ? page : nullptr;
}
} // namespace

BOOL CViewCutPage::IsComprehensivePage() const {
    return m_pMainView != nullptr && m_pRightView != nullptr && m_pWatchView != nullptr;
}

BOOL CViewCutPage::HoldsWatchList() const {
    return IsOfClassNamed(m_pWatchView, "CGridTableTreeDisplay");
}

CViewCutPage* CViewCutPage::FindOwnerCutPage(CWnd* window) {
    auto* page = dynamic_cast<CViewCutPage*>(window);
    if (page == nullptr)
        return nullptr;
    // Tested first: a comprehensive page has a watch view too, so the next branch would otherwise
    // look for an owner above it.
    if (page->IsComprehensivePage())
        return page;
    if (page->m_pWatchView != nullptr || page->m_pDrivenView != nullptr) {
        CViewCutPage* owner = PageTwoLevelsUp(page);
        // The page found first may merely host an inner splitter; the owner is then two more
        // levels up.
        if (owner != nullptr && owner->m_bHostsInnerSplitter)
            owner = PageTwoLevelsUp(owner);
        return owner != nullptr && owner->IsComprehensivePage() ? owner : nullptr;
    }
    for (const char* name : {"CViewUserDefIndex", "CViewQuickInfoIndex", "CViewInfo"})
        if (IsOfClassNamed(page, name)) {
            // An information page is a direct child of its holder, hence one step here, while the
            // holder lies two levels below the board.
            auto* holder = dynamic_cast<CViewCutPage*>(page->GetParent());
            if (!IsOfClassNamed(holder, "CViewMutiInfo"))
                return nullptr;
            return FloatingBoardOrNull(PageTwoLevelsUp(holder));
        }
    if (IsOfClassNamed(page, "CViewMutiInfo"))
        return FloatingBoardOrNull(PageTwoLevelsUp(page));
    if (IsOfClassNamed(page, "CViewMulti")) {
        if (page->m_pOwnerPage != nullptr)
            return page->m_pOwnerPage;
        // Without an owner of its own the grid takes that of the page two levels up, not that page
        // itself.
        CViewCutPage* above = PageTwoLevelsUp(page);
        return above != nullptr ? above->m_pOwnerPage : nullptr;
    }
    return nullptr;
}

// Goes by the type of the page's record alone: 105 gives 30863, 130 gives 30862, and 104, which is
// not listed, gives -1.
int CViewCutPage::GetTemplateKind() {
    switch (GetPageRecord()->type) {
    case 36:
    case 105:
        return kTechTitleBar;
    case 96:
    case 113:
    case 115:
        return kTrendTitleBar;
    case 130:
    case 131:
    case 132:
    case 134:
    case 135:
    case 136:
    case 137:
    case 144:
    case 153:
    case 272:
        return kReportTitleBar;
    default:
        return -1;
    }
}
