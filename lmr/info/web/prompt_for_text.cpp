#include "lmr/info/web/prompt_for_text.h"

#include "lmr/frame/dialogs/dlg_public_input.h"

CString PromptForText(LPCTSTR caption, LPCTSTR prompt, LPCTSTR defaultText, const CStringArray* existingNames,
                      int editStyles) {
    CDlgPublicInput dialog;
    if (dialog.Ask(caption, prompt, defaultText, existingNames, editStyles) != IDOK)
        return CString();
    return dialog.m_text;
}
