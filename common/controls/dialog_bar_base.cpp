#include "common/controls/dialog_bar_base.h"

#include "platform/window/message_map.h"

IMPLEMENT_DYNAMIC(CDialogBarBase, CDialogBar)

BEGIN_MESSAGE_MAP(CDialogBarBase, CDialogBar)
ON_WM_NCPAINT()
END_MESSAGE_MAP()

void CDialogBarBase::OnNcPaint() {}
