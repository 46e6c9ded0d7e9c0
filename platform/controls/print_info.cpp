// Declared in platform/window; built here, beside the controls, because it opens the print dialog.
#include "platform/window/print_info.h"

#include "platform/controls/print_dialog.h"
#include "platform/window/frame_ids.h"

// The page limits live in the dialog's record, so the dialog and the print code share one copy.
CPrintInfo::CPrintInfo()
    : m_pPD(std::make_unique<CPrintDialog>(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)) {
    m_pPD->m_pd.nMinPage = 1;
    // The largest WORD leaves the end open until a view sets its own maximum.
    m_pPD->m_pd.nMaxPage = 0xFFFF;
    m_strPageDesc.LoadString(AFX_IDS_PRINTPAGENUM);
}

// Defined where CPrintDialog is complete, as unique_ptr needs in order to delete it.
CPrintInfo::~CPrintInfo() = default;

void CPrintInfo::SetMinPage(UINT nMinPage) {
    m_pPD->m_pd.nMinPage = static_cast<WORD>(nMinPage);
}

void CPrintInfo::SetMaxPage(UINT nMaxPage) {
    m_pPD->m_pd.nMaxPage = static_cast<WORD>(nMaxPage);
}

UINT CPrintInfo::GetMinPage() const {
    return m_pPD->m_pd.nMinPage;
}

UINT CPrintInfo::GetMaxPage() const {
    return m_pPD->m_pd.nMaxPage;
}

// Without a chosen page range, printing starts at the minimum page.
UINT CPrintInfo::GetFromPage() const {
    return m_pPD->PrintRange() ? m_pPD->m_pd.nFromPage : GetMinPage();
}

UINT CPrintInfo::GetToPage() const {
    return m_pPD->PrintRange() ? m_pPD->m_pd.nToPage : GetMaxPage();
}
