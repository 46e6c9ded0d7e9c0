#include "inkpane/tool_form.h"

#include "inkpane/program_start.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/message_api.h"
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

LRESULT TToolForm::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Settings are written once, when the tool window closes; a run that never got its first
    // activation has read none and overwrites none.
    if (message == WM_CLOSE && !start_)
        EinstellungenSichern();
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace inkpane
