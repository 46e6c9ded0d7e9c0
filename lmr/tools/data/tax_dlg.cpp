#include "lmr/tools/data/tax_dlg.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"

namespace {

const platform::DialogResource taxTemplate(TaxDlgTemplate());

} // namespace

const platform::DialogTemplate& TaxDlgTemplate() {
    static const platform::DialogTemplate table = TerminalDialogTable(
        CTaxDlg::kTemplateId, "税率(买入卖出税率和)修改", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        130, 47,
        {
            {0, "Static", "千分之", WS_CHILD | WS_VISIBLE, 8, 10, 28, 10},
            {CTaxDlg::kRate, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 38,
             8, 84, 14},
            {IDOK, "Button", "确定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 16, 28, 46, 14},
            {IDCANCEL, "Button", "取消", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 68, 28, 46, 14},
        });
    return table;
}

CTaxDlg::CTaxDlg(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

void CTaxDlg::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kRate, m_fTax);
}
