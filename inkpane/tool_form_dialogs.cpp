// The tool window's way to the info box and the settings, and how changed settings take effect.
#include "inkpane/info_box.h"
#include "inkpane/tool_form.h"

namespace inkpane {
namespace {

// The colour number as the colour buttons know it; 0 when no button has it.
int FarbKnopfNummer(int farbMode) {
    if ((farbMode >= 1 && farbMode <= 3) || (farbMode >= 11 && farbMode <= 16) ||
        (farbMode >= 21 && farbMode <= 30))
        return farbMode;
    // The fourth marker colour had two numbers.
    if (farbMode == 4 || farbMode == 5)
        return 4;
    return 0;
}

} // namespace

void TToolForm::InfoBtnClick(bool sofortEinstellungen) {
    TInfoBox box(*this);
    box.SofortEinstellungen = sofortEinstellungen;
    box.DoModal();
}

void TToolForm::EinstellungenUebernehmen(const Einstellungen& neu) {
    settings_.MauszeigerMode = neu.MauszeigerMode;
    settings_.AutoOpen = neu.AutoOpen;
    settings_.AutoClose = neu.AutoClose;
    settings_.MausradZoom = neu.MausradZoom;
    settings_.AutoScreenshot = neu.AutoScreenshot;
    settings_.ScreenshotDir = neu.ScreenshotDir;
    settings_.EmailDir = neu.EmailDir;
    settings_.MonitorMode = neu.MonitorMode;
    settings_.WerkzeugGroesseX = neu.WerkzeugGroesseX;
    settings_.WerkzeugGroesseY = neu.WerkzeugGroesseY;
    settings_.AnzZusatzCol = neu.AnzZusatzCol;
    settings_.ZusatzCol = neu.ZusatzCol;
    // The extra-colour buttons paint the colours anew.
    state_.ZusatzCol = settings_.ZusatzCol;
    KnoepfeAktualisieren();
    SetToolWindowSize();
    SetButtonEinstellungen();
}

void TToolForm::SetButtonEinstellungen() {
    if (screenForm_.m_hWnd)
        screenForm_.SetMauszeiger();
    if (state_.StiftdickeMode >= 1 && state_.StiftdickeMode <= 4)
        DickeWaehlen(state_.StiftdickeMode);
    if (const int farbe = FarbKnopfNummer(state_.FarbMode))
        FarbeWaehlen(farbe);
    if (state_.Modus >= kStift && state_.Modus <= kZoomansicht)
        WerkzeugWaehlen(state_.Modus);
    KnoepfeAktualisieren();
}

} // namespace inkpane
