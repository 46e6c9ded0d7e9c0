#pragma once
// The tool window: a narrow window that stays above the others, holding the Start/Fertig button and
// the drawing state. Closing it ends the program.
#include <string>

#include "inkpane/drawing_state.h"
#include "inkpane/screen_form.h"
#include "inkpane/settings.h"
#include "inkpane/translation.h"
#include "platform/controls/button.h"
#include "platform/window/wnd.h"

namespace inkpane {

class TToolForm : public CWnd {
public:
    static constexpr UINT kStartFertigId = 100;
    static constexpr int kClientBreite = 52;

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

    const DrawingState& Zustand() const { return state_; }
    const Einstellungen& Optionen() const { return settings_; }
    const FormTexts& Texte() const { return texts_; }
    CButton& StartFertigBtn() { return startFertigBtn_; }
    int WinZustand() const { return winZustand_; }
    // The background: the screenshot of the last Start, without the tool window.
    HBITMAP OrigScrBmp() const { return origScrBmp_; }
    TScreenForm& ScreenForm() { return screenForm_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ScreenshotAufnehmen();

    DrawingState state_;
    Einstellungen settings_;
    FormTexts texts_;
    CButton startFertigBtn_;
    bool start_ = true;
    int winZustand_ = 0;
    HBITMAP origScrBmp_ = nullptr;
    TScreenForm screenForm_;
};

} // namespace inkpane
