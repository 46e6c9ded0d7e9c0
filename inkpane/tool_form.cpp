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

namespace {

HBITMAP ToolFormBildKopie(HBITMAP source, int width, int height) {
    HDC screen = GetDC(nullptr);
    HBITMAP copy = CreateCompatibleBitmap(screen, width, height);
    HDC from = CreateCompatibleDC(screen);
    HDC to = CreateCompatibleDC(screen);
    HGDIOBJ oldFrom = SelectObject(from, source);
    HGDIOBJ oldTo = SelectObject(to, copy);
    BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    ReleaseDC(nullptr, screen);
    return copy;
}

} // namespace

TToolForm::~TToolForm() {
    if (origScrBmp_)
        DeleteObject(origScrBmp_);
}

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
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    settings_.WinPosLeft = window.left;
    settings_.WinPosTop = window.top;
    EinstellungenLaden(settings_);
    state_.ZusatzCol = settings_.ZusatzCol;
    state_.DickeWaehlen(settings_.StiftdickeMode);
    state_.FarbeWaehlen(settings_.FarbMode);
    state_.Modus = settings_.WerkzeugMode;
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
    settings_.WerkzeugMode = state_.Modus;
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
    if (origScrBmp_)
        DeleteObject(origScrBmp_);
    origScrBmp_ = captured;
}

void TToolForm::StartFertigBtnClick() {
    if (winZustand_ == 0) {
        ScreenshotAufnehmen();
        if (!origScrBmp_)
            return;
        BITMAP size{};
        GetObject(origScrBmp_, sizeof size, &size);
        const RECT bounds = {0, 0, size.bmWidth, size.bmHeight};
        screenForm_.Zeigen(ToolFormBildKopie(origScrBmp_, size.bmWidth, size.bmHeight), bounds, this);
        winZustand_ = 1;
    } else {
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

LRESULT TToolForm::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == kStartFertigId && HIWORD(wParam) == BN_CLICKED) {
        StartFertigBtnClick();
        return 0;
    }
    // Settings are written once, when the tool window closes; a run that never got its first
    // activation has read none and overwrites none.
    if (message == WM_CLOSE && !start_)
        EinstellungenSichern();
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace inkpane
