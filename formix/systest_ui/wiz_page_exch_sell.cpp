/*
 * Carries the closing rules between a TExchSell record and the dialog's controls. SetRecord copies
 * a record into m_sell, and Fill shows it when the dialog is created and again whenever the page
 * is entered. Leaving the page runs ValidateAndStore, which asks FirstFailure first, then writes
 * the controls back and calls ApplyToTest. Until that store, edits live in the controls alone, so
 * m_sell holds either the previous values or a complete new set.
 */
#include "formix/systest_ui/wiz_page_exch_sell.h"

#include "common/controls/terminal_dialog_table.h"
#include "formix/systest_ui/exch_message.h"
#include "platform/window/dialog_template.h"

namespace {

using Page = CWizPageExchSell;

const platform::DialogResource sellPageTemplate(TerminalDialogTable(
    136, "", WS_CHILD | DS_CONTROL, 330, 215,
    {
        {-1, "Button", "平仓条件(满足下列条件时按照收盘价全部平仓)", WS_VISIBLE | BS_GROUPBOX, 5, 5, 320,
         130},
        {Page::kCloseAfterBox, "Button", "买入", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 12, 20, 40, 10},
        {Page::kPeriodsEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 55, 19, 30, 12},
        {-1, "Static", "个周期后，无论涨跌都平仓 (目标周期平仓)", WS_VISIBLE, 90, 21, 200, 10},
        {Page::kTakeProfitBox, "Button", "与买入价相比利润率达到", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
         12, 40, 110, 10},
        {Page::kProfitEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 125, 39, 30, 12},
        {-1, "Static", "%  (目标利润止赢)", WS_VISIBLE, 160, 41, 100, 10},
        {Page::kStopLossBox, "Button", "与买入价相比损失率达到", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
         12, 60, 110, 10},
        {Page::kLossEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 125, 59, 30, 12},
        {-1, "Static", "%  (最大损失止损)", WS_VISIBLE, 160, 61, 100, 10},
        {Page::kFallBackBox, "Button", "回落平仓，与最高价相比", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
         12, 80, 110, 10},
        {Page::kFallBackDaysEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 125, 79, 25, 12},
        {-1, "Static", "天内股价回落达", WS_VISIBLE, 153, 81, 60, 10},
        {Page::kFallBackPercentEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 215, 79, 25, 12},
        {-1, "Static", "%", WS_VISIBLE, 243, 81, 10, 10},
        {Page::kSidewaysBox, "Button", "横盘平仓，与买入价比在", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
         12, 100, 110, 10},
        {Page::kSidewaysDaysEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 125, 99, 25, 12},
        {-1, "Static", "天内涨幅小于", WS_VISIBLE, 153, 101, 60, 10},
        {Page::kSidewaysPercentEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 215, 99, 25, 12},
        {-1, "Static", "%", WS_VISIBLE, 243, 101, 10, 10},
    }));

} // namespace

void CWizPageExchSell::SetRecord(const TExchHead& record) {
    // A record of another type is ignored and m_sell stays as it was. The controls are not touched
    // here; new values show at the next Fill.
    if (const auto* sell = dynamic_cast<const TExchSell*>(&record))
        m_sell = *sell;
}

BOOL CWizPageExchSell::OnInitDialog() {
    CWizPageExchBase::OnInitDialog();
    Fill();
    return TRUE;
}

void CWizPageExchSell::Fill() {
    SetChecked(kCloseAfterBox, m_sell.closeAfterEnabled != 0);
    SetChecked(kTakeProfitBox, m_sell.takeProfitEnabled != 0);
    SetChecked(kStopLossBox, m_sell.stopLossEnabled != 0);
    SetChecked(kFallBackBox, m_sell.fallBackEnabled != 0);
    SetChecked(kSidewaysBox, m_sell.sidewaysEnabled != 0);
    // The float fields hold whole values and "%.f" prints no decimals, so 20.0 shows as "20" and
    // ItemInt reads the same number back.
    SetItemNumber(kPeriodsEdit, "%.f", m_sell.closeAfterPeriods);
    SetItemWhole(kFallBackPercentEdit, m_sell.fallBackPercent);
    SetItemWhole(kFallBackDaysEdit, m_sell.fallBackPeriods);
    SetItemNumber(kProfitEdit, "%.f", m_sell.takeProfitPercent);
    SetItemNumber(kLossEdit, "%.f", m_sell.stopLossPercent);
    SetItemWhole(kSidewaysDaysEdit, m_sell.sidewaysPeriods);
    SetItemWhole(kSidewaysPercentEdit, m_sell.sidewaysPercent);
}

// The targets are stored as whole numbers, so they are checked as such: "0.5" would store 0 and
// close at the first rise.
LPCSTR CWizPageExchSell::FirstFailure() const {
    // A rule's field is checked only while its box is ticked. The empty test comes before the
    // range test so that a blank field gets its own message instead of being read as 0. The first
    // failure ends the search: with periods "0" and a blank profit, only the period message
    // appears.
    if (IsChecked(kCloseAfterBox)) {
        if (ItemText(kPeriodsEdit).IsEmpty())
            return "平仓周期不能为空";
        if (ItemInt(kPeriodsEdit) < 1)
            return "平仓周期必须大于0";
    }
    if (IsChecked(kTakeProfitBox)) {
        if (ItemText(kProfitEdit).IsEmpty())
            return "目标利润止赢不能为空";
        if (ItemInt(kProfitEdit) <= 0)
            return "目标利润止赢必须大于0";
    }
    if (IsChecked(kStopLossBox)) {
        if (ItemText(kLossEdit).IsEmpty())
            return "损失止损不能为空";
        if (ItemInt(kLossEdit) <= 0)
            return "最大损失止损必须大于0";
    }
    // Reached only when the ticked rules have passed. At least one of the five boxes must be
    // ticked.
    const bool any = IsChecked(kCloseAfterBox) || IsChecked(kTakeProfitBox) || IsChecked(kStopLossBox) ||
                     IsChecked(kFallBackBox) || IsChecked(kSidewaysBox);
    return any ? nullptr : "平仓条件不能为空";
}

int CWizPageExchSell::ValidateAndStore() {
    // Returning here, before the first assignment, keeps a refused page from leaving m_sell half
    // updated.
    if (LPCSTR failure = FirstFailure()) {
        ExchWarning(this, failure);
        return 0;
    }
    m_sell.closeAfterEnabled = IsChecked(kCloseAfterBox);
    m_sell.takeProfitEnabled = IsChecked(kTakeProfitBox);
    m_sell.stopLossEnabled = IsChecked(kStopLossBox);
    m_sell.fallBackEnabled = IsChecked(kFallBackBox);
    m_sell.sidewaysEnabled = IsChecked(kSidewaysBox);
    // Numbers are stored for unticked rules too, so they are still in their fields at the next
    // Fill.
    m_sell.closeAfterPeriods = static_cast<float>(ItemInt(kPeriodsEdit));
    m_sell.takeProfitPercent = static_cast<float>(ItemInt(kProfitEdit));
    m_sell.stopLossPercent = static_cast<float>(ItemInt(kLossEdit));
    // Day counts are read as whole numbers, percentages as doubles that ToShort narrows. An empty
    // field stores 0.
    m_sell.fallBackPeriods = ToShort(ItemInt(kFallBackDaysEdit));
    m_sell.sidewaysPeriods = ToShort(ItemInt(kSidewaysDaysEdit));
    m_sell.fallBackPercent = ToShort(ItemDouble(kFallBackPercentEdit));
    m_sell.sidewaysPercent = ToShort(ItemDouble(kSidewaysPercentEdit));
    return ApplyToTest();
}

BOOL CWizPageExchSell::OnKillActive(int nDirection) {
    // A leave started by the sheet skips checks and store, dropping unsaved edits. Otherwise a
    // zero result, from a failed check or from ApplyToTest, keeps the page active.
    return nDirection == kLeaveBySheet || ValidateAndStore() != 0;
}

void CWizPageExchSell::OnEnterPage(CZovNewWizPage*, int) {
    SetSheetCaption("平仓设置");
    // SetRecord may have replaced the record since the last visit, so the controls are filled
    // again.
    Fill();
}
