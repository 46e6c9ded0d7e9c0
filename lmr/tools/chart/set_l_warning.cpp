/*
 * Shows the stored price divided by ten to the power scale and multiplies the typed number back on
 * apply: with scale 3, a stored 12340 is shown as 12.34. The public fields price, scale and
 * decimals must be set before OnInitDialog, which reads them once.
 */
#include "lmr/tools/chart/set_l_warning.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"

#include <cmath>
#include <cstdlib>

namespace {

const platform::DialogResource warningTemplate(
    TerminalDialogTable(CSetLWarning::kTemplateId, "参数", WS_CHILD | WS_CAPTION, 160, 60,
                        {
                            {0, "Static", "价格", WS_VISIBLE, 10, 20, 24, 10},
                            {CSetLWarning::kPriceEdit, "Edit", "",
                             WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 36, 18, 70, 12},
                            {CSetLWarning::kPriceSpin, "msctls_updown32", "",
                             WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 106, 18, 10, 12},
                        }));

} // namespace

CSetLWarning::CSetLWarning() : CZovPropertyPage(kTemplateId) {}

double CSetLWarning::Factor() const {
    return std::pow(10.0, static_cast<double>(scale));
}

BOOL CSetLWarning::OnInitDialog() {
    CZovPropertyPage::OnInitDialog();
    m_spin.SubclassDlgItem(kPriceSpin, this);
    m_spin.SetBuddy(GetDlgItem(kPriceEdit));
    // One unit of the last decimal shown: 2 decimals give a step of 0.01.
    const double step = 1.0 / std::pow(10.0, static_cast<double>(decimals));
    m_spin.SetDecimalPlaces(decimals);
    m_spin.SetTrimTrailingZeros(false);
    m_spin.SetRangeAndStep(step, price, step);
    m_spin.SetValue(price / Factor());
    return TRUE;
}

BOOL CSetLWarning::OnApply() {
    CString text;
    GetDlgItemText(kPriceEdit, text);
    char* end = nullptr;
    // strtod leaves end at the start of the text when it finds no number, and it ignores what
    // follows one, so "12.5x" counts as 12.5.
    const double value = std::strtod(text, &end);
    if (end != text.GetString())
        price = Factor() * value;
    return CZovPropertyPage::OnApply();
}
