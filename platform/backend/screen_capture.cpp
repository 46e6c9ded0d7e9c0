/*
 * Registers the current backend's picture of the screen as a GDI object, giving callers a handle.
 */
#include "platform/backend/screen_capture.h"

#include "platform/gdi/gdi_objects.h"
#include "platform/window/backend.h"

namespace platform {

HBITMAP CaptureScreen() {
    return static_cast<HBITMAP>(AddGdiObject(CurrentBackend().CaptureScreen()));
}

} // namespace platform
