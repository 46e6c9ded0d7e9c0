/*
 * Builds the info box from an in-memory dialog template and fills it in OnInitDialog: title font,
 * notices, three clickable panels with labels on them, and three owner-drawn buttons. Clicks on
 * the panels and the help button arrive in OnCommand as command ids and open the same help page
 * through the desktop. The settings button runs the settings dialog, whose values go to the tool
 * window only after OK. A caller can have the settings open at once by setting SofortEinstellungen
 * before the box is opened.
 */
#include "inkpane/info_box.h"

#include <cstdio>

#include "inkpane/einstellungen_form.h"
#include "inkpane/font_size.h"
#include "inkpane/form_texts.h"
#include "inkpane/pixel_dialog.h"
#include "inkpane/program_start.h"
#include "inkpane/tool_form.h"
#include "platform/base/processes.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"

namespace inkpane {
namespace {

// Places in pixels of the box's client area: left, top, width, height.
constexpr RECT kLabel1Lage = {80, 128, 384, 20};
// The labels on this panel are placed relative to its own top left corner, so moving the panel
// takes them along.
constexpr RECT kPanel5Lage = {16, 244, 448, 48};
constexpr RECT kPanel3Lage = {16, 320, 448, 64};

// A multiline edit control breaks lines at \r\n; a lone \n would not start a new line.
constexpr const char* kMemo1Text =
    "Inkpane friert den Bildschirm ein, damit Sie darauf zeichnen, markieren und\r\n"
    "das Ergebnis speichern, drucken oder versenden können.\r\n"
    "Ein Werkzeug von Korvelstad. Fragen beantwortet die Hilfeseite.";
constexpr const char* kMemo2Text =
    "Nutzungsbedingungen\r\n"
    "Inkpane ist Freeware: Sie dürfen das Programm kostenlos nutzen und unverändert weitergeben.\r\n"
    "Verkauf und Veränderung des Programms sind nicht erlaubt.\r\n"
    "Das Programm wird ohne jede Gewähr bereitgestellt; für Schäden durch seine Nutzung wird nicht gehaftet.";

// The template leaves gaps below the second memo and below the "Gratis-Angebot" line: the coloured
// panels are created there as child windows in OnInitDialog. The buttons have no text here, as
// their captions come from the language texts. Elements with id 0 are never addressed later.
const platform::DialogResource infoBoxVorlage(platform::DialogTemplate{
    TInfoBox::kVorlage,
    "Info",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
    WS_EX_TOPMOST,
    0,
    0,
    PixelDx(480),
    PixelDy(450),
    "Arial",
    9,
    {
        PixelElement(TInfoBox::kImage1, "Static", "", SS_ICON, {16, 16, 32, 32}),
        PixelElement(TInfoBox::kTitelLabel, "Static", "", 0, {60, 14, 300, 22}),
        PixelElement(TInfoBox::kVersionLabel, "Static", "", 0, {60, 38, 300, 18}),
        PixelElement(TInfoBox::kMemo1, "Edit", "", ES_MULTILINE | ES_READONLY | WS_DISABLED,
                     {16, 64, 448, 56}),
        PixelElement(0, "Static", "Internet:", 0, {16, 130, 60, 18}),
        PixelElement(TInfoBox::kMemo2, "Edit", "", ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER,
                     {16, 156, 448, 80}),
        PixelElement(0, "Static", "Ein weiteres Gratis-Angebot von uns:", 0, {16, 300, 448, 18}),
        PixelElement(TInfoBox::kEinstellBtn, "Button", "", BS_OWNERDRAW | WS_TABSTOP, {16, 404, 140, 30}),
        PixelElement(TInfoBox::kHilfeBtn, "Button", "", BS_OWNERDRAW | WS_TABSTOP, {166, 404, 140, 30}),
        PixelElement(IDCANCEL, "Button", "", BS_OWNERDRAW | WS_TABSTOP, {364, 404, 100, 30}),
    }});

// The place constants hold width and height in the right and bottom fields. {16, 244, 448, 48}
// becomes the real rectangle {16, 244, 464, 292}.
RECT AlsRechteck(const RECT& lage) {
    return {lage.left, lage.top, lage.left + lage.right, lage.top + lage.bottom};
}

} // namespace

void DokumentOeffnen(HWND parent, const std::string& address) {
    // ShellExecute reports success by a value above 32; values up to 32 are error codes, not
    // handles. On such a failure the user sees a message naming the address.
    const HINSTANCE result = ShellExecute(parent, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) > 32)
        return;
    const std::string text = address + " kann nicht geöffnet werden. Sie benötigen einen Internet-Browser "
                                       "(z.B. Internet Explorer oder Firefox) um dieses Dokument anzusehen.";
    ::MessageBox(parent, text.c_str(), kProgrammTitel, MB_OK | MB_ICONERROR);
}

TInfoBox::TInfoBox(TToolForm& tool) : CDialog(kVorlage, &tool), tool_(tool) {}

// The title font exists only once OnInitDialog has run, so a box that was never opened has nothing
// to delete.
TInfoBox::~TInfoBox() {
    if (titelFont_)
        DeleteObject(titelFont_);
}

// ExeDir ends with a backslash, so the file name is appended without a separator.
std::string TInfoBox::HilfeSeite() const {
    return tool_.ExeDir() + kHilfeSeite;
}

// The id is what OnCommand later receives for a click on the panel. The caption stays empty
// because Beschriften lays the visible texts over it.
void TInfoBox::LinkErzeugen(TFarbPanel& panel, UINT id, const RECT& lage, COLORREF farbe) {
    panel.Erzeugen(this, id, AlsRechteck(lage), "");
    panel.FarbeSetzen(farbe);
    panel.HandCursor = true;
}

// `label` is an index into texte_ (0 to 5), and each index belongs to one text of the box. `lage`
// is left, top, width and height inside the panel. Erzeugen takes only the position, so the size
// is set by MoveWindow. Bold texts also get a shadow of 1, the others none.
void TInfoBox::Beschriften(size_t label, TFarbPanel& panel, const RECT& lage, const std::string& text,
                           int punkte, bool fett, bool unterstrichen, COLORREF farbe) {
    TShadowLabel& l = texte_[label];
    l.Erzeugen(&panel, lage.left, lage.top);
    ::MoveWindow(l.m_hWnd, lage.left, lage.top, lage.right, lage.bottom, FALSE);
    LOGFONT font{};
    // The size limit counts the terminating zero, so the face name can't run over the fixed
    // LOGFONT array.
    std::snprintf(font.lfFaceName, LF_FACESIZE, "%s", "Arial");
    font.lfWeight = fett ? FW_BOLD : FW_NORMAL;
    font.lfUnderline = unterstrichen ? 1 : 0;
    l.SetFont(MitPunktgroesse(font, punkte), farbe);
    l.Transparent = true;
    l.AutoSize = false;
    l.SetShadow(fett ? 1 : 0);
    l.SetCaption(text);
}

BOOL TInfoBox::OnInitDialog() {
    CDialog::OnInitDialog();
    SendDlgItemMessage(kImage1, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_APPLICATION)), 0);
    // The title takes the dialog's own font, enlarged to 12 points and made bold. WM_SETFONT does
    // not pass ownership to the label, so the handle is kept in titelFont_ until the destructor.
    LOGFONT titel = MitPunktgroesse(FensterSchrift(m_hWnd), 12);
    titel.lfWeight = FW_BOLD;
    titelFont_ = CreateFontIndirect(&titel);
    SendDlgItemMessage(kTitelLabel, WM_SETFONT, reinterpret_cast<WPARAM>(titelFont_), FALSE);
    SetDlgItemText(kTitelLabel, kProgrammTitel);
    SetDlgItemText(kVersionLabel, (std::string("Version ") + VersionText).c_str());
    SetDlgItemText(kMemo1, kMemo1Text);
    SetDlgItemText(kMemo2, kMemo2Text);

    const COLORREF blau = RGB(0, 0, 255);
    const COLORREF weiss = RGB(255, 255, 255);
    // With the dialog's face colour behind it, this panel blends into the box and looks like a
    // plain underlined link.
    LinkErzeugen(label1_, kLabel1, kLabel1Lage, GetSysColor(COLOR_BTNFACE));
    Beschriften(0, label1_, {0, 0, kLabel1Lage.right, kLabel1Lage.bottom}, "Hilfeseite im Programmordner", 9,
                false, true, blau);
    // A COLORREF is laid out as 0xBBGGRR: 0x80FFFF is full red and green with half blue, a light
    // yellow. The 0x0000C0 of panel3_ is a dark red.
    LinkErzeugen(panel5_, kPanel5, kPanel5Lage, 0x80FFFF);
    Beschriften(1, panel5_, {8, 2, 432, 24}, "Spende zur Unterstützung von Inkpane, vielen Dank!", 12, true,
                false, blau);
    Beschriften(2, panel5_, {8, 26, 432, 18}, "Hilfeseite, Abschnitt Spenden", 9, false, true, blau);
    LinkErzeugen(panel3_, kPanel3, kPanel3Lage, 0x0000C0);
    Beschriften(3, panel3_, {8, 2, 432, 22}, "Kursblatt: die Märkte des Tages auf einer Seite", 10, true,
                false, weiss);
    Beschriften(4, panel3_, {8, 24, 432, 18}, "Kostenlos, wie Inkpane, und ohne Anmeldung.", 9, false, false,
                weiss);
    Beschriften(5, panel3_, {8, 42, 432, 18}, "Hilfeseite, Abschnitt Angebote", 9, false, true, weiss);

    // The closing button has the id IDCANCEL although its text key says OkBtn. OnCommand passes
    // that id on to CDialog, so the button and Esc end the box the same way.
    FormTexteSetzen(*this, tool_.Texte(),
                    {{kHilfeBtn, "InfoBox.HilfeBtn.Caption"},
                     {kEinstellBtn, "InfoBox.EinstellBtn.Caption"},
                     {IDCANCEL, "InfoBox.OkBtn.Caption"}});
    einstellBtn_.AlsDialogKnopf(kEinstellBtn, this);
    hilfeBtn_.AlsDialogKnopf(kHilfeBtn, this);
    okBtn_.AlsDialogKnopf(IDCANCEL, this);
    if (SofortEinstellungen) {
        // The settings open on top of the box once it is shown.
        SofortEinstellungen = false;
        // Posted, not sent: sending would run the modal settings dialog inside OnInitDialog,
        // before the box is visible. The flag is cleared first, so the request counts for one
        // opening.
        PostMessage(kSofortEinstellen);
    }
    // TRUE lets Windows set the initial keyboard focus itself.
    return TRUE;
}

// The box is the parent, so it stays open behind the settings. Any result other than IDOK drops
// the edited values.
void TInfoBox::EinstellBtnClick() {
    TEinstellungenForm dialog(tool_.Optionen(), tool_.Texte(), this);
    if (dialog.DoModal() == IDOK)
        tool_.EinstellungenUebernehmen(dialog.Werte());
}

// The low word of wParam is the id of the control or panel. Ids not listed here, IDCANCEL among
// them, must reach CDialog or the box could not be closed.
BOOL TInfoBox::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case kEinstellBtn:
        EinstellBtnClick();
        return TRUE;
    case kHilfeBtn:
    case kLabel1:
    case kPanel5:
    case kPanel3:
        DokumentOeffnen(tool_.m_hWnd, HilfeSeite());
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

// Receives the message posted by OnInitDialog and opens the settings as a click on the button
// would.
LRESULT TInfoBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kSofortEinstellen) {
        EinstellBtnClick();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

} // namespace inkpane
