#include "lmr/views/shared_ex_rights_dialog.h"

std::unique_ptr<CWnd>& SharedExRightsDialog() {
    static std::unique_ptr<CWnd> dialog;
    return dialog;
}
