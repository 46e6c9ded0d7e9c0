#pragma once
// A rich-edit view that lives in a dialog (the memo notebook's text panes): a click puts the caret
// in it without activating it as a frame's view, for there is no frame around it.
#include "platform/controls/rich_edit_view.h"

class CRichEditViewExt : public CRichEditView {
protected:
    afx_msg int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};
