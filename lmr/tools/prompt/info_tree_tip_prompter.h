#pragma once
// The information tree's rich tip as the program shows it: a notice window over the tree bar, one
// at a time, gone with the next tip or the bar.
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"

class CDlgPrompt;

class CInfoTreeTipPrompter : public CDlgToolBarInfoTree::TipPrompter {
public:
    ~CInfoTreeTipPrompter() override;
    void Show(CWnd* bar, const CString& tip) override;
    void Close() override;
    CDlgPrompt* Shown() const { return m_prompt; }

private:
    // The window clears it when it goes.
    CDlgPrompt* m_prompt = nullptr;
};
