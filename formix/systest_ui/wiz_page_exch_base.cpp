/*
 * Links a wizard page to the sheet it sits in and, through the sheet, to the test driver that
 * receives the page's record. Sheet and Driver return null when there is no such sheet, and the
 * methods that use them then do nothing or return 0. The item helpers turn control texts into
 * numbers and back for the derived pages.
 */
#include "formix/systest_ui/wiz_page_exch_base.h"

#include "common/formula/formula_definition.h"
#include "formix/systest/exch_calc_main.h"
#include "formix/systest_ui/sheet_exch_main.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CWizPageExchBase, CZovNewWizPage)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CWizPageExchBase::CWizPageExchBase(UINT templateId, TExchHead* record)
    : CZovNewWizPage(templateId, nullptr), m_record(record) {}

// While the page's window is being made the wizard has not yet noted itself in it: the page's parent
// is the sheet then.
CSheetExchMain* CWizPageExchBase::Sheet() const {
    if (m_pWizard)
        return dynamic_cast<CSheetExchMain*>(m_pWizard);
    return m_hWnd ? dynamic_cast<CSheetExchMain*>(GetParent()) : nullptr;
}

CExchCalcMain* CWizPageExchBase::Driver() const {
    CSheetExchMain* sheet = Sheet();
    return sheet ? &sheet->Driver() : nullptr;
}

int CWizPageExchBase::ApplyToTest() {
    CExchCalcMain* driver = Driver();
    return driver && m_record ? driver->SetParam(*m_record) : 0;
}

// The record has to reach the driver first, since the ranges are rebuilt only after SetParam has
// accepted it.
int CWizPageExchBase::CheckFormula() {
    CExchCalcMain* driver = Driver();
    if (!ApplyToTest() || !driver)
        return 0;
    return driver->SetOptimizeFromFormula(driver->Formula().formula, 0) ? 1 : 0;
}

void CWizPageExchBase::SetSheetCaption(LPCSTR suffix) {
    CSheetExchMain* sheet = Sheet();
    CExchCalcMain* driver = Driver();
    if (!sheet || !driver)
        return;
    // With a formula named MA and the suffix 买入设置 the caption reads 系统评测-MA-买入设置.
    CString caption = "系统评测-";
    if (CExpression* formula = driver->Formula().formula)
        caption += formula->GetName() + "-";
    sheet->SetWindowText(caption + suffix);
}

BOOL CWizPageExchBase::PreTranslateMessage(MSG* pMsg) {
    // VK_RETURN is 13, the same value as the carriage return in WM_CHAR, so one comparison serves
    // both messages. Returning TRUE keeps the key from the focused control.
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR) && pMsg->wParam == VK_RETURN && Sheet()) {
        Sheet()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        return TRUE;
    }
    return CZovNewWizPage::PreTranslateMessage(pMsg);
}

void CWizPageExchBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_RETURN && Sheet()) {
        Sheet()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        return;
    }
    CZovNewWizPage::OnKeyDown(nChar, nRepCnt, nFlags);
}

CString CWizPageExchBase::ItemText(int id) const {
    CString text;
    GetDlgItemText(id, text);
    return text;
}

// atoi stops at the first character that does not fit, so "12.7" reads 12.
int CWizPageExchBase::ItemInt(int id) const {
    return std::atoi(ItemText(id));
}

double CWizPageExchBase::ItemDouble(int id) const {
    return std::atof(ItemText(id));
}

void CWizPageExchBase::SetItemNumber(int id, LPCSTR format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    SetDlgItemText(id, text);
}

void CWizPageExchBase::SetItemWhole(int id, int value) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    SetDlgItemText(id, text);
}

void CWizPageExchBase::ShowItem(int id, bool show) {
    if (CWnd* item = GetDlgItem(id))
        item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CWizPageExchBase::EnableItem(int id, bool enable) {
    if (CWnd* item = GetDlgItem(id))
        item->EnableWindow(enable);
}

short CWizPageExchBase::ToShort(double value) {
    // The clamp works on the double, because converting a value outside the range of short is
    // undefined. 40000 becomes 32767, and 12.9 loses its fraction and becomes 12.
    return static_cast<short>(std::clamp(value, -32768.0, 32767.0));
}
