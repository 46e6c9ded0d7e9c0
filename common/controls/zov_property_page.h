#pragma once
// The base of the program's property pages: the class library's page whose plain push buttons the
// control manager shades while the page exists.
#include "common/controls/zov_ctrl_manager.h"
#include "platform/controls/property_sheet.h"

class CZovPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(CZovPropertyPage)
public:
    static constexpr DWORD kPageRecordSize = 56;

    CZovPropertyPage();
    CZovPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    CZovPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    BOOL OnInitDialog() override;
    CZovCtrlManager& ControlManager() { return m_ctrlManager; }

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CZovCtrlManager m_ctrlManager;
};
