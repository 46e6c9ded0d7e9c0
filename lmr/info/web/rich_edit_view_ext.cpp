#include "lmr/info/web/rich_edit_view_ext.h"

#include "platform/window/message_map.h"

BEGIN_MESSAGE_MAP(CRichEditViewExt, CRichEditView)
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

int CRichEditViewExt::OnMouseActivate(CWnd*, UINT, UINT) {
    // The window's own answer; the view's would make it the active view of the frame around the dialog.
    return static_cast<int>(Default());
}
