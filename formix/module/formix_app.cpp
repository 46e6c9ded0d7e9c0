// The library's application object, the assembly of the library with its tools, and the object whose
// end is the library's unloading. Only the module holds them: nothing else refers to this file.
#include "formix/library/dlg_formula_man.h"
#include "formix/library/formix_state.h"
#include "formix/library/formula_tools_hook.h"
#include "formix/module/formix_assembly.h"

#include "common/config/user_path.h"

#include "platform/window/win_app.h"

#include <cstdlib>
#include <cstring>

namespace {

class CFormixWinApp : public CWinApp {
public:
    CFormixWinApp() { Formix().app = this; }
    ~CFormixWinApp() override { Formix().app = nullptr; }

    BOOL InitInstance() override {
        // Worked out once per process: the settings folder of the program that loaded the library.
        static const CString profile = GetUserPath(kUserPathSettings, 0) + "Formix.INI";
        std::free(const_cast<char*>(m_pszProfileName));
        m_pszProfileName = strdup(profile);
        return CWinApp::InitInstance();
    }
};

// Ends the manager when the library is unloaded, unless the manager is the process's main window.
class CFormixExport {
public:
    explicit CFormixExport(int openMode) { Formix().openMode = openMode; }
    ~CFormixExport() {
        if (Formix().openMode == kOpenStandAlone)
            return;
        CloseFormulaTools();
        CDlgFormulaMan* manager = Manager();
        if (!manager)
            return;
        // Its window's end deletes the manager and empties the slot.
        if (manager->GetSafeHwnd())
            manager->DestroyWindow();
        else
            delete manager;
        Formix().managerSlot = nullptr;
    }
};

const bool formixAssembled = (AssembleFormixModule(), true);
CFormixWinApp theFormixApp;
const BOOL formixStarted = theFormixApp.InitInstance();
CFormixExport theFormixExport(kOpenNormal);

} // namespace
