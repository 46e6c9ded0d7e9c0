/*
 * Routes the header's mouse-button and key messages to its pass-through handlers.
 */
#include "lmr/ui/header_ctrl_ex.h"

#include "platform/window/message_map.h"

BEGIN_MESSAGE_MAP(CHeaderCtrlEx, CHeaderCtrl)
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()
