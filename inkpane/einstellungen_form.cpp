/*
 * Shows the program's settings in a modal dialog and collects the changes in a copy of its own.
 * OnInitDialog attaches the controls, creates the colour panels and fills the list of counts, and
 * then FormActivate puts the stored values into them. Clicks on a colour panel change only that
 * panel; OnOK is the one place that reads the controls back into the copy. After Cancel the copy
 * therefore still holds what the dialog was given.
 */
#include "inkpane/einstellungen_form.h"

#include <string>

#include "inkpane/form_texts.h"
#include "inkpane/hilfe.h"
#include "inkpane/pixel_dialog.h"
#include "inkpane/window_helpers.h"
#include "platform/controls/color_dialog.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/dialog_template.h"
#include "platform/window/win_styles.h"

namespace inkpane {
namespace {

// Their texts come from the forms' texts.
platform::DialogItem Gruppe(UINT id, int x, int y, int w, int h) {
    return PixelElement(id, "Button", "", BS_GROUPBOX, {x, y, w, h});
}

platform::DialogItem Auswahl(UINT id, DWORD style, int x, int y) {
    // Each option, radio button or check box alike, is a tab stop; the caller adds WS_GROUP where
    // a new group begins.
    return PixelElement(id, "Button", "", style | WS_TABSTOP, {x, y, 440, 20});
}

platform::DialogItem Beschriftung(UINT id, RECT lage) {
    return PixelElement(id, "Static", "", 0, lage);
}

using E = TEinstellungenForm;
// The automatic styles let the buttons change their own check marks, so OnCommand needs no code
// for their clicks and OnOK simply reads the state.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kCheck = BS_AUTOCHECKBOX;
constexpr DWORD kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

// The order of the items matters: WS_GROUP opens a group that runs to the next item with that
// style, and within it checking one radio button clears the others. The flag on the first check
// box thus closes the pointer group, and the one on the width edit closes the screen group. The
// explanation is a disabled edit, so it cannot take the focus. The combo box's height of 200
// includes its opened list.
const platform::DialogResource einstellungenFormVorlage(platform::DialogTemplate{
    E::kVorlage,
    "",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
    WS_EX_TOPMOST, // above the info box, which stays on top
    0,
    0,
    PixelDx(958),
    PixelDy(433),
    "Arial",
    9,
    {
        Gruppe(E::kGroupBox1, 8, 8, 462, 70),
        Auswahl(E::kRadioMauszeiger1, kRadio | WS_GROUP, 20, 28),
        Auswahl(E::kRadioMauszeiger2, kRadio, 20, 50),
        Gruppe(E::kGroupBox1 + 1, 8, 86, 462, 70),
        Auswahl(E::kAutoOpenCheck, kCheck | WS_GROUP, 20, 106),
        Auswahl(E::kAutoCloseCheck, kCheck, 20, 128),
        Gruppe(E::kGroupBox1 + 2, 8, 164, 462, 48),
        Auswahl(E::kMausradZoomCheck, kCheck, 20, 184),
        Gruppe(E::kGroupBox1 + 3, 8, 220, 462, 48),
        Auswahl(E::kAutoScreenshotCheck, kCheck, 20, 240),
        Gruppe(E::kGroupBox1 + 4, 8, 276, 462, 92),
        Auswahl(E::kRadioScreen0, kRadio | WS_GROUP, 20, 296),
        Auswahl(E::kRadioScreen1, kRadio, 20, 318),
        Auswahl(E::kRadioScreen2, kRadio, 20, 340),
        Gruppe(E::kGroupBox1 + 5, 480, 8, 470, 56),
        Beschriftung(E::kToolSizeXLab, {492, 31, 50, 18}),
        PixelElement(E::kToolSizeXEdit, "Edit", "0", kEdit | WS_GROUP, {545, 27, 60, 22}),
        Beschriftung(E::kToolSizeYLab, {625, 31, 45, 18}),
        PixelElement(E::kToolSizeYEdit, "Edit", "0", kEdit, {675, 27, 60, 22}),
        Gruppe(E::kGroupBox1 + 6, 480, 72, 300, 250),
        Beschriftung(E::kScreenshotOrdnerLab, {492, 90, 276, 18}),
        PixelElement(E::kScreenshotDirEdit, "Edit", "", kEdit, {492, 108, 276, 22}),
        Beschriftung(E::kEmailOrdnerLab, {492, 138, 276, 18}),
        PixelElement(E::kEmailDirEdit, "Edit", "", kEdit, {492, 156, 276, 22}),
        PixelElement(E::kOrdnerErklaerung, "Edit", "", ES_MULTILINE | ES_READONLY | WS_DISABLED,
                     {492, 190, 276, 110}),
        Gruppe(E::kGroupBox1 + 7, 790, 72, 160, 250),
        Beschriftung(E::kAnzZusatzFarbenLab, {802, 94, 50, 18}),
        PixelElement(E::kAnzZusatzColCombo, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                     {860, 90, 70, 200}),
        PixelElement(IDOK, "Button", "", BS_OWNERDRAW | WS_TABSTOP | WS_GROUP, {770, 395, 85, 28}),
        PixelElement(IDCANCEL, "Button", "", BS_OWNERDRAW | WS_TABSTOP, {862, 395, 85, 28}),
    }});

constexpr const char* kOrdnerErklaerungText = "%exedir% = Ordner von Inkpane.exe\r\n"
                                              "(z.B. C:\\Programme\\Inkpane)\r\n"
                                              "\r\n"
                                              "%docdir% = Dokumente-Ordner \r\n"
                                              "(z.B. C:\\Benutzer\\<Benutzername>\\Dokumente)";
// These strings are both the list entries and the source of the stored count, so each must be a
// number. The list's index is used as the index here, which holds because the combo box does not
// sort; sorted as text, "10" would follow "0".
constexpr const char* kZusatzColAnzahlen[] = {"0", "2", "4", "6", "8", "10"};

// The panels in pixels: two columns, five rows 31 apart.
constexpr int kPanLinks = 815, kPanRechts = 865, kPanOben = 130, kPanAbstand = 31;
// With rows 31 apart, a height of 25 leaves a gap of 6 pixels; the two columns are 13 apart.
constexpr SIZE kPanGroesse = {37, 25};

// Strips spaces from both ends and returns the default for a text that is empty or only spaces.
// Other white space, such as tabs, is kept.
std::string OrdnerOderVorgabe(std::string text, const char* vorgabe) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return vorgabe;
    // The search from the end cannot fail, as a character other than a space was found above. For
    // "  ab " the first is at 2 and the last at 3, so two characters are taken.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

// The settings come in as const and are copied, so the caller's object does not change while the
// user edits.
TEinstellungenForm::TEinstellungenForm(const Einstellungen& aktuell, const FormTexts& texte, CWnd* parent)
    : CDialog(kVorlage, parent), werte_(aktuell), texte_(texte) {}

BOOL TEinstellungenForm::OnInitDialog() {
    CDialog::OnInitDialog();
    HilfeKontextSetzen(m_hWnd, kHilfeEinstellungen);
    // The ids of the group boxes count from an offset of 0 but their text keys from 1, so
    // kGroupBox1 + 4 takes the text of GroupBox5. A new box has to follow both countings.
    FormTexteSetzen(*this, texte_,
                    {{0, "EinstellungenForm.Caption"},
                     {kGroupBox1, "EinstellungenForm.GroupBox1.Caption"},
                     {kRadioMauszeiger1, "EinstellungenForm.RadioMauszeiger1.Caption"},
                     {kRadioMauszeiger2, "EinstellungenForm.RadioMauszeiger2.Caption"},
                     {kGroupBox1 + 1, "EinstellungenForm.GroupBox2.Caption"},
                     {kAutoOpenCheck, "EinstellungenForm.AutoOpenCheck.Caption"},
                     {kAutoCloseCheck, "EinstellungenForm.AutoCloseCheck.Caption"},
                     {kGroupBox1 + 2, "EinstellungenForm.GroupBox3.Caption"},
                     {kMausradZoomCheck, "EinstellungenForm.MausradZoomCheck.Caption"},
                     {kGroupBox1 + 3, "EinstellungenForm.GroupBox4.Caption"},
                     {kAutoScreenshotCheck, "EinstellungenForm.AutoScreenshotCheck.Caption"},
                     {kGroupBox1 + 4, "EinstellungenForm.GroupBox5.Caption"},
                     {kRadioScreen0, "EinstellungenForm.RadioScreen0.Caption"},
                     {kRadioScreen1, "EinstellungenForm.RadioScreen1.Caption"},
                     {kRadioScreen2, "EinstellungenForm.RadioScreen2.Caption"},
                     {kGroupBox1 + 5, "EinstellungenForm.GroupBox6.Caption"},
                     {kToolSizeXLab, "EinstellungenForm.ToolSizeXLab.Caption"},
                     {kToolSizeYLab, "EinstellungenForm.ToolSizeYLab.Caption"},
                     {kGroupBox1 + 6, "EinstellungenForm.GroupBox7.Caption"},
                     {kScreenshotOrdnerLab, "EinstellungenForm.ScreenshotOrdnerLab.Caption"},
                     {kEmailOrdnerLab, "EinstellungenForm.EmailOrdnerLab.Caption"},
                     {kGroupBox1 + 7, "EinstellungenForm.GroupBox8.Caption"},
                     {kAnzZusatzFarbenLab, "EinstellungenForm.AnzZusatzFarbenLab.Caption"},
                     {IDOK, "EinstellungenForm.OkBtn.Caption"},
                     {IDCANCEL, "EinstellungenForm.AbbrBtn.Caption"}});
    // Both size edits are attached and given their limits before FormActivate writes numbers into
    // them.
    toolSizeXEdit_.SubclassDlgItem(kToolSizeXEdit, this);
    toolSizeXEdit_.MinValue = kWerkzeugGroesseXMin;
    toolSizeXEdit_.MaxValue = kWerkzeugGroesseMax;
    toolSizeYEdit_.SubclassDlgItem(kToolSizeYEdit, this);
    toolSizeYEdit_.MinValue = kWerkzeugGroesseYMin;
    toolSizeYEdit_.MaxValue = kWerkzeugGroesseMax;
    okBtn_.AlsDialogKnopf(IDOK, this);
    abbrBtn_.AlsDialogKnopf(IDCANCEL, this);
    // Panel dimensions are in pixels; the dialog's client is laid out to them.
    for (size_t i = 0; i < zusatzColPans_.size(); ++i) {
        const int x = i % 2 == 0 ? kPanLinks : kPanRechts;
        const int y = kPanOben + static_cast<int>(i / 2) * kPanAbstand;
        zusatzColPans_[i].Erzeugen(this, kZusatzCol1Pan + static_cast<UINT>(i),
                                   {x, y, x + kPanGroesse.cx, y + kPanGroesse.cy}, std::to_string(i + 1));
    }
    SetDlgItemText(kOrdnerErklaerung, kOrdnerErklaerungText);
    for (const char* anzahl : kZusatzColAnzahlen)
        SendDlgItemMessage(kAnzZusatzColCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(anzahl));
    // This comes last because it selects an entry of the list and colours the panels, which must
    // exist by then.
    FormActivate();
    // TRUE leaves it to the dialog manager to set the first focus.
    return TRUE;
}

void TEinstellungenForm::FormActivate() {
    // Any pointer mode other than 2 is shown as the first choice, and OnOK would store it as 1.
    CheckRadioButton(kRadioMauszeiger1, kRadioMauszeiger2,
                     werte_.MauszeigerMode == 2 ? kRadioMauszeiger2 : kRadioMauszeiger1);
    CheckDlgButton(kAutoOpenCheck, werte_.AutoOpen ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kAutoCloseCheck, werte_.AutoClose ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kMausradZoomCheck, werte_.MausradZoom ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kAutoScreenshotCheck, werte_.AutoScreenshot ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(kScreenshotDirEdit, werte_.ScreenshotDir.c_str());
    SetDlgItemText(kEmailDirEdit, werte_.EmailDir.c_str());
    // The radio ids must stay consecutive, since the mode is added to the first one. A mode
    // outside 0 to 2 checks none of them, and if none is checked by then, OnOK stores 0.
    if (werte_.MonitorMode >= 0 && werte_.MonitorMode <= 2)
        CheckRadioButton(kRadioScreen0, kRadioScreen2, kRadioScreen0 + static_cast<UINT>(werte_.MonitorMode));
    toolSizeXEdit_.SetWindowText(std::to_string(werte_.WerkzeugGroesseX).c_str());
    toolSizeYEdit_.SetWindowText(std::to_string(werte_.WerkzeugGroesseY).c_str());
    // A count that is not in the list shows no selection.
    const std::string anzahl = std::to_string(werte_.AnzZusatzCol);
    // A count of 6 matches the fourth string and selects index 3.
    int auswahl = -1;
    for (size_t i = 0; i < std::size(kZusatzColAnzahlen); ++i)
        if (anzahl == kZusatzColAnzahlen[i])
            auswahl = static_cast<int>(i);
    // As a WPARAM, -1 turns into the all-ones value with which CB_SETCURSEL clears the selection.
    SendDlgItemMessage(kAnzZusatzColCombo, CB_SETCURSEL, static_cast<WPARAM>(auswahl), 0);
    for (size_t i = 0; i < zusatzColPans_.size(); ++i)
        zusatzColPans_[i].FarbeSetzen(werte_.ZusatzCol[i]);
}

void TEinstellungenForm::ZusatzColPanClick(size_t index) {
    // CC_RGBINIT opens the colour dialog on the panel's present colour. A new choice goes to the
    // panel alone and reaches the settings only in OnOK; cancelling changes nothing.
    CColorDialog dialog(zusatzColPans_[index].Farbe(), CC_FULLOPEN | CC_RGBINIT, this);
    if (dialog.DoModal() == IDOK)
        zusatzColPans_[index].FarbeSetzen(dialog.GetColor());
}

void TEinstellungenForm::OnOK() {
    werte_.MauszeigerMode = IsDlgButtonChecked(kRadioMauszeiger2) ? 2 : 1;
    werte_.AutoOpen = IsDlgButtonChecked(kAutoOpenCheck) == BST_CHECKED;
    werte_.AutoClose = IsDlgButtonChecked(kAutoCloseCheck) == BST_CHECKED;
    werte_.MausradZoom = IsDlgButtonChecked(kMausradZoomCheck) == BST_CHECKED;
    werte_.AutoScreenshot = IsDlgButtonChecked(kAutoScreenshotCheck) == BST_CHECKED;
    // A folder field left blank stores the default folder, so an empty path is not saved.
    werte_.ScreenshotDir =
        OrdnerOderVorgabe(FensterText(*GetDlgItem(kScreenshotDirEdit)), kScreenshotDirVorgabe);
    werte_.EmailDir = OrdnerOderVorgabe(FensterText(*GetDlgItem(kEmailDirEdit)), kEmailDirVorgabe);
    // The first screen choice is the fallback: it is not asked for, and 0 results whenever neither
    // of the others is checked.
    werte_.MonitorMode = IsDlgButtonChecked(kRadioScreen1) ? 1 : IsDlgButtonChecked(kRadioScreen2) ? 2 : 0;
    // Enter does not take the focus from an edit, so its number is held to the range here too.
    toolSizeXEdit_.Begrenzen();
    toolSizeYEdit_.Begrenzen();
    werte_.WerkzeugGroesseX = toolSizeXEdit_.GetInt();
    werte_.WerkzeugGroesseY = toolSizeYEdit_.GetInt();
    // Without a selection the count stays as it was.
    const LRESULT auswahl = SendDlgItemMessage(kAnzZusatzColCombo, CB_GETCURSEL, 0, 0);
    // With no selection the message returns the negative CB_ERR, so the sign is tested before the
    // cast to an unsigned type. Index 3 gives the string "6" and thus the count 6.
    if (auswahl >= 0 && static_cast<size_t>(auswahl) < std::size(kZusatzColAnzahlen))
        werte_.AnzZusatzCol = std::stoi(kZusatzColAnzahlen[auswahl]);
    for (size_t i = 0; i < zusatzColPans_.size(); ++i)
        werte_.ZusatzCol[i] = zusatzColPans_[i].Farbe();
    // The base class ends the dialog, so the copy is complete before the caller regains control.
    CDialog::OnOK();
}

BOOL TEinstellungenForm::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // STN_CLICKED is 0, the same code as a button click, so it is the id range that singles out
    // the panels. The range also keeps the index passed on within the array.
    if (id >= kZusatzCol1Pan && id < kZusatzCol1Pan + zusatzColPans_.size() &&
        HIWORD(wParam) == STN_CLICKED) {
        ZusatzColPanClick(id - kZusatzCol1Pan);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL TEinstellungenForm::PreTranslateMessage(MSG* pMsg) {
    // The key message goes to the control that has the focus, not to the dialog, so F1 is caught
    // here before it is dispatched, and the help is asked for with that control's window. If no
    // help is shown, the key takes its normal way.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1 && HilfeZeigen(pMsg->hwnd))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

} // namespace inkpane
