#pragma once
// The program's own cursors among its resources: the hand that pans the zoom view and the pipette
// that picks a colour from it. The system's hand and cross stand in when the files are missing.
#include "platform/window/input_api.h"

namespace inkpane {

HCURSOR HandCursor();
HCURSOR PipetteCursor();

} // namespace inkpane
