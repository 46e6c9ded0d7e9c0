#include "lmr/info/web/info_tree_html_pages.h"

#include "lmr/info/web/html_info_dlg.h"

CZovBaseDialog* CInfoTreeHtmlPages::Make(CWnd* bar, CZovBaseDialog** slot, const CString& address) {
    // The left tree's pages live in the first face folder itself; the panel shows when its tab does.
    auto* panel =
        new CHtmlInfoDlg(bar, slot, address, 1, CHtmlInfoDlg::kLeftTreeKind, CHtmlInfoDlg::kPanelTemplate, 0);
    if (panel->m_hWnd == nullptr) {
        delete panel;
        return nullptr;
    }
    return panel;
}

void CInfoTreeHtmlPages::Revisit(CZovBaseDialog* page, const CString& address) {
    if (auto* panel = dynamic_cast<CHtmlInfoDlg*>(page); panel != nullptr && panel->m_hWnd != nullptr)
        panel->SetPage(address);
}
