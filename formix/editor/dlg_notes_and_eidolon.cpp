/*
 * Shows notes, wizard text or parameter fields in one modeless window, with m_mode deciding which
 * of three overlapping views is visible. The Show methods go through SetMode, which sets the
 * caption and lays out the window, and then fill their view. Parameter changes are passed on to
 * the host window together with m_formula. OnOK stores edited notes and saves the trees, OnCancel
 * puts the saved parameter values back, and both merely hide the window so that it can be shown
 * again.
 */
#include "formix/editor/dlg_notes_and_eidolon.h"

#include "formix/editor/formula_edit_manager.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/formula_definition.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"

#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

// Serves as the distance from the bottom edge and between the two buttons too.
constexpr int kButtonRightMargin = 5;
constexpr int kViewGap = 4;
// ES_WANTRETURN makes Enter start a new line in the text instead of pressing a button.
constexpr DWORD kTextEditStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;

const platform::DialogResource notesTemplate(TerminalDialogTable(
    CDlgNotesAndEidolon::kTemplate, "指标说明", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 240, 160,
    {
        {CDlgNotesAndEidolon::kNotesEdit, "Edit", "", kTextEditStyle | WS_BORDER | WS_TABSTOP, 5, 5, 230,
         130},
        {IDOK, "Button", "保存", WS_VISIBLE | WS_TABSTOP, 130, 141, 50, 14},
        {IDCANCEL, "Button", "关闭", WS_VISIBLE | WS_TABSTOP, 185, 141, 50, 14},
    }));

} // namespace

IMPLEMENT_DYNAMIC(CDlgNotesAndEidolon, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgNotesAndEidolon, CZovBaseDialog)
ON_WM_SIZE()
ON_REGISTERED_MESSAGE(messages::CompileUpdateDataMessage(), &CDlgNotesAndEidolon::OnParameterChanged)
END_MESSAGE_MAP()

CDlgNotesAndEidolon::CDlgNotesAndEidolon(CWnd* parent, int mode, HWND host, IFormulaEditManager* manager)
    : CZovBaseDialog(kTemplate, parent), m_mode(mode), m_hostWindow(host), m_manager(manager) {
    Create(kTemplate, parent);
}

BOOL CDlgNotesAndEidolon::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_notesEdit.SubclassDlgItem(kNotesEdit, this);
    const auto font = static_cast<WPARAM>(SendMessage(WM_GETFONT));
    // The views made by hand start with an empty rectangle, as LayOut sizes them, and need the
    // dialog's font set explicitly.
    m_wizardEdit.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", kTextEditStyle, CRect(0, 0, 0, 0), this, kWizardEdit);
    m_wizardEdit.SendMessage(WM_SETFONT, font, FALSE);
    m_parameterView.Create(WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(0, 0, 0, 0), this, kParameterView);
    m_parameterView.SendMessage(WM_SETFONT, font, FALSE);
    CenterWindow();
    LayOut();
    return TRUE;
}

void CDlgNotesAndEidolon::LayOut() {
    CWnd* save = GetDlgItem(IDOK);
    CWnd* close = GetDlgItem(IDCANCEL);
    // WM_SIZE can arrive while the window is still being built. The parameter view is created
    // last, so its handle shows that the other two views exist.
    if (!save || !close || !m_parameterView.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    CRect button;
    close->GetWindowRect(&button);
    // With a client area of 400 by 300 and buttons of 80 by 24, top is 300 - 5 - 24 = 271. The
    // close button starts at 400 - 5 - 80 = 315 and the save button at 400 - 2 * 85 = 230, which
    // leaves 5 between them; the view gets a height of 267.
    const int top = client.bottom - kButtonRightMargin - button.Height();
    close->MoveWindow(client.right - kButtonRightMargin - button.Width(), top, button.Width(),
                      button.Height());
    save->MoveWindow(client.right - 2 * (kButtonRightMargin + button.Width()), top, button.Width(),
                     button.Height());
    // Indexed by mode, so the order here must follow the values of the mode constants.
    CWnd* views[] = {&m_notesEdit, &m_wizardEdit, &m_parameterView};
    for (int mode = kModeNotes; mode <= kModeParameters; ++mode) {
        if (mode == m_mode)
            views[mode]->MoveWindow(0, 0, client.Width(), std::max(0, top - kViewGap));
        views[mode]->ShowWindow(mode == m_mode ? SW_SHOW : SW_HIDE);
    }
}

void CDlgNotesAndEidolon::OnSize(UINT nType, int cx, int cy) {
    CZovBaseDialog::OnSize(nType, cx, cy);
    LayOut();
}

// A null title leaves the suffix alone as the caption. The layout is redone because the view now
// shown was not resized while hidden.
void CDlgNotesAndEidolon::SetMode(int mode, LPCSTR title, LPCSTR suffix) {
    m_mode = mode;
    SetWindowText(CString(title ? title : "") + suffix);
    LayOut();
}

void CDlgNotesAndEidolon::ShowNotes(LPCSTR text, LPCSTR title) {
    SetMode(kModeNotes, title, "指标用法");
    m_notesEdit.SetWindowText(text ? text : "");
}

void CDlgNotesAndEidolon::ShowWizardText(LPCSTR text, LPCSTR title) {
    SetMode(kModeWizard, title, "参数精灵");
    m_wizardEdit.SetWindowText(text ? text : "");
}

void CDlgNotesAndEidolon::ShowParameterLines(CStringArray* lines, CMapVariabile* params, LPCSTR title) {
    SetMode(kModeParameters, title, "参数修改");
    m_params = params;
    SaveValues();
    m_parameterView.SetLines(lines, params, TRUE);
}

void CDlgNotesAndEidolon::ShowParameters(LPCSTR text, CMapVariabile* params, LPCSTR title) {
    SetMode(kModeParameters, title, "参数修改");
    m_params = params;
    m_shownText = text ? text : "";
    m_parameterView.SetText(text, params, TRUE);
    SaveValues();
}

// Replaces the earlier snapshot with name and value pairs for OnCancel. Null parameters leave it
// empty, and Cancel then restores nothing.
void CDlgNotesAndEidolon::SaveValues() {
    m_savedValues.clear();
    for (INT_PTR i = 0; m_params && i < m_params->GetOrderCount(); ++i) {
        CValue* value = m_params->GetOrderAt(i);
        m_savedValues.push_back({value->name, value->GetValue(nullptr)});
    }
}

CString CDlgNotesAndEidolon::GetText() const {
    CString text;
    if (m_mode == kModeNotes)
        m_notesEdit.GetWindowText(text);
    else if (m_mode == kModeWizard)
        m_wizardEdit.GetWindowText(text);
    // In parameter mode the result is an empty string.
    return text;
}

void CDlgNotesAndEidolon::ClearText() {
    if (m_mode == kModeNotes)
        m_notesEdit.SetWindowText("");
    else if (m_mode == kModeWizard)
        m_wizardEdit.SetWindowText("");
    else
        m_parameterView.Clear();
    // Without this, a later OK in notes mode would write the emptied text into the formula's
    // notes.
    m_formula = nullptr;
}

void CDlgNotesAndEidolon::OnOK() {
    // Checked in every mode, and a refusal keeps the window open with nothing saved.
    if (!m_parameterView.Validate())
        return;
    if (m_mode == kModeParameters)
        m_parameterView.Clear();
    else if (m_mode == kModeNotes && m_formula)
        m_notesEdit.GetWindowText(m_formula->notes);
    m_formula = nullptr;
    ShowWindow(SW_HIDE);
    // Comes after the notes have been written to the formula, so that they are in place when the
    // trees are saved.
    if (m_manager)
        m_manager->SaveAllTrees();
}

void CDlgNotesAndEidolon::OnCancel() {
    // Values are found again by name, so a parameter that has left the map is passed over, as is
    // one that is not numeric. A parameter saved as 5 and changed to 12 goes back to 5.
    for (const IniInfo& saved : m_savedValues) {
        CValue* value = nullptr;
        if (m_params && m_params->Lookup(saved.name, value)) {
            if (auto* parameter = dynamic_cast<CNumericValue*>(value))
                parameter->SetCurrent(saved.value);
        }
    }
    if (m_mode == kModeParameters && !m_savedValues.empty()) {
        m_parameterView.SetText(m_shownText, m_params, TRUE);
        // The charts follow the values back as they followed the fields.
        OnParameterChanged(0, 0);
        m_parameterView.Clear();
    }
    // Cleared only now, because OnParameterChanged sends nothing once m_formula is null.
    m_formula = nullptr;
    ShowWindow(SW_HIDE);
}

// Forwards the same registered message to the host with the formula in lParam. SendMessage waits,
// so the host has handled the change when this returns.
LRESULT CDlgNotesAndEidolon::OnParameterChanged(WPARAM, LPARAM) {
    if (m_hostWindow && m_formula)
        ::SendMessage(m_hostWindow, messages::CompileUpdateDataMessage(), 0,
                      reinterpret_cast<LPARAM>(m_formula));
    return 0;
}
