#pragma once
// The hypertext page of the main window's information-tree bar: an HTML panel of the bar.
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"

class CInfoTreeHtmlPages : public CDlgToolBarInfoTree::HyperTextPageKit {
public:
    CZovBaseDialog* Make(CWnd* bar, CZovBaseDialog** slot, const CString& address) override;
    void Revisit(CZovBaseDialog* page, const CString& address) override;
};
