#pragma once
// The base of the settings pages shown in property sheets. Most pages are made with the window that
// opened them, which becomes the page's parent window.
#include "common/controls/zov_property_page.h"

class CUOPropertyPageBase : public CZovPropertyPage {
    DECLARE_DYNAMIC(CUOPropertyPageBase)
public:
    CUOPropertyPageBase(UINT nIDTemplate, UINT nIDCaption);
    CUOPropertyPageBase(UINT nIDTemplate, CWnd* pParent);
};
