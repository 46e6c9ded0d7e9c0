/*
 * Runs a small modal dialog around a single integer. The count given to the constructor is put in
 * the edit when the dialog opens, once the edit has its limits, and OnOK writes the clamped number
 * back to the member that the caller reads after the dialog ends. Cancel does not pass through
 * OnOK, so the constructor's count then stays.
 */
#include "inkpane/blatt_anzahl_form.h"

#include "inkpane/tool_form.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/win_styles.h"

namespace inkpane {
namespace {

constexpr int kAnzahlMin = 1;
constexpr int kAnzahlMax = 999;

const platform::DialogResource blattAnzahlFormVorlage(platform::DialogTemplate{
    TBlattAnzahlForm::kVorlage,
    "",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
    0,
    0,
    0,
    150,
    74,
    "Arial",
    9,
    {
        {0, "Button", " Freie Eingabe ", BS_GROUPBOX | WS_VISIBLE, 6, 4, 138, 36},
        {0, "Static", "&Anzahl:", WS_VISIBLE, 14, 20, 40, 10},
        {TBlattAnzahlForm::kAnzEdit, "Edit", "0", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 60, 18, 50, 12},
        {IDOK, "Button", "OK", BS_OWNERDRAW | WS_VISIBLE | WS_TABSTOP, 38, 52, 50, 14},
        {IDCANCEL, "Button", "Abbrechen", BS_OWNERDRAW | WS_VISIBLE | WS_TABSTOP, 94, 52, 50, 14},
    }});

} // namespace

TBlattAnzahlForm::TBlattAnzahlForm(TToolForm& tool, std::string caption, int anzahl)
    : CDialog(kVorlage, &tool), tool_(tool), caption_(std::move(caption)), anzahl_(anzahl) {}

BOOL TBlattAnzahlForm::OnInitDialog() {
    CDialog::OnInitDialog();
    tool_.CheckPanels();
    SetWindowText(caption_.c_str());
    // The member has no window until it is attached to the template's edit, so this comes before
    // the calls that fill and focus it.
    AnzEdit.SubclassDlgItem(kAnzEdit, this);
    AnzEdit.MinValue = kAnzahlMin;
    AnzEdit.MaxValue = kAnzahlMax;
    AnzEdit.SetInt(anzahl_);
    okBtn_.AlsDialogKnopf(IDOK, this);
    abbrBtn_.AlsDialogKnopf(IDCANCEL, this);
    AnzEdit.SetFocus();
    // FALSE keeps the focus set just above; on TRUE the dialog manager would choose the control
    // itself.
    return FALSE;
}

void TBlattAnzahlForm::OnOK() {
    // Enter leaves the focus in the edit, so the count is held to its range here too.
    AnzEdit.Begrenzen();
    anzahl_ = AnzEdit.GetInt();
    CDialog::OnOK();
}

} // namespace inkpane
