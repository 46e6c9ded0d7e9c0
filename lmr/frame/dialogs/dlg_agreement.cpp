/*
 * Shows a caller's text in a modal dialog and hands back the result that closed it. ShowText only
 * stores the strings, since no window exists yet; OnInitDialog puts them into the window once the
 * base class has run the data exchange that attaches the text box.
 */
#include "lmr/frame/dialogs/dlg_agreement.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/window_api.h"

IMPLEMENT_DYNCREATE(CDlgAgreement, CZovBaseDialog)

namespace {

// Long lines break between words.
constexpr UINT kSetWordWrapMode = WM_USER + 102;
constexpr WPARAM kWordBreak = 0x20;

const platform::DialogResource agreementTemplate(TerminalDialogTable(
    CDlgAgreement::kTemplateId, "和约", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 300, 220,
    {
        {CDlgAgreement::kTextId, "RichEdit20A", "",
         WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_WANTRETURN, 8,
         8, 284, 180},
        {IDOK, "Button", "同意", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 184, 198, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 242, 198, 50, 14},
    }));

} // namespace

CDlgAgreement::CDlgAgreement(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

INT_PTR CDlgAgreement::ShowText(LPCTSTR caption, LPCTSTR text) {
    // The caption and text go in as arguments, not as the format, so a percent sign in an
    // agreement stays as written.
    if (caption != nullptr)
        m_caption.Format("%s", caption);
    if (text != nullptr)
        m_text.Format("%s", text);
    return DoModal();
}

void CDlgAgreement::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTextId, m_textBox);
    // Runs at each data exchange, not only the first; setting the same mode again changes nothing.
    if (m_textBox.m_hWnd != nullptr)
        m_textBox.SendMessage(kSetWordWrapMode, kWordBreak, 0);
}

BOOL CDlgAgreement::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (!m_caption.IsEmpty())
        SetWindowText(m_caption);
    m_textBox.SetFocus();
    m_textBox.SetWindowText(m_text);
    return TRUE;
}
