#include "common/controls/uo_property_page_base.h"

IMPLEMENT_DYNAMIC(CUOPropertyPageBase, CZovPropertyPage)

CUOPropertyPageBase::CUOPropertyPageBase(UINT nIDTemplate, UINT nIDCaption)
    : CZovPropertyPage(nIDTemplate, nIDCaption) {}

CUOPropertyPageBase::CUOPropertyPageBase(UINT nIDTemplate, CWnd* pParent) : CZovPropertyPage(nIDTemplate) {
    m_pParentWnd = pParent;
}
