#pragma once
// One step of a dialog-based wizard: a child dialog laid over the wizard's placeholder, created the
// first time it is shown. The wizard asks it before leaving it, finishing and cancelling.
#include "common/controls/zov_base_dialog.h"
#include "platform/gdi/gdi_classes.h"

class CZovNewWizDialog;

class CZovNewWizPage : public CZovBaseDialog {
public:
    CZovNewWizPage();
    CZovNewWizPage(LPCTSTR lpszTemplateName, CWnd* pParentWnd);
    CZovNewWizPage(UINT nIDTemplate, CWnd* pParentWnd);

    BOOL OnInitDialog() override;
    // Escape inside a page leaves the wizard alone.
    void OnCancel() override {}

    virtual BOOL OnCreatePage() { return TRUE; }
    virtual void OnDestroyPage() {}
    // nDirection: -1 a jump, 0 Back, 1 Next. FALSE keeps the page.
    virtual BOOL OnKillActive(int nDirection);
    virtual void OnEnterPage(CZovNewWizPage* pPrevious, int nDirection);
    virtual void OnSetActive() {}
    virtual BOOL OnQueryCancel() { return TRUE; }
    // -1 stays, 0 the neighbouring page in the list, any other value the template id of the target.
    virtual int OnWizardBack() { return 0; }
    virtual int OnWizardNext() { return 0; }
    virtual BOOL OnWizardFinish() { return TRUE; }

    CFont m_titleFont;
    CZovNewWizDialog* m_pWizard = nullptr;
    int m_bCreated = 0;
    int m_bActive = 0;
    int m_nTemplateId = 0;
};
