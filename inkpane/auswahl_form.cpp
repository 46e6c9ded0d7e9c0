#include "inkpane/auswahl_form.h"

#include "inkpane/form_texts.h"
#include "inkpane/tool_form.h"
#include "inkpane/utility_routines.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/win_styles.h"

namespace inkpane {
namespace {

const platform::DialogResource auswahlFormVorlage(platform::DialogTemplate{
    TAuswahlForm::kVorlage,
    "",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
    0,
    0,
    0,
    180,
    110,
    "Arial",
    9,
    {
        {TAuswahlForm::kPosGroupBox, "Button", "", BS_GROUPBOX | WS_VISIBLE, 6, 4, 168, 74},
        {TAuswahlForm::kLinksLab, "Static", "", WS_VISIBLE, 14, 18, 40, 10},
        {TAuswahlForm::kLinksEdit, "Edit", "0", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 60, 16, 50, 12},
        {TAuswahlForm::kObenLab, "Static", "", WS_VISIBLE, 14, 32, 40, 10},
        {TAuswahlForm::kObenEdit, "Edit", "0", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 60, 30, 50, 12},
        {TAuswahlForm::kBreiteLab, "Static", "", WS_VISIBLE, 14, 46, 40, 10},
        {TAuswahlForm::kBreiteEdit, "Edit", "0", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 60, 44, 50, 12},
        {TAuswahlForm::kHoeheLab, "Static", "", WS_VISIBLE, 14, 60, 40, 10},
        {TAuswahlForm::kHoeheEdit, "Edit", "0", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 60, 58, 50, 12},
        {IDOK, "Button", "", BS_OWNERDRAW | WS_VISIBLE | WS_TABSTOP, 6, 88, 50, 14},
        {TAuswahlForm::kLoeschenBtn, "Button", "", BS_OWNERDRAW | WS_VISIBLE | WS_TABSTOP, 60, 88, 60, 14},
        {IDCANCEL, "Button", "", BS_OWNERDRAW | WS_VISIBLE | WS_TABSTOP, 124, 88, 50, 14},
    }});

int AuswahlGrenze(long long value, int lower, int upper) {
    if (value < lower)
        return lower;
    return value > upper ? upper : static_cast<int>(value);
}

} // namespace

RECT AuswahlAusEingabe(int links, int oben, int breite, int hoehe, SIZE screen) {
    const int left = Begrenzen(links, 0, screen.cx - 1);
    const int top = Begrenzen(oben, 0, screen.cy - 1);
    return {left, top, AuswahlGrenze(static_cast<long long>(left) + breite, left + 1, screen.cx),
            AuswahlGrenze(static_cast<long long>(top) + hoehe, top + 1, screen.cy)};
}

TAuswahlForm::TAuswahlForm(TToolForm& tool) : CDialog(kVorlage, &tool), tool_(tool) {}

BOOL TAuswahlForm::OnInitDialog() {
    CDialog::OnInitDialog();
    FormTexteSetzen(*this, tool_.Texte(),
                    {{0, "AuswahlForm.Caption"},
                     {kPosGroupBox, "AuswahlForm.PosGroupBox.Caption"},
                     {kLinksLab, "AuswahlForm.LinksLab.Caption"},
                     {kObenLab, "AuswahlForm.ObenLab.Caption"},
                     {kBreiteLab, "AuswahlForm.BreiteLab.Caption"},
                     {kHoeheLab, "AuswahlForm.HoeheLab.Caption"},
                     {IDOK, "AuswahlForm.OkBtn.Caption"},
                     {kLoeschenBtn, "AuswahlForm.LoeschenBtn.Caption"},
                     {IDCANCEL, "AuswahlForm.AbbrBtn.Caption"}});
    tool_.CheckPanels();
    const RECT& r = tool_.Zustand().BereichRect;
    const std::pair<UINT, TNumEditZ*> edits[] = {{kLinksEdit, &linksEdit_},
                                                 {kObenEdit, &obenEdit_},
                                                 {kBreiteEdit, &breiteEdit_},
                                                 {kHoeheEdit, &hoeheEdit_}};
    for (auto [id, edit] : edits)
        edit->SubclassDlgItem(id, this);
    okBtn_.AlsDialogKnopf(IDOK, this);
    loeschenBtn_.AlsDialogKnopf(kLoeschenBtn, this);
    abbrBtn_.AlsDialogKnopf(IDCANCEL, this);
    // Without an area the numbers come out as 0: the edits do not go below it.
    linksEdit_.SetInt(r.left);
    breiteEdit_.SetInt(r.right - r.left);
    obenEdit_.SetInt(r.top);
    hoeheEdit_.SetInt(r.bottom - r.top);
    GetDlgItem(IDOK)->SetFocus();
    return FALSE;
}

void TAuswahlForm::AuswahlLoeschen() {
    tool_.ZustandAendern().BereichRect = {-1, -1, -1, -1};
    tool_.ScreenForm().AuswahlBereichZeigen();
}

void TAuswahlForm::OnOK() {
    const int breite = breiteEdit_.GetInt();
    const int hoehe = hoeheEdit_.GetInt();
    if (breite <= 0 || hoehe <= 0) {
        AuswahlLoeschen();
    } else {
        tool_.ZustandAendern().BereichRect =
            AuswahlAusEingabe(linksEdit_.GetInt(), obenEdit_.GetInt(), breite, hoehe,
                              {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
        tool_.ScreenForm().AuswahlBereichZeigen();
    }
    CDialog::OnOK();
}

BOOL TAuswahlForm::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kLoeschenBtn && HIWORD(wParam) == BN_CLICKED) {
        AuswahlLoeschen();
        EndDialog(kAuswahlLoeschen);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

} // namespace inkpane
