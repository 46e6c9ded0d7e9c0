#pragma once
// The program's options, last tool, colour and width, print values and tool-window position, kept
// under the user's registry key: read once at the first activation, written once at the end.
#include <array>
#include <string>

#include "inkpane/drawing_state.h"
#include "platform/base/win_geometry.h"

namespace inkpane {

inline constexpr const char* kEinstellungenSchluessel = "Software\\Korvelstad\\Inkpane";
inline constexpr const char* kScreenshotDirVorgabe = "%docdir%\\Inkpane\\Screenshots";
inline constexpr const char* kEmailDirVorgabe = "%docdir%\\Inkpane\\Email";

// The ranges of the tool-button size the settings dialog offers.
inline constexpr int kWerkzeugGroesseXMin = 25;
inline constexpr int kWerkzeugGroesseYMin = 24;
inline constexpr int kWerkzeugGroesseMax = 100;

struct Einstellungen {
    int MauszeigerMode = 1;
    bool AutoOpen = false;
    bool AutoClose = false;
    bool MausradZoom = true;
    int BlattLinienFrei = 25;
    int BlattKariertFrei = 50;
    int BlattNotenlinienFrei = 8;
    bool AutoScreenshot = false;
    std::string ScreenshotDir = kScreenshotDirVorgabe;
    std::string EmailDir = kEmailDirVorgabe;
    int MonitorMode = 0;
    int AnzZusatzCol = 0;
    std::array<COLORREF, 10> ZusatzCol = kZusatzfarbenVorgabe;
    int StiftdickeMode = 3;
    int FarbMode = 1;
    int WerkzeugMode = kStift;
    RECT BereichRect = {-1, -1, -1, -1}; // written at the end, never read back
    int WerkzeugGroesseX = 25;
    int WerkzeugGroesseY = 24;
    double DruckenLiRand = 2.5;
    double DruckenObRand = 1.8;
    double DruckenBreite = 16.0;
    double DruckenHoehe = 17.0;
    bool DruckenSeitRatio = true;
    int WinPosLeft = 0;
    int WinPosTop = 5;
};

// Reads the stored values over `values`, whose fields are the defaults. A value of the wrong type
// keeps its default (it is rewritten at the end); the button size is pulled into the dialog's range.
void EinstellungenLaden(Einstellungen& values);
// Writes every value in table order; the zoom view is stored as the pen.
void EinstellungenSpeichern(const Einstellungen& values);

// The tool window's stored position pulled back inside the primary screen, 5 pixels in from the
// top-left, 15 from the right and 12 from the bottom.
POINT WinPosBegrenzen(POINT stored, SIZE window, SIZE screen);

} // namespace inkpane
