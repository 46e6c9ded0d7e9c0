#pragma once
// The end of the desktop session as a Linux program meets it: a SIGTERM (from the session manager,
// a service manager or a user's kill) reaches one window as WM_ENDSESSION (wParam TRUE) through the
// message loop of the thread that asked, so the window ends the program as the session's end asks,
// on its own thread. The signal handler only writes to a pipe.
#include "platform/base/win_types.h"

namespace platform {

// From now on SIGTERM is sent to the window; a second call moves it to the new window. False when
// the signal cannot be taken.
bool DeliverTerminationToWindow(HWND window);
// SIGTERM ends the process again as it did before.
void StopDeliveringTermination();

} // namespace platform
