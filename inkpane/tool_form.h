#pragma once
// The tool window: a narrow window that stays above the others, holding the Start/Fertig button and
// the drawing state. Closing it ends the program.
#include <memory>
#include <string>
#include <vector>

#include "inkpane/drawing_state.h"
#include "inkpane/druck_form.h"
#include "inkpane/meld_form.h"
#include "inkpane/pictures.h"
#include "inkpane/screen_form.h"
#include "inkpane/settings.h"
#include "inkpane/shift_state.h"
#include "inkpane/translation.h"
#include "platform/controls/button.h"
#include "platform/controls/tooltip.h"
#include "platform/window/owner_draw.h"
#include "platform/window/wnd.h"

namespace inkpane {

class TToolForm : public CWnd {
public:
    static constexpr UINT kStartFertigId = 100;
    static constexpr int kClientBreite = 52;

    TToolForm();

    // Creates the window at the right edge of the primary screen with its default texts.
    BOOL Erzeugen();
    // The first activation: the stored settings (the window pulled back onto the primary screen),
    // the texts of the translation file in `exeDir`, then the Start text shown.
    void ErsteAktivierung(const std::string& exeDir);
    // Stores the settings with the current tool, colour, width and position.
    void EinstellungenSichern();
    ~TToolForm() override;
    // Start: freezes the screen under a drawing surface. Fertig: closes the surface again, or the
    // whole program when `AutoClose` is on.
    void StartFertigBtnClick();
    // Shows the button's caption for the current state (collapsed: Start, drawing: Fertig).
    void StartFertigTextSetzen();

    // Tool n (1..15) becomes current and its symbol follows the mouse at once.
    void WerkzeugWaehlen(int modus);
    // Width number 1..4.
    void DickeWaehlen(int number);
    // A colour number as the colour buttons give them (0 takes `picked`).
    void FarbeWaehlen(int number, COLORREF picked = 0);
    // After a change of tool or width: the text font and the tool symbol at the mouse follow it.
    void WerkzeugAnwenden();
    // Commits an open text box and removes the tool symbol from the surface.
    void CheckPanels();
    // Before the context menu or an output: the shape in progress is dropped, the rest as CheckPanels.
    void PopupMenu1Popup();
    // The zoom view around a point at 200%, the tool of before kept to return to.
    void ZoomInit(int sx, int sy);
    // A new factor with the picture point under (sx, sy) kept there; factor 1 ends the zoom view.
    void UpdateZoom(int sx, int sy, float fak);
    void ZoomInBtnClick();
    void ZoomOutBtnClick();
    // The wheel zooms in the surface or the tool window; the message goes on either way.
    void MausradNachricht(const MSG& message);
    bool ErsteAktivierungAusstehend() const { return start_; }
    // One level of undo: the state of the last press, Start or clear comes back.
    void RueckgaengigBtnClick();
    // Every annotation gone, the background kept; can be undone.
    void ClearBtnClick();

    // Sheets: the background becomes a blank or patterned sheet, or the clipboard's picture, and
    // every annotation goes; both can be undone once.
    void BlattEinfarbig(COLORREF colour);
    void BlattLinien(int abstand);
    void BlattLinienAnzahl(int anzahl);
    void BlattKariert(int abstand);
    void BlattKariertAnzahl(int anzahl);
    void BlattPunktraster(int abstand);
    void BlattNotenlinien(int anzahl);
    // Free sheets: the count dialog shows the stored count; after OK the count is stored and the
    // sheet drawn with it, after Cancel nothing happens.
    void Linienfrei1Click();
    void Kariertfrei1Click();
    void Notenlinienfrei1Click();
    // A black sheet; a marker colour, which would not show on it, becomes the opaque one.
    void SchwarzesBlatt1Click();
    // Back to the screenshot of the last Start.
    void AktuellesBildClick();
    void AusZwischenablage1Click();

    // A button or menu command of the tool window.
    void BefehlAusfuehren(UINT befehl);
    // The shortcuts of the context menu and the keys of the tool window; true when the key was one.
    bool Tastendruck(UINT vk, TShiftState tasten);
    // The context menu at a screen point; the surface shows the same one.
    void PopupMenu1Zeigen(POINT screen);
    // The width of the bar from the button size, then the collapsed or expanded height.
    void SetToolWindowSize();
    // Whether a button shows as pressed: the current width, colour and tool.
    bool KnopfGedrueckt(UINT befehl) const;

    // Output. Every command first takes the tool symbol, a preview and an open text box off the
    // drawing, then uses the selection area or, without one, the whole drawing.
    void SetAuswahlBmp();
    // F7 (PNG, format 0) and F8 (JPEG, format 1): the selection into the screenshot folder.
    void AlsScreenshotAblegen(int format);
    // False only when the screenshot folder cannot be used.
    bool ScreenshotAblegen(bool auswahl, int format);
    void EmailVersenden(int format);
    void ClipBtnClick();
    void Speichernunter1Click();
    void ScreenshotOrdnerOeffnen1Click();
    void EMailProgrammOeffnen1Click();
    // The selection-area dialog, modal.
    void Auswahlbereich1Click();
    // The info box, modal; with `sofortEinstellungen` the settings dialog opens on top of it at once.
    void InfoBtnClick(bool sofortEinstellungen = false);
    // The settings dialog's values taken over: the extra colours and the button size show at once,
    // the pointer, width, colour and tool are applied again. Nothing is stored before the close.
    void EinstellungenUebernehmen(const Einstellungen& neu);
    // The surface's pointer, then the width, colour and tool of the drawing state chosen again as by
    // their buttons; a number without a button chooses nothing.
    void SetButtonEinstellungen();
    TMeldForm& MeldForm() { return meldForm_; }
    // The print dialog, modal.
    void DruckBtnClick();
    // The selection or the whole drawing printed into the PDF file; a job that cannot start says so.
    bool Drucken(const DruckLage& lage, const std::string& ausgabe);
    // The PDF file a print writes unless the user picks another: in the screenshot folder, named
    // like the next screenshot.
    std::string DruckDateiVorschlag() const;
    std::string ScreenshotOrdner() const;
    std::string EmailOrdner() const;
    const std::vector<std::string>& ChronikDateiList() const { return chronikDateiList_; }
    const std::vector<std::string>& EmailDateiList() const { return emailDateiList_; }

    const DrawingState& Zustand() const { return state_; }
    DrawingState& ZustandAendern() { return state_; }
    Bilder& Bildsatz() { return bilder_; }
    const Einstellungen& Optionen() const { return settings_; }
    Einstellungen& OptionenAendern() { return settings_; }
    const FormTexts& Texte() const { return texts_; }
    // The hints shown over the buttons.
    const CToolTipCtrl& Hinweise() const { return hinweise_; }
    // The program's folder, with a trailing backslash.
    const std::string& ExeDir() const { return exeDir_; }
    CButton& StartFertigBtn() { return startFertigBtn_; }
    int WinZustand() const { return winZustand_; }
    // The background: the screenshot of the last Start, without the tool window, or a sheet.
    HBITMAP OrigScrBmp() const { return bilder_.OrigScrBmp; }
    TScreenForm& ScreenForm() { return screenForm_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ScreenshotAufnehmen();
    // The monitor to freeze: the second, the first, or the one holding the tool window.
    RECT MonitorWaehlen() const;
    void LeisteErzeugen();
    // The hints of the buttons from the forms' texts.
    void HinweiseSetzen();
    void FensterKlein();
    void FensterGross();
    void KnoepfeAktualisieren();
    void KnopfMalen(const DRAWITEMSTRUCT& item);
    // One of the three button menus below its button.
    void KnopfMenue(UINT befehl);
    // The symbol drawn with the old tool and width is erased before either changes, so that a
    // shortcut pressed over the surface leaves no trace of it.
    void SymbolEntfernen();
    enum class Ablage { Geschrieben, OrdnerFehlt, SchreibFehler };
    Ablage ScreenshotSchreiben(bool auswahl, int format);
    // True when the folder exists or could be made.
    static bool OrdnerBereit(const std::string& folder);
    // The question at the end about the mailed pictures; false when the close is cancelled.
    bool EmailBilderAufraeumen();
    // The background drawn anew by `muster` after its undo copy is taken, then the drawing cleared.
    template <typename Muster> void BlattAnlegen(Muster muster);
    // The count dialog with the caption and the stored count; true after OK, with the count stored.
    bool FreieAnzahl(const char* caption, int& anzahl);

    DrawingState state_;
    std::string exeDir_;
    int screenshotAnzahl_ = 0;
    int emailAnzahl_ = 0;
    std::vector<std::string> chronikDateiList_;
    std::vector<std::string> emailDateiList_;
    Bilder bilder_;
    Einstellungen settings_;
    FormTexts texts_;
    CButton startFertigBtn_;
    std::vector<std::unique_ptr<CButton>> knoepfe_;
    CToolTipCtrl hinweise_;
    int knopfHoehe_ = 27;  // the client height collapsed
    int leisteHoehe_ = 27; // and with the bar
    bool start_ = true;
    int winZustand_ = 0;
    TScreenForm screenForm_;
    TMeldForm meldForm_;
    RECT monitor_ = {0, 0, 0, 0}; // the frozen monitor, in screen coordinates
};

} // namespace inkpane
