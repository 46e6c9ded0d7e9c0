#pragma once
// A customisable tool bar whose buttons come from a tool-bar resource: the page frames' tool bar
// and the base of the tool bars in their own look. A double click never makes it jump between docked
// and floating; beside its buttons it opens the customise dialog.
#include "lmr/frame/tool_bar_ex.h"

class CUOCJToolBar : public CToolBarEx {
    DECLARE_DYNAMIC(CUOCJToolBar)
public:
    // The buttons and pictures of the resource, the button table rebuilt from them and the bar laid
    // out again for where it stands; FALSE when the resource is unknown.
    BOOL LoadToolBar(UINT nIDResource);

protected:
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
