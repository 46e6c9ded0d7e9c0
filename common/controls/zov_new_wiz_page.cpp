/*
 * Gives a wizard page its default behaviour: a bold title font made when the dialog opens, and
 * consent to leave in any direction.
 */
#include "common/controls/zov_new_wiz_page.h"

namespace {

constexpr int kWizardTitleHeight = -16;

} // namespace

CZovNewWizPage::CZovNewWizPage() = default;

CZovNewWizPage::CZovNewWizPage(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : CZovBaseDialog(lpszTemplateName, pParentWnd) {}

CZovNewWizPage::CZovNewWizPage(UINT nIDTemplate, CWnd* pParentWnd)
    : CZovBaseDialog(nIDTemplate, pParentWnd), m_nTemplateId(static_cast<int>(nIDTemplate)) {}

BOOL CZovNewWizPage::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // Frees the font of an earlier opening, since the same object can be initialised again.
    m_titleFont.DeleteObject();
    m_titleFont.CreateFont(kWizardTitleHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                           "MS Sans Serif");
    return TRUE;
}

BOOL CZovNewWizPage::OnKillActive(int) {
    return TRUE;
}

void CZovNewWizPage::OnEnterPage(CZovNewWizPage*, int) {}
