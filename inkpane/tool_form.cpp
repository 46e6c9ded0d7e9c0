#include "inkpane/tool_form.h"

#include "inkpane/program_start.h"
#include "inkpane/utility_routines.h"
#include "platform/backend/screen_capture.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/control_messages.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"

namespace inkpane {
namespace {

constexpr int kToolFormStartHoehe = 27;

// The texts of the Start/Fertig button: held here, not in a control, so a translation can set them.
FormTexts ToolFormVorgabeTexte() {
    return {
        {"ToolForm.StartText", "Start"},
        {"ToolForm.FertigText", "Fertig"},
        {"ToolForm.StartHint", "Bildschirm einfrieren und\nZeichenfunktionen aktivieren"},
        {"ToolForm.FertigHint", "Zeichenfunktionen abschalten\nund Bildschirm wieder herstellen"},
    };
}

} // namespace

TToolForm::TToolForm() : screenForm_(*this) {}

TToolForm::~TToolForm() = default;

BOOL TToolForm::Erzeugen() {
    texts_ = ToolFormVorgabeTexte();
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const DWORD exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    if (!CreateEx(exStyle, AfxRegisterWndClass(0), kProgrammTitel, style, 0, 5, kClientBreite,
                  kToolFormStartHoehe, nullptr, nullptr)) {
        return FALSE;
    }
    // The client area is what has its size; the frame adds what the border and caption take.
    RECT window;
    RECT client;
    ::GetWindowRect(m_hWnd, &window);
    ::GetClientRect(m_hWnd, &client);
    const int width = kClientBreite + (window.right - window.left) - client.right;
    const int height = kToolFormStartHoehe + (window.bottom - window.top) - client.bottom;
    ::MoveWindow(m_hWnd, GetSystemMetrics(SM_CXSCREEN) - width - 15, 5, width, height, FALSE);
    const RECT button = {0, 0, kClientBreite, kToolFormStartHoehe};
    return startFertigBtn_.Create(texts_["ToolForm.StartText"].c_str(),
                                  WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, button, this, kStartFertigId);
}

void TToolForm::ErsteAktivierung(const std::string& exeDir) {
    if (!start_)
        return;
    exeDir_ = exeDir;
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    settings_.WinPosLeft = window.left;
    settings_.WinPosTop = window.top;
    EinstellungenLaden(settings_);
    state_.ZusatzCol = settings_.ZusatzCol;
    state_.DickeWaehlen(settings_.StiftdickeMode);
    state_.FarbeWaehlen(settings_.FarbMode);
    WerkzeugWaehlen(settings_.WerkzeugMode);
    const SIZE size = {window.right - window.left, window.bottom - window.top};
    const POINT position = WinPosBegrenzen({settings_.WinPosLeft, settings_.WinPosTop}, size,
                                           {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    ::MoveWindow(m_hWnd, position.x, position.y, size.cx, size.cy, TRUE);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UebersetzungLaden(exeDir + kUebersetzungDatei, texts_);
    StartFertigTextSetzen();
    start_ = false;
}

void TToolForm::StartFertigTextSetzen() {
    const char* key = winZustand_ == 0 ? "ToolForm.StartText" : "ToolForm.FertigText";
    startFertigBtn_.SetWindowText(texts_[key].c_str());
}

void TToolForm::EinstellungenSichern() {
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    settings_.WinPosLeft = window.left;
    settings_.WinPosTop = window.top;
    settings_.StiftdickeMode = state_.StiftdickeMode;
    settings_.FarbMode = state_.FarbMode;
    // The zoom view is never stored: the next run starts with the pen.
    settings_.WerkzeugMode = state_.Modus == kZoomansicht ? kStift : state_.Modus;
    settings_.BereichRect = state_.BereichRect;
    EinstellungenSpeichern(settings_);
}

void TToolForm::ScreenshotAufnehmen() {
    // The tool window is never part of the picture: hidden, the screen given time to repaint.
    ::ShowWindow(m_hWnd, SW_HIDE);
    Warten(50);
    HBITMAP captured = platform::CaptureScreen();
    ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    if (!captured)
        return;
    BildErsetzen(bilder_.OrigScrBmp, captured);
    BildErsetzen(bilder_.BackupBmp, BildKopie(captured));
    BildErsetzen(bilder_.BackupOrigScrBmp, BildKopie(captured));
    BildErsetzen(bilder_.OrigScrStartBmp, BildKopie(captured));
    screenForm_.PositionenZuruecksetzen();
    state_.BakBereichRect = state_.BereichRect;
    state_.BakModus = state_.Modus;
}

void TToolForm::StartFertigBtnClick() {
    if (winZustand_ == 0) {
        ScreenshotAufnehmen();
        if (!bilder_.OrigScrBmp)
            return;
        const SIZE size = BildGroesse(bilder_.OrigScrBmp);
        screenForm_.Zeigen({0, 0, size.cx, size.cy});
        winZustand_ = 1;
    } else {
        // A drawing whose automatic screenshot was not written stays open, so nothing is lost.
        if (settings_.AutoScreenshot && ScreenshotSchreiben(false, 0) != Ablage::Geschrieben)
            return;
        if (settings_.AutoClose) {
            ::PostMessage(m_hWnd, WM_CLOSE, 0, 0);
            return;
        }
        winZustand_ = 2;
        screenForm_.Schliessen();
        winZustand_ = 0;
    }
    StartFertigTextSetzen();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TToolForm::SymbolEntfernen() {
    if (screenForm_.m_hWnd)
        screenForm_.Zeichenbewegung(0, -1, -1);
}

void TToolForm::WerkzeugWaehlen(int modus) {
    SymbolEntfernen();
    state_.Modus = Begrenzen(modus, kStift, kZoomansicht);
    WerkzeugAnwenden();
    if (state_.Modus == kBereich)
        CheckPanels();
}

void TToolForm::DickeWaehlen(int number) {
    SymbolEntfernen();
    state_.DickeWaehlen(number);
    WerkzeugAnwenden();
}

void TToolForm::FarbeWaehlen(int number, COLORREF picked) {
    if (state_.FarbeWaehlen(number, picked))
        screenForm_.TextfarbeAktualisieren();
}

void TToolForm::WerkzeugAnwenden() {
    if (!screenForm_.m_hWnd)
        return;
    screenForm_.TextSchriftSetzen();
    POINT mouse;
    ::GetCursorPos(&mouse);
    ::ScreenToClient(screenForm_.m_hWnd, &mouse);
    screenForm_.Zeichenbewegung(0, mouse.x, mouse.y);
}

void TToolForm::CheckPanels() {
    if (!screenForm_.m_hWnd)
        return;
    if (state_.Modus == kText && screenForm_.TextboxSichtbar()) {
        screenForm_.TextUebernehmen();
        screenForm_.Textrahmen();
    }
    SymbolEntfernen();
}

void TToolForm::PopupMenu1Popup() {
    screenForm_.ObjektVorschau();
    screenForm_.Lx = screenForm_.Ly = -1;
    CheckPanels();
}

void TToolForm::RueckgaengigBtnClick() {
    if (!screenForm_.m_hWnd)
        return;
    screenForm_.Sx = screenForm_.BakSx;
    screenForm_.Sy = screenForm_.BakSy;
    screenForm_.Lx = screenForm_.BakLx;
    screenForm_.Ly = screenForm_.BakLy;
    state_.BereichRect = state_.BakBereichRect;
    screenForm_.ZeichnungSetzen(bilder_.BackupBmp);
    BildErsetzen(bilder_.OrigScrBmp, BildKopie(bilder_.BackupOrigScrBmp));
    state_.Modus = state_.BakModus;
    CheckPanels();
}

void TToolForm::ClearBtnClick() {
    if (!screenForm_.m_hWnd)
        return;
    BildErsetzen(bilder_.BackupBmp, BildKopie(screenForm_.Zeichnung()));
    screenForm_.BakSx = screenForm_.Sx;
    screenForm_.BakSy = screenForm_.Sy;
    screenForm_.BakLx = screenForm_.Lx;
    screenForm_.BakLy = screenForm_.Ly;
    screenForm_.Sx = screenForm_.Sy = screenForm_.Lx = screenForm_.Ly = -1;
    screenForm_.ZeichnungSetzen(bilder_.OrigScrBmp);
}

LRESULT TToolForm::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == kStartFertigId && HIWORD(wParam) == BN_CLICKED) {
        StartFertigBtnClick();
        return 0;
    }
    // Settings are written once, when the tool window closes; a run that never got its first
    // activation has read none and overwrites none.
    if (message == WM_CLOSE && !EmailBilderAufraeumen())
        return 0;
    if (message == WM_CLOSE && !start_)
        EinstellungenSichern();
    // The mouse reaching the tool window commits a pending text and takes the symbol off the surface.
    if (message == WM_MOUSEMOVE || message == WM_SETCURSOR)
        CheckPanels();
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace inkpane
