#pragma once
// The whole screen as a user sees it, for the programs that annotate or save it.
#include "platform/gdi/gdi_api.h"

namespace platform {

// A new colour bitmap of the screen's size holding what the screen shows now; the caller deletes it
// with DeleteObject.
HBITMAP CaptureScreen();

} // namespace platform
