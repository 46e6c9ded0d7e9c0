#include "inkpane/inkpane_app.h"

#include "inkpane/program_start.h"
#include "inkpane/shift_state.h"
#include "inkpane/tool_buttons.h"
#include "inkpane/tool_form.h"
#include "platform/base/kernel_objects.h"
#include "platform/window/message_box.h"
#include "platform/window/win_messages.h"
#include "platform/window/window_api.h"

namespace inkpane {

InkpaneApp::InkpaneApp() : CWinApp(kProgrammTitel) {}

// The single-instance mutex is held as long as the application object lives.
InkpaneApp::~InkpaneApp() {
    if (einzelInstanz_)
        CloseHandle(einzelInstanz_);
}

BOOL InkpaneApp::InitInstance() {
    // A second instance says so and ends before any window exists or any setting is touched.
    if (!EinzelInstanzSichern(einzelInstanz_)) {
        MessageBox(nullptr, kLaeuftBereits, kProgrammTitel, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    exeDir_ = ProgrammOrdner();
    toolForm_ = std::make_unique<TToolForm>();
    if (!toolForm_->Erzeugen())
        return FALSE;
    m_pMainWnd = toolForm_.get();
    toolForm_->ShowWindow(SW_SHOW);
    toolForm_->ErsteAktivierung(exeDir_);
    return TRUE;
}

BOOL InkpaneApp::PreTranslateMessage(MSG* pMsg) {
    if (toolForm_ && pMsg) {
        toolForm_->MausradNachricht(*pMsg);
        // The two windows see every key before their controls do; the shortcuts work in both.
        // The surface handles its own keys; those of its controls and of the tool window go to it.
        const HWND surface = toolForm_->ScreenForm().m_hWnd;
        const HWND root = ::GetAncestor(pMsg->hwnd, GA_ROOT);
        const bool vorschau = toolForm_->WinZustand() == 1 && pMsg->hwnd != surface &&
                              (root == toolForm_->m_hWnd || root == surface);
        // Enter and Esc in the tool window press its Start/Fertig button, which is both its default
        // and its cancel button.
        const bool eingabeOderEsc = pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE;
        if (pMsg->message == WM_KEYDOWN && eingabeOderEsc && root == toolForm_->m_hWnd &&
            (ShiftAusTasten() & (ssShift | ssAlt | ssCtrl)) == 0) {
            toolForm_->BefehlAusfuehren(kBefehlStartFertig);
            return TRUE;
        }
        if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) {
            if (toolForm_->Tastendruck(static_cast<UINT>(pMsg->wParam), ShiftAusTasten()))
                return TRUE;
            if (vorschau)
                toolForm_->ScreenForm().FormKeyDown(static_cast<UINT>(pMsg->wParam));
        }
        if (pMsg->message == WM_KEYUP && vorschau)
            toolForm_->ScreenForm().FormKeyUp(static_cast<UINT>(pMsg->wParam));
    }
    return CWinApp::PreTranslateMessage(pMsg);
}

} // namespace inkpane
