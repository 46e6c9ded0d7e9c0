#pragma once
// Saving and restoring a tool bar's buttons in the registry (TB_SAVERESTORE). The value is a block
// of 32-bit records, one per button: its command id, or kSavedSeparator for a separator without
// one. The owner takes part through TBN_SAVE and TBN_RESTORE and may keep data of its own in the
// block: on the first notification (item -1) it may replace the block, a global memory block, by a
// larger one and move the current position past its own data.
#include "platform/controls/commctrl.h"

namespace platform {

constexpr DWORD kSavedSeparator = 0xFFFFFFFF;

BOOL SaveToolbarLayout(HWND toolbar, HWND owner, const TBSAVEPARAMS& where);
// The buttons come back from those on the bar and those the owner offers (TBN_GETBUTTONINFO);
// saved commands that neither knows are left out. FALSE when nothing could be read.
BOOL RestoreToolbarLayout(HWND toolbar, HWND owner, const TBSAVEPARAMS& where);

} // namespace platform
