#include "inkpane/inkpane_app.h"

#include "inkpane/program_start.h"
#include "inkpane/tool_form.h"
#include "platform/window/message_box.h"

namespace inkpane {

InkpaneApp::InkpaneApp() : CWinApp(kProgrammTitel) {}

InkpaneApp::~InkpaneApp() = default;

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
    if (toolForm_ && pMsg)
        toolForm_->MausradNachricht(*pMsg);
    return CWinApp::PreTranslateMessage(pMsg);
}

} // namespace inkpane
