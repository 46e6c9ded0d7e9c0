#pragma once
// The program-wide parameters of the status-bar message control: the interval at which a message
// scrolls and the most lines it shows before it scrolls. The main window sets them from the
// options whenever they change.
#include "platform/base/win_types.h"

WORD GetStatusMessageInterval();
void SetStatusMessageInterval(WORD milliseconds);
WORD GetStatusMessageLines();
void SetStatusMessageLines(WORD lines);
