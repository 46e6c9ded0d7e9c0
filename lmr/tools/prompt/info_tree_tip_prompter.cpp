/*
 * Shows one tip at a time: Show and the destructor go through Close, and a non-null m_prompt means
 * a window still exists to be destroyed.
 */
#include "lmr/tools/prompt/info_tree_tip_prompter.h"

#include "lmr/tools/prompt/dlg_prompt.h"

CInfoTreeTipPrompter::~CInfoTreeTipPrompter() {
    Close();
}

void CInfoTreeTipPrompter::Show(CWnd* bar, const CString& tip) {
    Close();
    new CDlgPrompt(bar, tip, &m_prompt, CDlgPrompt::kTemplateId, 0);
    if (m_prompt != nullptr)
        m_prompt->ShowPrompt(SW_SHOW);
}

void CInfoTreeTipPrompter::Close() {
    if (m_prompt != nullptr && m_prompt->m_hWnd != nullptr)
        m_prompt->DestroyWindow();
}
