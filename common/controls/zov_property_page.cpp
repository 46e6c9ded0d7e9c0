#include "common/controls/zov_property_page.h"

#include "platform/window/message_map.h"

IMPLEMENT_DYNAMIC(CZovPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CZovPropertyPage, CPropertyPage)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CZovPropertyPage::CZovPropertyPage() = default;

CZovPropertyPage::CZovPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption, kPageRecordSize) {}

CZovPropertyPage::CZovPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption)
    : CPropertyPage(lpszTemplateName, nIDCaption, kPageRecordSize) {}

BOOL CZovPropertyPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_ctrlManager.AttachChildren(m_hWnd);
    return TRUE;
}

void CZovPropertyPage::OnDestroy() {
    m_ctrlManager.DetachChildren(m_hWnd);
    Default();
}
