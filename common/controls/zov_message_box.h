#pragma once
// The library's message box: the system box's arguments plus a help context, a modeless switch and
// a section of "again.ini" under which a ticked don't-ask-again box is remembered, so later calls
// with the same section and flag return 2 at once without showing anything.
#include "platform/base/win_types.h"

// The id of the closing button, plus kZovAskAgainBox or kZovRemindAgainBox when the box was
// ticked; 2 when suppressed; for a modeless box its window handle.
INT_PTR ZovMessageBox(HWND hOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType, UINT nHelpContext = 0,
                      BOOL bModeless = FALSE, LPCTSTR lpszSection = nullptr);
