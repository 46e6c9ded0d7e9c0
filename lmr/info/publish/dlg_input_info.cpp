/*
 * Lets the user edit a block of text in a modal dialog, with buttons to load it from a file or
 * save it to one. Run stores its arguments in members, OnInitDialog copies them into the controls,
 * and OnOK reads the edit box back into m_text.
 */
#include "lmr/info/publish/dlg_input_info.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/base/file.h"
#include "platform/controls/edit.h"
#include "platform/controls/file_dialog.h"
#include "platform/window/dialog_template.h"

#include <cstring>
#include <vector>

namespace {

// ES_WANTRETURN lets Enter start a new line in the edit box instead of pressing the default
// button.
const platform::DialogResource inputTemplate(TerminalDialogTable(
    CDLGInputInfo::kTemplateId, "输入信息", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 300, 200,
    {
        {CDLGInputInfo::kLabel, "Static", "静态", WS_VISIBLE | SS_LEFT, 7, 7, 286, 10},
        {CDLGInputInfo::kText, "Edit", "",
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 7,
         20, 286, 150},
        {CDLGInputInfo::kImport, "Button", "导入", WS_VISIBLE | WS_TABSTOP, 7, 178, 50, 14},
        {CDLGInputInfo::kExport, "Button", "导出", WS_VISIBLE | WS_TABSTOP, 61, 178, 50, 14},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 189, 178, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 243, 178, 50, 14},
    }));

} // namespace

// A null string keeps the member's earlier value, while the pointer and the style are replaced on
// every call.
INT_PTR CDLGInputInfo::Run(LPCSTR caption, LPCSTR label, LPCSTR text, void* pointer, DWORD style) {
    if (caption != nullptr)
        m_caption = caption;
    if (label != nullptr)
        m_label = label;
    if (text != nullptr)
        m_text = text;
    m_pointer = pointer;
    m_style = style;
    return DoModal();
}

BOOL CDLGInputInfo::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (!m_caption.IsEmpty())
        SetWindowText(m_caption);
    if (!m_label.IsEmpty())
        SetDlgItemText(kLabel, m_label);
    CWnd* edit = GetDlgItem(kText);
    // m_style holds extended style bits, and they go to the edit box, not to the dialog.
    edit->ModifyStyleEx(0, m_style);
    edit->SetWindowText(m_text);
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
    // FALSE tells the dialog manager that the focus has been set here, so it stays in the edit box
    // with all text selected.
    return FALSE;
}

void CDLGInputInfo::OnOK() {
    // Read before the base class ends the dialog, while the control still exists.
    GetDlgItemText(kText, m_text);
    CZovBaseDialog::OnOK();
}

BOOL CDLGInputInfo::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kImport) {
        Import();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kExport) {
        Export();
        return TRUE;
    }
    return CZovBaseDialog::OnCommand(wParam, lParam);
}

void CDLGInputInfo::Import() {
    CFileDialog picker(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "All files(*.*)|*.*|", this);
    if (picker.DoModal() != IDOK)
        return;
    CFile file;
    if (!file.Open(picker.GetPathName(), CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return;
    const ULONGLONG length = file.GetLength();
    // A text box holds far less; a huge file is not read whole.
    if (length == 0 || length > 0x100000)
        return;
    std::vector<char> bytes(static_cast<size_t>(length));
    if (file.Read(bytes.data(), static_cast<UINT>(length)) != length)
        return;
    CString name = picker.GetFileName();
    const int dot = name.ReverseFind('.');
    // report.txt gives the label report, while .txt has its dot at 0 and keeps the whole name.
    m_label = dot > 0 ? name.Left(dot) : name;
    // The bytes carry no terminator of their own, so the search for a zero byte is bounded by the
    // file's size; text after a zero byte is dropped.
    m_text = CString(bytes.data(), static_cast<int>(strnlen(bytes.data(), bytes.size())));
    SetDlgItemText(kLabel, m_label);
    SetDlgItemText(kText, m_text);
}

void CDLGInputInfo::Export() {
    // The label is offered as the file name, so imported text is saved under its old title by
    // default.
    CFileDialog picker(FALSE, "txt", m_label, OFN_OVERWRITEPROMPT,
                       "Windows txt files(*.txt)|*.txt|All files(*.*)|*.*||", this);
    if (picker.DoModal() != IDOK)
        return;
    CString text;
    // Taken from the control because m_text does not follow typing until OK.
    GetDlgItemText(kText, text);
    CFile file;
    if (file.Open(picker.GetPathName(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
}
