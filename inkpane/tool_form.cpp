/*
 * Runs the tool window: it takes the screenshot, opens and closes the drawing surface, and turns
 * button, wheel and timer messages into changes of the drawing state. Erzeugen has to come first,
 * then ErsteAktivierung, which loads the settings; StartFertigBtnClick then switches between idle
 * and drawing. Methods change state_ and the bitmaps, then WerkzeugAnwenden and CheckPanels bring
 * the surface and its panels into line. Zoom buttons, undo and clear do nothing while no surface
 * window exists.
 */
#include "inkpane/tool_form.h"

#include "inkpane/form_texts.h"
#include "inkpane/hilfe.h"
#include "inkpane/info_box.h"
#include "inkpane/program_start.h"
#include "inkpane/utility_routines.h"
#include "platform/backend/screen_capture.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/control_messages.h"
#include "platform/window/message_api.h"
#include "platform/window/monitors.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"

namespace inkpane {
namespace {

constexpr int kToolFormStartHoehe = 27;
constexpr UINT_PTR kTimer1 = 1;
constexpr UINT kAutoOpenVerzoegerung = 250;

} // namespace

// The help handler captures this, so it must not outlive the form; the destructor takes it out
// again.
TToolForm::TToolForm() : screenForm_(*this) {
    // Every help topic is on the help page beside the program.
    HilfeAnzeigerSetzen([this](HWND window, DWORD) { DokumentOeffnen(window, exeDir_ + kHilfeSeite); });
}

TToolForm::~TToolForm() {
    HilfeAnzeigerSetzen({});
}

BOOL TToolForm::Erzeugen() {
    texts_ = VorgabeTexte();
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
    // CreateEx took the client size as the size of the whole window. If 52 outside leave 46
    // inside, the frame takes 6, and the new width is 52 + 6 = 58.
    const int width = kClientBreite + (window.right - window.left) - client.right;
    const int height = kToolFormStartHoehe + (window.bottom - window.top) - client.bottom;
    ::MoveWindow(m_hWnd, GetSystemMetrics(SM_CXSCREEN) - width - 15, 5, width, height, FALSE);
    const RECT button = {0, 0, kClientBreite, kToolFormStartHoehe};
    if (!startFertigBtn_.Create(texts_["ToolForm.StartText"].c_str(),
                                WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, button, this, kStartFertigId)) {
        return FALSE;
    }
    LeisteErzeugen();
    return TRUE;
}

// Runs its body once, guarded by start_. That flag turns false at the very end, and from then on
// closing the window stores the settings.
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
    SetToolWindowSize();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Translations go over the default texts from Erzeugen. The Start button already shows a
    // default, so its text has to be set again afterwards.
    UebersetzungLaden(exeDir + kUebersetzungDatei, texts_);
    StartFertigTextSetzen();
    if (settings_.AutoOpen)
        ::SetTimer(m_hWnd, kTimer1, kAutoOpenVerzoegerung, nullptr);
    start_ = false;
}

void TToolForm::StartFertigTextSetzen() {
    const char* key = winZustand_ == 0 ? "ToolForm.StartText" : "ToolForm.FertigText";
    startFertigBtn_.SetWindowText(texts_[key].c_str());
    HinweiseSetzen();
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

// Mode 2 asks for the second monitor, mode 1 for the first. With mode 2 and a single monitor both
// tests fail, and the monitor nearest to the tool window is taken; the primary screen's size is
// the last resort.
RECT TToolForm::MonitorWaehlen() const {
    const std::vector<RECT> monitors = platform::MonitorRects();
    if (settings_.MonitorMode == 2 && monitors.size() > 1)
        return monitors[1];
    if (settings_.MonitorMode == 1 && !monitors.empty())
        return monitors[0];
    MONITORINFO info{sizeof info, {}, {}, 0};
    if (GetMonitorInfo(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &info))
        return info.rcMonitor;
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void TToolForm::ScreenshotAufnehmen() {
    monitor_ = MonitorWaehlen();
    // The tool window is never part of the picture: hidden, the screen given time to repaint.
    ::ShowWindow(m_hWnd, SW_HIDE);
    Warten(50);
    HBITMAP screen = platform::CaptureScreen();
    ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    // The window is shown again before this check, so a failed capture does not leave it hidden.
    if (!screen)
        return;
    HBITMAP captured = BildAusschnitt(screen, monitor_);
    DeleteObject(screen);
    // Each slot gets a bitmap of its own, so replacing one leaves the others valid. The undo slots
    // are filled too: an undo before the first stroke leads back to the fresh capture.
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
        screenForm_.Zeigen(monitor_);
        FensterGross();
    } else {
        // A drawing whose automatic screenshot was not written stays open, so nothing is lost.
        if (settings_.AutoScreenshot && ScreenshotSchreiben(false, 0) != Ablage::Geschrieben)
            return;
        // The close is posted, not sent, so this call returns before the window goes.
        if (settings_.AutoClose) {
            ::PostMessage(m_hWnd, WM_CLOSE, 0, 0);
            return;
        }
        // Set before the surface closes: from here MausradNachricht, which wants state 1, ignores
        // the wheel.
        winZustand_ = 2;
        screenForm_.Schliessen();
        FensterKlein();
    }
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// (-1, -1) means no position; a move there takes the tool's symbol off the surface.
void TToolForm::SymbolEntfernen() {
    if (screenForm_.m_hWnd)
        screenForm_.Zeichenbewegung(0, -1, -1);
}

// The symbol goes first, while state_ still describes the tool that drew it. Asking for the zoom
// view without a surface leaves the pen chosen, since ZoomInBtnClick returns at once.
void TToolForm::WerkzeugWaehlen(int modus) {
    SymbolEntfernen();
    if (modus == kZoomansicht) {
        // The zoom view opens around the centre, the tool of before kept.
        state_.Modus = kStift;
        ZoomInBtnClick();
        return;
    }
    state_.Modus = Begrenzen(modus, kStift, kLupe);
    if (state_.Modus == kLupe && screenForm_.m_hWnd) {
        // Magnifier and zoom view share Img2, so the scale, offset and picture left by the zoom
        // view are replaced. The magnifier starts at 200% each time it is chosen.
        state_.LupeFak = 2;
        TZoomBild& bild = screenForm_.Img2;
        bild.Scale = 1;
        bild.OffsetHorz = bild.OffsetVert = 0;
        bild.BitmapSetzen(screenForm_.Zeichnung());
    }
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
    screenForm_.AuswahlBereichZeigen();
    const bool img2 = state_.Modus == kLupe || state_.Modus == kZoomansicht;
    if (screenForm_.Img2.Visible != img2) {
        screenForm_.Img2.Visible = img2;
        screenForm_.Img2.LayerVisible = false;
        ::InvalidateRect(screenForm_.m_hWnd, nullptr, FALSE);
    }
    screenForm_.SetMauszeiger();
    screenForm_.TextSchriftSetzen();
    POINT mouse;
    ::GetCursorPos(&mouse);
    ::ScreenToClient(screenForm_.m_hWnd, &mouse);
    // A move without buttons at the real mouse position lets the new tool show itself at once,
    // before the mouse moves.
    screenForm_.Zeichenbewegung(0, mouse.x, mouse.y);
}

// Runs on each mouse move over the tool window, so it must stand being repeated. A visible text
// box is committed before the panels follow the mode.
void TToolForm::CheckPanels() {
    if (!screenForm_.m_hWnd)
        return;
    if (state_.Modus == kText && screenForm_.TextboxSichtbar()) {
        screenForm_.TextUebernehmen();
        screenForm_.Textrahmen();
    }
    screenForm_.FadenkreuzInfoPan.Zeigen(state_.Modus == kBereich);
    screenForm_.ZoomInfoPan.Zeigen(state_.Modus == kZoomansicht);
    screenForm_.BereichInfoPan.Zeigen(state_.Modus == kBereich && state_.AuswahlbereichAktiv());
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
    // A copy goes in, so BackupOrigScrBmp keeps its own bitmap for another undo.
    BildErsetzen(bilder_.OrigScrBmp, BildKopie(bilder_.BackupOrigScrBmp));
    state_.Modus = state_.BakModus;
    // The tool's look and the frame of the selection follow the restored state, so what is shown
    // is what the output commands take.
    SetButtonEinstellungen();
    screenForm_.AuswahlBereichZeigen();
    CheckPanels();
}

void TToolForm::ClearBtnClick() {
    if (!screenForm_.m_hWnd)
        return;
    // The drawing and its points are saved before they are reset, so RueckgaengigBtnClick can
    // bring them back.
    BildErsetzen(bilder_.BackupBmp, BildKopie(screenForm_.Zeichnung()));
    screenForm_.BakSx = screenForm_.Sx;
    screenForm_.BakSy = screenForm_.Sy;
    screenForm_.BakLx = screenForm_.Lx;
    screenForm_.BakLy = screenForm_.Ly;
    screenForm_.Sx = screenForm_.Sy = screenForm_.Lx = screenForm_.Ly = -1;
    screenForm_.ZeichnungSetzen(bilder_.OrigScrBmp);
    if (state_.Modus == kZoomansicht) {
        // Number 1 is 100%, at which UpdateZoom closes the zoom view and returns to the tool of
        // before.
        state_.ZoomfaktorSetzen(1);
        UpdateZoom(0, 0, state_.ZoomFak);
    } else if (state_.Modus == kLupe) {
        WerkzeugWaehlen(kLupe);
    }
}

void TToolForm::ZoomInit(int sx, int sy) {
    // The mouse position outlives the clearing of the old tool's symbol: the next wheel turn
    // zooms around the mouse even before it moves again. The zoom view draws no symbol there.
    const int sxVorher = screenForm_.Sx, syVorher = screenForm_.Sy;
    // Has to run before Modus changes: CheckPanels commits a pending text just while the text tool
    // is the mode.
    PopupMenu1Popup();
    screenForm_.Lx = screenForm_.Ly = -1;
    // A call from within the zoom view must not store the zoom view as the tool to return to.
    if (state_.Modus != kZoomansicht)
        state_.VorZoomModus = state_.Modus;
    state_.Modus = kZoomansicht;
    state_.ZoomfaktorSetzen(2);
    TZoomBild& bild = screenForm_.Img2;
    bild.LayerVisible = false;
    bild.Scale = state_.ZoomFak;
    bild.BitmapSetzen(screenForm_.Zeichnung());
    // Picture point p appears at offset + 2 * p. For sx = 400 the offset is -400, so point 400
    // stays at 400.
    bild.OffsetHorz = (1 - state_.ZoomFak) * static_cast<float>(sx);
    bild.OffsetVert = (1 - state_.ZoomFak) * static_cast<float>(sy);
    WerkzeugAnwenden();
    CheckPanels();
    screenForm_.Sx = sxVorher;
    screenForm_.Sy = syVorher;
    ::InvalidateRect(screenForm_.m_hWnd, nullptr, FALSE);
}

// Keeps the picture point under (sx, sy) in place; that point is (sx - offset) / old scale. From
// 200% to 300% at 960 with offset -960 the point is 960, and the new offset is 960 - 2880 = -1920.
// SetZoomOffset then keeps the picture covering the view.
void TToolForm::UpdateZoom(int sx, int sy, float fak) {
    state_.ZoomFak = fak;
    TZoomBild& bild = screenForm_.Img2;
    const float s = bild.Scale;
    const float ox = static_cast<float>(sx) - (static_cast<float>(sx) - bild.OffsetHorz) / s * fak;
    const float oy = static_cast<float>(sy) - (static_cast<float>(sy) - bild.OffsetVert) / s * fak;
    bild.Scale = fak;
    screenForm_.SetZoomOffset(ox, oy);
    screenForm_.SetZoomInfo();
    ::InvalidateRect(screenForm_.m_hWnd, nullptr, FALSE);
    // At 100% the zoom view ends. Modus is set back before CheckPanels, which hides the zoom panel
    // by it; WerkzeugWaehlen then sets up the tool again.
    if (fak == 1 && state_.VorZoomModus != kZoomansicht) {
        screenForm_.ZoomFadenkreuz(false);
        state_.Modus = state_.VorZoomModus;
        screenForm_.Sx = screenForm_.Sy = -1;
        CheckPanels();
        WerkzeugWaehlen(state_.Modus);
    }
}

void TToolForm::ZoomInBtnClick() {
    if (!screenForm_.m_hWnd)
        return;
    const SIZE view = BildGroesse(screenForm_.Zeichnung());
    if (state_.Modus != kZoomansicht) {
        ZoomInit(view.cx / 2, view.cy / 2);
        return;
    }
    state_.ZoomfaktorSetzen(state_.ZoomfakNr + 1);
    UpdateZoom(view.cx / 2, view.cy / 2, state_.ZoomFak);
}

void TToolForm::ZoomOutBtnClick() {
    if (!screenForm_.m_hWnd || state_.Modus != kZoomansicht)
        return;
    const SIZE view = BildGroesse(screenForm_.Zeichnung());
    state_.ZoomfaktorSetzen(state_.ZoomfakNr - 1);
    UpdateZoom(view.cx / 2, view.cy / 2, state_.ZoomFak);
}

void TToolForm::MausradNachricht(const MSG& message) {
    if (message.message != WM_MOUSEWHEEL || winZustand_ != 1 || !settings_.MausradZoom || !screenForm_.m_hWnd)
        return;
    const HWND active = ::GetActiveWindow();
    if (active != m_hWnd && active != screenForm_.m_hWnd)
        return;
    // The turn is the signed high word, and cutting to 32 bits keeps its sign: 120 gives 0x780000,
    // -120 a negative number. Key flags in the low word stay below 0x10000 and can't pass for a
    // turn.
    const auto wParam = static_cast<int32_t>(message.wParam);
    if (state_.Modus != kZoomansicht) {
        if (wParam >= 0x10000)
            ZoomInit(screenForm_.Sx, screenForm_.Sy);
        return;
    }
    if (wParam > 0xFFFF)
        state_.ZoomfaktorSetzen(state_.ZoomfakNr + 1);
    else if (wParam < 0)
        state_.ZoomfaktorSetzen(state_.ZoomfakNr - 1);
    UpdateZoom(screenForm_.Sx, screenForm_.Sy, state_.ZoomFak);
}

LRESULT TToolForm::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kTimer1) {
        // Opening at start: once the windows have drawn what is waiting, Start is pressed.
        ::KillTimer(m_hWnd, kTimer1);
        // The timer is stopped before this wait, so it can't fire again and press Start twice.
        Warten(0);
        StartFertigBtnClick();
        return 0;
    }
    // Menu items come through here as well: their high word is 0, the value of BN_CLICKED.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        BefehlAusfuehren(LOWORD(wParam));
        return 0;
    }
    if (message == WM_DRAWITEM && lParam) {
        KnopfMalen(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (message == WM_CONTEXTMENU) {
        // Read as signed, since a monitor to the left of or above the primary one has negative
        // coordinates.
        PopupMenu1Zeigen({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    }
    // Settings are written once, when the tool window closes; a run that never got its first
    // activation has read none and overwrites none.
    if (message == WM_CLOSE && !EmailBilderAufraeumen())
        return 0;
    // Comes after EmailBilderAufraeumen: if that refuses, the window stays open and nothing is
    // stored.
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
