// The tool window's bar of buttons, its context menu, the three button menus and the shortcuts.
#include <string>

#include "inkpane/tool_buttons.h"
#include "inkpane/tool_form.h"
#include "inkpane/zeichenhilfen.h"
#include "platform/gdi/edges.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/control_messages.h"
#include "platform/window/input_api.h"
#include "platform/window/menu_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"

namespace inkpane {
namespace {

// Builds the tool window's bar and menus and leads buttons, menu choices and shortcuts into one
// dispatcher, BefehlAusfuehren, as command numbers. Constant tables pair each menu command with
// its caption key and shortcut label, while a separate table holds the keys that Tastendruck
// compares. winZustand_ (0 collapsed, 1 drawing) decides the window's height, which buttons show
// and which commands run, so it has to be set before SetToolWindowSize. The current width, colour
// and tool live in state_; KnopfGedrueckt translates them back to command numbers, both for the
// sunken look of the buttons and for the check marks in the menus.
struct MenuEintrag {
    UINT befehl;         // 0: a separator
    const char* target;  // the caption among the form's texts
    const char* kuerzel; // the shortcut shown beside it, or null
};

// The context menu, with the shortcuts it shows; the sub-menus of widths and colours come first.
constexpr MenuEintrag kDickeMenue[] = {{kBefehlDicke1, "ToolForm.Dicke1.Caption", "Strg+1"},
                                       {kBefehlDicke1 + 1, "ToolForm.Dicke2.Caption", "Strg+2"},
                                       {kBefehlDicke1 + 2, "ToolForm.Dicke3.Caption", "Strg+3"},
                                       {kBefehlDicke1 + 3, "ToolForm.Dicke4.Caption", "Strg+4"}};
// The first group holds colour numbers 1 to 4, the group after the separator 11 to 16; the offset
// from the group's first command gives the number. The extra colours from 21 on have buttons but
// no entry here.
constexpr MenuEintrag kFarbMenue[] = {{kBefehlMarkCol1, "ToolForm.MarkCol1.Caption", "Alt+1"},
                                      {kBefehlMarkCol1 + 1, "ToolForm.MarkCol2.Caption", "Alt+2"},
                                      {kBefehlMarkCol1 + 2, "ToolForm.MarkCol3.Caption", "Alt+3"},
                                      {kBefehlMarkCol1 + 3, "ToolForm.MarkCol4.Caption", "Alt+4"},
                                      {0, nullptr, nullptr},
                                      {kBefehlDeckCol1, "ToolForm.DeckCol1.Caption", "Umsch+Alt+1"},
                                      {kBefehlDeckCol1 + 1, "ToolForm.DeckCol2.Caption", "Umsch+Alt+2"},
                                      {kBefehlDeckCol1 + 2, "ToolForm.DeckCol3.Caption", "Umsch+Alt+3"},
                                      {kBefehlDeckCol1 + 3, "ToolForm.DeckCol4.Caption", "Umsch+Alt+4"},
                                      {kBefehlDeckCol1 + 4, "ToolForm.DeckCol5.Caption", "Umsch+Alt+5"},
                                      {kBefehlDeckCol1 + 5, "ToolForm.DeckCol6.Caption", "Umsch+Alt+6"}};
// The shortcut texts are labels only: a key works through its entry in Tastenkuerzel, so a change
// has to be made in both places. Zooming in appears twice under different captions, and both
// entries run the same command.
constexpr MenuEintrag kWerkzeugMenue[] = {
    {WerkzeugBefehl(kStift), "ToolForm.Stift1.Caption", "Alt+S"},
    {WerkzeugBefehl(kRadierer), "ToolForm.Radiergummi1.Caption", "Alt+G"},
    {WerkzeugBefehl(kLinie), "ToolForm.Linie1.Caption", "Alt+L"},
    {WerkzeugBefehl(kPfeil), "ToolForm.Pfeil1.Caption", "Alt+P"},
    {WerkzeugBefehl(kRechteck), "ToolForm.Rechteck1.Caption", "Alt+R"},
    {WerkzeugBefehl(kRechteckGefuellt), "ToolForm.RechteckGefuellt1.Caption", "Umsch+Alt+R"},
    {WerkzeugBefehl(kEllipse), "ToolForm.Ellipse1.Caption", "Alt+E"},
    {WerkzeugBefehl(kEllipseGefuellt), "ToolForm.EllipseGefuellt1.Caption", "Umsch+Alt+E"},
    {WerkzeugBefehl(kDoppelpfeil), "ToolForm.DoppelPfeil1.Caption", "Alt+D"},
    {WerkzeugBefehl(kText), "ToolForm.Text1.Caption", "Alt+T"},
    {WerkzeugBefehl(kHaekchen), "ToolForm.Haekchen1.Caption", "Alt+H"},
    {WerkzeugBefehl(kKreuz), "ToolForm.Kreuz1.Caption", "Alt+K"},
    {WerkzeugBefehl(kBereich), "ToolForm.Bereich1.Caption", "Alt+B"},
    {kBefehlAuswahlbereich, "ToolForm.Auswahlbereich1.Caption", "F2"},
    {WerkzeugBefehl(kLupe), "ToolForm.Lupe1.Caption", "Alt+U"},
    {kBefehlZoomIn, "ToolForm.Zoom1.Caption", "Strg+Z"},
    {0, nullptr, nullptr},
    {kBefehlZoomIn, "ToolForm.Hineinzoomen1.Caption", "Strg++"},
    {kBefehlZoomOut, "ToolForm.Herauszoomen1.Caption", "Strg+/"},
    {0, nullptr, nullptr},
    {kBefehlRueckgaengig, "ToolForm.Rckgngig1.Caption", "Strg+Rück"},
    {kBefehlClear, "ToolForm.Alleslschen1.Caption", "Strg+Entf"},
    {kBefehlBlatt, "ToolForm.LeeresBlatt1.Caption", "Strg+N"},
    {kBefehlDrucken, "ToolForm.Drucken1.Caption", "Strg+P"},
    {kBefehlSpeichern, "ToolForm.Speichern1.Caption", "Strg+S"},
    {kBefehlEmail, "ToolForm.AlsEMailversenden1.Caption", "Strg+M"},
    {kBefehlClip, "ToolForm.IndieZwischenablage1.Caption", "Strg+C"},
    {kBefehlAusZwischenablage, "ToolForm.AusZwischenablage1.Caption", "Strg+V"},
    {0, nullptr, nullptr},
    {kBefehlInfo, "ToolForm.Info1.Caption", "F1"}};
// Entries with a null shortcut have no key in Tastenkuerzel either and are reached through this
// menu alone.
constexpr MenuEintrag kBlattMenue[] = {
    {kBefehlAktuellesBild, "ToolForm.AktuellesBild.Caption", nullptr},
    {0, nullptr, nullptr},
    {kBefehlWeissesBlatt, "ToolForm.WeiesBlatt1.Caption", nullptr},
    {kBefehlSchwarzesBlatt, "ToolForm.SchwarzesBlatt1.Caption", nullptr},
    {kBefehlKariert, "ToolForm.KariertesBlatt1.Caption", nullptr},
    {kBefehlPunktraster, "ToolForm.KleineKreuze1.Caption", nullptr},
    {kBefehlLinien, "ToolForm.LiniertesBlatt1.Caption", nullptr},
    {0, nullptr, nullptr},
    {kBefehlAusZwischenablage, "ToolForm.AusZwischenablageeinfuegen1.Caption", "Strg+V"}};
// The shortcuts shown here work without the menu being open, because Tastendruck looks them up
// directly.
constexpr MenuEintrag kSpeichernMenue[] = {
    {kBefehlSpeichernUnter, "ToolForm.Speichernunter1.Caption", "Strg+U"},
    {kBefehlPngAblegen, "ToolForm.AlsPNGScreenshotSpeichern.Caption", "F7"},
    {kBefehlJpgAblegen, "ToolForm.AlsJPGScreenshotSpeichern.Caption", "F8"},
    {kBefehlOrdnerOeffnen, "ToolForm.ScreenshotOrdnerOeffnen1.Caption", "Strg+O"}};
constexpr MenuEintrag kEmailMenue[] = {
    {kBefehlEmailPng, "ToolForm.EmailPNGMenuItem.Caption", nullptr},
    {kBefehlEmailJpg, "ToolForm.EmailJPGMenuItem.Caption", nullptr},
    {kBefehlEmailProgramm, "ToolForm.EMailProgrammOeffnen1.Caption", "Strg+E"}};

// A caption of the form's texts, with its shortcut behind a tab.
std::string MenuText(const TToolForm& form, const char* target, const char* kuerzel) {
    // The form is const here, so the text is looked up with find. A missing text gives an empty
    // caption instead of an error, and the entry still works.
    const auto text = form.Texte().find(target);
    const std::string caption = text == form.Texte().end() ? std::string() : text->second;
    // Windows sets the part behind the tab in a column of its own, as in "caption, tab, Strg+1".
    // Without a shortcut no tab is added.
    return kuerzel ? caption + "\t" + kuerzel : caption;
}

// Taking the table as a reference to an array lets the compiler deduce its length N, so a table
// can grow without a count to keep in step.
template <size_t N> void MenuFuellen(HMENU menu, const MenuEintrag (&eintraege)[N], const TToolForm& form) {
    // Command 0 has to be tested first, since a separator's caption pointer is null. The check
    // mark comes from KnopfGedrueckt when the menu is built, so a menu is made anew each time it
    // is shown.
    for (const MenuEintrag& e : eintraege) {
        if (!e.befehl)
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenu(menu, MF_STRING | (form.KnopfGedrueckt(e.befehl) ? MF_CHECKED : 0), e.befehl,
                       MenuText(form, e.target, e.kuerzel).c_str());
    }
}

// Shortcuts of the context menu: the key, the modifiers exactly, the command.
struct Kuerzel {
    UINT vk;
    TShiftState mod;
    UINT befehl;
};

// The list is built on the first call and kept for the rest of the run. No pair of key and
// modifiers occurs twice, so the order of the entries does not matter; a new entry must keep it
// that way.
const std::vector<Kuerzel>& Tastenkuerzel() {
    static const std::vector<Kuerzel> kuerzel = [] {
        std::vector<Kuerzel> k;
        // Virtual key codes of the digit row equal the characters, so i = 2 gives '3' with width
        // command kBefehlDicke1 + 2, which is width number 3. The digits of the numeric keypad
        // have other codes and do not match.
        for (UINT i = 0; i < 4; ++i) {
            k.push_back({'1' + i, ssCtrl, kBefehlDicke1 + i});
            k.push_back({'1' + i, ssAlt, kBefehlMarkCol1 + i});
        }
        // These share the digits with the marker colours above and differ from them by Shift
        // alone, which is why the modifiers must match exactly.
        for (UINT i = 0; i < 6; ++i)
            k.push_back({'1' + i, ssShift | ssAlt, kBefehlDeckCol1 + i});
        // Letters are their own virtual key codes, in upper case. Several keys may lead to one
        // command: zooming in and zooming out have three each, from the main block and the numeric
        // keypad.
        const Kuerzel rest[] = {
            {'S', ssAlt, WerkzeugBefehl(kStift)},
            {'G', ssAlt, WerkzeugBefehl(kRadierer)},
            {'L', ssAlt, WerkzeugBefehl(kLinie)},
            {'P', ssAlt, WerkzeugBefehl(kPfeil)},
            {'R', ssAlt, WerkzeugBefehl(kRechteck)},
            {'R', ssShift | ssAlt, WerkzeugBefehl(kRechteckGefuellt)},
            {'E', ssAlt, WerkzeugBefehl(kEllipse)},
            {'E', ssShift | ssAlt, WerkzeugBefehl(kEllipseGefuellt)},
            {'D', ssAlt, WerkzeugBefehl(kDoppelpfeil)},
            {'T', ssAlt, WerkzeugBefehl(kText)},
            {'H', ssAlt, WerkzeugBefehl(kHaekchen)},
            {'K', ssAlt, WerkzeugBefehl(kKreuz)},
            {'B', ssAlt, WerkzeugBefehl(kBereich)},
            {'U', ssAlt, WerkzeugBefehl(kLupe)},
            {'Z', ssCtrl, kBefehlZoomIn},
            {VK_OEM_PLUS, ssCtrl, kBefehlZoomIn},
            {VK_ADD, ssCtrl, kBefehlZoomIn},
            {VK_DIVIDE, ssCtrl, kBefehlZoomOut},
            {VK_SUBTRACT, ssCtrl, kBefehlZoomOut},
            {VK_OEM_MINUS, ssCtrl, kBefehlZoomOut},
            {VK_BACK, ssCtrl, kBefehlRueckgaengig},
            {VK_DELETE, ssCtrl, kBefehlClear},
            {'N', ssCtrl, kBefehlBlatt},
            {'C', ssCtrl, kBefehlClip},
            {'V', ssCtrl, kBefehlAusZwischenablage},
            {'P', ssCtrl, kBefehlDrucken},
            {'S', ssCtrl, kBefehlSpeichern},
            {'M', ssCtrl, kBefehlEmail},
            {'E', ssCtrl, kBefehlEmailProgramm},
            {'O', ssCtrl, kBefehlOrdnerOeffnen},
            {'U', ssCtrl, kBefehlSpeichernUnter},
            {VK_F7, 0, kBefehlPngAblegen},
            {VK_F8, 0, kBefehlJpgAblegen},
            {VK_F9, 0, kBefehlStartFertig},
            {VK_F2, 0, kBefehlAuswahlbereich},
            {VK_F1, 0, kBefehlInfo},
            {VK_F1, ssAlt, kBefehlInfoEinstellungen},
        };
        k.insert(k.end(), std::begin(rest), std::end(rest));
        return k;
    }();
    return kuerzel;
}

} // namespace

// The tooltip window must exist before a tool is added to it, and the Start button before this
// call. It is meant to run once: another call would append a second set of buttons and break the
// pairing by index with WerkzeugKnoepfe().
void TToolForm::LeisteErzeugen() {
    hinweise_.Create(this);
    hinweise_.AddTool(&startFertigBtn_, "");
    for (const WerkzeugKnopf& knopf : WerkzeugKnoepfe()) {
        // Each button lives on the heap, so its address stays the same while the vector grows; the
        // tooltip is given that pointer.
        auto button = std::make_unique<CButton>();
        // The rectangle is a placeholder and WS_VISIBLE is left out: SetToolWindowSize places the
        // buttons and shows them. The command number serves as control id, by which KnopfMalen and
        // KnopfMenue find their button.
        button->Create("", WS_CHILD | BS_OWNERDRAW, RECT{0, 0, 1, 1}, this, knopf.befehl);
        hinweise_.AddTool(button.get(), "");
        knoepfe_.push_back(std::move(button));
    }
    // The tools were added with empty hints; the real ones are filled in here, once all buttons
    // exist.
    HinweiseSetzen();
}

// Button i belongs to entry i of WerkzeugKnoepfe(), so knoepfe_ must keep that order. The hint of
// the Start button follows winZustand_ as it is at the time of the call.
void TToolForm::HinweiseSetzen() {
    for (size_t i = 0; i < knoepfe_.size(); ++i)
        hinweise_.UpdateTipText(texts_[WerkzeugKnoepfe()[i].hint].c_str(), knoepfe_[i].get());
    hinweise_.UpdateTipText(texts_[winZustand_ == 0 ? "ToolForm.StartHint" : "ToolForm.FertigHint"].c_str(),
                            &startFertigBtn_);
}

// Lays out two columns of buttons below the Start button and fits the window around them. With a
// button size of 25 by 24 the client area is 2 * 25 + 2 = 52 wide and 24 + 3 = 27 high when
// collapsed. It has to run again after a change of button size, number of extra colours or
// winZustand_.
void TToolForm::SetToolWindowSize() {
    const int bx = settings_.WerkzeugGroesseX;
    const int by = settings_.WerkzeugGroesseY;
    const int clientBreite = 2 * bx + 2;
    const int knopfHoehe = by + 3;
    ::MoveWindow(startFertigBtn_.m_hWnd, 0, 0, clientBreite, knopfHoehe, TRUE);
    // Counts the places taken rather than the buttons, so a hidden extra colour leaves no gap.
    // Slot 3 is the right column of the second row: x = 1 + bx, y = knopfHoehe + 1 + by.
    int slot = 0;
    for (size_t i = 0; i < knoepfe_.size(); ++i) {
        const UINT befehl = WerkzeugKnoepfe()[i].befehl;
        const bool zusatz = befehl >= kBefehlZusatzCol1 && befehl < kBefehlZusatzCol1 + 10;
        // With AnzZusatzCol = 3 the extra colours at offsets 0 to 2 are shown and those at 3 to 9
        // hidden. Other buttons are not affected by the setting.
        const bool sichtbar =
            !zusatz || static_cast<int>(befehl - kBefehlZusatzCol1) < settings_.AnzZusatzCol;
        CButton& button = *knoepfe_[i];
        // A button that has a place is still hidden while the window is collapsed, but is
        // positioned all the same.
        button.ShowWindow(sichtbar && winZustand_ == 1 ? SW_SHOW : SW_HIDE);
        if (!sichtbar)
            continue;
        ::MoveWindow(button.m_hWnd, 1 + (slot % 2) * bx, knopfHoehe + 1 + (slot / 2) * by, bx, by, FALSE);
        ++slot;
    }
    // The difference between window and client size is the frame, which is added to the wanted
    // client size below. The upper left corner stays where it is, so the window grows to the right
    // and downwards.
    RECT window, client;
    ::GetWindowRect(m_hWnd, &window);
    ::GetClientRect(m_hWnd, &client);
    // slot + 1 rounds an odd count up to a full row: 5 buttons of height 24 below a 27 high Start
    // button need 3 rows, 27 + 1 + 72 + 1 = 101.
    leisteHoehe_ = knopfHoehe + 1 + ((slot + 1) / 2) * by + 1;
    knopfHoehe_ = knopfHoehe;
    const int hoehe = winZustand_ == 1 ? leisteHoehe_ : knopfHoehe_;
    ::MoveWindow(m_hWnd, window.left, window.top, clientBreite + (window.right - window.left) - client.right,
                 hoehe + (window.bottom - window.top) - client.bottom, TRUE);
}

void TToolForm::FensterKlein() {
    // The state is set first, since both calls below read it: one for the height and the hidden
    // buttons, the other for the caption.
    winZustand_ = 0;
    SetToolWindowSize();
    StartFertigTextSetzen();
}

void TToolForm::FensterGross() {
    winZustand_ = 1;
    SetToolWindowSize();
    StartFertigTextSetzen();
}

// The reverse of the number mapping in BefehlAusfuehren; both must change together. Offset 2 among
// the opaque colours, for example, is pressed when FarbMode is 13. A command outside these ranges
// never counts as pressed.
bool TToolForm::KnopfGedrueckt(UINT befehl) const {
    if (befehl >= kBefehlDicke1 && befehl < kBefehlDicke1 + 4)
        return state_.StiftdickeMode == static_cast<int>(befehl - kBefehlDicke1) + 1;
    if (befehl >= kBefehlMarkCol1 && befehl < kBefehlMarkCol1 + 4)
        return state_.FarbMode == static_cast<int>(befehl - kBefehlMarkCol1) + 1;
    if (befehl >= kBefehlDeckCol1 && befehl < kBefehlDeckCol1 + 6)
        return state_.FarbMode == static_cast<int>(befehl - kBefehlDeckCol1) + 11;
    if (befehl >= kBefehlZusatzCol1 && befehl < kBefehlZusatzCol1 + 10)
        return state_.FarbMode == static_cast<int>(befehl - kBefehlZusatzCol1) + 21;
    // The lower bound is excluded because the offset is the tool number itself, which starts at 1,
    // whereas the groups above start at offset 0.
    if (befehl > kBefehlWerkzeug1 && befehl < kBefehlZoomIn)
        return state_.Modus == static_cast<int>(befehl - kBefehlWerkzeug1);
    return false;
}

// The background is not erased first, as KnopfMalen fills the whole button anyway; this avoids
// flicker.
void TToolForm::KnoepfeAktualisieren() {
    for (auto& button : knoepfe_)
        ::InvalidateRect(button->m_hWnd, nullptr, FALSE);
}

void TToolForm::KnopfMalen(const DRAWITEMSTRUCT& item) {
    RECT r = item.rcItem;
    // Sunken while the mouse holds the button down, and lasting for the current width, colour and
    // tool.
    const bool unten = (item.itemState & ODS_SELECTED) || KnopfGedrueckt(item.CtlID);
    FlaecheFuellen(item.hDC, r, unten ? RGB(0xE0, 0xE8, 0xF8) : GetSysColor(COLOR_BTNFACE));
    DrawEdge(item.hDC, &r, unten ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    const UINT befehl = item.CtlID;
    // The range test also keeps the index into ZusatzCol between 0 and 9. Other buttons pass 0.
    const COLORREF zusatz = befehl >= kBefehlZusatzCol1 && befehl < kBefehlZusatzCol1 + 10
                                ? state_.ZusatzCol[befehl - kBefehlZusatzCol1]
                                : 0;
    KnopfBildZeichnen(item.hDC, r, befehl, zusatz);
}

// Called for the sheet, save and mail commands; whatever is not one of the first two gets the mail
// menu.
void TToolForm::KnopfMenue(UINT befehl) {
    HMENU menu = CreatePopupMenu();
    if (befehl == kBefehlBlatt)
        MenuFuellen(menu, kBlattMenue, *this);
    else if (befehl == kBefehlSpeichern)
        MenuFuellen(menu, kSpeichernMenue, *this);
    else
        MenuFuellen(menu, kEmailMenue, *this);
    // Below the button, left-aligned with it; from a shortcut below the tool window's top.
    RECT below;
    // The control id equals the command, so the button is found by it. If it is missing or hidden,
    // the tool window's own rectangle is used. Both are in screen coordinates, as TrackPopupMenu
    // expects.
    HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(befehl));
    ::GetWindowRect(button && ::IsWindowVisible(button) ? button : m_hWnd, &below);
    // TPM_RETURNCMD makes the call wait and return the chosen command instead of sending
    // WM_COMMAND; 0 means the menu was dismissed.
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RETURNCMD, below.left, below.bottom, 0, m_hWnd, nullptr));
    DestroyMenu(menu);
    // This calls back into the dispatcher that opened the menu. None of the three menus contains a
    // command that opens another one, so it goes no deeper.
    if (chosen)
        BefehlAusfuehren(chosen);
}

void TToolForm::PopupMenu1Zeigen(POINT screen) {
    // Must come before the menu, so that a shape in progress or an open text box is settled before
    // a chosen command works on the drawing.
    PopupMenu1Popup();
    HMENU menu = CreatePopupMenu();
    // Start/Fertig is added by hand because its caption depends on winZustand_, which a constant
    // table cannot express.
    AppendMenu(
        menu, MF_STRING, kBefehlStartFertig,
        MenuText(*this, winZustand_ == 0 ? "ToolForm.StartText" : "ToolForm.FertigText", "F9").c_str());
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    // Once attached with MF_POPUP, a sub-menu belongs to its parent, and the single DestroyMenu
    // below frees all three.
    HMENU dicke = CreatePopupMenu();
    MenuFuellen(dicke, kDickeMenue, *this);
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(dicke),
               MenuText(*this, "ToolForm.Strichdicke1.Caption", nullptr).c_str());
    HMENU farbe = CreatePopupMenu();
    MenuFuellen(farbe, kFarbMenue, *this);
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(farbe),
               MenuText(*this, "ToolForm.Farbe1.Caption", nullptr).c_str());
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    MenuFuellen(menu, kWerkzeugMenue, *this);
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RETURNCMD, screen.x, screen.y, 0, m_hWnd, nullptr));
    DestroyMenu(menu);
    if (chosen)
        BefehlAusfuehren(chosen);
}

bool TToolForm::Tastendruck(UINT vk, TShiftState tasten) {
    // Other bits of the state are dropped before the comparison. Since the rest must match
    // exactly, Shift+Alt+R gives the filled rectangle and never the plain one.
    const TShiftState mod = tasten & (ssShift | ssAlt | ssCtrl);
    for (const Kuerzel& k : Tastenkuerzel())
        if (k.vk == vk && k.mod == mod) {
            // Only Start works while the screen is not frozen.
            if (winZustand_ != 1 && k.befehl != kBefehlStartFertig)
                return false;
            BefehlAusfuehren(k.befehl);
            return true;
        }
    return false;
}

// All input ends here. While the window is collapsed, anything but Start/Fertig is ignored, even
// when chosen from the context menu.
void TToolForm::BefehlAusfuehren(UINT befehl) {
    if (befehl == kBefehlStartFertig) {
        // Returns without the repaint at the end, as this click may close the whole program.
        StartFertigBtnClick();
        return;
    }
    if (winZustand_ != 1)
        return;
    // The groups turn an offset into the number the choosing methods expect: widths 1 to 4, marker
    // colours 1 to 4, opaque colours 11 to 16, extra colours 21 to 30. Offset 0 of the extra
    // colours is therefore 21.
    if (befehl >= kBefehlDicke1 && befehl < kBefehlDicke1 + 4)
        DickeWaehlen(static_cast<int>(befehl - kBefehlDicke1) + 1);
    else if (befehl >= kBefehlMarkCol1 && befehl < kBefehlMarkCol1 + 4)
        FarbeWaehlen(static_cast<int>(befehl - kBefehlMarkCol1) + 1);
    else if (befehl >= kBefehlDeckCol1 && befehl < kBefehlDeckCol1 + 6)
        FarbeWaehlen(static_cast<int>(befehl - kBefehlDeckCol1) + 11);
    else if (befehl >= kBefehlZusatzCol1 && befehl < kBefehlZusatzCol1 + 10)
        FarbeWaehlen(static_cast<int>(befehl - kBefehlZusatzCol1) + 21);
    else if (befehl > kBefehlWerkzeug1 && befehl < kBefehlZoomIn)
        WerkzeugWaehlen(static_cast<int>(befehl - kBefehlWerkzeug1));
    else {
        switch (befehl) {
        case kBefehlZoomIn:
            ZoomInBtnClick();
            break;
        case kBefehlZoomOut:
            ZoomOutBtnClick();
            break;
        case kBefehlRueckgaengig:
            RueckgaengigBtnClick();
            break;
        case kBefehlClear:
            ClearBtnClick();
            break;
        case kBefehlBlatt:
        case kBefehlSpeichern:
        case kBefehlEmail:
            // Opens a menu and runs the choice through a nested call of this method.
            KnopfMenue(befehl);
            break;
        case kBefehlDrucken:
            DruckBtnClick();
            break;
        case kBefehlAuswahlbereich:
            Auswahlbereich1Click();
            break;
        case kBefehlClip:
            ClipBtnClick();
            break;
        case kBefehlInfo:
        case kBefehlInfoEinstellungen:
            InfoBtnClick(befehl == kBefehlInfoEinstellungen);
            break;
        case kBefehlAusZwischenablage:
            AusZwischenablage1Click();
            break;
        case kBefehlAktuellesBild:
            AktuellesBildClick();
            break;
        case kBefehlWeissesBlatt:
            // White is the same value in either byte order, so COLORREF's blue-green-red layout
            // makes no difference here.
            BlattEinfarbig(0xFFFFFF);
            break;
        case kBefehlSchwarzesBlatt:
            SchwarzesBlatt1Click();
            break;
        case kBefehlKariert:
            BlattKariert(48);
            break;
        case kBefehlPunktraster:
            BlattPunktraster(48);
            break;
        case kBefehlLinien:
            BlattLinien(72);
            break;
        case kBefehlSpeichernUnter:
            Speichernunter1Click();
            break;
        case kBefehlPngAblegen:
        case kBefehlJpgAblegen:
            // The format numbers are 0 for PNG and 1 for JPEG, in the mail command below as well.
            AlsScreenshotAblegen(befehl == kBefehlPngAblegen ? 0 : 1);
            break;
        case kBefehlOrdnerOeffnen:
            ScreenshotOrdnerOeffnen1Click();
            break;
        case kBefehlEmailPng:
        case kBefehlEmailJpg:
            EmailVersenden(befehl == kBefehlEmailPng ? 0 : 1);
            break;
        case kBefehlEmailProgramm:
            EMailProgrammOeffnen1Click();
            break;
        default:
            break;
        }
    }
    // Runs after every command that got past the state check, so the pressed look follows a
    // changed width, colour or tool, whether it came from a button, a menu or a key.
    KnoepfeAktualisieren();
}

} // namespace inkpane
