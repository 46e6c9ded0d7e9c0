#pragma once
// The captions of the right-hand panel's tabs by their command ids (40000-40056), in full or in the
// short form the narrow tab bar shows, and the file that lists the panel's tabs.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// "" for a command that has no tab.
CString GetRightTabCaption(UINT command, BOOL shortForm);
// "RightTabFile.cfg" in the settings folder.
CString RightTabFilePath();
