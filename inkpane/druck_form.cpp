/*
 * Lets the user set where a picture lies on the page and which PDF file receives it, then starts
 * the print. The dialog fills its edits from the tool window's settings, takes the aspect ratio
 * from the selection or the whole drawing, and on OK writes the edits back to the settings before
 * it prints with them. While the ratio is kept, a change to one side recomputes the other. The
 * drawing function is separate from the dialog and turns the centimetres into printer coordinates.
 */
#include "inkpane/druck_form.h"

#include <cmath>

#include "inkpane/form_texts.h"
#include "inkpane/output.h"
#include "inkpane/pictures.h"
#include "inkpane/print_routines.h"
#include "inkpane/tool_form.h"
#include "platform/controls/file_dialog.h"
#include "platform/gdi/printer_dc.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/win_styles.h"

namespace inkpane {
namespace {

constexpr const char* kDruckerPdf = "PDF";
constexpr const char* kVorbereitet = "Ausdruck wird vorbereitet.||Bitte warten.";

// Captions are empty because OnInitDialog sets them by control id; for this reason the labels and
// group boxes have ids of their own too. Positions are in dialog units, not pixels.
const platform::DialogResource druckFormVorlage(platform::DialogTemplate{
    TDruckForm::kVorlage,
    "",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
    0,
    0,
    0,
    220,
    150,
    "Arial",
    9,
    {
        {TDruckForm::kPosGroupBox, "Button", "", BS_GROUPBOX | WS_VISIBLE, 6, 4, 208, 74},
        {TDruckForm::kLiRandLab, "Static", "", WS_VISIBLE, 14, 18, 80, 10},
        {TDruckForm::kLiRandEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 96, 16, 40, 12},
        {TDruckForm::kObRandLab, "Static", "", WS_VISIBLE, 14, 32, 80, 10},
        {TDruckForm::kObRandEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 96, 30, 40, 12},
        {TDruckForm::kBreiteLab, "Static", "", WS_VISIBLE, 14, 46, 80, 10},
        {TDruckForm::kBreiteEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 96, 44, 40, 12},
        {TDruckForm::kHoeheLab, "Static", "", WS_VISIBLE, 14, 60, 80, 10},
        {TDruckForm::kHoeheEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 96, 58, 40, 12},
        {TDruckForm::kSeitRatio, "Button", "", BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP, 140, 30, 72, 24},
        {TDruckForm::kDruckerGroupBox, "Button", "", BS_GROUPBOX | WS_VISIBLE, 6, 82, 208, 40},
        {TDruckForm::kDruckerInfo, "Static", "", WS_VISIBLE, 14, 94, 140, 22},
        {TDruckForm::kDrEinrBtn, "Button", "", BS_OWNERDRAW | WS_VISIBLE | WS_TABSTOP, 158, 96, 50, 14},
        {IDOK, "Button", "", BS_OWNERDRAW | WS_VISIBLE | WS_TABSTOP, 106, 130, 50, 14},
        {IDCANCEL, "Button", "", BS_OWNERDRAW | WS_VISIBLE | WS_TABSTOP, 162, 130, 50, 14},
    }});

int ZehntelMillimeter(double centimetres) {
    // One centimetre is 100 tenths of a millimetre, so 2.5 becomes 250. Rounding matters because a
    // product can fall just short: 0.29 * 100 is slightly below 29, and a bare cast would give 28.
    return static_cast<int>(std::nearbyint(centimetres * 100));
}

} // namespace

void BildAufSeite(HDC printer, const DruckLage& lage, HBITMAP picture) {
    int left = ZehntelMillimeter(lage.LiRand);
    int top = ZehntelMillimeter(lage.ObRand);
    const int width = ZehntelMillimeter(lage.Breite);
    const int height = ZehntelMillimeter(lage.Hoehe);
    DruckerEinheitenSetzen(printer);
    DruckRandAusgleichen(printer, left, top);
    // The right and bottom edges are formed only now, from the size and the corner as it stands
    // after the margin step, so a shift there moves the picture without resizing it. A width of
    // 16.0 cm spans 1600 units wherever the left edge lies.
    BitmapDrucken(printer, {left, top, left + width, top + height}, picture);
}

TDruckForm::TDruckForm(TToolForm& tool) : CDialog(kVorlage, &tool), tool_(tool) {}

std::string TDruckForm::DruckerInfoText() const {
    return ausgabe_.empty() ? std::string(kDruckerPdf) : std::string(kDruckerPdf) + " an " + ausgabe_;
}

void TDruckForm::DruckerInfoSetzen() {
    SetDlgItemText(kDruckerInfo, DruckerInfoText().c_str());
}

BOOL TDruckForm::OnInitDialog() {
    CDialog::OnInitDialog();
    FormTexteSetzen(*this, tool_.Texte(),
                    {{0, "DruckForm.Caption"},
                     {kPosGroupBox, "DruckForm.PosGroupBox.Caption"},
                     {kLiRandLab, "DruckForm.LiRandLab.Caption"},
                     {kObRandLab, "DruckForm.ObRandLab.Caption"},
                     {kBreiteLab, "DruckForm.BreiteLab.Caption"},
                     {kHoeheLab, "DruckForm.HoeheLab.Caption"},
                     {kSeitRatio, "DruckForm.SeitRatio.Caption"},
                     {kDruckerGroupBox, "DruckForm.DruckerGroupBox.Caption"},
                     {kDrEinrBtn, "DruckForm.DrEinrBtn.Caption"},
                     {IDOK, "DruckForm.DruckBtn.Caption"},
                     {IDCANCEL, "DruckForm.AbbrBtn.Caption"}});
    // The edits must be attached to their windows before the settings are written into them below.
    for (auto [id, edit] : {std::pair{kLiRandEdit, &liRandEdit_}, std::pair{kObRandEdit, &obRandEdit_},
                            std::pair{kBreiteEdit, &breiteEdit_}, std::pair{kHoeheEdit, &hoeheEdit_}})
        edit->SubclassDlgItem(id, this);
    // The casts give all the pairs one type, without which the braced list could not be deduced
    // for the loop.
    for (auto [id, button] :
         {std::pair{kDrEinrBtn, &drEinrBtn_}, std::pair{static_cast<UINT>(IDOK), &druckBtn_},
          std::pair{static_cast<UINT>(IDCANCEL), &abbrBtn_}})
        button->AlsDialogKnopf(id, this);
    const Einstellungen& werte = tool_.Optionen();
    liRandEdit_.SetFloat(werte.DruckenLiRand);
    obRandEdit_.SetFloat(werte.DruckenObRand);
    breiteEdit_.SetFloat(werte.DruckenBreite);
    hoeheEdit_.SetFloat(werte.DruckenHoehe);
    CheckDlgButton(kSeitRatio, werte.DruckenSeitRatio ? BST_CHECKED : BST_UNCHECKED);
    const RECT r = tool_.Zustand().BereichRect;
    // The selection's size counts when one is active, otherwise that of the whole drawing. An area
    // of 800 x 400 gives the ratio 2; a height of 0 falls back to 1 instead of dividing by zero.
    const SIZE bild = tool_.Zustand().AuswahlbereichAktiv() ? SIZE{r.right - r.left, r.bottom - r.top}
                                                            : BildGroesse(tool_.ScreenForm().Zeichnung());
    seitenverhaeltnis_ = bild.cy > 0 ? static_cast<double>(bild.cx) / bild.cy : 1;
    // A file chosen earlier with this dialog object is kept; the suggestion only fills an empty
    // path.
    if (ausgabe_.empty())
        ausgabe_ = tool_.DruckDateiVorschlag();
    DruckerInfoSetzen();
    // Passing the check box lets the width lead: with ratio 2 and a stored width of 16, the height
    // becomes 8 whatever height was stored.
    SeitenverhaeltnisAnwenden(kSeitRatio);
    GetDlgItem(IDOK)->SetFocus();
    // FALSE leaves the focus on the OK button, where the line above put it.
    return FALSE;
}

void TDruckForm::SeitenverhaeltnisAnwenden(UINT changed) {
    // A picture of width 0 has the ratio 0, which must not reach the division below.
    if (IsDlgButtonChecked(kSeitRatio) != BST_CHECKED || seitenverhaeltnis_ <= 0)
        return;
    // Only typing in the height makes the width follow; the width edit and the check box both make
    // the height follow. With ratio 2, a typed height of 5 gives the width 10.
    if (changed == kHoeheEdit)
        breiteEdit_.SetFloat(hoeheEdit_.GetFloat() * seitenverhaeltnis_);
    else
        hoeheEdit_.SetFloat(breiteEdit_.GetFloat() / seitenverhaeltnis_);
}

void TDruckForm::DrEinrBtnClick() {
    // FALSE asks for a save dialog. It only picks the path, and cancelling keeps the former one;
    // the file is not written until OK prints.
    CFileDialog dialog(FALSE, "pdf", ausgabe_.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "PDF (*.pdf)|*.pdf||", this);
    if (dialog.DoModal() == IDOK)
        ausgabe_ = static_cast<LPCSTR>(dialog.GetPathName());
    DruckerInfoSetzen();
}

BOOL TDruckForm::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word of wParam names the control, the high word its notification.
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == kDrEinrBtn && code == BN_CLICKED) {
        DrEinrBtnClick();
        return TRUE;
    }
    if (id == kSeitRatio && code == BN_CLICKED)
        SeitenverhaeltnisAnwenden(kSeitRatio);
    // Only what the user types decides: the edit that is changed by the rule has no focus.
    if ((id == kBreiteEdit || id == kHoeheEdit) && code == EN_CHANGE &&
        ::GetFocus() == ::GetDlgItem(m_hWnd, static_cast<int>(id)))
        SeitenverhaeltnisAnwenden(id);
    return CDialog::OnCommand(wParam, lParam);
}

void TDruckForm::OnOK() {
    // The settings take the values first, so the next opening shows them and the print below reads
    // them from there. The base class call ends the dialog before the notice appears, but printing
    // still runs inside this handler, so DoModal returns only after it.
    Einstellungen& werte = tool_.OptionenAendern();
    werte.DruckenLiRand = liRandEdit_.GetFloat();
    werte.DruckenObRand = obRandEdit_.GetFloat();
    werte.DruckenBreite = breiteEdit_.GetFloat();
    werte.DruckenHoehe = hoeheEdit_.GetFloat();
    werte.DruckenSeitRatio = IsDlgButtonChecked(kSeitRatio) == BST_CHECKED;
    CDialog::OnOK();
    tool_.MeldForm().Zeigen(kVorbereitet);
    // The four values are positional: left margin, top margin, width, height.
    tool_.Drucken({werte.DruckenLiRand, werte.DruckenObRand, werte.DruckenBreite, werte.DruckenHoehe},
                  ausgabe_);
    tool_.MeldForm().Verbergen();
}

} // namespace inkpane
