/*
 * Runs two modal dialogs for indicator templates, one giving back a name and a type, the other
 * only whether it ended with OK, and fills the matching service slots with them.
 */
#include "lmr/ui/install_indicator_templates.h"

#include "lmr/services/service_slot.h"
#include "lmr/ui/dlg_indicator_templates.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

namespace {

bool SaveIndicatorTemplate(CWnd* owner, LPCSTR section, StockUserInfo* stock, CString* name, int* scope) {
    CDlgInputName dialog(owner);
    dialog.m_section = section;
    dialog.m_stock = stock;
    // On any other result the function returns before writing name and scope, so the caller's
    // values stay as they were.
    if (dialog.DoModal() != IDOK)
        return false;
    *name = dialog.m_name;
    *scope = dialog.m_type;
    return true;
}

bool ManageIndicatorTemplates(CWnd* owner, LPCSTR section, StockUserInfo* stock) {
    CDlgInputNameSet dialog(owner);
    dialog.m_section = section;
    dialog.m_stock = stock;
    return dialog.DoModal() == IDOK;
}

} // namespace

void InstallIndicatorTemplateDialogs(ServiceSet& services) {
    services.Fill(GetIndicatorTemplateDialogs().save, &SaveIndicatorTemplate);
    services.Fill(GetIndicatorTemplateDialogs().manage, &ManageIndicatorTemplates);
}
